// FormatValue: the display text of a double, written without its number text, against the rule
// it keeps, FormatWithPattern(NumberToText(value), pattern): hand-worked texts first, then
// millions of doubles chosen where the two roundings meet and at random. The seed is printed;
// KERFWISE_SEED replays one.
#include "engine/engine.h"
#include "random_seed.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kerfwise::engine {
namespace {

constexpr std::array<std::string_view, 5> kPatterns = {
    kWeightPattern, kScribnerPattern, kBoardFeetPattern, kLumberBoardFeetPattern, kMoneyPattern};

TEST(FormatValue, GivesTheHandWorkedTexts) {
    const struct {
        double value;
        std::array<const char*, 5> shown; // under each of kPatterns, in order
    } rows[] = {
        {0.0, {"0", "", "", "0.", ".00"}},
        {-0.0, {"0", "", "", "0.", ".00"}},
        {0.0425, {"0", "", "", ".04", ".04"}},
        {1.0 / 6, {"0", "", "", ".17", ".17"}},
        {4, {"4", "4", "4", "4.", "4.00"}},
        {32.0 / 3, {"11", "11", "11", "10.67", "10.67"}},
        {999.6, {"1,000", "1,000", "1,000", "999.6", "999.60"}},
        {107500, {"107,500", "107,500", "107,500", "107,500.", "107,500.00"}},
        {2162534.4352617087,
         {"2,162,534", "2,162,534", "2,162,534", "2,162,534.44", "2,162,534.44"}},
        // The double nearest 0.085 lies above it, that of 0.285 below: both are written as the
        // exact half, which goes up.
        {0.085, {"0", "", "", ".09", ".09"}},
        {0.285, {"0", "", "", ".29", ".29"}},
        {0.5, {"1", "1", "1", ".5", ".50"}},
        {-2.5, {"-3", "-3", "-3", "-2.5", "-2.50"}},
        {-0.004, {"0", "", "", "0.", ".00"}},
        {-0.005, {"0", "", "", "-.01", "-.01"}},
        // The double just below 0.005 is written 0.005 in 15 digits, a half.
        {0.004999999999999999, {"0", "", "", ".01", ".01"}},
        {0.0049999999999999, {"0", "", "", "0.", ".00"}},
        {1e-300, {"0", "", "", "0.", ".00"}},
        {999999999999999.0,
         {"999,999,999,999,999", "999,999,999,999,999", "999,999,999,999,999",
          "999,999,999,999,999.", "999,999,999,999,999.00"}},
        // A tie in the fifteenth digit goes to the even one, then the pattern rounds that.
        {123456789012344.5,
         {"123,456,789,012,344", "123,456,789,012,344", "123,456,789,012,344",
          "123,456,789,012,344.", "123,456,789,012,344.00"}},
        {123456789012345.5,
         {"123,456,789,012,346", "123,456,789,012,346", "123,456,789,012,346",
          "123,456,789,012,346.", "123,456,789,012,346.00"}},
        {1e15,
         {"1,000,000,000,000,000", "1,000,000,000,000,000", "1,000,000,000,000,000",
          "1,000,000,000,000,000.", "1,000,000,000,000,000.00"}},
    };
    for (const auto& row : rows) {
        for (std::size_t p = 0; p < kPatterns.size(); ++p) {
            SCOPED_TRACE(testing::Message() << row.value << " under " << kPatterns[p]);
            EXPECT_EQ(FormatValue(row.value, kPatterns[p]), row.shown[p]);
        }
    }
}

TEST(FormatValue, WritesInPlaceWithTheUnitsItShows) {
    const struct {
        double value;
        std::string_view pattern;
        const char* text;
        std::int64_t units;
    } rows[] = {
        {1234.567, kMoneyPattern, "1,234.57", 123457},
        {0.085, kMoneyPattern, ".09", 9},
        {-0.005, kLumberBoardFeetPattern, "-.01", -1},
        {-0.004, kLumberBoardFeetPattern, "0.", 0},
        {32.0 / 3, kLumberBoardFeetPattern, "10.67", 1067},
        {0.4, kBoardFeetPattern, "", 0},
        {-2.5, kWeightPattern, "-3", -3},
        {2162534.4352617087, kScribnerPattern, "2,162,534", 2162534},
        {999999999999999.0, kMoneyPattern, "999,999,999,999,999.00", 99999999999999900},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.value << " under " << row.pattern);
        DisplayValue shown;
        ASSERT_TRUE(FormatValue(row.value, row.pattern, shown));
        EXPECT_EQ(shown.text(), row.text);
        EXPECT_EQ(shown.units, row.units);
        EXPECT_EQ(ShownValue(shown), TextToNumber(row.text).value_or(0.0));
    }
    // The longest text a pattern of at most two decimals may ask for fits in place.
    DisplayValue longest;
    ASSERT_TRUE(FormatValue(1, "000,000,000,000,000,000,000,000", longest));
    EXPECT_EQ(longest.text(), "000,000,000,000,000,000,000,001");
    // Beyond what the calculations show, and under a pattern of three decimals: refused.
    DisplayValue shown;
    for (const double value : {1e15, -1e300, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()})
        EXPECT_FALSE(FormatValue(value, kMoneyPattern, shown)) << value;
    EXPECT_FALSE(FormatValue(1.5, "0.000", shown));
    EXPECT_EQ(shown.text(), "");
}

TEST(ShownValue, ReadsTheUnitsAsTheTextReads) {
    // Up to 2^53 units the quotient is rounded once; beyond, the text is read.
    const struct {
        const char* text;
        std::int64_t units;
        std::uint8_t decimals;
        double value;
    } rows[] = {
        {"10.67", 1067, 2, 10.67},
        {"-.01", -1, 2, -0.01},
        {"1,823", 1823, 0, 1823},
        {"", 0, 0, 0},
        {"99,999,999,999,999.99", 9999999999999999, 2, 99999999999999.99},
    };
    for (const auto& row : rows) {
        DisplayValue shown;
        const std::string_view text = row.text;
        std::copy(text.begin(), text.end(), shown.chars.begin());
        shown.size = static_cast<std::uint8_t>(text.size());
        shown.units = row.units;
        shown.decimals = row.decimals;
        EXPECT_EQ(ShownValue(shown), row.value) << row.text;
    }
}

// The rule that FormatValue keeps.
std::string Rule(double value, std::string_view pattern) {
    return FormatWithPattern(NumberToText(value), pattern);
}

std::string Bits(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g (0x%016llx)", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

// The whole units of its last decimal that a display text shows: its digits read as one
// integer, padded with zeros to the pattern's decimals.
std::int64_t UnitsShown(std::string_view text, std::string_view pattern) {
    const auto point = pattern.find('.');
    const std::size_t decimals = point == std::string_view::npos ? 0 : pattern.size() - point - 1;
    std::int64_t units = 0;
    std::size_t fraction = 0;
    bool afterPoint = false;
    for (const char c : text) {
        if (c == '.') afterPoint = true;
        if (c < '0' || c > '9') continue;
        units = units * 10 + (c - '0');
        fraction += afterPoint;
    }
    for (; fraction < decimals; ++fraction)
        units *= 10;
    return text.starts_with('-') ? -units : units;
}

bool IsOneOfTheFive(std::string_view pattern) {
    for (const std::string_view known : kPatterns)
        if (pattern == known) return true;
    return false;
}

// Counts the doubles whose texts differ under a pattern, and reports the first few. The text
// written in place must be the rule's too, beside the units it shows; it may be refused only
// beyond the magnitudes the calculations show, or under a pattern not of the five.
class Comparison {
public:
    explicit Comparison(std::vector<std::string_view> patterns) : patterns_(std::move(patterns)) {}

    void check(double value) {
        for (const double v : {value, -value}) {
            for (const std::string_view pattern : patterns_) {
                ++compared_;
                const std::string fast = FormatValue(v, pattern);
                const std::string rule = Rule(v, pattern);
                DisplayValue shown;
                if (FormatValue(v, pattern, shown)) {
                    if (shown.text() != rule || shown.units != UnitsShown(rule, pattern))
                        ADD_FAILURE()
                            << Bits(v) << " under \"" << pattern << "\": written in "
                            << "place as \"" << shown.text() << "\", " << shown.units << " units";
                } else if (IsOneOfTheFive(pattern) && std::fabs(v) < 999999999999999.0) {
                    ADD_FAILURE() << Bits(v) << " under \"" << pattern
                                  << "\": not written in place";
                }
                if (fast == rule) continue;
                if (++differing_ <= 10)
                    ADD_FAILURE() << Bits(v) << " under \"" << pattern << "\": FormatValue gives \""
                                  << fast << "\", the rule \"" << rule << "\"";
            }
        }
    }
    // A value and the doubles just around it.
    void checkAround(double value, int steps = 2) {
        check(value);
        double up = value, down = value;
        for (int i = 0; i < steps; ++i) {
            up = std::nextafter(up, std::numeric_limits<double>::infinity());
            down = std::nextafter(down, -std::numeric_limits<double>::infinity());
            check(up);
            check(down);
        }
    }
    std::size_t compared() const { return compared_; }

private:
    std::vector<std::string_view> patterns_;
    std::size_t compared_ = 0;
    std::size_t differing_ = 0;
};

std::vector<std::string_view> FivePatterns() {
    return {kPatterns.begin(), kPatterns.end()};
}

TEST(FormatValue, WritesTheRulesTextAtTheEdgesOfBothRoundings) {
    Comparison comparison(FivePatterns());
    // Halves at every decimal place, from whole numbers to the sixteenth decimal, on integer
    // parts of every length, and every place's own power of ten.
    for (int place = 0; place <= 17; ++place) {
        const double unit = std::pow(10.0, -place);
        for (const double integer :
             {0.0, 1.0, 7.0, 42.0, 999.0, 1234.0, 99999.0, 123456.0, 9999999.0, 87654321.0,
              999999999.0, 12345678901.0, 99999999999999.0, 123456789012345.0}) {
            for (const int digit : {0, 1, 4, 5, 9}) {
                comparison.checkAround(integer + (digit + 0.5) * unit);
                comparison.checkAround(integer + digit * unit);
            }
        }
    }
    // Powers of ten and their neighbours, from far below the smallest to far above the
    // largest plain number text.
    for (int exponent = -30; exponent <= 30; ++exponent)
        comparison.checkAround(std::pow(10.0, exponent), 3);
    // Near 1e15, where the number text turns to exponent form, and near 1e-3 and 1e-4, where
    // the value stops showing and the number text does.
    for (const double edge : {1e15, 999999999999999.5, 999999999999999.0, 999999999999998.5, 1e-3,
                              5e-3, 0.0009999999999999995, 1e-4, 0.00009999999999999995, 0.00005,
                              0.0005, 0.0049999999999999995, 0.995, 0.9949999999999999})
        comparison.checkAround(edge, 64);
    // Exact halves of the fifteenth digit, where NumberToText goes to the even digit: doubles
    // of 15 digits and a half, at each magnitude that has them.
    for (std::uint64_t digits = 100000000000000; digits < 100000000000000 + 2000; ++digits)
        for (const double scale : {1.0, 0.5, 0.25, 0.125})
            comparison.check((static_cast<double>(digits) + 0.5) * scale);
    // Every hundredth and its neighbours up to 100, and every whole number and half around the
    // sizes a load has.
    for (int hundredths = 0; hundredths <= 10000; ++hundredths)
        comparison.checkAround(hundredths / 100.0, 1);
    for (int thousandths = 0; thousandths <= 20000; ++thousandths)
        comparison.checkAround(thousandths / 1000.0, 1);
    for (int halves = 0; halves <= 200000; ++halves)
        comparison.check(halves / 2.0);
    comparison.check(std::numeric_limits<double>::denorm_min());
    comparison.check(std::numeric_limits<double>::min());
    comparison.check(std::numeric_limits<double>::max());
    comparison.check(std::numeric_limits<double>::infinity());
    comparison.check(std::numeric_limits<double>::quiet_NaN());
    std::printf("%zu texts compared\n", comparison.compared());
}

TEST(FormatValue, WritesTheRulesTextForRandomDoubles) {
    const unsigned seed = ::kerfwise::RandomSeed();
    SCOPED_TRACE(testing::Message() << "KERFWISE_SEED=" << seed);
    std::mt19937_64 random(seed);
    Comparison comparison(FivePatterns());
    constexpr int kEach = 250'000;
    std::uniform_real_distribution<double> exponent(-6, 16);
    std::uniform_real_distribution<double> load(0, 1e6);
    for (int i = 0; i < kEach; ++i) {
        comparison.check(std::bit_cast<double>(random()));      // any double
        comparison.check(std::pow(10.0, exponent(random)));     // any magnitude that shows
        comparison.check(load(random));                         // the sizes of a load
        comparison.check(std::round(load(random) * 100) / 100); // as a price is written
        // A quotient, as the calculations' divisions give.
        comparison.check(static_cast<double>(random() % 100000000) / (1 + random() % 999));
    }
    std::printf("%zu texts compared\n", comparison.compared());
}

TEST(FormatValue, WritesTheRulesTextForOtherPatterns) {
    // Patterns of the same alphabet, and those that the fast way does not take.
    Comparison comparison({"0", "#", "0.0", "#.#", "0.00", "#,##0.0#", "000,000", "#.##0", ".", "",
                           "0.000", "x", ".,0#", "0.#.#", "000000000000000000000000000000000"});
    std::mt19937_64 random(::kerfwise::RandomSeed());
    std::uniform_real_distribution<double> exponent(-6, 16);
    for (int i = 0; i < 50'000; ++i) {
        comparison.check(std::pow(10.0, exponent(random)));
        comparison.check(static_cast<double>(random() % 100000) / 8);
    }
}

} // namespace
} // namespace kerfwise::engine
