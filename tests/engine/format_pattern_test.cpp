// FormatWithPattern: the worked examples of the five display patterns, the rounding of exact
// halves on the digits, and the display texts read back by TextToNumber.
#include "engine/engine.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

// The order is fixed: the expected texts of each worked example are matched to these patterns by
// index.
constexpr std::array<std::string_view, 5> kPatterns = {
    kWeightPattern, kScribnerPattern, kBoardFeetPattern, kLumberBoardFeetPattern, kMoneyPattern};

struct WorkedExample {
    // Kept as text because the rounding works on decimal digits; a double here could already have
    // lost an exact half.
    const char* numberText;
    std::array<const char*, 5> shown; // under each of kPatterns, in order
};

// A value that rounds to zero shows "0" under the weight pattern and nothing under the next two:
// 0.3125 gives "0", "" and "". The fourth pattern drops trailing zeros but keeps the point, so 4
// gives "4.", while money keeps both decimals and gives "4.00".
const WorkedExample kWorkedExamples[] = {
    {"0.0425", {"0", "", "", ".04", ".04"}},
    {"0.166666666666667", {"0", "", "", ".17", ".17"}},
    {"0.3125", {"0", "", "", ".31", ".31"}},
    {"0.592777777777778", {"1", "1", "1", ".59", ".59"}},
    {"4", {"4", "4", "4", "4.", "4.00"}},
    {"10.6666666666667", {"11", "11", "11", "10.67", "10.67"}},
    {"420.25", {"420", "420", "420", "420.25", "420.25"}},
    {"999.6", {"1,000", "1,000", "1,000", "999.6", "999.60"}},
    {"3303.09007232084", {"3,303", "3,303", "3,303", "3,303.09", "3,303.09"}},
    {"107500", {"107,500", "107,500", "107,500", "107,500.", "107,500.00"}},
    {"2162534.43526171", {"2,162,534", "2,162,534", "2,162,534", "2,162,534.44", "2,162,534.44"}},
};

TEST(FormatWithPattern, GivesTheWorkedExamples) {
    for (const auto& example : kWorkedExamples) {
        for (std::size_t p = 0; p < kPatterns.size(); ++p) {
            SCOPED_TRACE(testing::Message() << example.numberText << " under " << kPatterns[p]);
            EXPECT_EQ(FormatWithPattern(example.numberText, kPatterns[p]), example.shown[p]);
        }
    }
}

// The value a display text shows, taken straight from its digits by the standard reader.
double ShownValue(std::string_view displayText) {
    std::string digits(displayText);
    // from_chars stops at the first character it cannot read, so with its commas left in,
    // "2,162,534" would give 2.
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    double value = 0;
    // Accepts the forms the patterns produce, such as ".59" and "4.", and gives the double nearest
    // to the digits.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

TEST(FormatWithPattern, WorkedExamplesReadBackToTheValueShown) {
    for (const auto& example : kWorkedExamples) {
        for (const char* shown : example.shown) {
            if (*shown == '\0') continue; // no caller reads an empty box
            SCOPED_TRACE(shown);
            const std::optional<double> read = TextToNumber(shown);
            ASSERT_TRUE(read.has_value());
            // Compared without a tolerance: TextToNumber must arrive at the very same double as
            // the standard reader.
            EXPECT_EQ(*read, ShownValue(shown));
        }
    }
}

TEST(FormatWithPattern, RoundsTheDigitsOfTheText) {
    const struct {
        const char* name;
        const char* numberText;
        std::string_view pattern;
        const char* expected;
    } rows[] = {
        {"half a cent away from zero", "0.085", kMoneyPattern, ".09"},
        {"half a pound away from zero", "0.5", kWeightPattern, "1"},
        {"half a board foot away from zero", "0.5", kBoardFeetPattern, "1"},
        {"an even whole number and a half still goes up", "2.5", kScribnerPattern, "3"},
        {"half a hundredth under hashes", "0.005", kLumberBoardFeetPattern, ".01"},
        {"just below half a hundredth", "0.00499999999999999", kLumberBoardFeetPattern, "0."},
        // The doubles nearest these lie below the half: rounding them would go down.
        {"half whose double lies below it", "0.285", kMoneyPattern, ".29"},
        {"another half whose double lies below it", "1.005", kLumberBoardFeetPattern, "1.01"},
        {"carry through nines into a new group", "999.995", kMoneyPattern, "1,000.00"},
        {"carry into the integer part", "9.995", kLumberBoardFeetPattern, "10."},
        {"carry from a fraction below one", "0.996", kMoneyPattern, "1.00"},
        {"below a half of the last decimal", "0.994", kMoneyPattern, ".99"},
        {"one trailing zero dropped", "1.5", kLumberBoardFeetPattern, "1.5"},
        {"grows past the pattern's positions", "1234567890", kBoardFeetPattern, "1,234,567,890"},
        {"no group mark below a thousand", "100", kBoardFeetPattern, "100"},
        {"zero under the weight", "0", kWeightPattern, "0"},
        {"zero under Scribner", "0", kScribnerPattern, ""},
        {"zero under board feet", "0", kBoardFeetPattern, ""},
        {"zero under actual board feet", "0", kLumberBoardFeetPattern, "0."},
        {"zero under money", "0", kMoneyPattern, ".00"},
        {"negative", "-1234.5", kBoardFeetPattern, "-1,235"},
        {"negative half away from zero", "-0.5", kWeightPattern, "-1"},
        {"negative rounding to zero has no sign", "-0.001", kWeightPattern, "0"},
        {"negative rounding to zero under money", "-0.001", kMoneyPattern, ".00"},
        {"small exponent form rounds to zero", "1.5e-05", kMoneyPattern, ".00"},
        {"large exponent form spelled out", "1.5e+15", kBoardFeetPattern, "1,500,000,000,000,000"},
        {"ninety-nine thousand and a half", "99999.5", kBoardFeetPattern, "100,000"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatWithPattern(row.numberText, row.pattern), row.expected);
    }
}

TEST(FormatWithPattern, HandlesAMillionDigits) {
    const std::string nines(1'000'000, '9');
    // The half carries through all million nines. No double can hold a number this long, so the
    // result has to come from the digits themselves.
    const std::string shown = FormatWithPattern(nines + ".5", kBoardFeetPattern);
    // 10^1000000 is a "1" and a million zeros, grouped by threes from the right.
    ASSERT_EQ(shown.size(), 1 + 1'000'000 + 1'000'000 / 3);
    // The 1,000,001 digits leave two over after grouping by threes, so the first group is "10" and
    // 333,333 commas follow.
    EXPECT_EQ(shown.substr(0, 7), "10,000,");
    // The search starts after the leading 1; finding nothing means that the rest is only zeros and
    // commas.
    EXPECT_EQ(shown.find_first_not_of("0,", 1), std::string::npos);
}

} // namespace
} // namespace kerfwise::engine
