// The rules of tally_tables.h, written out plainly from the rows of inputs_and_modes.h.
#include "reference/tally_tables.h"

#include "reference/reference.h"
#include "reference/written_columns.h"

namespace kerfwise::reference {
namespace {

// The caption is asked for by field and mode, while the key is the input's load column whatever
// the mode. rowOf matches on the key, so captions can differ between modes without moving a cell.
void addInputs(std::vector<TableColumn>& columns, Mode mode) {
    for (const Field field : modeOf(mode).inputs)
        columns.push_back({std::string(captionOf(field, mode)), inputOf(field).column});
}
void addResults(std::vector<TableColumn>& columns, Mode mode) {
    for (const Result& result : modeOf(mode).results)
        columns.push_back({std::string(result.caption), result.column});
}

constexpr std::string_view kTotalCost = "Total Cost";

// Only CRs and LFs at the end go: "200\r\n" shows as "200", but blanks and any line break inside
// the text stay. A text of nothing but line breaks shows as empty.
std::string shownText(std::string_view text) {
    const auto last = text.find_last_not_of("\r\n");
    return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

} // namespace

std::vector<TableColumn> windowColumns(Mode mode) {
    std::vector<TableColumn> columns{{"Tag", kTagColumn}};
    addResults(columns, mode);
    if (modeOf(mode).pricesBoardFeet) {
        columns.push_back({"Rule", kRuleColumn});
        columns.push_back({std::string(kTotalCost), kCostColumn});
    }
    addInputs(columns, mode);
    columns.push_back({"Species", kSpeciesColumn});
    return columns;
}

// The price is one of the inputs, so it comes before "Rule" here, whereas windowColumns puts the
// inputs after both "Rule" and the total cost.
std::vector<TableColumn> ticketColumns(Mode mode) {
    std::vector<TableColumn> columns{{"Tag", kTagColumn}, {"Species", kSpeciesColumn}};
    addInputs(columns, mode);
    if (modeOf(mode).pricesBoardFeet) columns.push_back({"Rule", kRuleColumn});
    addResults(columns, mode);
    if (modeOf(mode).pricesBoardFeet) columns.push_back({std::string(kTotalCost), kCostColumn});
    return columns;
}

// Fields the batch does not name keep their starting texts, and a field named twice takes its last
// text. The keys returned are load columns, which rowOf looks up.
std::vector<std::pair<std::string_view, std::string>> resultsOf(const Batch& batch) {
    const ModeStatement& mode = modeOf(batch.mode);
    FieldTexts texts = startTexts();
    for (const auto& [field, text] : batch.fields)
        texts[at(field)] = text;
    const ResultTexts shown = mode.calculate(texts);
    std::vector<std::pair<std::string_view, std::string>> results;
    // The loop stops at the shorter list, so a calculation that gives fewer texts than the mode
    // has results is never read past its end.
    for (std::size_t i = 0; i < mode.results.size() && i < shown.texts.size(); ++i) {
        results.emplace_back(mode.results[i].column, shown.texts[i]);
        // The cost is worked out from the result's text as shown, not from an unrounded value:
        // "400" at a price of "200" gives "80.00". An empty `priced` names no result, and no cost
        // entry is added.
        if (mode.results[i].column == batch.priced)
            results.emplace_back(kCostColumn,
                                 costOfScale(shown.texts[i], texts[at(Field::Price)]).cost);
    }
    return results;
}

// Cells are found by column key, so the same code serves the window's order and the ticket's. A
// key that nothing below fills, such as the species, still gets an empty cell, which keeps the row
// as long as its columns.
std::vector<std::string> rowOf(const std::vector<TableColumn>& columns, const Batch& batch) {
    const ModeStatement& mode = modeOf(batch.mode);
    FieldTexts texts = startTexts();
    for (const auto& [field, text] : batch.fields)
        texts[at(field)] = text;
    const auto results = resultsOf(batch);
    std::vector<std::string> row;
    for (const TableColumn& column : columns) {
        std::string cell;
        if (column.key == kTagColumn) cell = batch.tag;
        for (const auto& [key, text] : results)
            if (key == column.key) cell = text;
        // `priced` holds a load column, but the cell shows that result's caption.
        if (column.key == kRuleColumn)
            for (const Result& result : mode.results)
                if (result.column == batch.priced) cell = result.caption;
        for (const Field field : mode.inputs) {
            if (inputOf(field).column != column.key) continue;
            // The price field holds a text even when no rule was priced, so its cell is left empty
            // on purpose. In a mode that does not price board feet the price is an ordinary input
            // and is shown regardless.
            const bool unpriced =
                field == Field::Price && mode.pricesBoardFeet && batch.priced.empty();
            if (!unpriced) cell = shownText(texts[at(field)]);
        }
        row.push_back(cell);
    }
    return row;
}

// A total whose key is not among the columns is dropped without notice, so the same totals can be
// given for either table. If a key is given twice, the last text stands.
std::vector<std::string>
totalRow(const std::vector<TableColumn>& columns, std::string_view label,
         std::initializer_list<std::pair<std::string_view, std::string_view>> totals) {
    std::vector<std::string> row;
    for (const TableColumn& column : columns) {
        std::string cell = column.key == kTagColumn ? std::string(label) : std::string();
        for (const auto& [key, text] : totals)
            if (key == column.key) cell = text;
        row.push_back(cell);
    }
    return row;
}

std::vector<std::string> captionsOf(const std::vector<TableColumn>& columns) {
    std::vector<std::string> captions;
    for (const TableColumn& column : columns)
        captions.push_back(column.caption);
    return captions;
}

} // namespace kerfwise::reference
