// How a message quotes a field's text: trimmed, on one line, non-printing characters as blanks,
// cut after 40 characters (never inside one) with "..." added.
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Runs a table of typed texts through QuotedFieldText and compares each result with the exact
// quoted text expected. The rows cover trimming, blanks put in for non-printing characters and
// malformed bytes, and the 40-character limit. A row's name only labels its failure, and a failing
// row does not stop the rows after it.
struct Row {
    const char* name;
    std::string typed;
    std::string quoted;
};

// The limit is tried at 40 and 41 characters of one, two, three and four UTF-8 bytes, so a limit
// counted in bytes fails: 40 é are already 80 bytes. "24\xe6\x9c" expects two blanks at its end,
// one for each stray byte, so trimming has to come before the replacement. A literal is split
// after a \x escape because the escape would otherwise take in the hex digit that follows.
const Row kRows[] = {
    {"ascii", "24a", "24a"},
    {"surrounding blanks trimmed", " \t24a\r\n ", "24a"},
    {"only blanks", " \r\n\t ", ""},
    {"accented", "2\u00e9", "2\u00e9"},
    {"tab and escape inside",
     "1\t2\x1b"
     "3",
     "1 2 3"},
    {"DEL",
     "24\x7f"
     "5",
     "24 5"},
    {"C1 control (next line, U+0085)",
     "2\u0085"
     "4",
     "2 4"},
    {"line separator (U+2028)",
     "2\u2028"
     "4",
     "2 4"},
    {"exactly 40 ASCII", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"},
    {"41 ASCII", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa..."},
    {"exactly 40 accented", "éééééééééééééééééééééééééééééééééééééééé",
     "éééééééééééééééééééééééééééééééééééééééé"},
    {"41 accented", "éééééééééééééééééééééééééééééééééééééééé\u00e9",
     "éééééééééééééééééééééééééééééééééééééééé..."},
    {"exactly 40 CJK",
     "木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木",
     "木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木"},
    {"41 CJK",
     "木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木\u6728",
     "木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木木..."},
    {"exactly 40 emoji", "🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲",
     "🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲"},
    {"41 emoji", "🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲\U0001F332",
     "🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲🌲..."},
    {"a byte that starts no character",
     "2\xff"
     "4",
     "2 4"},
    {"a character cut short", "24\xe6\x9c", "24  "},
    {"39 ASCII, an accented 40th, more", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u00e9xyz",
     "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u00e9..."},
};

TEST(QuotedFieldText, EachRow) {
    for (const Row& row : kRows)
        EXPECT_EQ(kerfwise::engine::QuotedFieldText(row.typed), row.quoted) << row.name;
}

} // namespace
