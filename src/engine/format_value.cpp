// FormatValue: the display text of a double written straight from its binary value, without
// the number text in between. The calculations write every result this way, so it is the
// program's hottest path; FormatWithPattern(NumberToText(value), pattern) is the rule it keeps.
#include "calculation_steps.h"
#include "engine.h"
#include "modes.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace kerfwise::engine {
namespace {

// 128 bits hold a mantissa times 10^18 exactly; a GCC and Clang extension.
__extension__ typedef unsigned __int128 u128;

constexpr std::array<std::uint64_t, 19> kPowersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    std::uint64_t power = 1;
    for (auto& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The digits of 0 to 999, three each.
constexpr std::array<char, 3000> kThreeDigits = [] {
    std::array<char, 3000> digits{};
    for (std::size_t i = 0; i < 1000; ++i) {
        digits[3 * i] = static_cast<char>('0' + i / 100);
        digits[3 * i + 1] = static_cast<char>('0' + i / 10 % 10);
        digits[3 * i + 2] = static_cast<char>('0' + i % 10);
    }
    return digits;
}();

// The digits of 0 to 999 without leading zeros, right-aligned in three places, and how many
// there are: the first group of a number, written at once.
struct LeadingGroup {
    std::array<char, 3> digits;
    std::uint8_t count;
};
constexpr std::array<LeadingGroup, 1000> kLeadingGroups = [] {
    std::array<LeadingGroup, 1000> groups{};
    for (std::size_t i = 0; i < 1000; ++i) {
        groups[i].digits = {kThreeDigits[3 * i], kThreeDigits[3 * i + 1], kThreeDigits[3 * i + 2]};
        groups[i].count = static_cast<std::uint8_t>(i >= 100 ? 3 : i >= 10 ? 2 : i >= 1);
    }
    return groups;
}();

// What a pattern asks for, when it is one that this path writes: at most two decimals (so that
// every magnitude below 1e-3 shows as zero) and only digit positions, marks and a point.
struct Shape {
    int decimals = 0;
    int minIntegerDigits = 0; // "0" positions before the point
    bool grouped = false;     // a "," before the point
    bool hasPoint = false;
    std::array<bool, 2> zeroAt{}; // decimal position i is a "0", always written
};

constexpr int kMaxDecimals = 2;
// More "0" positions before the point than a value below 1e17 has digits are left to the rule.
constexpr int kMaxIntegerZeros = 24;

constexpr std::optional<Shape> ReadShape(std::string_view pattern) {
    Shape shape;
    bool afterPoint = false;
    for (const char c : pattern) {
        if (c == '.') {
            if (afterPoint) return std::nullopt;
            afterPoint = shape.hasPoint = true;
        } else if (c == ',') {
            if (afterPoint) return std::nullopt; // counted as a decimal by the rule
            shape.grouped = true;
        } else if (c == '#' || c == '0') {
            if (!afterPoint) {
                shape.minIntegerDigits += c == '0';
                if (shape.minIntegerDigits > kMaxIntegerZeros) return std::nullopt;
            } else {
                if (shape.decimals == kMaxDecimals) return std::nullopt;
                shape.zeroAt[static_cast<std::size_t>(shape.decimals++)] = c == '0';
            }
        } else {
            return std::nullopt;
        }
    }
    return shape;
}

// Writes `units` (the value in units of its last decimal) under the shape, from `end` back: the
// decimals that are kept, the point, then the integer digits grouped and padded. `negative`
// puts a "-" before a value that is not zero. Gives the text's first character.
constexpr std::size_t kWrittenRoom = 64;

char* WriteBack(const Shape& shape, bool negative, std::uint64_t units, char* const end) {
    // The decimals are at most two: divisions by constants, which cost a multiplication.
    std::uint64_t integer = units, fraction = 0;
    if (shape.decimals == 1) {
        integer = units / 10;
        fraction = units % 10;
    } else if (shape.decimals == 2) {
        integer = units / 100;
        fraction = units % 100;
    }

    char* next = end;
    // Decimals under "#" positions are dropped from the right while they are zeros.
    bool dropping = true;
    for (int d = shape.decimals - 1; d >= 0; --d, fraction /= 10) {
        const auto digit = static_cast<char>('0' + fraction % 10);
        dropping = dropping && !shape.zeroAt[static_cast<std::size_t>(d)] && digit == '0';
        if (!dropping) *--next = digit;
    }
    const bool anyDecimal = next != end;
    if (shape.hasPoint) *--next = '.';
    // Whole groups of three first, from a table, then the first group with no leading zeros,
    // then the zeros the pattern pads it with, digit by digit.
    int count = 0;
    for (; integer >= 1000; integer /= 1000, count += 3) {
        if (shape.grouped && count > 0) *--next = ',';
        next -= 3;
        std::copy_n(&kThreeDigits[3 * static_cast<std::size_t>(integer % 1000)], 3, next);
    }
    if (integer != 0) {
        if (shape.grouped && count > 0) *--next = ',';
        const LeadingGroup& group = kLeadingGroups[static_cast<std::size_t>(integer)];
        std::copy_n(group.digits.data(), 3, next - 3);
        next -= group.count;
        count += group.count;
    }
    for (; count < shape.minIntegerDigits; ++count) {
        if (shape.grouped && count > 0 && count % 3 == 0) *--next = ',';
        *--next = '0';
    }
    // A zero with a point and no digit would be a bare ".", which reads as no number.
    if (shape.hasPoint && count == 0 && !anyDecimal) *--next = '0';
    if (negative && units != 0) *--next = '-';
    return next;
}

// The magnitude rounded as NumberToText rounds it, to 15 significant digits with an exact half
// to the even digit, as `digits` times 10^-places; nothing when that is 1e15 or more (exponent
// form). `magnitude` lies from 1e-3 to below 1e15, so `places` ends up from 0 to 17.
struct FifteenDigits {
    std::uint64_t digits;
    int places;
};

bool RoundToFifteenDigits(double magnitude, FifteenDigits& rounded) {
    // magnitude = mantissa * 2^-shift exactly; every magnitude here is a normal number below
    // 2^50, so the shift is positive.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - static_cast<int>(bits >> 52);

    // A first guess at the places that leave 15 digits before the point, mended on the exact
    // digits: from 10^14 to below 10^15.
    // log10(2) is about 1233 / 4096.
    const int binaryExponent = static_cast<int>(bits >> 52) - 1023;
    int places = 14 - ((binaryExponent * 1233) >> 12);
    u128 scaled = 0;
    std::uint64_t whole = 0;
    for (;;) {
        scaled = static_cast<u128>(mantissa) * kPowersOfTen[static_cast<std::size_t>(places)];
        whole = static_cast<std::uint64_t>(scaled >> shift);
        if (whole < kPowersOfTen[14] && places < 18) {
            ++places;
        } else if (whole >= kPowersOfTen[15] && places > 0) {
            --places;
        } else {
            break;
        }
    }
    const u128 rest = scaled & ((static_cast<u128>(1) << shift) - 1);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1) != 0)) ++whole;
    if (whole == kPowersOfTen[15]) { // the rounding carried into a sixteenth digit
        whole = kPowersOfTen[14];
        --places;
    }
    if (places < 0) return false;
    rounded = {whole, places};
    return true;
}

// The shape of a pattern into `shape`, false for one this path does not write. The program's
// own patterns are known by where their texts are, found without reading them again; any other
// pattern is read. (Out parameters here and below: an optional comes back through memory, and
// every value shown passes this way.)
bool ShapeOf(std::string_view pattern, Shape& shape) {
    static const std::array<std::pair<std::string_view, std::optional<Shape>>, 5> kKnown = [] {
        std::array<std::pair<std::string_view, std::optional<Shape>>, 5> known;
        const std::string_view patterns[] = {kWeightPattern, kScribnerPattern, kBoardFeetPattern,
                                             kLumberBoardFeetPattern, kMoneyPattern};
        for (std::size_t i = 0; i < known.size(); ++i)
            known[i] = {patterns[i], ReadShape(patterns[i])};
        return known;
    }();
    for (const auto& [text, known] : kKnown)
        if (pattern.data() == text.data() && pattern.size() == text.size()) {
            if (!known) return false;
            shape = *known;
            return true;
        }
    const std::optional<Shape> read = ReadShape(pattern);
    if (!read) return false;
    shape = *read;
    return true;
}

// The shapes of the results' patterns, by Output, read when the program is compiled: every
// result a calculation shows takes its shape from here, without looking for its pattern.
constexpr std::array<Shape, kOutputCount> kResultShapes = [] {
    std::array<Shape, kOutputCount> shapes{};
    for (const OutputRow& row : kOutputRows)
        shapes[static_cast<std::size_t>(row.id)] = ReadShape(row.pattern).value();
    return shapes;
}();

// The size of a shape's last decimal's unit, by its decimals; and the doubles below which each
// whole number is one.
constexpr std::array<double, kMaxDecimals + 1> kScales = {1, 10, 100};
constexpr double kExactWholes = 4503599627370496.0; // 2^52

// The value in units of the shape's last decimal, rounded as its number text rounds, into
// `units`; false where the rule's way must be taken: a magnitude of 1e15 or more, NaN, or one
// whose 15 digits do not fit.
bool RoundedUnits(const Shape& shape, double magnitude, std::uint64_t& units) {
    // Below 1e-3 every value rounds to zero under two decimals or fewer, whatever form its
    // number text takes; NaN fails the comparison and goes the general way.
    if (magnitude < 1e-3) {
        units = 0;
        return true;
    }
    if (!(magnitude < 1e15)) return false;
    // A whole number below 1e15 has at most 15 digits: its number text is exactly its digits.
    const std::uint64_t scale = kPowersOfTen[static_cast<std::size_t>(shape.decimals)];
    // (Signed conversions, which are one instruction each way; the magnitude is below 2^63.)
    if (const auto whole = static_cast<std::int64_t>(magnitude);
        static_cast<double>(whole) == magnitude) {
        units = static_cast<std::uint64_t>(whole) * scale;
        return true;
    }
    // Most values lie far enough from a half of their last unit that rounding them to 15
    // digits first cannot move them across it: then they round once, in doubles. That rounding
    // moves a value by at most half of 1e-14 of it, the product below errs by far less, and the
    // difference from its whole part is exact.
    if (const double scaled = magnitude * kScales[static_cast<std::size_t>(shape.decimals)];
        scaled < kExactWholes) {
        const auto whole = static_cast<std::int64_t>(scaled);
        const double above = scaled - static_cast<double>(whole);
        if (std::fabs(above - 0.5) > scaled * 1e-14) {
            units = static_cast<std::uint64_t>(whole + (above > 0.5));
            return true;
        }
    }
    FifteenDigits rounded{};
    if (!RoundToFifteenDigits(magnitude, rounded)) return false;

    // Then to the pattern's decimals, on those digits: an exact half away from zero.
    units = rounded.digits;
    if (rounded.places > shape.decimals) {
        const std::uint64_t dropped =
            kPowersOfTen[static_cast<std::size_t>(rounded.places - shape.decimals)];
        const std::uint64_t rest = units % dropped;
        units = units / dropped + (rest >= dropped / 2);
    } else {
        units *= kPowersOfTen[static_cast<std::size_t>(shape.decimals - rounded.places)];
    }
    return true;
}

} // namespace

std::string FormatValue(double value, std::string_view pattern) {
    Shape shape;
    std::uint64_t units = 0;
    if (ShapeOf(pattern, shape) && RoundedUnits(shape, std::fabs(value), units)) {
        std::array<char, kWrittenRoom> out;
        char* const end = out.data() + out.size();
        return std::string(WriteBack(shape, value < 0, units, end), end);
    }
    return FormatWithPattern(NumberToText(value), pattern);
}

namespace {

// FormatValue's text of a value under a shape into `shown`; false, `shown` left as it was, where
// the rule's way must be taken.
bool WriteShown(double value, const Shape& shape, DisplayValue& shown) {
    std::uint64_t units = 0;
    if (!RoundedUnits(shape, std::fabs(value), units)) return false;
    std::array<char, kWrittenRoom> out;
    char* const end = out.data() + out.size();
    const char* const first = WriteBack(shape, value < 0, units, end);
    const auto size = static_cast<std::size_t>(end - first);
    if (size > shown.chars.size()) return false;
    std::copy(first, static_cast<const char*>(end), shown.chars.begin());
    shown.size = static_cast<std::uint8_t>(size);
    shown.decimals = static_cast<std::uint8_t>(shape.decimals);
    // Below 1e15 with two decimals at most, the units stay below 1e17.
    const auto magnitude = static_cast<std::int64_t>(units);
    shown.units = value < 0 ? -magnitude : magnitude;
    return true;
}

} // namespace

bool FormatValue(double value, std::string_view pattern, DisplayValue& shown) {
    Shape shape;
    return ShapeOf(pattern, shape) && WriteShown(value, shape, shown);
}

bool detail::FormatResult(double value, Output output, DisplayValue& shown) {
    return WriteShown(value, kResultShapes[static_cast<std::size_t>(output)], shown);
}

double ShownValue(const DisplayValue& shown) {
    // Both the units and the power of ten are exact doubles up to 2^53, and their quotient is
    // rounded once, to the double nearest the decimal value, as TextToNumber reads it.
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (shown.units <= kExact && shown.units >= -kExact)
        return static_cast<double>(shown.units) / static_cast<double>(kPowersOfTen[shown.decimals]);
    return TextToNumber(shown.text()).value_or(0.0);
}

} // namespace kerfwise::engine
