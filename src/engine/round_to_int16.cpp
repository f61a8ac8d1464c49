// RoundToInt16: the rounding of the per-log counts and of the slider positions.
#include "engine.h"
#include "log_rule_counts.h"

namespace kerfwise::engine {

std::optional<std::int16_t> RoundToInt16(double value) {
    std::int16_t rounded = 0;
    if (!detail::RoundsToInt16(value, rounded)) return std::nullopt;
    return rounded;
}

} // namespace kerfwise::engine
