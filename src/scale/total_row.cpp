#include "scale/total_row.h"

namespace kerfwise::scale {

std::string TotalLabel(std::size_t calculated, std::size_t rows) {
    const std::string of = calculated == rows ? "" : std::to_string(calculated) + " of ";
    return std::string(kTotal) + " (" + of + std::to_string(rows) +
           (rows == 1 ? " row)" : " rows)");
}

bool IsTotalRow(const LoadColumns& columns, const std::vector<std::string>& fields) {
    if (fields.size() != columns.width) return false;
    // With a mode column, the label stands in the first other column, and it names the mode.
    bool first = true;
    for (const std::size_t at : columns.passed) {
        if (at == columns.mode) continue;
        const std::string& cell = fields[at];
        if (!first) {
            if (!cell.empty()) return false;
            continue;
        }
        if (cell != kTotal &&
            !(cell.starts_with(std::string(kTotal) + " (") && cell.ends_with(")")))
            return false;
        first = false;
    }
    return !first;
}

} // namespace kerfwise::scale
