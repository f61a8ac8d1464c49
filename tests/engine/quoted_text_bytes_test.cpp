// How a message quotes the bytes of a field's text at each edge of UTF-8 and of the printing
// characters: the first and last character of each sequence length, the overlong forms, the
// surrogates, the end of Unicode, and broken sequences, one blank for each byte of them.
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Row {
    const char* name;
    std::string typed;  // between an "a" and a "b"
    std::string quoted; // the same
};

const Row kRows[] = {
    {"U+001F, the last C0 control", "\x1f", " "},
    {"U+007E, the last printing ASCII", "~", "~"},
    {"U+0080, the first C1 control", "\xc2\x80", " "},
    {"U+009F, the last C1 control", "\xc2\x9f", " "},
    {"U+00A0, the first after C1", "\xc2\xa0", "\xc2\xa0"},
    {"U+00C0, lead 0xC3", "\xc3\x80", "\xc3\x80"},
    {"U+07FF, the last of two bytes", "\xdf\xbf", "\xdf\xbf"},
    {"lead 0xC1, overlong", "\xc1\xbf", "  "},
    {"U+0800, the first of three bytes", "\xe0\xa0\x80", "\xe0\xa0\x80"},
    {"U+07FF in three bytes, overlong", "\xe0\x9f\xbf", "   "},
    {"U+D7FF, below the surrogates", "\xed\x9f\xbf", "\xed\x9f\xbf"},
    {"U+D800, the first surrogate", "\xed\xa0\x80", "   "},
    {"U+DFFF, the last surrogate", "\xed\xbf\xbf", "   "},
    {"U+E000, above the surrogates", "\xee\x80\x80", "\xee\x80\x80"},
    {"U+FFFD, the last lead of three bytes", "\xef\xbf\xbd", "\xef\xbf\xbd"},
    {"U+2027, before the separators", "\xe2\x80\xa7", "\xe2\x80\xa7"},
    {"U+2029, the paragraph separator", "\xe2\x80\xa9", " "},
    {"U+202A, after the separators", "\xe2\x80\xaa", "\xe2\x80\xaa"},
    {"U+10000, the first of four bytes", "\xf0\x90\x80\x80", "\xf0\x90\x80\x80"},
    {"U+FFFF in four bytes, overlong", "\xf0\x8f\xbf\xbf", "    "},
    {"U+40000, lead 0xF1", "\xf1\x80\x80\x80", "\xf1\x80\x80\x80"},
    {"U+10FFFF, the last of Unicode", "\xf4\x8f\xbf\xbf", "\xf4\x8f\xbf\xbf"},
    {"U+110000, beyond Unicode", "\xf4\x90\x80\x80", "    "},
    {"lead 0xF9, no lead at all", "\xf9\x80\x80\x80", "    "},
    {"a lone continuation byte", "\x80", " "},
    {"a sequence broken after two bytes", "\xe4\xb8z", "  z"},
    {"a sequence of four bytes broken after three", "\xf0\x90\x80", "   "},
};

TEST(QuotedFieldText, EachByteAtTheEdgesOfUtf8) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(kerfwise::engine::QuotedFieldText("a" + row.typed + "b"), "a" + row.quoted + "b");
    }
}

} // namespace
