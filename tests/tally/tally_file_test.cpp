// A tally saved as kerfwise-scale's CSV and read back: kerfwise-scale gives the same rows and the
// same totals, and a file typed in a spreadsheet opens too.
#include "engine/modes.h"
#include "reference/reference.h"
#include "scale/run_scale.h"
#include "tally/tally_file.h"
#include "tally/totals.h"

#include <gtest/gtest.h>

namespace kerfwise::tally {
namespace {

using engine::Input;
using engine::Mode;
using engine::Output;
using scale::testing::RunScale;
using scale::testing::TempFile;

// A sawlog batch as the window adds it, its results from the reference; priced by `rule` at $250.
Line SawlogLine(std::string tag, std::string diameter, std::string length, std::string formClass,
                std::string weight, std::string quantity, std::string rule = {}) {
    Line line;
    line.mode = Mode::Sawlog;
    line.tag = std::move(tag);
    line.input(Input::Diameter) = diameter;
    line.input(Input::Length) = length;
    line.input(Input::FormClass) = formClass;
    line.input(Input::Weight) = weight;
    line.input(Input::Quantity) = quantity;
    line.input(Input::Price) = rule.empty() ? "200\r\n" : "250";
    const auto r = reference::sawlogScale({diameter, length, formClass, weight, quantity});
    line.results = {{Output::TotalWeight, r.totalWeight},
                    {Output::Doyle, r.doyle},
                    {Output::International, r.international},
                    {Output::Scribner, r.scribner}};
    if (!rule.empty()) line.results[Output::Cost] = reference::costOfScale(r.doyle, "250").cost;
    line.rule = std::move(rule);
    return line;
}

Line LumberLine(std::string tag, std::string thickness, std::string width, std::string length,
                std::string weight, std::string quantity, std::string price,
                std::string species = {}) {
    Line line;
    line.mode = Mode::Lumber;
    line.tag = std::move(tag);
    line.species = std::move(species);
    line.input(Input::Thickness) = thickness;
    line.input(Input::Width) = width;
    line.input(Input::Length) = length;
    line.input(Input::Weight) = weight;
    line.input(Input::Quantity) = quantity;
    line.input(Input::Price) = price;
    const auto r = reference::lumberTally({thickness, width, length, weight, quantity, price});
    line.results = {{Output::TotalWeight, r.totalWeight},
                    {Output::BoardFeet, r.boardFeet},
                    {Output::Cost, r.cost},
                    {Output::CostPerPound, r.costPerLb}};
    return line;
}

std::vector<Line> ThreeSawlogsTwoLumber() {
    return {SawlogLine("log 1", "24", "16", "78", "40", "1"),
            LumberLine("B-1", "2\r\n", "4", "16", "40", "1", "200\r\n"),
            SawlogLine("log 2", "16", "12", "78", "40", "3"),
            SawlogLine("log, 3", "30", "16", "80", "45", "2", "doyle"),
            LumberLine("B-2", "1", "6", "8", "35", "10", "150", "Red Oak")};
}

// Worked by hand from the rows' texts: 3,303 + 3,303 + 11,039 pounds; 400 + 324 + 1,352 Doyle;
// 425 + 405 + 1,350 International; 400 + 360 + 1,300 Scribner; 1,352 Doyle at $250 a thousand.
// 36 + 117 pounds, 10.67 + 40. board feet, 21.34 + 60.00, and 81.34 / 153 = .5316 a pound.
const std::string kHeader = "mode,tag,species,diameter,length,form_class,weight,quantity,"
                            "thickness,width,price,rule,total_weight,doyle,international,"
                            "scribner,board_feet,cost,cost_per_lb,error\n";
const std::string kTotalRows =
    "sawlog,total (3 rows),,,,,,,,,,,\"17,645\",\"2,076\",\"2,180\",\"2,060\",,338.00,,\n"
    "lumber,total (2 rows),,,,,,,,,,,153,,,,50.67,81.34,.53,\n";

std::string Tail(const std::string& text, std::size_t lines) {
    std::size_t at = text.size() - 1;
    for (std::size_t n = 0; n < lines; ++n)
        at = text.rfind('\n', at - 1);
    return text.substr(at + 1);
}

TEST(TallyFile, ASavedTallyIsWhatKerfwiseScaleWritesForItsRowsWithTheSameTotals) {
    const std::vector<Line> lines = ThreeSawlogsTwoLumber();
    const std::string saved = TallyFileText(lines);
    EXPECT_TRUE(saved.starts_with(kHeader)) << saved;
    EXPECT_EQ(Tail(saved, 2), kTotalRows);
    EXPECT_NE(
        saved.find("\nlumber,B-1,,,16,,40,1,\"2\r\n\",4,\"200\r\n\",,36,,,,10.67,21.34,.59,\n"),
        std::string::npos)
        << saved;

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

    const TempFile file(kSpreadsheetTally);
    const auto run = RunScale({"lumber", file.path()});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(Tail(run.out, 1), "total (2 of 3 rows),,,,,,,,153,50.67,81.34,.53,\n");

    // Saved, the error line keeps its cells and its fault, and the totals stand.
    const std::string saved = TallyFileText(opened.lines);
    EXPECT_NE(saved.find("\nP3,Fr\u00eane,2,x,8,35,10,150,,,,,\"Width (Inches): \"\"x\"\" is "
                         "not a number.\"\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(Tail(saved, 1), "total (2 of 3 rows),,,,,,,,153,50.67,81.34,.53,\n");
}

// A clerk's file with columns of its own: a note before the inputs, the scaler's initials after
// them, and a row longer than its header.
constexpr std::string_view kClerksTally = "Tag,Notes,Diameter,Length,Form Class,Weight,Quantity,"
                                          "Scaler\n"
                                          "A1,\"crook, 2 \"\"ft\"\"\",24,16,78,40,1,JB\n"
                                          "A2,,20,12,78,40,2,\n"
                                          "A3,rot,x,16,78,40,1,MK\n"
                                          "A4,split,18,8,78,40,1,MK,late,x\n";

// A sawlog line's results as the file writes them: total weight (in quotes, for its thousands
// mark), Doyle, International, Scribner.
std::string SawlogResults(const std::string& diameter, const std::string& length) {
    const auto r = reference::sawlogScale({diameter, length, "78", "40", "1"});
    return "\"" + r.totalWeight + "\"," + r.doyle + "," + r.international + "," + r.scribner;
}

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
    opened.lines.push_back(SawlogLine("B1", "30", "16", "78", "40", "1"));
    opened.lines.erase(opened.lines.begin() + 1);
    const std::string saved = TallyFileText(opened.lines, opened.kept);
    const std::string header = "tag,Notes,species,diameter,length,form_class,weight,quantity,"
                               "Scaler,total_weight,doyle,international,scribner,error\n";
    ASSERT_EQ(saved.substr(0, header.size()), header) << saved;
    const std::string rows =
        "A1,\"crook, 2 \"\"ft\"\"\",,24,16,78,40,1,JB," + SawlogResults("24", "16") +
        ",\n"
        "A3,rot,,x,16,78,40,1,MK,,,,,\"Diameter (Inches): \"\"x\"\" is not a number.\"\n"
        "A4,split,,18,8,78,40,1,MK,,,,,The row has 10 fields where the header has 8.,late,x\n"
        "B1,,,30,16,78,40,1,," +
        SawlogResults("30", "16") + ",\n";
    EXPECT_EQ(saved.substr(header.size(), rows.size()), rows) << saved;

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
    EXPECT_NE(run.out.find("\nA1,\"crook, 2 \"\"ft\"\"\",,24,16,78,40,1,JB,"), std::string::npos)
        << run.out;
}

TEST(TallyFile, AKeptColumnNamedAsALaterModesInputHoldsItsCellsThere) {
    // A sawlog load's own "width" column, then a lumber batch added: the file's width column is
    // the lumber inputs', and still holds the sawlog row's cell, saved after saved.
    OpenedTally opened = ReadTallyText("tag,diameter,length,form_class,weight,quantity,width\n"
                                       "A,24,16,78,40,1,wide\n");
    ASSERT_EQ(opened.kept.size(), 1u);
    opened.lines.push_back(LumberLine("P1", "2", "4", "16", "40", "1", "200"));
    const std::string saved = TallyFileText(opened.lines, opened.kept);
    EXPECT_EQ(saved.substr(0, saved.find('\n')),
              "mode,tag,species,diameter,length,form_class,weight,quantity,thickness,width,price,"
              "total_weight,doyle,international,scribner,board_feet,cost,cost_per_lb,error");
    EXPECT_NE(saved.find("\nsawlog,A,,24,16,78,40,1,,wide,,"), std::string::npos) << saved;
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
    EXPECT_EQ(opened.lines[1].error, "line 3: Mode must be sawlog or lumber.");
    EXPECT_EQ(opened.lines[1].modeCell, "sawlgo");
    EXPECT_EQ(opened.lines[1].mode, Mode::Sawlog);
    const std::string saved = TallyFileText(opened.lines);
    EXPECT_NE(saved.find("\nsawlgo,B,,24,16,78,40,1,,,,,Mode must be sawlog or lumber.\n"),
              std::string::npos)
        << saved;
    EXPECT_EQ(ReadTallyText(saved).lines[1].modeCell, "sawlgo");
}

TEST(TallyFile, AFileThatCannotBeATallySaysWhy) {
    const struct {
        const char* name;
        std::string text;
        const char* problem;
    } cases[] = {
        {"empty", "", "the file is empty: it needs a header row that names its columns"},
        {"no mode's columns", "tag,diameter,width\n1,2,3\n",
         "line 1: the header has no columns length, form_class, weight and quantity"},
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
