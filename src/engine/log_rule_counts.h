// The per-log counts of the rounded rules and the rounding they share, written here to be inlined
// where every log of a load is counted: their public forms give back an optional, which comes
// back through memory and waits for the bytes just written.
#pragma once

#include <cstdint>
#include <limits>

namespace kerfwise::engine::detail {

// RoundToInt16 into `rounded`; false where it fails.
inline bool RoundsToInt16(double value, std::int16_t& rounded) {
    // Exactly the values that round into -32768..32767 with halves to even; NaN fails both tests.
    if (!(value >= -32768.5 && value < 32767.5)) return false;

    // Explicit rounding rather than nearbyint, so that the floating-point environment's rounding
    // mode cannot change the result. In this range the conversion to int (toward zero) and the
    // fraction are exact, and floor is that integer or the one below.
    const int truncated = static_cast<int>(value);
    const int whole = truncated - (value < truncated);
    const double fraction = value - whole;
    rounded =
        static_cast<std::int16_t>(whole + (fraction > 0.5 || (fraction == 0.5 && (whole & 1))));
    return true;
}

// `units` of `unitSize` board feet, rounded to a whole count, into `boardFeet`; the count and its
// product with the unit size must both fit in 16 bits.
inline bool BoardFeetInUnits(double units, int unitSize, std::int16_t& boardFeet) {
    std::int16_t count = 0;
    if (!RoundsToInt16(units, count)) return false;
    const int product = count * unitSize;
    if (product < std::numeric_limits<std::int16_t>::min() ||
        product > std::numeric_limits<std::int16_t>::max())
        return false;
    boardFeet = static_cast<std::int16_t>(product);
    return true;
}

// ScribnerPerLog and InternationalPerLog into `boardFeet`; false where they fail. The
// parentheses fix the order of the double operations, which shows in the exact halves.
inline bool ScribnerCount(double diameter, double length, std::int16_t& boardFeet) {
    const double d = diameter;
    const double tens = ((length * (((0.79 * (d * d)) - (2 * d)) - 4)) / 16) / 10;
    return BoardFeetInUnits(tens, 10, boardFeet);
}

inline bool InternationalCount(double diameter, double length, std::int16_t& boardFeet) {
    const double d = diameter;
    const double fives = ((length * (((0.796 * (d * d)) - (1.375 * d)) - 1.23)) / 16) / 5;
    return BoardFeetInUnits(fives, 5, boardFeet);
}

} // namespace kerfwise::engine::detail
