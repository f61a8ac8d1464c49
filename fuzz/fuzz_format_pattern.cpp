// FormatWithPattern under the five display patterns, on the number text that NumberToText writes
// for a double: an input of eight bytes is the double itself, any other input a text that
// TextToNumber reads. Every display text is laid out as its pattern says, shows the value
// rounded to the pattern's decimals, and reads back through TextToNumber.
#include "engine/engine.h"
#include "fuzz_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace {

namespace engine = kerfwise::engine;
using kerfwise::fuzz::Require;

struct Pattern {
    std::string_view text;
    int decimals;
    bool keepsZeroDecimals; // "0" positions after the point: every decimal is written
    bool zeroBeforePoint;   // a "0" position before the point: at least one integer digit
    std::string_view zero;  // what a value that rounds to zero shows
};

constexpr Pattern kPatterns[] = {
    {engine::kWeightPattern, 0, false, true, "0"},
    {engine::kScribnerPattern, 0, false, false, ""},
    {engine::kBoardFeetPattern, 0, false, false, ""},
    {engine::kLumberBoardFeetPattern, 2, false, false, "0."}, // never a bare point
    {engine::kMoneyPattern, 2, true, false, ".00"},
};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

// The digits of a display text without its sign, marks and point.
struct ShownDigits {
    bool negative = false;
    std::string integer;
    std::string_view fraction;
};

// Checks the layout of a display text: a "-" only before a value that is not zero, integer
// digits grouped by threes from the right with no leading zero, the point and decimals that
// the pattern asks for, and the pattern's own text for a zero.
ShownDigits CheckLayout(std::string_view shown, const Pattern& pattern, std::string_view number) {
    const std::initializer_list<std::string_view> texts = {number, pattern.text, shown};
    ShownDigits digits;
    std::string_view body = shown;
    if (!body.empty() && body.front() == '-') {
        digits.negative = true;
        body.remove_prefix(1);
    }
    const std::size_t point = body.find('.');
    Require((point != std::string_view::npos) == (pattern.decimals > 0),
            "a point exactly when the pattern has one", texts);
    const std::string_view integer = body.substr(0, point);
    digits.fraction = point == std::string_view::npos ? "" : body.substr(point + 1);
    Require(AllDigits(digits.fraction), "decimals are digits", texts);
    const auto decimals = static_cast<std::size_t>(pattern.decimals);
    if (pattern.keepsZeroDecimals)
        Require(digits.fraction.size() == decimals, "every \"0\" decimal is written", texts);
    else
        Require(digits.fraction.size() <= decimals &&
                    (digits.fraction.empty() || digits.fraction.back() != '0'),
                "\"#\" decimals are dropped while they are trailing zeros", texts);

    for (std::size_t start = 0;;) {
        const std::size_t mark = integer.find(',', start);
        const std::string_view group = integer.substr(start, mark - start);
        Require(AllDigits(group), "integer digits and group marks only", texts);
        if (start == 0)
            Require(group.size() <= 3 && (!group.empty() || mark == std::string_view::npos),
                    "one to three digits before the first group mark", texts);
        else
            Require(group.size() == 3, "three digits after each group mark", texts);
        digits.integer += group;
        if (mark == std::string_view::npos) break;
        start = mark + 1;
    }
    if (pattern.zeroBeforePoint)
        Require(!digits.integer.empty(), "at least one integer digit under a \"0\" position",
                texts);
    const bool zero =
        (digits.integer + std::string(digits.fraction)).find_first_not_of('0') == std::string::npos;
    if (zero)
        Require(shown == pattern.zero, "a value that rounds to zero shows the pattern's zero",
                texts);
    else
        Require(digits.integer.empty() || digits.integer[0] != '0',
                "no integer digit for a value below 1 and no leading zero", texts);
    return digits;
}

std::uint64_t PowerOfTen(int exponent) {
    std::uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

std::uint64_t DigitsValue(std::string_view digits) {
    std::uint64_t value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

// For a number text in plain form: the display shows the value that the text spells, rounded
// on its digits to the pattern's decimals, an exact half away from zero.
void CheckRounding(std::string_view number, const Pattern& pattern, std::string_view shown,
                   const ShownDigits& digits) {
    const bool negative = number.front() == '-';
    if (negative) number.remove_prefix(1);
    const std::size_t point = number.find('.');
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    // Below 1e15 with at most 15 significant digits: the digits fit 64 bits, leading zeros or not.
    const std::uint64_t all =
        DigitsValue(std::string(number.substr(0, point)) + std::string(fraction));
    const int shift = pattern.decimals - static_cast<int>(fraction.size());
    std::uint64_t units = 0;
    if (shift >= 0) {
        units = all * PowerOfTen(shift);
    } else if (shift > -17) { // from 1e17 on the divisor is more than twice the digits
        const std::uint64_t divisor = PowerOfTen(-shift);
        units = all / divisor + (2 * (all % divisor) >= divisor ? 1 : 0);
    }
    const std::uint64_t shownUnits =
        DigitsValue(digits.integer + std::string(digits.fraction)) *
        PowerOfTen(pattern.decimals - static_cast<int>(digits.fraction.size()));
    Require(shownUnits == units && digits.negative == (negative && units != 0),
            "the display shows the value rounded half away from zero to the pattern's decimals",
            {number, pattern.text, shown});
}

std::optional<double> InputValue(const std::uint8_t* data, std::size_t size) {
    if (size == sizeof(double)) {
        std::array<unsigned char, sizeof(double)> bytes{};
        std::memcpy(bytes.data(), data, bytes.size());
        return std::bit_cast<double>(bytes);
    }
    return engine::TextToNumber({reinterpret_cast<const char*>(data), size});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::optional<double> value = InputValue(data, size);
    if (!value) return 0;
    const std::string number = engine::NumberToText(*value);
    if (!std::isfinite(*value)) {
        for (const Pattern& pattern : kPatterns)
            (void)engine::FormatWithPattern(number, pattern.text);
        return 0;
    }
    // The decimal value of the number text, plain or in exponent form; nothing when its 15 digits
    // round beyond the largest double.
    double spelled = 0;
    const bool inRange =
        std::from_chars(number.data(), number.data() + number.size(), spelled).ec == std::errc{};
    const bool plain = number.find('e') == std::string::npos;

    for (const Pattern& pattern : kPatterns) {
        const std::string shown = engine::FormatWithPattern(number, pattern.text);
        const ShownDigits digits = CheckLayout(shown, pattern, number);
        if (plain) CheckRounding(number, pattern, shown, digits);
        if (!inRange) continue;

        // The empty text is the zero of its patterns; TextToNumber reads every other display.
        double read = 0;
        if (!shown.empty()) {
            const std::optional<double> readBack = engine::TextToNumber(shown);
            Require(readBack.has_value(), "TextToNumber reads the display text",
                    {number, pattern.text, shown});
            read = *readBack;
        }
        const double halfUnit = pattern.decimals == 0 ? 0.5 : 0.005;
        Require(std::fabs(read - spelled) <=
                    halfUnit * (1 + 1e-9) + 4 * DBL_EPSILON * std::fabs(spelled),
                "the display reads back within half a unit of its last place",
                {number, pattern.text, shown});
    }
    return 0;
}
