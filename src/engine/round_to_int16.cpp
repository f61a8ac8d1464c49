// RoundToInt16: the rounding of the per-log counts and of the slider positions.
#include "engine.h"

#include <cmath>

namespace kerfwise::engine {

std::optional<std::int16_t> RoundToInt16(double value) {
    // Exactly the values that round into -32768..32767 with halves to even; NaN fails both tests.
    if (!(value >= -32768.5 && value < 32767.5)) return std::nullopt;

    // Explicit rounding rather than nearbyint, so that the floating-point environment's rounding
    // mode cannot change the result. value - floor(value) is exact in this range.
    double whole = std::floor(value);
    const double fraction = value - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return static_cast<std::int16_t>(whole);
}

} // namespace kerfwise::engine
