// ScribnerPerLog and InternationalPerLog: the board feet of one log by the two rounded rules.
#include "engine.h"
#include "log_rule_counts.h"

namespace kerfwise::engine {

std::optional<std::int16_t> ScribnerPerLog(double diameter, double length) {
    std::int16_t boardFeet = 0;
    if (!detail::ScribnerCount(diameter, length, boardFeet)) return std::nullopt;
    return boardFeet;
}

std::optional<std::int16_t> InternationalPerLog(double diameter, double length) {
    std::int16_t boardFeet = 0;
    if (!detail::InternationalCount(diameter, length, boardFeet)) return std::nullopt;
    return boardFeet;
}

} // namespace kerfwise::engine
