// ScribnerPerLog and InternationalPerLog: the board feet of one log by the two rounded rules.
#include "engine.h"

#include <limits>

namespace kerfwise::engine {

namespace {

// `units` of `unitSize` board feet, rounded to a whole count; the count and its product with
// the unit size must both fit in 16 bits.
std::optional<std::int16_t> BoardFeetInUnits(double units, int unitSize) {
    const std::optional<std::int16_t> count = RoundToInt16(units);
    if (!count) return std::nullopt;
    const int boardFeet = *count * unitSize;
    if (boardFeet < std::numeric_limits<std::int16_t>::min() ||
        boardFeet > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(boardFeet);
}

} // namespace

// The parentheses fix the order of the double operations, which shows in the exact halves.
std::optional<std::int16_t> ScribnerPerLog(double diameter, double length) {
    const double d = diameter;
    const double tens = ((length * (((0.79 * (d * d)) - (2 * d)) - 4)) / 16) / 10;
    return BoardFeetInUnits(tens, 10);
}

std::optional<std::int16_t> InternationalPerLog(double diameter, double length) {
    const double d = diameter;
    const double fives = ((length * (((0.796 * (d * d)) - (1.375 * d)) - 1.23)) / 16) / 5;
    return BoardFeetInUnits(fives, 5);
}

} // namespace kerfwise::engine
