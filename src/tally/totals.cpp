/*
 * Sums the results of one mode's lines through scale::ColumnTotals and gives the totals back as
 * texts. RunningTotals fixes its columns before it has seen a line, so a mode that prices board
 * feet gets a Cost column from the start, and totals() leaves that text empty until a calculated
 * line with a rule was added. TotalTexts runs the same class over a whole span, so both ways
 * agree.
 */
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

namespace {

std::vector<engine::Output> ColumnsOf(engine::Mode mode) {
    const engine::ModeRow& row = engine::modeRow(mode);
    std::vector<engine::Output> columns(row.results.begin(), row.results.end());
    if (row.pricesBoardFeet) columns.push_back(engine::Output::Cost);
    return columns;
}

// Keeps the order of `outputs`, so place i in the sums is the same result as place i in columns_.
std::vector<scale::ResultColumn> ResultColumnsOf(const std::vector<engine::Output>& outputs) {
    std::vector<scale::ResultColumn> columns;
    for (const engine::Output output : outputs)
        columns.push_back({engine::outputRow(output).column, engine::outputRow(output).pattern});
    return columns;
}

} // namespace

// A Cost column no line has priced stays empty, as a column kerfwise-scale does not show.
RunningTotals::RunningTotals(engine::Mode mode)
    : mode_(mode), columns_(ColumnsOf(mode)), sums_(ResultColumnsOf(columns_)) {}

// The order of the checks matters: an error line raises rows_ but returns before the rest, so one
// error among three lines gives 2 calculated of 3.
void RunningTotals::add(const Line& line) {
    if (line.mode != mode_) return;
    ++rows_;
    if (!line.error.empty()) return;
    ++calculated_;
    priced_ = priced_ || !line.rule.empty();
    std::vector<std::string> texts(columns_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i)
        texts[i] = line.results[columns_[i]];
    sums_.add(texts);
}

Totals RunningTotals::totals() const {
    Totals totals;
    const std::vector<std::string> summed = sums_.texts(totals.error);
    // Cost is held back only in a mode that prices rules; where it is a mode's own result it is
    // given regardless.
    const bool pricesRules = engine::modeRow(mode_).pricesBoardFeet;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i] != engine::Output::Cost || !pricesRules || priced_)
            totals.texts[columns_[i]] = summed[i];
    totals.rows = rows_;
    totals.calculated = calculated_;
    totals.label = scale::TotalLabel(calculated_, rows_);
    return totals;
}

Totals TotalTexts(std::span<const Line> lines, engine::Mode mode) {
    RunningTotals running(mode);
    for (const Line& line : lines)
        running.add(line);
    return running.totals();
}

} // namespace kerfwise::tally
