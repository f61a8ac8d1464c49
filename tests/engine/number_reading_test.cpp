// TextToNumber and LeadingValue over tables of texts.
#include "engine/engine.h"
#include "long_texts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kerfwise::engine {
namespace {

// Checks two readers of number texts against tables of texts and the doubles expected.
// TextToNumber takes the text as a whole: blanks around the number and well-placed group marks are
// allowed, and a text with anything else in it gives no value. LeadingValue has no such refusal:
// it reads as far as the number goes and gives 0 where none starts. So "24a" is refused by the
// first and read as 24 by the second. Both tables of values share this row type and the long texts
// below it.
struct ReadingRow {
    const char* name;
    // Owns its characters, because some rows are built by Digits at run time, up to a million
    // digits long.
    std::string text;
    // Compared exactly, with no tolerance, so a reading one double away fails. Since 0 and -0
    // compare equal, the sign of a zero is not checked here.
    double expected;
};

// Far beyond the largest double, about 1.8e308. TextToNumber gives no value for it, while
// LeadingValue gives HUGE_VAL.
const std::string kMillionOnes = Digits("", 1'000'000, '1');
// This is 1e-401, below the smallest double above zero, about 4.9e-324. Both readers give 0: too
// small is not a failure, though too large is one for TextToNumber.
const std::string kTinyTail = Digits("0.", 400, '0', "1");

// Long texts must still give the nearest double. 9007199254740993 is 2^53 + 1, midway between two
// doubles, and goes to the even one, 9007199254740992.
TEST(TextToNumber, ReadsNumberTextsAndDisplayTexts) {
    const ReadingRow rows[] = {
        {"carriage return and line feed after", "200\r\n", 200},
        {"blanks and tabs around", " \t24 \t", 24},
        {"grouped with a trailing point", "1,000.", 1000},
        {"bare leading point", ".17", 0.17},
        {"one group mark", "3,333", 3333},
        {"two group marks and decimals", "2,160,000.00", 2160000},
        {"two decimals", "10.67", 10.67},
        {"trailing point", "4.", 4},
        {"negative", "-5", -5},
        {"negative with a bare point", "-.5", -0.5},
        {"leading zeros", "024", 24},
        {"group of one digit first", "1,234,567", 1234567},
        {"nearest double of 0.085", "0.085", 0.085},
        {"fifteen digits", "123456789.012345", 123456789.012345},
        {"fifteen digits, all in the fraction", "0.592777777777778", 0.592777777777778},
        {"sixteen digits", "2162534.435261709", 2162534.435261709},
        {"grouped with decimals", "2,162,534.44", 2162534.44},
        {"sixteen grouped digits", "1,234,567,890,123,456", 1234567890123456.0},
        {"nineteen grouped digits", "1,234,567,890,123,456,789", 1234567890123456789.0},
        {"a tie between doubles goes to even", "9007199254740993", 9007199254740992.0},
        {"twenty-four plain digits", "123456789012345678901234", 123456789012345678901234.0},
        {"twenty-four plain digits, negative", "-999999999999999999999999", -1e24},
        {"seventeen digits kept", "0.30000000000000004", 0.30000000000000004},
        {"long fraction", "0.1000000000000000055511151231257827", 0.1},
        {"too small to tell from zero", kTinyTail, 0},
        {"million zeros in the fraction", Digits("0.", 1'000'000, '0'), 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> number = TextToNumber(row.text);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(*number, row.expected);
    }
}

// The row with a NUL is written as two literals because "\05" would be read as one octal escape.
// Its length of 3 is passed because the text would otherwise end at the NUL.
TEST(TextToNumber, RefusesWhatIsNotANumber) {
    const struct {
        const char* name;
        std::string text;
    } rows[] = {
        {"empty", ""},
        {"blanks only", "   "},
        {"line ends only", "\r\n"},
        {"letter after", "24a"},
        {"plus sign", "+1"},
        {"exponent", "1e5"},
        {"currency sign", "$5"},
        {"group of two", "1,00"},
        {"doubled group mark", "1,,000"},
        {"group mark first", ",100"},
        {"group of four", "1,0000"},
        {"first group of four", "1234,567"},
        {"group mark after the point", "1.000,5"},
        {"group mark last", "1,"},
        {"point alone", "."},
        {"minus alone", "-"},
        {"minus and point", "-."},
        {"two points", "1.2.3"},
        {"blank inside", "1 000"},
        {"blank after the minus", "- 5"},
        {"vertical tab is not a blank", "\v5"},
        {"text after the line end", "5\r\nx"},
        {"digits after a NUL", std::string("5\0"
                                           "5",
                                           3)},
        {"too large for a double", Digits("1", 400, '0')},
        {"a million digits, too large", kMillionOnes},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextToNumber(row.text), std::nullopt);
    }
}

TEST(TextToNumber, ReadsNoSingleCharacterButADigit) {
    // An int, because an unsigned char would wrap from 255 to 0 and the loop would not end.
    for (int c = 0; c < 256; ++c) {
        const std::string text(1, static_cast<char>(c));
        SCOPED_TRACE(c);
        EXPECT_EQ(TextToNumber(text).has_value(), c >= '0' && c <= '9');
    }
}

// Line feeds before the number are passed over but a carriage return is not, so "\r5" gives 0. A
// group mark ends the number, so "1,234" gives 1. Beyond the doubles the result is HUGE_VAL with
// the sign of the text.
TEST(LeadingValue, ReadsTheLongestLeadingNumber) {
    const ReadingRow rows[] = {
        {"letters after", "24a", 24},
        {"carriage return and line feed after", "2\r\n", 2},
        {"fraction", "24.5", 24.5},
        {"bare leading point", ".5", 0.5},
        {"group mark ends the number", "1,234", 1},
        {"empty", "", 0},
        {"letters", "abc", 0},
        {"point alone", ".", 0},
        {"minus alone", "-", 0},
        {"trailing point", "30.", 30},
        {"plus sign", "+30", 30},
        {"minus sign", "-2.5x", -2.5},
        {"second point ends the number", "1.2.3", 1.2},
        {"blanks, tabs and line feeds before", " \t\n7", 7},
        {"carriage return before is not passed over", "\r5", 0},
        {"blank after the sign", "- 3", 0},
        {"two signs", "+-3", 0},
        {"too small to tell from zero", kTinyTail, 0},
        {"a million digits", kMillionOnes, HUGE_VAL},
        {"a million digits, negative", Digits("-", 1'000'000, '1'), -HUGE_VAL},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(LeadingValue(row.text), row.expected);
    }
}

} // namespace
} // namespace kerfwise::engine
