// FormatWithPattern: rounding a number text to a display pattern's decimals, on its digits.
#include "decimal_run.h"
#include "engine.h"

#include <algorithm>
#include <cstdint>

namespace kerfwise::engine {

using detail::IsDigit;

namespace {

// What a display pattern asks for.
struct PatternShape {
    std::string_view fraction; // the digit positions after the point; their number is the decimals
    std::int64_t minIntegerDigits = 0; // "0" positions before the point
    bool grouped = false;              // a "," before the point
    bool hasPoint = false;
};

PatternShape ReadPattern(std::string_view pattern) {
    PatternShape shape;
    const std::size_t point = pattern.find('.');
    const std::string_view integer = pattern.substr(0, point);
    shape.minIntegerDigits = std::count(integer.begin(), integer.end(), '0');
    shape.grouped = integer.find(',') != std::string_view::npos;
    if (point != std::string_view::npos) {
        shape.hasPoint = true;
        shape.fraction = pattern.substr(point + 1);
    }
    return shape;
}

// The decimal value that a number text spells: its digits, read as one sequence that may begin
// with zeros, and where the point falls in them.
struct DecimalDigits {
    bool negative = false;
    std::string_view integer;  // digits before the point in the text
    std::string_view fraction; // digits after it
    std::int64_t point = 0;    // digits of the sequence before the point, after any exponent

    std::int64_t size() const {
        return static_cast<std::int64_t>(integer.size() + fraction.size());
    }
    char operator[](std::int64_t i) const {
        const auto at = static_cast<std::size_t>(i);
        return at < integer.size() ? integer[at] : fraction[at - integer.size()];
    }
};

std::size_t SkipDigits(std::string_view text, std::size_t i) {
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    return i;
}

// Reads "-", digits, "." and digits, then an exponent as NumberToText writes one ("1.5e-05").
// Whatever follows is ignored: callers pass only number texts, and this must not fail.
DecimalDigits ReadNumberText(std::string_view text) {
    DecimalDigits number;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        number.negative = true;
        ++i;
    }
    std::size_t end = SkipDigits(text, i);
    number.integer = text.substr(i, end - i);
    i = end;
    if (i < text.size() && text[i] == '.') {
        end = SkipDigits(text, i + 1);
        number.fraction = text.substr(i + 1, end - i - 1);
        i = end;
    }
    number.point = static_cast<std::int64_t>(number.integer.size());

    if (i + 1 < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = text[i] == '-';
        if (text[i] == '-' || text[i] == '+') ++i;
        // No double needs more than three exponent digits; the cap keeps a freak text from
        // asking for an endless row of zeros.
        constexpr std::int64_t kExponentCap = 9999;
        std::int64_t exponent = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            exponent = std::min(kExponentCap, exponent * 10 + (text[i] - '0'));
        number.point += negativeExponent ? -exponent : exponent;
    }
    return number;
}

// The number rounded to whole units of the last decimal place kept, as a digit sequence:
// `prefix` digits of the number itself, then `bump` when rounding up raised a digit, then zeros.
struct RoundedDigits {
    const DecimalDigits* number;
    std::int64_t prefix = 0;
    char bump = 0; // 0 when no digit was raised
    std::int64_t zeros = 0;

    std::int64_t size() const { return prefix + (bump != 0) + zeros; }
    char operator[](std::int64_t i) const {
        if (i < 0) return '0'; // the zeros before the first digit, for small values
        if (i < prefix) return (*number)[i];
        if (i == prefix && bump != 0) return bump;
        return '0';
    }
    bool isZero() const {
        if (bump != 0) return false;
        for (std::int64_t i = 0; i < prefix; ++i)
            if ((*number)[i] != '0') return false;
        return true;
    }
};

// Rounds to `decimals` places, an exact half away from zero. Only the first digit dropped
// decides: from "5" up the dropped part is at least half a unit.
RoundedDigits RoundToPlaces(const DecimalDigits& number, std::int64_t decimals) {
    RoundedDigits rounded{&number};
    const std::int64_t kept = number.point + decimals; // digits at or above the last place kept
    if (kept < 0) return rounded;                      // below half of the last place: zero
    const std::int64_t available = std::min(kept, number.size());
    if (kept >= number.size() || number[kept] < '5') {
        rounded.prefix = available;
        rounded.zeros = kept - available;
        return rounded;
    }
    // Rounding up: trailing nines become zeros and the digit before them goes up by one; a run
    // of nines only (or nothing kept) becomes a new leading "1".
    std::int64_t raised = kept - 1;
    while (raised >= 0 && number[raised] == '9')
        --raised;
    rounded.prefix = std::max<std::int64_t>(raised, 0);
    rounded.bump = raised >= 0 ? static_cast<char>(number[raised] + 1) : '1';
    rounded.zeros = kept - raised - 1;
    return rounded;
}

} // namespace

std::string FormatWithPattern(std::string_view numberText, std::string_view pattern) {
    const PatternShape shape = ReadPattern(pattern);
    const auto decimals = static_cast<std::int64_t>(shape.fraction.size());
    const DecimalDigits number = ReadNumberText(numberText);
    const RoundedDigits rounded = RoundToPlaces(number, decimals);

    // The integer digits are those above the decimals, without leading zeros.
    const std::int64_t integerEnd = rounded.size() - decimals;
    std::int64_t integerStart = 0;
    while (integerStart < integerEnd && rounded[integerStart] == '0')
        ++integerStart;
    const std::int64_t significant = std::max<std::int64_t>(integerEnd - integerStart, 0);
    std::int64_t integerDigits = std::max(significant, shape.minIntegerDigits);

    // Decimals under "#" positions are dropped from the right while they are zeros.
    std::int64_t fractionDigits = decimals;
    while (fractionDigits > 0 && shape.fraction[fractionDigits - 1] != '0' &&
           rounded[integerEnd + fractionDigits - 1] == '0')
        --fractionDigits;

    // A zero with a point and no digit at all would show a bare "." that reads as no number;
    // it shows "0." instead, like any other whole number under the pattern.
    if (shape.hasPoint && integerDigits == 0 && fractionDigits == 0) integerDigits = 1;

    // Written through a pointer into a string of the largest size it can take, then cut to
    // size: no check of the capacity for each character.
    std::string out(static_cast<std::size_t>(1 + integerDigits + integerDigits / 3 + 1 + decimals),
                    '\0');
    char* next = out.data();
    // A value that rounds to zero is shown without a sign.
    if (number.negative && !rounded.isZero()) *next++ = '-';
    const std::int64_t padding = integerDigits - significant;
    for (std::int64_t written = 0; written < integerDigits; ++written) {
        if (shape.grouped && written > 0 && (integerDigits - written) % 3 == 0) *next++ = ',';
        *next++ = written < padding ? '0' : rounded[integerStart + written - padding];
    }
    if (shape.hasPoint) *next++ = '.';
    for (std::int64_t f = 0; f < fractionDigits; ++f)
        *next++ = rounded[integerEnd + f];
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

} // namespace kerfwise::engine
