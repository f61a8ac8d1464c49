// Which bytes a load reads as UTF-8: each edge of it (the first and last character of each
// sequence length, the overlong forms, the surrogates, the end of Unicode, broken sequences),
// tried in a cell that the program passes through, in a load said to be UTF-8.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

struct Row {
    const char* name;
    std::string bytes;
    bool utf8; // false: the row fails as not UTF-8
};

const Row kRows[] = {
    {"U+0001", "\x01", true},
    {"U+007F", "\x7f", true},
    {"U+0080, the first of two bytes", "\xc2\x80", true},
    {"U+07FF, the last of two bytes", "\xdf\xbf", true},
    {"lead 0xC1, overlong", "\xc1\xbf", false},
    {"U+0800, the first of three bytes", "\xe0\xa0\x80", true},
    {"U+07FF in three bytes, overlong", "\xe0\x9f\xbf", false},
    {"U+0FFF, lead 0xE0", "\xe0\xbf\xbf", true},
    {"U+1000, lead 0xE1", "\xe1\x80\x80", true},
    {"U+D7FF, below the surrogates", "\xed\x9f\xbf", true},
    {"U+D800, the first surrogate", "\xed\xa0\x80", false},
    {"U+DFFF, the last surrogate", "\xed\xbf\xbf", false},
    {"U+E000, above the surrogates", "\xee\x80\x80", true},
    {"U+FFFF, the last of three bytes", "\xef\xbf\xbf", true},
    {"U+10000, the first of four bytes", "\xf0\x90\x80\x80", true},
    {"U+FFFF in four bytes, overlong", "\xf0\x8f\xbf\xbf", false},
    {"U+3FFFF, lead 0xF0", "\xf0\xbf\xbf\xbf", true},
    {"U+40000, lead 0xF1", "\xf1\x80\x80\x80", true},
    {"U+10FFFF, the last of Unicode", "\xf4\x8f\xbf\xbf", true},
    {"U+110000, beyond Unicode", "\xf4\x90\x80\x80", false},
    {"lead 0xF5", "\xf5\x80\x80\x80", false},
    {"lead 0xFF", "\xff", false},
    {"a lone continuation byte", "\x80", false},
    {"a continuation byte 0xBF after ASCII", "a\xbf", false},
    {"two bytes of three", "\xe4\xb8", false},
    {"three bytes of four", "\xf0\x90\x80", false},
    {"two bytes of four", "\xf0\x90", false},
    {"a second byte that is ASCII",
     "\xc3"
     "a",
     false},
    {"a third byte that is ASCII",
     "\xe4\xb8"
     "a",
     false},
    {"a fourth byte that is ASCII",
     "\xf0\x90\x80"
     "a",
     false},
    {"characters of each length in a row", "a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80z", true},
};

TEST(ScaleUtf8, EachEdgeOfUtf8InACell) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        const ScaleRun run = RunScale({"--no-total", "--encoding=UTF-8", "sawlog"},
                                      "diameter,length,form_class,weight,quantity,note\n"
                                      "24,16,78,40,1,x\n24,16,78,40,1,\"" +
                                          row.bytes + "\"\n");
        if (row.utf8) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(Table(run.out).cell(1, "note"), row.bytes);
        } else {
            EXPECT_EQ(run.status, 1);
            EXPECT_EQ(run.err.rfind("kerfwise-scale: standard input: row 2 (line 3): The text is "
                                    "not UTF-8 at byte offset ",
                                    0),
                      0u)
                << run.err;
        }
    }
}

} // namespace
} // namespace kerfwise::scale::testing
