/*
 * Presents the tally's lines of one mode as a table, with a total row after the last of them.
 * rows_ holds indexes into the tally, not lines, so text() reads each line afresh through cell(),
 * and an index holds good only while no earlier line is removed or put back. lineAdded() therefore
 * serves only for a line added at the end, and reload() rebuilds the rest. Both feed running_ and
 * rebuild totals_, and both wrap the change in begin and end calls to the listeners.
 */
#include "tallywindow/mode_table.h"

#include "engine/inputs.h"
#include "engine/modes.h"
#include "tally/table_columns.h"
#include "toolkit/list_order.h"

#include <algorithm>
#include <charconv>

namespace kerfwise {
namespace {

using Column = ModeTable::Column;
using Kind = Column::Kind;

// The position in this list is the column number used in columns_, totals_ and sortColumn_. A mode
// that prices board feet, with results R and S and input I, gives Tag, R, S, Rule, Cost, I, Price,
// Species.
std::vector<Column> columnsOf(engine::Mode mode) {
    const engine::ModeRow& row = engine::modeRow(mode);
    std::vector<Column> columns{{Kind::Tag}};
    for (const engine::Output output : row.results)
        columns.push_back({Kind::Result, {}, output});
    if (row.pricesBoardFeet) {
        columns.push_back({Kind::Rule});
        columns.push_back({Kind::Result, {}, engine::Output::Cost});
    }
    for (const engine::Input input : row.inputs)
        columns.push_back({Kind::Input, input});
    if (row.pricesBoardFeet) columns.push_back({Kind::Input, engine::Input::Price});
    columns.push_back({Kind::Species});
    return columns;
}

// A field's text as the field shows it: without the line break a text box may keep after it.
std::string shownText(const std::string& text) {
    // Only breaks at the end go: "12\r\n" gives "12", a break inside the text stays, and a text of
    // nothing but breaks gives an empty one.
    const std::size_t end = text.find_last_not_of("\r\n");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// A figure as shown ("3,303", ".59", "180."), or nothing when the text is none.
std::optional<double> figureOf(const std::string& text) {
    // Commas are dropped wherever they stand, so "3,303" is read as 3303.
    std::string digits;
    for (const char c : text)
        if (c != ',') digits += c;
    double value = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, fault] = std::from_chars(digits.data(), end, value);
    // The whole text must be a number: "12 ft" stops at the space, before the end, and counts as
    // text.
    if (digits.empty() || fault != std::errc() || stop != end) return std::nullopt;
    return value;
}

} // namespace

// The tally is kept by reference and must outlive the table. The columns are set before reload(),
// which sizes the total row by them.
ModeTable::ModeTable(const TallyLines& tally, engine::Mode mode)
    : tally_(tally), mode_(mode), columns_(columnsOf(mode)), running_(mode) {
    reload();
}

std::optional<std::size_t> ModeTable::lineAt(int row) const {
    if (row < 0 || row >= lineCount()) return std::nullopt;
    return rows_[static_cast<std::size_t>(row)];
}

int ModeTable::rowCount() const {
    // Three lines make four rows, but an empty mode shows no rows, not a lone total.
    return rows_.empty() ? 0 : lineCount() + 1;
}
int ModeTable::columnCount() const {
    return static_cast<int>(columns_.size());
}

std::string ModeTable::header(int column) const {
    const Column& c = columns_[static_cast<std::size_t>(column)];
    switch (c.kind) {
    case Kind::Tag:
        return std::string(tally::kTagCaption);
    case Kind::Species:
        return std::string(tally::kSpeciesCaption);
    case Kind::Rule:
        return std::string(tally::kRuleCaption);
    case Kind::Input:
        // The caption of the price depends on the unit this mode prices in, so it can't come from
        // the input's own row.
        if (c.input == engine::Input::Price)
            return std::string(engine::Caption(c.input, engine::modeRow(mode_).priceUnit));
        return std::string(engine::inputRow(c.input).caption);
    case Kind::Result:
        return std::string(engine::outputRow(c.output).caption);
    }
    return {};
}

std::string ModeTable::cell(const tally::Line& line, const Column& column) const {
    // A row that could not be read shows what is wrong with it where the tag stands.
    if (!line.error.empty()) return column.kind == Kind::Tag ? line.error : std::string();
    switch (column.kind) {
    case Kind::Tag:
        return line.tag;
    case Kind::Species:
        return line.species;
    case Kind::Input:
        return shownText(line.input(column.input));
    case Kind::Result:
        return line.results[column.output];
    case Kind::Rule:
        // The line holds its rule as the column name of an output; the caption of the matching
        // result is shown, and nothing where none matches.
        for (const engine::Output output : engine::modeRow(mode_).results)
            if (engine::outputRow(output).column == line.rule)
                return std::string(engine::outputRow(output).caption);
        return {};
    }
    return {};
}

std::string ModeTable::text(int row, int column) const {
    // Neither row nor column is checked here: callers keep within rowCount() and columnCount().
    if (row == lineCount()) return totals_[static_cast<std::size_t>(column)];
    return cell(tally_.lines()[rows_[static_cast<std::size_t>(row)]],
                columns_[static_cast<std::size_t>(column)]);
}

bool ModeTable::standsApart(int row) const {
    return row == lineCount();
}

bool ModeTable::rightAligned(int column) const {
    const Kind kind = columns_[static_cast<std::size_t>(column)].kind;
    return kind == Kind::Input || kind == Kind::Result;
}

void ModeTable::updateTotals() {
    const tally::Totals totals = running_.totals();
    // Each cell starts empty, so the inputs, the rule and the species stay blank in the total row.
    totals_.assign(columns_.size(), {});
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        if (columns_[i].kind == Kind::Tag)
            totals_[i] = totals.error.empty() ? totals.label : totals.label + ": " + totals.error;
        else if (columns_[i].kind == Kind::Result)
            totals_[i] = totals.texts[columns_[i].output];
    }
}

// Figures by their value, other texts as a sorted list orders them; the order added breaks ties.
bool ModeTable::before(std::size_t a, std::size_t b) const {
    // A sort column must be set; sortRows() and lineAdded() check that before they compare.
    const Column& column = columns_[static_cast<std::size_t>(*sortColumn_)];
    const std::string x = cell(tally_.lines()[a], column), y = cell(tally_.lines()[b], column);
    const auto fx = figureOf(x), fy = figureOf(y);
    // Both directions are worked out so that a tie can be told from "not less". Turning "less"
    // round for a descending sort would put each of two equal rows before the other, which
    // std::sort doesn't allow.
    bool less = false, more = false;
    if (fx && fy) {
        less = *fx < *fy;
        more = *fy < *fx;
    } else if (fx || fy) {
        less = fx.has_value(); // figures before texts
        more = fy.has_value();
    } else {
        less = toolkit::listOrderLess(x, y);
        more = toolkit::listOrderLess(y, x);
    }
    if (!less && !more) return a < b;
    return ascending_ ? less : more;
}

void ModeTable::sortRows() {
    // With no column chosen the rows keep the rising order in which reload() gathered them.
    if (sortColumn_)
        std::sort(rows_.begin(), rows_.end(),
                  [this](std::size_t a, std::size_t b) { return before(a, b); });
}

void ModeTable::reload() {
    tell([](Listener& listener) { listener.beginReset(); });
    rows_.clear();
    // Totals only grow by add(), so after a removal they are started again from nothing.
    running_ = tally::RunningTotals(mode_);
    for (std::size_t i = 0; i < tally_.lines().size(); ++i)
        if (tally_.lines()[i].mode == mode_) {
            rows_.push_back(i);
            running_.add(tally_.lines()[i]);
        }
    sortRows();
    updateTotals();
    tell([](Listener& listener) { listener.endReset(); });
}

void ModeTable::lineAdded() {
    const std::size_t index = tally_.lines().size() - 1;
    if (tally_.lines()[index].mode != mode_) return;
    // upper_bound relies on rows_ being sorted by before(). The new index is the highest, so the
    // line lands after its equals, just where a full sort would put it.
    auto at = rows_.end();
    if (sortColumn_)
        at = std::upper_bound(rows_.begin(), rows_.end(), index,
                              [this](std::size_t a, std::size_t b) { return before(a, b); });
    // The row number is taken now because the insert below may invalidate the iterator.
    const int row = static_cast<int>(at - rows_.begin());
    // The first line brings the total row with it.
    const int count = rows_.empty() ? 2 : 1;
    tell([row, count](Listener& listener) { listener.beginInsert(row, count); });
    rows_.insert(at, index);
    running_.add(tally_.lines()[index]);
    updateTotals();
    tell([](Listener& listener) { listener.endInsert(); });
    const int total = lineCount();
    // The total row has moved down by one and its figures are new, so it is told apart from the
    // insert.
    tell([total](Listener& listener) { listener.changed(total, total); });
}

void ModeTable::sortBy(int column, bool ascending) {
    // An unknown column leaves the present sort as it is.
    if (column < 0 || column >= columnCount()) return;
    sortColumn_ = column;
    ascending_ = ascending;
    reload();
}

} // namespace kerfwise
