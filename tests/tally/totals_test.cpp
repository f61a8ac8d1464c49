// The totals of a tally's lines: the texts kerfwise-scale's total row would hold.
#include "tally/totals.h"

#include <gtest/gtest.h>

namespace kerfwise::tally {
namespace {

using engine::Mode;
using engine::Output;

// Figures go in as display texts, grouping commas included, because the totals are made from what
// a line shows. With `rule` and `cost` left empty the line counts as unpriced, yet it still
// carries a Cost entry, whose text is empty.
Line Sawlog(std::string weight, std::string doyle, std::string international, std::string scribner,
            std::string rule = {}, std::string cost = {}) {
    Line line;
    line.mode = Mode::Sawlog;
    line.results = {{Output::TotalWeight, weight},
                    {Output::Doyle, doyle},
                    {Output::International, international},
                    {Output::Scribner, scribner},
                    {Output::Cost, cost}};
    line.rule = rule;
    return line;
}

Line Lumber(std::string weight, std::string boardFeet, std::string cost, std::string perPound) {
    Line line;
    line.mode = Mode::Lumber;
    line.results = {{Output::TotalWeight, weight},
                    {Output::BoardFeet, boardFeet},
                    {Output::Cost, cost},
                    {Output::CostPerPound, perPound}};
    return line;
}

// The 999s are bait: were a line with an error added in, the sawlog weight below would come to
// 17,243 instead of 16,244.
Line ErrorLine() {
    Line line = Sawlog("999", "999", "999", "999");
    line.error = "line 4: Diameter (Inches): \"x\" is not a number.";
    return line;
}

TEST(TallyTotals, EachModeAddsItsOwnLinesTextsAsShown) {
    // The modes are interleaved, so each total has to pick its own lines by mode rather than by
    // position.
    const std::vector<Line> lines{Sawlog("3,303", "400", "425", "400"),
                                  Lumber("36", "10.67", "21.34", ".59"),
                                  Sawlog("12,941", "1,936", "1,950", "1,870"), ErrorLine(),
                                  Lumber("1,071", "320.", "640.00", ".60")};

    // 3,303 + 12,941 = 16,244, and Doyle 400 + 1,936 = 2,336: commas are read out of the texts and
    // put back into the sum.
    const Totals sawlog = TotalTexts(lines, Mode::Sawlog);
    EXPECT_EQ(sawlog.texts[Output::TotalWeight], "16,244");
    EXPECT_EQ(sawlog.texts[Output::Doyle], "2,336");
    EXPECT_EQ(sawlog.texts[Output::International], "2,375");
    EXPECT_EQ(sawlog.texts[Output::Scribner], "2,270");
    EXPECT_EQ(sawlog.texts[Output::Cost], "") << "no sawlog line was priced";
    EXPECT_EQ(sawlog.texts[Output::BoardFeet], "");
    // The error line counts among the 3 rows but not among the 2 that were added.
    EXPECT_EQ(sawlog.label, "total (2 of 3 rows)");
    EXPECT_EQ(sawlog.error, "");

    const Totals lumber = TotalTexts(lines, Mode::Lumber);
    EXPECT_EQ(lumber.texts[Output::TotalWeight], "1,107");
    // 10.67 + 320. = 330.67, so a text ending in a bare point must still be read as a number.
    EXPECT_EQ(lumber.texts[Output::BoardFeet], "330.67");
    EXPECT_EQ(lumber.texts[Output::Cost], "661.34");
    // 661.34 / 1,107 = .5974..., from the totals, not a sum of the lines' .59 and .60.
    EXPECT_EQ(lumber.texts[Output::CostPerPound], ".60");
    EXPECT_EQ(lumber.texts[Output::Doyle], "");
    // The error line is a sawlog line, so it leaves this count alone, and with no row left out the
    // label drops its "of".
    EXPECT_EQ(lumber.label, "total (2 rows)");
}

TEST(TallyTotals, APricedSawlogLineBringsTheCostColumn) {
    const std::vector<Line> lines{Sawlog("3,303", "400", "425", "400", "doyle", "80.00"),
                                  Sawlog("3,303", "400", "425", "400")};
    // The comparison covers order as well as membership, and one priced line is enough to bring
    // Cost in, at the end.
    EXPECT_EQ(ShownResults(lines, Mode::Sawlog),
              (std::vector{Output::TotalWeight, Output::Doyle, Output::International,
                           Output::Scribner, Output::Cost}));
    // The unpriced line's empty cost is passed over, neither an error nor a reason to blank the
    // total.
    EXPECT_EQ(TotalTexts(lines, Mode::Sawlog).texts[Output::Cost], "80.00");
}

// As in kerfwise-scale's total row, a column no line gave a text totals nothing: no "0", "0."
// or ".00".
TEST(TallyTotals, NoLinesGiveEmptyTotals) {
    const Totals none = TotalTexts({}, Mode::Lumber);
    EXPECT_EQ(none.texts[Output::TotalWeight], "");
    EXPECT_EQ(none.texts[Output::BoardFeet], "");
    EXPECT_EQ(none.texts[Output::Cost], "");
    // With no weight to divide by, the price per pound stays empty too.
    EXPECT_EQ(none.texts[Output::CostPerPound], "");
    EXPECT_EQ(none.label, "total (0 rows)");
}

TEST(TallyTotals, ATotalBeyondCountingSaysSo) {
    // Each weight fits a signed 64-bit integer, which ends near 9.22 × 10^18, but their sum of 12
    // × 10^18 does not.
    const std::vector<Line> lines{Sawlog("6,000,000,000,000,000,000", "1", "1", "1"),
                                  Sawlog("6,000,000,000,000,000,000", "1", "1", "1")};
    const Totals totals = TotalTexts(lines, Mode::Sawlog);
    EXPECT_EQ(totals.error, "Too large to calculate: the total of total_weight.");
    EXPECT_EQ(totals.texts[Output::TotalWeight], "");
    // The failure is confined to its own column: Doyle still adds 1 + 1.
    EXPECT_EQ(totals.texts[Output::Doyle], "2");
}

} // namespace
} // namespace kerfwise::tally
