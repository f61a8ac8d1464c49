/*
 * Turns a tally's lines into a TicketPage of finished texts and numbers; nothing is drawn here.
 * MakeTicket builds a table for each mode that has a line, then AddBars groups the calculated
 * sawlog lines by diameter class and totals one rule's board feet in each. Table totals come from
 * TotalTexts and bar totals from scale::ColumnTotals, both fed with the lines' result texts. Error
 * lines go to their table's error list and stay out of its rows and the bars.
 */
#include "tally/ticket.h"

#include "engine/modes.h"
#include "scale/column_totals.h"
#include "tally/table_columns.h"
#include "tally/totals.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace kerfwise::tally {
namespace {

constexpr std::string_view kTitle = "Scale Ticket";
// The width of a diameter class, in inches.
constexpr int kClassWidth = 2;
// Beyond this many classes from the smallest to the largest, only those with logs are shown.
constexpr long kMostClasses = 40;

TicketTable TableOf(std::span<const Line> lines, const engine::ModeRow& mode) {
    TicketTable table;
    table.title = mode.caption;
    table.continuedTitle = table.title + " (continued)";
    // This one list sets the order of captions, cells and totals, so a position means the same
    // column in all three.
    const std::vector<TableColumn> columns = TableColumns(lines, mode.mode);
    for (const TableColumn& column : columns)
        table.columns.push_back(column.caption);
    for (const Line& line : lines) {
        if (line.mode != mode.mode) continue;
        if (!line.error.empty()) {
            table.errors.push_back("Not worked out: " +
                                   (line.tag.empty() ? line.error : line.tag + ": " + line.error));
            continue;
        }
        std::vector<std::string>& row = table.rows.emplace_back();
        for (const TableColumn& column : columns)
            row.push_back(CellText(line, column));
    }
    // All lines are passed, not just the rows above, so the label can count this mode's error
    // lines too, as in "total (2 of 3 rows)".
    const Totals totals = TotalTexts(lines, mode.mode);
    for (const TableColumn& column : columns)
        table.total.push_back(column.kind == TableColumn::Kind::Result ? totals.texts[column.output]
                                                                       : std::string());
    // The label takes the place of the first column's text, so this has to follow the loop that
    // fills the row.
    table.total.front() = totals.label;
    table.totalError = totals.error;
    return table;
}

// The rule the bars count: the one every priced sawlog line priced, else Scribner's.
engine::Output ChartRule(std::span<const Line> lines) {
    std::optional<std::string> rule;
    bool one = true;
    for (const Line& line : lines) {
        if (line.mode != engine::Mode::Sawlog || line.rule.empty()) continue;
        // Each rule is compared with the one before it, and a mismatch is never undone: doyle,
        // scribner, doyle ends false, and the bars count Scribner's.
        one = one && (!rule || *rule == line.rule);
        rule = line.rule;
    }
    if (rule && one)
        for (const engine::OutputRow& row : engine::kOutputRows)
            if (row.boardFeet && row.column == *rule) return row.id;
    return engine::Output::Scribner;
}

std::string ClassLabel(long lowest) {
    return std::to_string(lowest) + "-" + std::to_string(lowest + kClassWidth - 1) + ".9";
}

void AddBars(std::span<const Line> lines, TicketPage& page) {
    const engine::Output rule = ChartRule(lines);
    const engine::OutputRow& row = engine::outputRow(rule);
    const std::vector<scale::ResultColumn> column{{row.column, row.pattern}};
    std::map<long, scale::ColumnTotals> classes;
    for (const Line& line : lines) {
        if (line.mode != engine::Mode::Sawlog || !line.error.empty()) continue;
        const auto diameter = engine::TextToNumber(line.input(engine::Input::Diameter));
        // The limit keeps the quotient well within a long before the cast below.
        if (!diameter || std::abs(*diameter) > 1e6) continue;
        // Rounds down to the class's lower bound: 13.7 / 2 = 6.85 gives 6, so class 12, while
        // exactly 14 starts class 14.
        const auto lowest = static_cast<long>(std::floor(*diameter / kClassWidth)) * kClassWidth;
        // The totals are created for the first log of a class only; later logs add to the same
        // ones.
        classes.try_emplace(lowest, column).first->second.add({line.results[rule]});
    }
    if (classes.empty()) return;
    page.chartTitle = "Board feet by " + std::to_string(kClassWidth) + "-inch diameter class (" +
                      std::string(row.caption) + ")";
    const long first = classes.begin()->first, last = classes.rbegin()->first;
    // Classes from 6 to 84 are 39 steps apart, so all 40 are shown, empty ones included; from 6 to
    // 86 is 40 steps, and the empty ones are left out.
    const bool every = (last - first) / kClassWidth < kMostClasses;
    for (long lowest = first; lowest <= last; lowest += kClassWidth) {
        const auto found = classes.find(lowest);
        if (found == classes.end() && !every) continue;
        TicketBar bar{ClassLabel(lowest), {}, 0};
        if (found != classes.end()) {
            std::string error;
            bar.boardFeet = found->second.texts(error).front();
            bar.value = engine::TextToNumber(bar.boardFeet).value_or(0);
        }
        page.bars.push_back(std::move(bar));
    }
}

} // namespace

TicketPage MakeTicket(std::span<const Line> lines, const TicketFields& fields,
                      const std::string& date) {
    TicketPage page;
    page.title = kTitle;
    page.date = date;
    page.fields = {{std::string(kBuyerCaption), fields.buyer},
                   {std::string(kSellerCaption), fields.seller},
                   {std::string(kLoadCaption), fields.load}};
    // An error line is enough to give its mode a table, so its error still reaches the ticket.
    for (const engine::ModeRow& mode : engine::modeRows())
        if (std::any_of(lines.begin(), lines.end(),
                        [&](const Line& line) { return line.mode == mode.mode; }))
            page.tables.push_back(TableOf(lines, mode));
    AddBars(lines, page);
    return page;
}

} // namespace kerfwise::tally
