// The order in which a sorted list box keeps its rows.
#pragma once

#include <string_view>

namespace toolkit {

// True when `a` stands before `b` in a sorted list box.
//
// The texts are compared character by character, ignoring the difference between capital and
// small letters. Blanks and punctuation rank before digits, and digits before letters; blanks
// and punctuation among themselves rank by their character code, so a blank comes before a comma
// and a comma before a full stop. Bytes of 128 and above (parts of UTF-8 characters) rank after
// the letters, by byte value. A text that is the start of a longer one comes first.
//
//   "Alder, grey...29" < "Alder, red...26" < "Alder...25"
//   "Sycamore, British (Acer).35" < "Sycamore...31"
//   "Cherry, black...31" < "chestnut, American...27" < "Chinkapin...29"
//   "Oak" < "Oak, red" and "Pine2" < "PineA"
//
// This is a strict weak ordering: texts that differ only in the case of their letters are
// equivalent, and a stable sort keeps such texts in the order they were added.
bool listOrderLess(std::string_view a, std::string_view b);

} // namespace toolkit
