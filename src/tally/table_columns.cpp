/*
 * Works out which columns a mode's table has and then the text of a line under one of them. The
 * columns depend on the lines as well as the mode, so they need building again when the lines
 * change. A column's kind tells CellText which of its input and output to use; the other keeps a
 * default that means nothing.
 */
#include "tally/table_columns.h"

#include "engine/modes.h"
#include "tally/totals.h"

#include <algorithm>

namespace kerfwise::tally {

std::vector<TableColumn> TableColumns(std::span<const Line> lines, engine::Mode mode) {
    const engine::ModeRow& row = engine::modeRow(mode);
    std::vector<TableColumn> columns{
        {TableColumn::Kind::Tag, {}, {}, std::string(kTagCaption)},
        {TableColumn::Kind::Species, {}, {}, std::string(kSpeciesCaption)}};
    const auto addInput = [&](engine::Input input) {
        columns.push_back({TableColumn::Kind::Input,
                           input,
                           {},
                           std::string(engine::Caption(input, row.priceUnit))});
    };
    for (const engine::Input input : row.inputs)
        addInput(input);
    const std::vector<engine::Output> shown = ShownResults(lines, mode);
    // Cost alone is not enough: the mode must also be one that prices board feet.
    const bool priced = row.pricesBoardFeet &&
                        std::find(shown.begin(), shown.end(), engine::Output::Cost) != shown.end();
    if (priced) {
        // The price is added only where the mode's own inputs lack it, or it would have two
        // columns.
        if (std::find(row.inputs.begin(), row.inputs.end(), engine::Input::Price) ==
            row.inputs.end())
            addInput(engine::Input::Price);
        columns.push_back({TableColumn::Kind::Rule, {}, {}, std::string(kRuleCaption)});
    }
    for (const engine::Output output : shown)
        columns.push_back({TableColumn::Kind::Result,
                           {},
                           output,
                           std::string(engine::outputRow(output).caption)});
    return columns;
}

std::string CellText(const Line& line, const TableColumn& column) {
    switch (column.kind) {
    case TableColumn::Kind::Tag:
        return line.tag;
    case TableColumn::Kind::Species:
        return line.species;
    case TableColumn::Kind::Input:
        return engine::QuotedFieldText(line.input(column.input));
    case TableColumn::Kind::Rule:
        // The line holds the rule by its result's column name; one that matches no row is shown as
        // it stands.
        for (const engine::OutputRow& row : engine::kOutputRows)
            if (row.column == line.rule) return std::string(row.caption);
        return line.rule;
    case TableColumn::Kind::Result:
        return line.error.empty() ? line.results[column.output] : std::string();
    }
    // Each kind returns above, so only a value outside the enum comes here.
    return {};
}

} // namespace kerfwise::tally
