// A load whose "mode" column names each row's mode: each row worked out in its own, the command
// line's mode for an empty cell, and a total row per mode. The result columns are those of every
// mode the header gives (reference/written_columns.h); the rows' figures are hand-worked.
#include "reference/reference.h"
#include "reference/written_columns.h"
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

namespace ref = kerfwise::reference;
using Cells = std::vector<std::pair<std::string, std::string>>;

std::vector<std::string> Split(const std::string& names) {
    return CsvRows(names + "\n").at(0);
}

// The header kerfwise-scale writes for a load of `names`: the load's own, the results of every
// mode they give, the error.
std::vector<std::string> HeaderOut(const std::string& names) {
    std::vector<std::string> header = Split(names);
    for (const std::string& column : ref::resultColumns(header, ref::Mode::Sawlog))
        header.push_back(column);
    header.emplace_back(ref::kErrorColumn);
    return header;
}

// The results of the starting fields in `mode`, under their columns, and `more`.
Cells Defaults(ref::Mode mode, Cells more = {}) {
    for (const ref::Result& result : ref::modeOf(mode).results)
        more.emplace_back(result.column, result.fromDefault);
    return more;
}

// Row `row` holds `cells`, and every result column and the error that `cells` leave out is empty.
void ExpectRow(const Table& table, std::size_t row, const Cells& cells) {
    SCOPED_TRACE(::testing::Message() << "row " << row);
    std::vector<std::string> columns = ref::resultOrder();
    columns.emplace_back(ref::kErrorColumn);
    for (const auto& [column, text] : cells)
        EXPECT_EQ(table.cell(row, column), text) << column;
    const auto& header = table.header();
    for (const std::string& column : columns) {
        const bool given = std::any_of(cells.begin(), cells.end(),
                                       [&](const auto& cell) { return cell.first == column; });
        if (!given && std::find(header.begin(), header.end(), column) != header.end()) {
            EXPECT_EQ(table.cell(row, column), "") << column;
        }
    }
}

// The 24-inch, 16-foot log gives 3,303 pounds and 400 / 425 / 400 board feet; the 2 x 4 x 16
// board 36 pounds and 10.67 board feet, 21.34 at 200 cents, .59 a pound. 400 Doyle board feet
// at $200 a thousand cost 80.00.
const std::string kMixedColumns = "mode,tag,diameter,length,form_class,weight,quantity,thickness,"
                                  "width,price,rule";
const std::string kMixedLoad = kMixedColumns + "\n"
                                               "sawlog,A1,24,16,78,40,1,,,,\n"
                                               "lumber,B1,,16,,40,1,2,4,200,\n"
                                               "sawlog,A2,24,16,78,40,1,,,200,doyle\n"
                                               " SAWLOG ,A3,24,16,78,40,1,,,,\n"
                                               ",A4,24,16,78,40,1,,,,\n"
                                               "wood,A5,24,16,78,40,1,,,,\n";

TEST(ScaleModeColumn, EachRowIsWorkedOutInItsModeWithATotalRowPerMode) {
    const ScaleRun run = RunScale({"sawlog"}, kMixedLoad);
    EXPECT_EQ(run.status, 1) << run.err;
    const Table table(run.out);
    EXPECT_EQ(table.header(), HeaderOut(kMixedColumns));
    ASSERT_EQ(table.rows(), 8u) << run.out;
    ExpectRow(table, 0, Defaults(ref::Mode::Sawlog, {{"mode", "sawlog"}, {"tag", "A1"}}));
    ExpectRow(table, 1, Defaults(ref::Mode::Lumber, {{"tag", "B1"}, {"thickness", "2"}}));
    ExpectRow(table, 2, Defaults(ref::Mode::Sawlog, {{"rule", "doyle"}, {"cost", "80.00"}}));
    ExpectRow(table, 3, Defaults(ref::Mode::Sawlog, {{"mode", " SAWLOG "}}));
    ExpectRow(table, 4, Defaults(ref::Mode::Sawlog, {{"mode", ""}, {"tag", "A4"}}));
    ExpectRow(table, 5, {{"mode", "wood"}, {"error", ref::modeMustBe()}});
    ExpectRow(table, 6,
              {{"mode", "sawlog"},
               {"tag", "total (4 of 5 rows)"},
               {"total_weight", "13,212"},
               {"doyle", "1,600"},
               {"international", "1,700"},
               {"scribner", "1,600"},
               {"cost", "80.00"}});
    ExpectRow(table, 7,
              Defaults(ref::Mode::Lumber, {{"mode", "lumber"}, {"tag", "total (1 row)"}}));
}

TEST(ScaleModeColumn, AnEmptyModeCellIsTheCommandLinesMode) {
    const ScaleRun run = RunScale({"lumber"}, kMixedLoad);
    EXPECT_EQ(run.status, 1) << run.err;
    const Table table(run.out);
    ASSERT_EQ(table.rows(), 8u) << run.out;
    const ref::Failure noThickness{ref::Failure::Kind::NotANumber, ref::Field::Thickness, "", {}};
    ExpectRow(table, 4,
              {{"tag", "A4"}, {"error", ref::failureMessage(noThickness, ref::Mode::Lumber)}});
    ExpectRow(table, 6,
              {{"mode", "sawlog"},
               {"tag", "total (3 rows)"},
               {"total_weight", "9,909"},
               {"doyle", "1,200"},
               {"international", "1,275"},
               {"scribner", "1,200"},
               {"cost", "80.00"}});
    ExpectRow(table, 7,
              Defaults(ref::Mode::Lumber, {{"mode", "lumber"}, {"tag", "total (1 of 3 rows)"}}));
}

TEST(ScaleModeColumn, ItsOwnOutputReadAgainGivesTheSameOutput) {
    const ScaleRun first = RunScale({"sawlog"}, kMixedLoad);
    const ScaleRun again = RunScale({"sawlog"}, first.out);
    EXPECT_EQ(again.out, first.out);
}

TEST(ScaleModeColumn, ARowThatOnlyEndsLikeATotalRowIsKeptWhenReadAgain) {
    const ScaleRun first =
        RunScale({"sawlog"}, "mode,tag,diameter,length,form_class,weight,quantity\n"
                             "sawlog,A1,24,16,78,40,1\n"
                             "sawlog,(see below),,,,,\n");
    EXPECT_NE(first.out.find("\nsawlog,(see below),"), std::string::npos) << first.out;
    EXPECT_EQ(RunScale({"sawlog"}, first.out).out, first.out);
}

TEST(ScaleModeColumn, RowsOfAModeTheHeaderCannotGiveFailAndTheOthersAreWorkedOut) {
    const std::string columns = "mode,diameter,length,form_class,weight,quantity";
    const ScaleRun run = RunScale({"sawlog"}, columns + "\n"
                                                        "lumber,24,16,78,40,1\n"
                                                        "sawlog,24,16,78,40,1\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const Table table(run.out);
    EXPECT_EQ(table.header(), HeaderOut(columns));
    ASSERT_EQ(table.rows(), 4u) << run.out;
    ExpectRow(table, 0,
              {{"mode", "lumber"},
               {"error", "Lumber rows cannot be worked out: the header has no columns thickness, "
                         "width and price."}});
    ExpectRow(table, 1, Defaults(ref::Mode::Sawlog, {{"mode", "sawlog"}}));
    ExpectRow(table, 2,
              Defaults(ref::Mode::Sawlog, {{"mode", "sawlog"}, {"diameter", "total (1 row)"}}));
    ExpectRow(table, 3, {{"mode", "lumber"}, {"diameter", "total (0 of 1 row)"}});
}

// The mode column need not come first: a total row's label then stands in the first column, and
// a row too short to reach its mode cell is of the command line's mode.
TEST(ScaleModeColumn, AModeColumnAfterOthersAndARowTooShortToReachIt) {
    const std::string columns = "diameter,mode,length,form_class,weight,quantity";
    const ScaleRun run = RunScale({"sawlog"}, columns + "\n"
                                                        "24,sawlog,16,78,40,1\n"
                                                        "24\n");
    EXPECT_EQ(run.status, 1) << run.err;
    const Table table(run.out);
    EXPECT_EQ(table.header(), HeaderOut(columns));
    ASSERT_EQ(table.rows(), 3u) << run.out;
    ExpectRow(table, 0, Defaults(ref::Mode::Sawlog, {{"diameter", "24"}, {"mode", "sawlog"}}));
    ExpectRow(table, 1,
              {{"diameter", "24"},
               {"mode", ""},
               {"error", "The row has 1 field where the header has 6."}});
    ExpectRow(
        table, 2,
        Defaults(ref::Mode::Sawlog, {{"diameter", "total (1 of 2 rows)"}, {"mode", "sawlog"}}));
}

TEST(ScaleModeColumn, ALoadWithNoRowsHasTheTotalRowOfTheCommandLinesMode) {
    const std::string columns = "mode,diameter,length,form_class,weight,quantity,thickness,width,"
                                "price";
    const ScaleRun run = RunScale({"lumber"}, columns + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
    const Table table(run.out);
    EXPECT_EQ(table.header(), HeaderOut(columns));
    ASSERT_EQ(table.rows(), 1u) << run.out;
    ExpectRow(table, 0, {{"mode", "lumber"}, {"diameter", "total (0 rows)"}});
}

TEST(ScaleModeColumn, AHeaderNoModeCanUseIsRefusedAsForTheCommandLinesMode) {
    const ScaleRun run = RunScale({"sawlog"}, "mode,tag\nsawlog,A1\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "kerfwise-scale: standard input: line 1: the header has no columns diameter, length, "
              "form_class, weight and quantity\n");
}

} // namespace
} // namespace kerfwise::scale::testing
