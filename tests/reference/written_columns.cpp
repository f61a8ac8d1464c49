// The rules of written_columns.h, written out plainly from the rows of inputs_and_modes.h.
#include "reference/written_columns.h"

#include <algorithm>

namespace kerfwise::reference {
namespace {

// The match is exact, case included.
bool holds(std::span<const std::string> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A name already present keeps its first place, so the order of calls decides the order of
// columns.
void addOnce(std::vector<std::string>& names, std::string_view name) {
    if (!holds(names, name)) names.emplace_back(name);
}

std::vector<std::string> ownResults(const ModeStatement& mode) {
    std::vector<std::string> columns;
    for (const Result& result : mode.results)
        columns.emplace_back(result.column);
    return columns;
}

// Whether a load of `header` gives the columns `mode` reads, but those a load may leave out.
bool canWorkOut(std::span<const std::string> header, const ModeStatement& mode) {
    for (const Field field : mode.inputs) {
        const Input& input = inputOf(field);
        // A missing price does not stop such a mode from working out its results; it only leaves
        // out the cost, which pricesARule decides.
        if (field == Field::Price && mode.pricesBoardFeet) continue;
        if (!input.loadsMayOmit && !holds(header, input.column)) return false;
    }
    return true;
}

// Both columns are needed: a price without a rule does not say which result to price.
bool pricesARule(std::span<const std::string> header, const ModeStatement& mode) {
    return mode.pricesBoardFeet && holds(header, inputOf(Field::Price).column) &&
           holds(header, kRuleColumn);
}

} // namespace

// Where a mode does not price board feet, the price is an input like the others and stays in the
// list.
std::vector<std::string> readColumns(Mode mode) {
    const ModeStatement& row = modeOf(mode);
    std::vector<std::string> columns;
    for (const Field field : row.inputs)
        if (field != Field::Price || !row.pricesBoardFeet)
            columns.emplace_back(inputOf(field).column);
    return columns;
}

// A result column that two modes share stands where the earlier mode of kModes puts it. The cost
// is added after the loop, so it comes last only if no mode lists it as its own.
std::vector<std::string> resultOrder() {
    std::vector<std::string> order;
    for (const ModeStatement& mode : kModes)
        for (const std::string& column : ownResults(mode))
            addOnce(order, column);
    addOnce(order, kCostColumn);
    return order;
}

// With a "mode" column each line may be of another mode, so the header alone decides and `mode` is
// not looked at.
std::vector<std::string> resultColumns(std::span<const std::string> header, Mode mode) {
    if (!holds(header, kModeColumn)) {
        std::vector<std::string> columns = ownResults(modeOf(mode));
        if (pricesARule(header, modeOf(mode))) addOnce(columns, kCostColumn);
        return columns;
    }
    std::vector<std::string> written;
    for (const ModeStatement& row : kModes) {
        if (!canWorkOut(header, row)) continue;
        for (const std::string& column : ownResults(row))
            addOnce(written, column);
        if (pricesARule(header, row)) addOnce(written, kCostColumn);
    }
    std::vector<std::string> columns;
    // `written` is gathered mode by mode, so a cost added for one mode can stand ahead of a later
    // mode's own results. Walking resultOrder() puts each column back in its common place.
    for (const std::string& column : resultOrder())
        if (holds(written, column)) columns.push_back(column);
    return columns;
}

std::vector<std::string> tallyColumns(const TallyModes& lines) {
    std::vector<std::string> columns;
    if (lines.modes.size() > 1 || lines.unknownMode) columns.emplace_back(kModeColumn);
    columns.emplace_back(kTagColumn);
    columns.emplace_back(kSpeciesColumn);
    // The loop runs over kModes and not over lines.modes, so the columns do not depend on the
    // order the caller lists the modes in.
    for (const ModeStatement& row : kModes)
        if (std::find(lines.modes.begin(), lines.modes.end(), row.mode) != lines.modes.end())
            for (const std::string& column : readColumns(row.mode))
                addOnce(columns, column);
    if (lines.priced) {
        // A mode that reads the price as a plain input has already added this column, and a second
        // one must not appear.
        addOnce(columns, inputOf(Field::Price).column);
        columns.emplace_back(kRuleColumn);
    }
    // This mode counts only when no "mode" column was written, that is, with one mode or none.
    // With none, the first of kModes stands in so that an empty tally still has a header.
    const Mode first = lines.modes.empty() ? kModes.front().mode : lines.modes.front();
    // resultColumns judges by the header built so far, so the mode, read, price and rule columns
    // must all be in place before this call. It returns a list of its own, so adding to `columns`
    // inside the loop is sound.
    for (const std::string& column : resultColumns(columns, first))
        columns.push_back(column);
    columns.emplace_back(kErrorColumn);
    return columns;
}

// The last separator has no comma: two commands read "a or b", three read "a, b or c".
std::string modeMustBe() {
    std::string text = "Mode must be ";
    for (std::size_t i = 0; i < kModes.size(); ++i)
        text += std::string(i == 0                   ? ""
                            : i + 1 == kModes.size() ? " or "
                                                     : ", ") +
                std::string(kModes[i].command);
    return text + ".";
}

// Cells are joined as they stand, without quoting; csvRow is the one that quotes.
std::string csvLine(std::span<const std::string> cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i == 0 ? "" : ",") + cells[i];
    return line + "\n";
}

// The header is taken by value, so the caller's copy is unchanged. If `after` is not in it, the
// new column goes to the end.
std::vector<std::string> withColumnAfter(std::vector<std::string> header, std::string_view after,
                                         std::string_view name) {
    const auto at = std::find(header.begin(), header.end(), after);
    header.insert(at == header.end() ? at : at + 1, std::string(name));
    return header;
}

// The read columns come first, in the mode's order, whatever the order of `given`. The remaining
// given cells follow in their own order, which is how a price or a tag gets in.
Cells lineCells(Mode mode, const Cells& given) {
    Cells cells;
    for (const Field field : modeOf(mode).inputs) {
        const Input& input = inputOf(field);
        if (field == Field::Price && modeOf(mode).pricesBoardFeet) continue;
        cells.emplace_back(input.column, input.startText);
        for (const auto& [column, text] : given)
            if (column == input.column) cells.back().second = text;
    }
    // `cells` grows while it is searched, so for a column outside the read ones the first text
    // given wins. For a read column, the loop above lets the last one win.
    for (const auto& cell : given)
        if (std::none_of(cells.begin(), cells.end(),
                         [&](const auto& kept) { return kept.first == cell.first; }))
            cells.push_back(cell);
    return cells;
}

// The header decides what is written: a cell whose column it does not name is left out, and where
// a column has two texts the last is used.
std::string csvRow(std::span<const std::string> header, const Cells& cells) {
    std::string row;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string cell;
        for (const auto& [column, text] : cells)
            if (column == header[i]) cell = text;
        // Quotes inside the cell are doubled so that a reader does not take them for its end: 2" x
        // 4 is written as "2"" x 4".
        if (cell.find_first_of(",\"\r\n") != std::string::npos) {
            std::string quoted = "\"";
            for (const char c : cell)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            cell = quoted + "\"";
        }
        row += (i == 0 ? "" : ",") + cell;
    }
    return row + "\n";
}

} // namespace kerfwise::reference
