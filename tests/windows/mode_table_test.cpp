// The tally window's table of a mode as a model, without a window: the order of its rows when
// sorted (figures by value, texts as a sorted list, ties in the order added), its cells, which
// columns line up on the right, and what it tells a table of each change; and the tally's Undo
// of a line added.
#include "reference/tally_tables.h"
#include "tallywindow/mode_table.h"
#include "tallywindow/tally_lines.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise {
namespace {

using engine::Mode;
using engine::Output;

// The sawlog table's columns, as the reference states them.
const std::vector<reference::TableColumn> kSawlogColumns =
    reference::windowColumns(reference::Mode::Sawlog);

// The index of the column with this key in the reference's list, used below as a ModeTable column
// number. A key the list lacks gives the list's size, one past the last column, rather than an
// error.
int SawlogColumn(std::string_view key) {
    const auto at = std::find_if(kSawlogColumns.begin(), kSawlogColumns.end(),
                                 [&](const reference::TableColumn& c) { return c.key == key; });
    return static_cast<int>(at - kSawlogColumns.begin());
}
// These are set while the program starts, so they must stand below kSawlogColumns, which the
// lookup reads: variables of one source file are initialized from top to bottom.
const int kTagColumn = SawlogColumn("tag");
const int kTotalWeightColumn = SawlogColumn("total_weight");
const int kSpeciesColumn = SawlogColumn("species");

// A line with just what the sorting tests need. The weight is the text a cell shows, commas
// included, so "1,200" has to be read as a figure by the table itself.
tally::Line sawlog(const std::string& tag, const std::string& totalWeight) {
    tally::Line line;
    line.mode = Mode::Sawlog;
    line.tag = tag;
    line.results[Output::TotalWeight] = totalWeight;
    return line;
}

// The tags of the table's lines, top to bottom.
std::vector<std::string> tagsOf(const ModeTable& table) {
    std::vector<std::string> tags;
    // Counts lines, not rows: rowCount() also takes in the total row, which has no tag of a line
    // to give.
    for (int row = 0; row < table.lineCount(); ++row)
        tags.push_back(table.text(row, kTagColumn));
    return tags;
}

// What the table tells a table control, one call a text.
class Calls : public toolkit::TableModel::Listener {
public:
    void beginInsert(int first, int count) override {
        said.push_back("insert " + std::to_string(first) + " " + std::to_string(count));
    }
    void endInsert() override { said.push_back("inserted"); }
    void beginRemove(int first, int count) override {
        said.push_back("remove " + std::to_string(first) + " " + std::to_string(count));
    }
    void endRemove() override { said.push_back("removed"); }
    void beginReset() override { said.push_back("reset"); }
    void endReset() override { said.push_back("was reset"); }
    // Takes the first and last row, where the insert and remove calls take a first row and a
    // count; a change of row 1 alone is thus "changed 1 1".
    void changed(int first, int last) override {
        said.push_back("changed " + std::to_string(first) + " " + std::to_string(last));
    }
    void modelGone() override { said.push_back("gone"); }
    std::vector<std::string> said;
};

// The other tests pass positions in the reference's list to ModeTable as column numbers. That
// holds only while both have the same columns in the same order, which this test checks.
TEST(ModeTable, TheSawlogColumnsAreThoseTheTestsCount) {
    TallyLines tally;
    const ModeTable table(tally, Mode::Sawlog);
    EXPECT_EQ(table.header(kTagColumn), "Tag");
    EXPECT_EQ(table.header(kTotalWeightColumn), "Total Weight");
    EXPECT_EQ(table.header(kSpeciesColumn), "Species");
    std::vector<std::string> headers;
    for (int column = 0; column < table.columnCount(); ++column)
        headers.push_back(table.header(column));
    EXPECT_EQ(headers, reference::captionsOf(kSawlogColumns));
}

TEST(ModeTable, FiguresSortByTheirValueAndTextsAfterThem) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    for (const auto& [tag, weight] : std::vector<std::pair<std::string, std::string>>{
             {"a", "1,200"}, {"b", "980"}, {"c", ""}, {"d", "10,100"}, {"e", ".59"}, {"f", "9."}})
        tally.add(sawlog(tag, weight));
    // The tally does not tell the table of lines added to it; the table takes them in on reload()
    // or lineAdded().
    table.reload();
    table.sortBy(kTotalWeightColumn, true);
    // By value: .59, 9, 980, 1,200, 10,100, then the empty text. Compared as text, "1,200" would
    // come before "980". Descending is the full reverse, so the empty one then comes first.
    EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"e", "f", "b", "a", "d", "c"}));
    table.sortBy(kTotalWeightColumn, false);
    EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"c", "d", "a", "b", "f", "e"}));
}

TEST(ModeTable, TextsSortAsASortedListAndTiesKeepTheOrderAdded) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    for (const char* tag : {"pine 2", "Oak", "oak", "Ash", "oak"})
        tally.add(sawlog(tag, "9"));
    table.reload();
    table.sortBy(kTagColumn, true);
    EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"Ash", "Oak", "oak", "oak", "pine 2"}));
    // The tags alone can't tell the two "oak" lines apart; lineAt gives a row's index in the
    // tally, here 1, 2 and 4 for the three tied lines.
    EXPECT_EQ(table.lineAt(0), 3u);
    EXPECT_EQ(table.lineAt(1), 1u);
    EXPECT_EQ(table.lineAt(2), 2u);
    EXPECT_EQ(table.lineAt(3), 4u);
    table.sortBy(kTagColumn, false);
    // "Oak" still stands before both "oak" lines when descending, so case does not count and a tie
    // is not reversed with the rest.
    EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"pine 2", "Oak", "oak", "oak", "Ash"}));
    // Sorted by a column of one figure for all, the lines stand as added, either way.
    for (const bool ascending : {true, false}) {
        // The table was last sorted by tag, with "Ash" at the end. Ties must go back to the
        // tally's order, not to the order shown before; a stable sort of the rows as they stood
        // would leave "Ash" last.
        table.sortBy(kTotalWeightColumn, ascending);
        EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"pine 2", "Oak", "oak", "Ash", "oak"}));
    }
}

TEST(ModeTable, ManyTiesKeepTheOrderAdded) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    // Sixty lines, because a sort that does not keep ties can still pass on a handful: common
    // std::sort implementations use insertion sort on short ranges.
    for (int line = 0; line < 60; ++line)
        tally.add(sawlog(line % 3 ? "oak" : "ash", "9"));
    table.reload();
    table.sortBy(kTagColumn, true);
    // The 20 ash lines (0, 3, 6...) first, then the 40 oak lines, each in the order added.
    std::vector<std::size_t> expected;
    for (std::size_t line = 0; line < 60; line += 3)
        expected.push_back(line);
    for (std::size_t line = 0; line < 60; ++line)
        if (line % 3) expected.push_back(line);
    std::vector<std::size_t> shown;
    for (int row = 0; row < table.lineCount(); ++row)
        shown.push_back(*table.lineAt(row));
    EXPECT_EQ(shown, expected);
}

TEST(ModeTable, ALineAddedToASortedTableGoesToItsPlace) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    tally.add(sawlog("a", "1,200"));
    tally.add(sawlog("b", "980"));
    table.reload();
    table.sortBy(kTotalWeightColumn, true);
    // lineAdded() names no line, so it follows each add. "c" at 1,000 goes between 980 and 1,200;
    // "d" ties with "b" at 980 and goes after it, as the later one.
    tally.add(sawlog("c", "1,000"));
    table.lineAdded();
    tally.add(sawlog("d", "980"));
    table.lineAdded();
    EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"b", "d", "c", "a"}));
}

TEST(ModeTable, AColumnThatIsNoneOfItsOwnLeavesTheOrder) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    for (const char* tag : {"b", "a"})
        tally.add(sawlog(tag, "9"));
    table.reload();
    // The two numbers just outside the valid range, one at each end.
    for (const int column : {-1, table.columnCount()}) {
        table.sortBy(column, true);
        EXPECT_EQ(tagsOf(table), (std::vector<std::string>{"b", "a"})) << column;
    }
}

TEST(ModeTable, ALineShowsItsSpeciesAndFiguresLineUpOnTheRight) {
    TallyLines tally;
    const ModeTable table(tally, Mode::Sawlog);
    tally::Line line = sawlog("A1", "3,303");
    line.species = "Alder, red";
    tally.add(line);
    const_cast<ModeTable&>(table).lineAdded();
    EXPECT_EQ(table.text(0, kSpeciesColumn), "Alder, red");
    EXPECT_EQ(table.text(0, kTotalWeightColumn), "3,303");
    // The total row stands apart, after the line.
    EXPECT_FALSE(table.standsApart(0));
    // With one line in the table, row 1 is the total row.
    EXPECT_TRUE(table.standsApart(1));
    for (int column = 0; column < table.columnCount(); ++column) {
        const std::string header = table.header(column);
        const bool words = header == "Tag" || header == "Rule" || header == "Species";
        EXPECT_EQ(table.rightAligned(column), !words) << header;
    }
}

TEST(ModeTable, TellsATableOfEachRowAddedAndOfAReload) {
    TallyLines tally;
    ModeTable table(tally, Mode::Sawlog);
    Calls calls;
    table.addListener(&calls);
    tally.add(sawlog("a", "9"));
    table.lineAdded();
    tally.add(sawlog("b", "9"));
    table.lineAdded();
    table.reload();
    // The first line brings the total row with it, hence two rows inserted at 0. The second goes
    // in at 1 and pushes the total down to row 2. After each insert the total's row is reported as
    // changed, since its sums include the new line.
    EXPECT_EQ(calls.said,
              (std::vector<std::string>{"insert 0 2", "inserted", "changed 1 1", "insert 1 1",
                                        "inserted", "changed 2 2", "reset", "was reset"}));
    EXPECT_EQ(table.rowCount(), 3);
    // calls is destroyed before table, being declared after it, so it has to be taken off first or
    // the table would keep the address of a dead listener.
    table.removeListener(&calls);
}

TEST(ModeTable, AnEmptyTableHasNoRowsNotEvenItsTotal) {
    TallyLines tally;
    ModeTable table(tally, Mode::Lumber);
    EXPECT_EQ(table.rowCount(), 0);
    EXPECT_EQ(table.lineAt(0), std::nullopt);
    tally.add(sawlog("a", "9")); // another mode's line
    // The line belongs to Sawlog, so the Lumber table takes in nothing and still shows no total
    // row.
    table.lineAdded();
    EXPECT_EQ(table.rowCount(), 0);
}

TEST(TallyLines, LinesOpenedLeaveNothingToUndo) {
    TallyLines tally;
    tally.add(sawlog("a", "9"));
    tally.add(sawlog("b", "9"));
    // Replacing the lines also drops the record of the two adds; otherwise undo() would take away
    // "c", a line that was never added by hand.
    tally.replace({sawlog("c", "9")}, {}, false);
    EXPECT_FALSE(tally.undo());
    ASSERT_EQ(tally.lines().size(), 1u);
    EXPECT_EQ(tally.lines()[0].tag, "c");
}

TEST(TallyLines, UndoTakesBackTheLinesAddedLastFirst) {
    TallyLines tally;
    std::vector<std::string> told;
    // Set before the first add so that all four changes are recorded. The index is the line's
    // place in the tally; for a removal, the place it had.
    tally.onChange = [&](TallyLines::Change change, std::size_t index) {
        told.push_back((change == TallyLines::Change::Added ? "added " : "removed ") +
                       std::to_string(index));
    };
    tally.add(sawlog("a", "9"));
    tally.add(sawlog("b", "9"));
    ASSERT_TRUE(tally.undo());
    ASSERT_EQ(tally.lines().size(), 1u);
    EXPECT_EQ(tally.lines()[0].tag, "a");
    ASSERT_TRUE(tally.undo());
    EXPECT_TRUE(tally.empty());
    // With nothing left to take back, undo() returns false and reports no change: the list below
    // ends with "removed 0".
    EXPECT_FALSE(tally.undo());
    EXPECT_EQ(told, (std::vector<std::string>{"added 0", "added 1", "removed 1", "removed 0"}));
}

} // namespace
} // namespace kerfwise
