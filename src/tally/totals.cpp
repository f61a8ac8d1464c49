#include "tally/totals.h"

#include "engine/modes.h"
#include "scale/column_totals.h"
#include "scale/total_row.h"

#include <algorithm>

namespace kerfwise::tally {

std::vector<engine::Output> ShownResults(std::span<const Line> lines, engine::Mode mode) {
    const engine::ModeRow& row = engine::modeRow(mode);
    std::vector<engine::Output> shown(row.results.begin(), row.results.end());
    const bool priced = std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
        return line.mode == mode && !line.rule.empty();
    });
    if (row.pricesBoardFeet && priced) shown.push_back(engine::Output::Cost);
    return shown;
}

Totals TotalTexts(std::span<const Line> lines, engine::Mode mode) {
    const std::vector<engine::Output> shown = ShownResults(lines, mode);
    std::vector<scale::ResultColumn> columns;
    for (const engine::Output output : shown)
        columns.push_back({engine::outputRow(output).column, engine::outputRow(output).pattern});
    scale::ColumnTotals sums(columns);
    Totals totals;
    std::vector<std::string> texts(shown.size());
    for (const Line& line : lines) {
        if (line.mode != mode) continue;
        ++totals.rows;
        if (!line.error.empty()) continue;
        ++totals.calculated;
        for (std::size_t i = 0; i < shown.size(); ++i)
            texts[i] = line.results[shown[i]];
        sums.add(texts);
    }
    const std::vector<std::string> summed = sums.texts(totals.error);
    for (std::size_t i = 0; i < shown.size(); ++i)
        totals.texts[shown[i]] = summed[i];
    totals.label = scale::TotalLabel(totals.calculated, totals.rows);
    return totals;
}

} // namespace kerfwise::tally
