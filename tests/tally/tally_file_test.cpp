// A tally saved as kerfwise-scale's CSV and read back: kerfwise-scale gives the same rows and the
// same totals, and a file typed in a spreadsheet opens too.
#include "batch_lines.h"
#include "engine/modes.h"
#include "reference/written_columns.h"
#include "scale/table_cells.h"
#include "tally/tally_file.h"
#include "tally/totals.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kerfwise::tally {
namespace {

using engine::Input;
using engine::Mode;
using engine::Output;
using scale::testing::RunScale;
using scale::testing::TempFile;

using reference::Batch;
using reference::Field;
using testing::LineOf;
namespace ref = kerfwise::reference;

// Three sawlog batches, the last priced by Doyle at $250 a thousand, and two lumber batches.
std::vector<Line> ThreeSawlogsTwoLumber() {
    return {LineOf({ref::Mode::Sawlog, "log 1", {}, {}}),
            LineOf({ref::Mode::Lumber, "B-1", {}, {}}),
            LineOf({ref::Mode::Sawlog,
                    "log 2",
                    {{Field::Diameter, "16"}, {Field::Length, "12"}, {Field::Quantity, "3"}},
                    {}}),
            LineOf({ref::Mode::Sawlog,
                    "log, 3",
                    {{Field::Diameter, "30"},
                     {Field::FormClass, "80"},
                     {Field::Weight, "45"},
                     {Field::Quantity, "2"},
                     {Field::Price, "250"}},
                    "doyle"}),
            LineOf({ref::Mode::Lumber,
                    "B-2",
                    {{Field::Thickness, "1"},
                     {Field::Width, "6"},
                     {Field::Length, "8"},
                     {Field::Weight, "35"},
                     {Field::Quantity, "10"},
                     {Field::Price, "150"}},
                    {}},
                   "Red Oak")};
}

// The file's rows as cells under its header; the total rows last.
scale::testing::Table TableOf(const std::string& file) {
    return scale::testing::Table(file);
}

// Each result column of `table` in row `row` holds the text `cells` gives it, or none.
void ExpectResults(const scale::testing::Table& table, std::size_t row,
                   const std::vector<std::pair<std::string_view, std::string>>& cells) {
    for (const std::string& column : ref::resultOrder()) {
        const auto& header = table.header();
        if (std::find(header.begin(), header.end(), column) == header.end()) continue;
        std::string expected;
        for (const auto& [key, text] : cells)
            if (key == column) expected = text;
        EXPECT_EQ(table.cell(row, column), expected) << "row " << row << ", " << column;
    }
}

// Worked by hand from the rows' texts: 3,303 + 3,303 + 11,039 pounds; 400 + 324 + 1,352 Doyle;
// 425 + 405 + 1,350 International; 400 + 360 + 1,300 Scribner; 1,352 Doyle at $250 a thousand.
// 36 + 117 pounds, 10.67 + 40. board feet, 21.34 + 60.00, and 81.34 / 153 = .5316 a pound.
const std::vector<std::pair<std::string_view, std::string>> kSawlogTotals{
    {"total_weight", "17,645"},
    {"doyle", "2,076"},
    {"international", "2,180"},
    {"scribner", "2,060"},
    {"cost", "338.00"}};
const std::vector<std::pair<std::string_view, std::string>> kLumberTotals{
    {"total_weight", "153"}, {"board_feet", "50.67"}, {"cost", "81.34"}, {"cost_per_lb", ".53"}};

TEST(TallyFile, ASavedTallyIsWhatKerfwiseScaleWritesForItsRowsWithTheSameTotals) {
    const std::vector<Line> lines = ThreeSawlogsTwoLumber();
    const std::string saved = TallyFileText(lines);
    const std::vector<std::string> header =
        ref::tallyColumns({{ref::Mode::Sawlog, ref::Mode::Lumber}, true, false});
    EXPECT_TRUE(saved.starts_with(ref::csvLine(header))) << saved;
    const auto table = TableOf(saved);
    ASSERT_EQ(table.rows(), 7u) << saved;
    // The lumber batch of the starting fields keeps their texts, line breaks and all.
    EXPECT_EQ(table.cell(1, "mode"), "lumber");
    EXPECT_EQ(table.cell(1, "tag"), "B-1");
    EXPECT_EQ(table.cell(1, "thickness"), "2\r\n");
    EXPECT_EQ(table.cell(1, "price"), "200\r\n");
    EXPECT_EQ(table.cell(1, "diameter"), "");
    ExpectResults(table, 1, ref::resultsOf({ref::Mode::Lumber, "B-1", {}, {}}));
    EXPECT_EQ(table.cell(3, "tag"), "log, 3");
    EXPECT_EQ(table.cell(3, "rule"), "doyle");
    EXPECT_EQ(table.cell(3, "cost"), "338.00");
    EXPECT_EQ(table.cell(4, "species"), "Red Oak");
    EXPECT_EQ(table.cell(5, "mode"), "sawlog");
    EXPECT_EQ(table.cell(5, "tag"), "total (3 rows)");
    ExpectResults(table, 5, kSawlogTotals);
    EXPECT_EQ(table.cell(6, "mode"), "lumber");
    EXPECT_EQ(table.cell(6, "tag"), "total (2 rows)");
    ExpectResults(table, 6, kLumberTotals);

    // kerfwise-scale writes the same columns, rows and totals for it, in either mode.
    const TempFile file(saved);
    for (const char* mode : {"sawlog", "lumber"}) {
        const auto run = RunScale({mode, file.path()});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, saved);
    }

    const Totals sawlog = TotalTexts(lines, Mode::Sawlog);
    EXPECT_EQ(sawlog.label, "total (3 rows)");
    EXPECT_EQ(sawlog.texts[Output::TotalWeight], "17,645");
    EXPECT_EQ(sawlog.texts[Output::Cost], "338.00");
    EXPECT_EQ(TotalTexts(lines, Mode::Lumber).texts[Output::CostPerPound], ".53");
}

// A tally of one mode has no mode column, and kerfwise-scale reads it as a load of that mode;
// one whose lines priced no rule has no price or rule column either.
TEST(TallyFile, ATallyOfOneModeIsALoadOfThatMode) {
    const std::vector<Line> lines{LineOf({ref::Mode::Sawlog, "log 1", {}, {}}),
                                  LineOf({ref::Mode::Sawlog, "log 2", {}, {}})};
    const std::string saved = TallyFileText(lines);
    const std::vector<std::string> header = ref::tallyColumns({{ref::Mode::Sawlog}, false, false});
    EXPECT_TRUE(saved.starts_with(ref::csvLine(header))) << saved;
    const TempFile file(saved);
    const auto run = RunScale({"sawlog", file.path()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, saved);
    const auto table = TableOf(saved);
    ASSERT_EQ(table.rows(), 3u) << saved;
    EXPECT_EQ(table.cell(2, "tag"), "total (2 rows)");
    ExpectResults(table, 2,
                  {{"total_weight", "6,606"},
                   {"doyle", "800"},
                   {"international", "850"},
                   {"scribner", "800"}});
}

TEST(TallyFile, ASavedTallyReadsBackLineForLine) {
    const std::vector<Line> lines = ThreeSawlogsTwoLumber();
    const OpenedTally opened = ReadTallyText(TallyFileText(lines));
    EXPECT_EQ(opened.problem, "");
    ASSERT_EQ(opened.lines.size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i].tag);
        const Line& read = opened.lines[i];
        EXPECT_EQ(read.mode, lines[i].mode);
        EXPECT_EQ(read.tag, lines[i].tag);
        EXPECT_EQ(read.species, lines[i].species);
        EXPECT_EQ(read.rule, lines[i].rule);
        EXPECT_TRUE(read.results == lines[i].results);
        EXPECT_EQ(read.error, "");
        for (const Input input : engine::modeRow(read.mode).inputs)
            EXPECT_EQ(read.input(input), lines[i].input(input));
    }
    EXPECT_EQ(opened.lines[3].input(Input::Price), "250");
    EXPECT_EQ(TallyFileText(opened.lines), TallyFileText(lines));
}

// A tally typed in a spreadsheet in Europe: Windows-1252, ';' between the cells, CRLF, the
// window's captions as headers, no results and no mode column.
const std::string kSpreadsheetTally = "Tag;Species;Thickness (Inches);Width;Length (Feet);"
                                      "Weight/C.F. (Lbs.);Quantity;Price\r\n"
                                      "P1;\xC9pinette;2;4;16;40;1;200\r\n"
                                      "P2;Ch\xEAne rouge;1;6;8;35;10;150\r\n"
                                      "P3;Fr\xEAne;2;x;8;35;10;150\r\n";

TEST(TallyFile, AWindows1252SemicolonFileFromASpreadsheetOpensWithTheSameTotals) {
    const OpenedTally opened = ReadTallyText(kSpreadsheetTally);
    EXPECT_EQ(opened.problem, "");
    EXPECT_EQ(opened.encoding, "WINDOWS-1252");
    ASSERT_EQ(opened.lines.size(), 3u);
    EXPECT_EQ(opened.lines[0].mode, Mode::Lumber);
    EXPECT_EQ(opened.lines[0].species, "\u00c9pinette");
    EXPECT_EQ(opened.lines[1].species, "Ch\u00eane rouge");
    EXPECT_EQ(opened.lines[1].results[Output::BoardFeet], "40.");
    EXPECT_EQ(opened.lines[2].error, "line 4: Width (Inches): \"x\" is not a number.");
    EXPECT_EQ(opened.lines[2].cells,
              (std::vector<std::string>{"P3", "Fr\u00eane", "2", "x", "8", "35", "10", "150"}));

    const Totals totals = TotalTexts(opened.lines, Mode::Lumber);
    EXPECT_EQ(totals.label, "total (2 of 3 rows)");
    EXPECT_EQ(totals.texts[Output::TotalWeight], "153");
    EXPECT_EQ(totals.texts[Output::BoardFeet], "50.67");
    EXPECT_EQ(totals.texts[Output::Cost], "81.34");
    EXPECT_EQ(totals.texts[Output::CostPerPound], ".53");

    const std::vector<std::pair<std::string_view, std::string>> totalTexts{{"total_weight", "153"},
                                                                           {"board_feet", "50.67"},
                                                                           {"cost", "81.34"},
                                                                           {"cost_per_lb", ".53"}};
    const TempFile file(kSpreadsheetTally);
    const auto run = RunScale({"lumber", file.path()});
    EXPECT_EQ(run.status, 1) << run.err;
    const auto scaled = TableOf(run.out);
    ASSERT_EQ(scaled.rows(), 4u) << run.out;
    EXPECT_EQ(scaled.cell(3, "Tag"), "total (2 of 3 rows)");
    ExpectResults(scaled, 3, totalTexts);

    // Saved, the error line keeps its cells and its fault, and the totals stand.
    const std::string saved = TallyFileText(opened.lines);
    const auto table = TableOf(saved);
    ASSERT_EQ(table.rows(), 4u) << saved;
    const std::pair<const char*, const char*> errorLine[] = {
        {"tag", "P3"},
        {"species", "Fr\u00eane"},
        {"thickness", "2"},
        {"width", "x"},
        {"length", "8"},
        {"weight", "35"},
        {"quantity", "10"},
        {"price", "150"},
        {"error", "Width (Inches): \"x\" is not a number."}};
    for (const auto& [column, text] : errorLine)
        EXPECT_EQ(table.cell(2, column), text) << column;
    ExpectResults(table, 2, {});
    EXPECT_EQ(table.cell(3, "tag"), "total (2 of 3 rows)");
    ExpectResults(table, 3, totalTexts);
}

// A clerk's file with columns of its own: a note before the inputs, the scaler's initials after
// them, and a row longer than its header.
constexpr std::string_view kClerksTally = "Tag,Notes,Diameter,Length,Form Class,Weight,Quantity,"
                                          "Scaler\n"
                                          "A1,\"crook, 2 \"\"ft\"\"\",24,16,78,40,1,JB\n"
                                          "A2,,20,12,78,40,2,\n"
                                          "A3,rot,x,16,78,40,1,MK\n"
                                          "A4,split,18,8,78,40,1,MK,late,x\n";

// A sawlog line's results by their columns: total weight, Doyle, International, Scribner; worked
// out by hand from the rules' tables, a form class of 78 and 40 pounds a cubic foot.
const ref::Cells kResults24By16{
    {"total_weight", "3,303"}, {"doyle", "400"}, {"international", "425"}, {"scribner", "400"}};
const ref::Cells kResults30By16{
    {"total_weight", "5,161"}, {"doyle", "676"}, {"international", "675"}, {"scribner", "650"}};

TEST(TallyFile, ColumnsTheTallyDoesNotKnowAreKeptInTheirPlacesAndWrittenBack) {
    OpenedTally opened = ReadTallyText(kClerksTally);
    EXPECT_EQ(opened.problem, "");
    ASSERT_EQ(opened.kept.size(), 2u);
    EXPECT_EQ(opened.kept[0].name, "Notes");
    EXPECT_EQ(opened.kept[1].name, "Scaler");
    ASSERT_EQ(opened.lines.size(), 4u);
    EXPECT_EQ(opened.lines[0].kept, (std::vector<std::string>{"crook, 2 \"ft\"", "JB"}));
    EXPECT_EQ(opened.lines[2].error, "line 4: Diameter (Inches): \"x\" is not a number.");
    EXPECT_EQ(opened.lines[2].kept, (std::vector<std::string>{"rot", "MK"}));
    EXPECT_EQ(opened.lines[3].beyond, (std::vector<std::string>{"late", "x"}));

    // A line added in the window has no cells of its own there; one is deleted.
    opened.lines.push_back(LineOf({ref::Mode::Sawlog, "B1", {{Field::Diameter, "30"}}, {}}));
    opened.lines.erase(opened.lines.begin() + 1);
    const std::string saved = TallyFileText(opened.lines, opened.kept);
    // Notes after the tag, the scaler after the quantity, as in the clerk's file.
    const std::vector<std::string> header = ref::withColumnAfter(
        ref::withColumnAfter(ref::tallyColumns({{ref::Mode::Sawlog}, false, false}), "tag",
                             "Notes"),
        "quantity", "Scaler");
    ASSERT_TRUE(saved.starts_with(ref::csvLine(header))) << saved;
    // A line's row: the inputs it names (the others their starting texts), then its own cells.
    const auto row = [&](ref::Cells cells, const ref::Cells& own) {
        cells.insert(cells.end(), own.begin(), own.end());
        return ref::csvRow(header, ref::lineCells(ref::Mode::Sawlog, cells));
    };
    ref::Cells firstOwn{{"tag", "A1"}, {"Notes", "crook, 2 \"ft\""}, {"Scaler", "JB"}};
    firstOwn.insert(firstOwn.end(), kResults24By16.begin(), kResults24By16.end());
    ref::Cells addedOwn{{"tag", "B1"}};
    addedOwn.insert(addedOwn.end(), kResults30By16.begin(), kResults30By16.end());
    const std::string firstRow = row({{"diameter", "24"}}, firstOwn);
    std::string fourthRow = row({{"diameter", "18"}, {"length", "8"}},
                                {{"tag", "A4"},
                                 {"Notes", "split"},
                                 {"Scaler", "MK"},
                                 {"error", "The row has 10 fields where the header has 8."}});
    fourthRow.insert(fourthRow.size() - 1, ",late,x"); // the cells beyond the header's
    const std::string rows =
        firstRow +
        row({{"diameter", "x"}}, {{"tag", "A3"},
                                  {"Notes", "rot"},
                                  {"Scaler", "MK"},
                                  {"error", "Diameter (Inches): \"x\" is not a number."}}) +
        fourthRow + row({{"diameter", "30"}}, addedOwn);
    EXPECT_EQ(saved.substr(ref::csvLine(header).size(), rows.size()), rows) << saved;

    // Opened again, the kept cells are where they were, and kerfwise-scale passes them through.
    const OpenedTally again = ReadTallyText(saved);
    ASSERT_EQ(again.kept.size(), 2u);
    ASSERT_EQ(again.lines.size(), 4u);
    EXPECT_EQ(again.lines[0].kept, opened.lines[0].kept);
    EXPECT_EQ(again.lines[1].kept, opened.lines[1].kept);
    EXPECT_EQ(again.lines[2].beyond, opened.lines[2].beyond);
    EXPECT_EQ(again.lines[3].kept, (std::vector<std::string>{"", ""}));
    const TempFile file(saved);
    const auto run = RunScale({"sawlog", file.path()});
    EXPECT_NE(run.out.find("\n" + firstRow.substr(0, firstRow.find("JB,") + 3)), std::string::npos)
        << run.out;
}

TEST(TallyFile, AKeptColumnNamedAsALaterModesInputHoldsItsCellsThere) {
    // A sawlog load's own "width" column, then a lumber batch added: the file's width column is
    // the lumber inputs', and still holds the sawlog row's cell, saved after saved.
    OpenedTally opened = ReadTallyText("tag,diameter,length,form_class,weight,quantity,width\n"
                                       "A,24,16,78,40,1,wide\n");
    ASSERT_EQ(opened.kept.size(), 1u);
    opened.lines.push_back(LineOf({ref::Mode::Lumber, "P1", {}, {}}));
    const std::string saved = TallyFileText(opened.lines, opened.kept);
    const std::vector<std::string> header =
        ref::tallyColumns({{ref::Mode::Sawlog, ref::Mode::Lumber}, false, false});
    EXPECT_TRUE(saved.starts_with(ref::csvLine(header))) << saved;
    ref::Cells sawlogRow{{"mode", "sawlog"}, {"tag", "A"}, {"width", "wide"}};
    sawlogRow.insert(sawlogRow.end(), kResults24By16.begin(), kResults24By16.end());
    EXPECT_NE(saved.find("\n" + ref::csvRow(header, ref::lineCells(ref::Mode::Sawlog, sawlogRow))),
              std::string::npos)
        << saved;
    const OpenedTally again = ReadTallyText(saved);
    EXPECT_TRUE(again.kept.empty());
    ASSERT_EQ(again.lines.size(), 2u);
    EXPECT_EQ(again.lines[0].input(Input::Width), "wide");
    EXPECT_EQ(TallyFileText(again.lines, again.kept), saved);
}

TEST(TallyFile, AModeCellThatNamesNoModeIsSavedAsItStands) {
    const std::string file = "mode,tag,diameter,length,form_class,weight,quantity\n"
                             "sawlog,A,24,16,78,40,1\n"
                             "sawlgo,B,24,16,78,40,1\n";
    const OpenedTally opened = ReadTallyText(file);
    ASSERT_EQ(opened.lines.size(), 2u);
    EXPECT_EQ(opened.lines[1].error, "line 3: " + ref::modeMustBe());
    EXPECT_EQ(opened.lines[1].modeCell, "sawlgo");
    EXPECT_EQ(opened.lines[1].mode, Mode::Sawlog);
    const std::string saved = TallyFileText(opened.lines);
    EXPECT_TRUE(
        saved.starts_with(ref::csvLine(ref::tallyColumns({{ref::Mode::Sawlog}, false, true}))))
        << saved;
    const auto table = TableOf(saved);
    ASSERT_EQ(table.rows(), 3u) << saved;
    const std::pair<const char*, std::string> errorLine[] = {
        {"mode", "sawlgo"}, {"tag", "B"},      {"species", ""},
        {"diameter", "24"}, {"length", "16"},  {"form_class", "78"},
        {"weight", "40"},   {"quantity", "1"}, {"error", ref::modeMustBe()}};
    for (const auto& [column, text] : errorLine)
        EXPECT_EQ(table.cell(1, column), text) << column;
    ExpectResults(table, 1, {});
    EXPECT_EQ(ReadTallyText(saved).lines[1].modeCell, "sawlgo");
}

// A load of only the columns no load may leave out opens: each line holds the starting text of
// an input its load left out, as kerfwise-scale worked the row out, and saved, it reads back.
TEST(TallyFile, AnInputTheFileLeavesOutIsItsStartingText) {
    std::vector<std::string> header;
    std::vector<std::string> row;
    for (const std::string& column : ref::readColumns(ref::Mode::Sawlog))
        for (const ref::Input& input : ref::kInputs)
            if (input.column == column && !input.loadsMayOmit) {
                header.push_back(column);
                row.emplace_back(input.startText);
            }
    const OpenedTally opened = ReadTallyText(ref::csvLine(header) + ref::csvLine(row));
    EXPECT_EQ(opened.problem, "");
    ASSERT_EQ(opened.lines.size(), 1u);
    const Line expected = LineOf({ref::Mode::Sawlog, "", {}, {}});
    const auto same = [&](const Line& line) {
        EXPECT_EQ(line.error, "");
        EXPECT_TRUE(line.results == expected.results);
        for (const Input input : engine::modeRow(Mode::Sawlog).inputs)
            EXPECT_EQ(line.input(input), expected.input(input)) << engine::inputRow(input).column;
    };
    same(opened.lines[0]);
    const OpenedTally again = ReadTallyText(TallyFileText(opened.lines));
    ASSERT_EQ(again.lines.size(), 1u);
    same(again.lines[0]);
}

TEST(TallyFile, AFileThatCannotBeATallySaysWhy) {
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "the file is empty: it needs a header row that names its columns"},
        // Of the modes' reasons, the one that names the fewest columns.
        {"no mode's columns", "tag,diameter,length,form_class,weight\n1,2,3,4,5\n",
         "line 1: the header has no column quantity"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedTally opened = ReadTallyText(c.text);
        EXPECT_EQ(opened.problem, c.problem);
        EXPECT_TRUE(opened.lines.empty());
    }
    EXPECT_EQ(ReadTallyFile("/nonexistent/tally.csv").problem,
              "cannot open /nonexistent/tally.csv: No such file or directory");
}

} // namespace
} // namespace kerfwise::tally
