// The edges of the number texts: runs too long for the exact short reading, runs beyond the
// doubles at either end, and the leading number of a text that is not one NumberToText writes.
#include "engine/engine.h"
#include "long_texts.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace kerfwise::engine {
namespace {

TEST(TextToNumber, LongRunsGiveTheNearestDouble) {
    const struct {
        const char* name;
        std::string text;
        double expected;
    } rows[] = {
        // Its sixteen digits do not fit the exact short reading: divided as a double, the
        // integer 9723984562769303 would round twice and give 9723.984562769305.
        {"sixteen digits, rounded once", "9723.984562769303", 9723.984562769303},
        {"sixteen grouped digits with decimals", "9,723.984562769303", 9723.984562769303},
        {"seventeen digits", "-12345678901234.567", -12345678901234.567},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::optional<double> number = TextToNumber(row.text);
        ASSERT_TRUE(number.has_value());
        EXPECT_EQ(*number, row.expected);
    }
}

TEST(TextToNumber, KeepsTheSignOfAValueTooSmallToTellFromZero) {
    const std::optional<double> negative = TextToNumber(Digits("-0.", 400, '0', "1"));
    ASSERT_TRUE(negative.has_value());
    EXPECT_EQ(*negative, 0);
    EXPECT_TRUE(std::signbit(*negative));
    const std::optional<double> positive = TextToNumber(Digits("0.", 400, '0', "1"));
    ASSERT_TRUE(positive.has_value());
    EXPECT_FALSE(std::signbit(*positive));
}

TEST(TextToNumber, RefusesEveryRunBeyondTheLargestDouble) {
    // Runs of each digit from 1 to 9, whole and with decimals: each is beyond the largest double.
    for (char digit = '1'; digit <= '9'; ++digit) {
        SCOPED_TRACE(std::string(1, digit));
        EXPECT_EQ(TextToNumber(Digits("", 400, digit)), std::nullopt);
        EXPECT_EQ(TextToNumber(Digits("-", 400, digit, ".5")), std::nullopt);
    }
    // Zeros before the point count for nothing.
    EXPECT_EQ(TextToNumber(Digits("", 400, '0', "1.5")), 1.5);
}

TEST(TextToNumber, RefusesAGroupOfThreeWithAnythingButDigits) {
    for (const char* text : {"1,a23", "1,2a3", "1,23a", "12,3a5", "-1,234,56a", "1,234,"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(TextToNumber(text), std::nullopt);
    }
}

TEST(LeadingValue, StopsWhereItsNumberEnds) {
    const struct {
        const char* text;
        double expected;
    } rows[] = {
        {"  1,234", 1},     // what follows the number is not read with it
        {" 1.5.5", 1.5},    //
        {"\t-2.5-3", -2.5}, //
        {"+7e3", 7},        // no exponent
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(LeadingValue(row.text), row.expected);
    }
}

TEST(FormatWithPattern, ReadsTheLeadingNumberOfAnyText) {
    const struct {
        const char* numberText;
        std::string_view pattern;
        const char* expected;
    } rows[] = {
        {"", kWeightPattern, "0"},               // no number at all
        {"12x3", kBoardFeetPattern, "12"},       // a digit after the junk is no exponent
        {"12-3", kBoardFeetPattern, "12"},       // nor is a sign
        {"2.a", kLumberBoardFeetPattern, "2."},  // a point with no digit after it
        {"5e", kBoardFeetPattern, "5"},          // an "e" that ends the text
        {"5E", kBoardFeetPattern, "5"},          //
        {"5e5", kBoardFeetPattern, "500,000"},   // one exponent digit, no sign
        {"5E+05", kBoardFeetPattern, "500,000"}, // a capital "E"
        {".6", kBoardFeetPattern, "1"},          // no integer digit, rounded up
        {".4", kBoardFeetPattern, ""},           //
        {"6e-01", kBoardFeetPattern, "1"},       // the same in exponent form
        {"-.6", kWeightPattern, "-1"},           //
        {"4.9999e-01", kWeightPattern, "0"},     //
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.numberText);
        EXPECT_EQ(FormatWithPattern(row.numberText, row.pattern), row.expected);
    }
}

TEST(FormatWithPattern, CapsAFreakExponentAtNineThousandNineHundredNinetyNine) {
    // 1 and 9999 zeros: 10000 digits, a first group of one and 3333 group marks, however large
    // the exponent asks.
    for (const char* text : {"1e+9999", "1e+10000", "1e+99999999999999999999"}) {
        SCOPED_TRACE(text);
        const std::string shown = FormatWithPattern(text, kBoardFeetPattern);
        EXPECT_EQ(shown.size(), 13333u);
        EXPECT_EQ(shown.substr(0, 6), "1,000,");
    }
    EXPECT_EQ(FormatWithPattern("1e+9998", kBoardFeetPattern).size(), 13331u);
    EXPECT_EQ(FormatWithPattern("1e-99999", kMoneyPattern), ".00");
}

} // namespace
} // namespace kerfwise::engine
