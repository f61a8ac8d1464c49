// The scale ticket's page as the tally describes it: its tables in the window's texts and the
// bars of board feet by 2-inch diameter class.
#include "batch_lines.h"
#include "tally/ticket.h"

#include <gtest/gtest.h>

namespace kerfwise::tally {
namespace {

using engine::Input;
using engine::Mode;
using engine::Output;

// Only the diameter and the two rules' board feet matter to the bars; the other results are
// fillers. A line given a rule also gets a cost, as a priced line has.
Line Log(std::string diameter, std::string doyle, std::string scribner, std::string rule = {}) {
    Line line;
    line.mode = Mode::Sawlog;
    line.input(Input::Diameter) = diameter;
    line.input(Input::Length) = "16";
    line.results = {{Output::TotalWeight, "1"},
                    {Output::Doyle, doyle},
                    {Output::International, "1"},
                    {Output::Scribner, scribner}};
    line.rule = rule;
    if (!rule.empty()) line.results[Output::Cost] = "1.00";
    return line;
}

// Joins each bar's label and board feet with a space, so a class without logs shows as its label
// and a trailing space, such as "18-19.9 ".
std::vector<std::string> Labels(const TicketPage& page) {
    std::vector<std::string> labels;
    for (const TicketBar& bar : page.bars)
        labels.push_back(bar.label + " " + bar.boardFeet);
    return labels;
}

TEST(Ticket, EachTwoInchClassFromTheSmallestToTheLargestWithItsBoardFeet) {
    // 15.9 inches is of the 14-inch class, 16 of the 16-inch one; 18-19.9 holds no log.
    const std::vector<Line> lines{Log("15.9", "100", "1,210"), Log("16", "200", "2,000"),
                                  Log(" 16.5\r\n", "300", "30"), Log("21", "400", "5")};
    // The two logs of the 16-inch class add up from their texts, 2,000 + 30 = 2,030, so grouping
    // commas and the blanks and line break around 16.5 must not disturb the reading. The class
    // from 18 has no log but still gets its bar, keeping the axis unbroken.
    const TicketPage page = MakeTicket(lines, {"Ann", "Bo", "7"}, "January 1, 2027");
    // No line here names a rule, and the bars then count Scribner.
    EXPECT_EQ(page.chartTitle, "Board feet by 2-inch diameter class (Scribner)");
    EXPECT_EQ(Labels(page), (std::vector<std::string>{"14-15.9 1,210", "16-17.9 2,030", "18-19.9 ",
                                                      "20-21.9 5"}));
    // The value is the plain number behind the bar, while its text carries the comma.
    EXPECT_DOUBLE_EQ(page.bars[1].value, 2030);
    EXPECT_DOUBLE_EQ(page.bars[2].value, 0);
    EXPECT_EQ(page.fields, (std::vector<std::pair<std::string, std::string>>{
                               {"Buyer", "Ann"}, {"Seller", "Bo"}, {"Load", "7"}}));
    EXPECT_EQ(page.title, "Scale Ticket");
    EXPECT_EQ(page.date, "January 1, 2027");
}

TEST(Ticket, TheBarsCountTheRuleEveryPricedLinePriced) {
    const std::vector<Line> doyle{Log("12", "50", "60", "doyle"), Log("12", "70", "80")};
    // One line is priced by Doyle and the other is unpriced, so the bars count Doyle for both: 50
    // + 70 = 120. Scribner would give 140.
    EXPECT_EQ(Labels(MakeTicket(doyle, {}, "")), (std::vector<std::string>{"12-13.9 120"}));
    const std::vector<Line> two{Log("12", "50", "60", "doyle"), Log("12", "70", "80", "scribner")};
    // Two different rules leave no common one, so the bars go back to Scribner: 60 + 80 = 140.
    EXPECT_EQ(Labels(MakeTicket(two, {}, "")), (std::vector<std::string>{"12-13.9 140"}));
}

TEST(Ticket, ATableInTheWindowsTextsWithItsTotalAndItsErrorLines) {
    namespace ref = kerfwise::reference;
    const ref::Batch priced{ref::Mode::Sawlog,
                            "log 1",
                            {{ref::Field::Diameter, "24\r\n"}, {ref::Field::Price, "200\r\n"}},
                            "doyle"};
    // The error is set by hand after the line is built, in the wording that a line read from a
    // file carries.
    Line bad = testing::LineOf({ref::Mode::Sawlog, "P3", {{ref::Field::Diameter, "x"}}, {}});
    bad.error = "line 4: Diameter (Inches): \"x\" is not a number.";
    const std::vector<Line> lines{testing::LineOf(priced), bad};
    const TicketPage page = MakeTicket(lines, {}, "");
    ASSERT_EQ(page.tables.size(), 1u);
    const TicketTable& table = page.tables[0];
    EXPECT_EQ(table.title, "Sawlog");
    EXPECT_EQ(table.continuedTitle, "Sawlog (continued)");
    const auto columns = ref::ticketColumns(ref::Mode::Sawlog);
    EXPECT_EQ(table.columns, ref::captionsOf(columns));
    // The line with an error is left out of the rows and appears under the table's errors instead,
    // though the total's label still counts it: 1 of 2 rows.
    ASSERT_EQ(table.rows.size(), 1u);
    // The expected cells come from the reference code, worked out from the batch rather than from
    // the line handed to the ticket.
    EXPECT_EQ(table.rows[0], ref::rowOf(columns, priced));
    // 400 Doyle board feet at $200 a thousand.
    EXPECT_EQ(table.total, ref::totalRow(columns, "total (1 of 2 rows)",
                                         {{"total_weight", "3,303"},
                                          {"doyle", "400"},
                                          {"international", "425"},
                                          {"scribner", "400"},
                                          {"cost", "80.00"}}));
    EXPECT_EQ(table.errors, (std::vector<std::string>{
                                "Not worked out: P3: line 4: Diameter (Inches): \"x\" is not a "
                                "number."}));
    // The diameter "x" adds no bar. The size is tested first so that the label is read only when
    // there is a bar.
    EXPECT_TRUE(page.bars.size() == 1 && page.bars[0].label == "24-25.9");
}

TEST(Ticket, ALumberTallyHasNoChart) {
    // The mode alone is enough: a line without inputs or results still brings its table.
    Line board;
    board.mode = Mode::Lumber;
    const std::vector<Line> lines{board};
    const TicketPage page = MakeTicket(lines, {}, "");
    EXPECT_TRUE(page.bars.empty());
    EXPECT_EQ(page.chartTitle, "");
    ASSERT_EQ(page.tables.size(), 1u);
    EXPECT_EQ(page.tables[0].title, "Lumber");
}

} // namespace
} // namespace kerfwise::tally
