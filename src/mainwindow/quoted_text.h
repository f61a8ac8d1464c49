// A field's text as a message quotes it.
#pragma once

#include <string>
#include <string_view>

namespace kerfwise {

// One line of at most 40 characters: the surrounding blanks (space, tab, line breaks) trimmed,
// every non-printing character shown as a blank, and a longer text cut after its 40th
// character, on a character boundary, with "..." added. An empty result means the text held
// nothing but blanks.
std::string quotedFieldText(std::string_view text);

} // namespace kerfwise
