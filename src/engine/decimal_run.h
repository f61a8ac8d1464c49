// Reading a run of decimal digits into a double, shared by the strict and the lenient reader.
#pragma once

#include <string_view>

namespace kerfwise::engine::detail {

// What a run of digits with at most one point comes to as a double.
struct RunValue {
    double value;  // the nearest double; 0 (with the run's sign) when the run underflows
    bool overflow; // the run's magnitude lies beyond the largest double; `value` is meaningless
};

// `run` is an optional "-", then digits with at most one "." among them and at least one digit,
// with possibly "," group marks among the integer digits, already checked by the caller.
// Linear in the length of the run, however long it is.
RunValue ReadDecimalRun(std::string_view run);

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace kerfwise::engine::detail
