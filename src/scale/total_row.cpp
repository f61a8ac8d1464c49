#include "scale/total_row.h"

#include <algorithm>

namespace kerfwise::scale {

std::string TotalLabel(std::size_t calculated, std::size_t rows) {
    const std::string of = calculated == rows ? "" : std::to_string(calculated) + " of ";
    return std::string(kTotal) + " (" + of + std::to_string(rows) +
           (rows == 1 ? " row)" : " rows)");
}

bool IsTotalRow(const LoadColumns& columns, const std::vector<std::string>& fields) {
    if (fields.size() != columns.width) return false;
    // With a mode column, the label stands in the first other column, and it names the mode.
    std::vector<std::size_t> passed;
    for (const std::size_t at : columns.passed)
        if (at != columns.mode) passed.push_back(at);
    if (passed.empty()) return false;
    const std::string& first = fields[passed[0]];
    if (first != kTotal && !(first.starts_with(std::string(kTotal) + " (") && first.ends_with(")")))
        return false;
    return std::all_of(passed.begin() + 1, passed.end(),
                       [&](std::size_t at) { return fields[at].empty(); });
}

} // namespace kerfwise::scale
