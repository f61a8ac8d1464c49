#include "decimal_run.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace kerfwise::engine::detail {

RunValue ReadDecimalRun(std::string_view run) {
    double value = 0;
    // from_chars gives the correctly rounded double and reads no locale.
    const auto [end, error] =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    (void)end;
    if (error != std::errc::result_out_of_range) return {value, false};

    // Out of range is either too large or too small to tell from zero. A run below 1 has only
    // zeros before its point, and such a run cannot overflow.
    const auto integerEnd = std::find(run.begin(), run.end(), '.');
    const bool atLeastOne =
        std::any_of(run.begin(), integerEnd, [](char c) { return c >= '1' && c <= '9'; });
    if (atLeastOne) return {0, true};
    return {run.front() == '-' ? -0.0 : 0.0, false};
}

} // namespace kerfwise::engine::detail
