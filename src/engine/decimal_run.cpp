#include "decimal_run.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

namespace kerfwise::engine::detail {

namespace {

// Powers of ten up to the most fraction digits a short run has, each exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The run read exactly by its own digits, for the short runs that nearly every text is: up to
// 15 digits form an integer that a double holds exactly, and dividing it by an exact power of
// ten rounds once, so the quotient is the nearest double. Nothing when the run is longer.
std::optional<double> ReadShortRun(std::string_view run) {
    constexpr int kMaxDigits = 15;
    std::uint64_t digits = 0;
    int digitCount = 0;
    int fractionDigits = 0;
    bool inFraction = false;
    for (const char c : run) {
        if (IsDigit(c)) {
            if (++digitCount > kMaxDigits) return std::nullopt;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            fractionDigits += inFraction;
        } else if (c == '.') {
            inFraction = true;
        } // "-" and "," add no digit
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[fractionDigits];
    return run.front() == '-' ? -magnitude : magnitude;
}

RunValue ReadLongRun(std::string_view run) {
    std::string withoutMarks;
    if (run.find(',') != std::string_view::npos) {
        withoutMarks.reserve(run.size());
        std::remove_copy(run.begin(), run.end(), std::back_inserter(withoutMarks), ',');
        run = withoutMarks;
    }
    double value = 0;
    // from_chars gives the correctly rounded double and reads no locale.
    const auto result =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    if (result.ec != std::errc::result_out_of_range) return {value, false};

    // Out of range is either too large or too small to tell from zero. A run below 1 has only
    // zeros before its point, and such a run cannot overflow.
    const auto integerEnd = std::find(run.begin(), run.end(), '.');
    const bool atLeastOne =
        std::any_of(run.begin(), integerEnd, [](char c) { return c >= '1' && c <= '9'; });
    if (atLeastOne) return {0, true};
    return {run.front() == '-' ? -0.0 : 0.0, false};
}

} // namespace

RunValue ReadDecimalRun(std::string_view run) {
    if (const std::optional<double> value = ReadShortRun(run)) return {*value, false};
    return ReadLongRun(run);
}

} // namespace kerfwise::engine::detail
