// NumberToText and IntToText, and the value dialog's test built on NumberToText.
#include "engine/engine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kerfwise::engine {
namespace {

// Checks how doubles and 16-bit integers become text. NumberToText rounds to fifteen significant
// digits, drops trailing zeros, and turns to exponent form for nonzero magnitudes below 0.0001 or
// from 1e15 up. Two tests chain it with a reader: one sends its text through TextToNumber and
// writes it again, the other writes what LeadingValue finds in typed text.
TEST(NumberToText, WritesFifteenSignificantDigits) {
    // Rounding comes before the choice of form: 999999999999999.9 is below 1e15, but its fifteen
    // digits round up to 1e15, so it gets an exponent. The sign of a zero or a NaN is not written.
    const struct {
        const char* name;
        double value;
        const char* expected;
    } rows[] = {
        {"repeating fraction rounds up", 10.666666666666666, "10.6666666666667"},
        {"repeating fraction rounds down", 21.333333333333332, "21.3333333333333"},
        {"binary noise goes", 0.30000000000000004, "0.3"},
        {"whole number has no point", 2160000, "2160000"},
        {"nearest double of 0.085", 0.085, "0.085"},
        {"largest sawlog weight", 2162534.4352617087, "2162534.43526171"},
        {"small lumber cost", 0.0425, "0.0425"},
        {"half", 0.5, "0.5"},
        {"negative", -2.5, "-2.5"},
        {"zero", 0.0, "0"},
        {"negative zero", -0.0, "0"},
        {"smallest plain magnitude", 0.0001, "0.0001"},
        {"largest plain whole number", 999999999999999, "999999999999999"},
        {"sixteenth digit rounds", 123456789012345.6, "123456789012346"},
        {"exponent form from 1e15", 1e15, "1e+15"},
        {"rounding up reaches 1e15", 999999999999999.9, "1e+15"},
        {"exponent form below 0.0001", 1.5e-5, "1.5e-05"},
        {"negative exponent form", -2.5e20, "-2.5e+20"},
        {"NaN with its sign bit set", -std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(NumberToText(row.value), row.expected);
    }
}

// What TextToNumber reads from a number text is written back as the same text.
TEST(NumberToText, ReadsBackThroughTextToNumber) {
    // The magnitudes lie between 0.0001 and 1e15, so the texts have no exponent, which
    // TextToNumber would refuse.
    const double values[] = {3303.090072320842, 0.5927777777777778,  1.0 / 3, 2.0 / 3, 1e14 / 3,
                             -716.816421944627, 0.00012345678901234, 942000,  4.35e-4};
    for (const double value : values) {
        const std::string text = NumberToText(value);
        SCOPED_TRACE(text);
        const std::optional<double> read = TextToNumber(text);
        ASSERT_TRUE(read.has_value());
        // Compares texts, not doubles: 3303.090072320842 is written 3303.09007232084, which reads
        // as a different double yet is written the same again.
        EXPECT_EQ(NumberToText(*read), text);
    }
}

TEST(IntToText, WritesPlainDigits) {
    const struct {
        // The range ends matter: -32768 has no positive counterpart in 16 bits, so its digits
        // cannot come from negating it within this type.
        std::int16_t value;
        const char* expected;
    } rows[] = {{4300, "4300"}, {0, "0"}, {-5, "-5"}, {32767, "32767"}, {-32768, "-32768"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(IntToText(row.value), row.expected);
    }
}

// What NumberToText writes for the leading value of a typing; the dialog compares it with the
// typing (its own test drives the dialog with these typings).
TEST(NumberToText, WritesTheLeadingValueOfATyping) {
    // Typings such as 24.50 and 024 keep their value but not their characters. Empty text has the
    // leading value 0, so it is written as 0.
    const struct {
        const char* typed;
        const char* written;
    } rows[] = {
        {"24", "24"},      {"24.5", "24.5"}, {"0.5", "0.5"}, {"2000", "2000"},
        {"24.50", "24.5"}, {".5", "0.5"},    {"024", "24"},  {"+24", "24"},
        {" 24", "24"},     {"24.", "24"},    {"-0", "0"},    {"", "0"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(NumberToText(LeadingValue(row.typed)), row.written);
    }
}

} // namespace
} // namespace kerfwise::engine
