// Spreadsheets as LibreOffice and gnumeric saved them (tests/scale/sheets/, made by the commands
// in its README): each cell read as the value it holds, whatever it shows, and the load worked
// out as its CSV export would be.
#include "table_cells.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace kerfwise::scale::testing {
namespace {

const std::string kSheets = KERFWISE_SHEET_FIXTURES;
// The same workbook, saved by each program in each format.
const std::string kWorkbooks[] = {"load_libreoffice.xlsx", "load_libreoffice.ods",
                                  "load_gnumeric.xlsx", "load_gnumeric.ods"};

// Its first sheet, "Load", written out by hand as a CSV export of each cell's value would be.
// Its fourth row is blank; a merged note covers rows 2 and 3; B2 holds 24.5 shown as "25", E2
// 40.125 shown as "40.1", C6 200 shown as "200.00"; B3 and F6 are formulas; the cut dates are
// shown as 14/03/2026; one word of "Bouleau jaune" is bold.
const std::string kLoadAsCsv = "tag,diameter,length,form_class,weight,quantity,species,cut,note\n"
                               "L1,24.5,16,78,40.125,1,\u00C9rable \u00E0 sucre,2026-03-14,"
                               "\"two logs, one note\"\n"
                               "L2,20.5,12,78,40,2,\u00C9pinette noire,2026-03-15,\n"
                               "\n"
                               "L3,18,16,78,40,1,,2026-03-16,no species\n"
                               "L4,20,200,78,40,3,\u00C9rable \u00E0 sucre,,\n"
                               "L5,vingt,16,78,40,1,Bouleau jaune,,\n";

std::string Contents(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The program run with `input` coming through a pipe, which cannot be sought in as a file can;
// `shell` is said before it, in its shell.
ScaleRun ThroughAPipe(const std::string& input, const std::string& shell = "") {
    const TempFile in(input), err("");
    const std::string command = "cat '" + in.path() + "' | { " + ShellLimit() + shell +
                                " exec '" KERFWISE_SCALE_PROGRAM "' sawlog 2>'" + err.path() +
                                "'; }";
    ScaleRun run;
    std::FILE* out = popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        run.out.append(buffer, count);
    const int status = pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = Contents(err.path());
    return run;
}

TEST(ScaleSpreadsheets, EachCellIsTheValueTheSheetHoldsNotTheTextItShows) {
    for (const std::string& name : kWorkbooks) {
        SCOPED_TRACE(name);
        const ScaleRun run = RunScale({"sawlog", kSheets + "/" + name});
        ASSERT_EQ(run.status, 1) << run.err;
        const Table table(run.out);
        ASSERT_EQ(table.rows(), 6u);
        EXPECT_EQ(table.cell(0, "diameter"), "24.5");
        EXPECT_EQ(table.cell(0, "weight"), "40.125");
        EXPECT_EQ(table.cell(1, "diameter"), "20.5");
        EXPECT_EQ(table.cell(3, "length"), "200");
        EXPECT_EQ(table.cell(3, "quantity"), "3");
        EXPECT_EQ(table.cell(0, "cut"), "2026-03-14");
        EXPECT_EQ(table.cell(0, "species"), "\u00C9rable \u00E0 sucre");
        EXPECT_EQ(table.cell(2, "species"), "");
        EXPECT_EQ(table.cell(2, "note"), "no species");
        EXPECT_EQ(table.cell(0, "note"), "two logs, one note");
        EXPECT_EQ(table.cell(1, "note"), "");
        EXPECT_EQ(table.cell(4, "species"), "Bouleau jaune");
        EXPECT_EQ(table.cell(0, "doyle"), "420");
    }
}

TEST(ScaleSpreadsheets, TheOutputIsThatOfTheSheetsCsvExportAndMessagesNameTheSheetRow) {
    const ScaleRun csv = RunScale({"sawlog"}, kLoadAsCsv);
    for (const std::string& name : kWorkbooks) {
        SCOPED_TRACE(name);
        const std::string path = kSheets + "/" + name;
        for (const std::string format : {"csv", "json", "tsv"}) {
            const ScaleRun run = RunScale({"--format=" + format, "sawlog", path});
            EXPECT_EQ(run.out, RunScale({"--format=" + format, "sawlog"}, kLoadAsCsv).out);
        }
        for (const std::string jobs : {"--jobs=1", "--jobs=3"}) {
            const ScaleRun run = RunScale({jobs, "sawlog", path});
            EXPECT_EQ(run.out, csv.out);
            EXPECT_EQ(run.status, csv.status);
            const std::string told = "kerfwise-scale: " + path + ": ";
            EXPECT_EQ(run.err, told +
                                   "row 5 (sheet row 7): Diameter (Inches): \"vingt\" is not a "
                                   "number.\n" +
                                   told + "5 rows: 4 calculated, 1 failed (sheet row 7)\n" + told +
                                   "1 row holds values outside the window's ranges (sheet row "
                                   "6), the first: sheet row 6, Length (Feet) 200, where the "
                                   "window's slider runs from 1 to 40\n");
        }
    }
}

TEST(ScaleSpreadsheets, TimesPercentagesTextDigitsLineBreaksErrorsNotesAndRepeats) {
    // "Cells": a tag 0042 kept as text, 15% and 150%, times of day, a note over two lines, a
    // comment on B2, a quantity =1/0 whose result is an error, two rows the same with two empty
    // cells side by side, two blank rows, and a diameter "x" in sheet row 8.
    const std::string workbooks[] = {"cells_libreoffice.xlsx", "cells_libreoffice.ods",
                                     "cells_gnumeric.xlsx", "cells_gnumeric.ods"};
    for (const std::string& name : workbooks) {
        SCOPED_TRACE(name);
        const std::string path = kSheets + "/" + name;
        const ScaleRun run = RunScale({"sawlog", path});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out,
                  "tag,diameter,length,form_class,weight,quantity,ratio,at,note,total_weight,"
                  "doyle,international,scribner,error\n"
                  "0042,24,16,78,40,1,0.15,10:30:00,\"two\nlines\",\"3,303\",400,425,400,\n"
                  "L2,20,12,78,40,#DIV/0!,1.5,23:59:59,last,,,,,\"Quantity (Ea.): \"\"#DIV/0!\"\" "
                  "is not a number.\"\n"
                  "L3,18,16,78,40,1,,,same,\"1,858\",196,230,220,\n"
                  "L3,18,16,78,40,1,,,same,\"1,858\",196,230,220,\n"
                  "L4,x,16,78,40,1,,,,,,,,\"Diameter (Inches): \"\"x\"\" is not a number.\"\n"
                  "total (3 of 5 rows),,,,,,,,,\"7,019\",792,885,840,\n");
        const std::string told = "kerfwise-scale: " + path + ": ";
        EXPECT_EQ(run.err,
                  told + "row 2 (sheet row 3): Quantity (Ea.): \"#DIV/0!\" is not a number.\n" +
                      told + "row 5 (sheet row 8): Diameter (Inches): \"x\" is not a number.\n" +
                      told + "5 rows: 3 calculated, 2 failed (sheet rows 3, 8)\n");
    }
}

TEST(ScaleSpreadsheets, TitleRowsAboveTheHeaderAreFoundAndPassedThroughAsWideAsIt) {
    // The clerk's sheet: two title rows, the header in row 3, two blank rows, 1250 shown as
    // "1,250.00".
    const std::string path = std::string(KERFWISE_SHEET_FIXTURES) + "/../exports/clerk.xlsx";
    const ScaleRun run = RunScale({"sawlog", path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find("tag,")), "Scierie Tremblay,,,,,,,,\n"
                                                       "Camion 7,,,,,,,,\n");
    const Table table(run.out.substr(run.out.find("tag,")));
    ASSERT_EQ(table.rows(), 5u);
    EXPECT_EQ(table.cell(1, "price"), "1250");
    EXPECT_EQ(table.cell(1, "cost"), "1,575.00");
    EXPECT_EQ(table.cell(4, "cost"), "1,811.69");
    EXPECT_EQ(run.err, "kerfwise-scale: " + path +
                           ": 4 rows: 4 calculated; detected the header on sheet row 3\n");
}

TEST(ScaleSpreadsheets, AnotherSheetIsChosenByItsName) {
    for (const std::string& name : kWorkbooks) {
        SCOPED_TRACE(name);
        const ScaleRun run =
            RunScale({"--sheet", "Deuxi\u00E8me chargement", "sawlog", kSheets + "/" + name});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity,total_weight,doyle,"
                           "international,scribner,error\n"
                           "30,16,78,40,1,\"5,161\",676,675,650,\n"
                           "total (1 row),,,,,\"5,161\",676,675,650,\n");
    }
}

TEST(ScaleSpreadsheets, ASheetNotThereIsNamedWithThoseThatAre) {
    for (const std::string& name : kWorkbooks) {
        SCOPED_TRACE(name);
        const std::string path = kSheets + "/" + name;
        const ScaleRun run = RunScale({"--sheet=load", "sawlog", path});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kerfwise-scale: " + path +
                               ": no sheet is named \"load\": the workbook's sheets are \"Load\" "
                               "and \"Deuxi\u00E8me chargement\"\n");
    }
    const ScaleRun text = RunScale({"--sheet=Load", "sawlog"}, kLoadAsCsv);
    EXPECT_EQ(text.status, 2);
    EXPECT_EQ(text.err, "kerfwise-scale: --sheet names a sheet of a spreadsheet, and standard "
                        "input is text\nTry 'kerfwise-scale --help'.\n");
}

TEST(ScaleSpreadsheets, TheFirstBytesTellTheFormatNotTheName) {
    const ScaleRun csv = RunScale({"sawlog"}, kLoadAsCsv);
    for (const std::string& name : kWorkbooks) {
        SCOPED_TRACE(name);
        const std::string workbook = Contents(kSheets + "/" + name);
        for (const ScaleRun& given : {RunScale({"sawlog"}, workbook), ThroughAPipe(workbook)}) {
            EXPECT_EQ(given.out, csv.out);
            EXPECT_EQ(given.status, 1);
            EXPECT_EQ(given.err.find("kerfwise-scale: standard input: row 5 (sheet row 7): "), 0u)
                << given.err;
        }
        const TempFile misnamed(workbook);
        EXPECT_EQ(RunScale({"sawlog", misnamed.path()}).out, csv.out);
    }
    const TempFile text(kLoadAsCsv);
    EXPECT_EQ(RunScale({"sawlog", text.path()}).out, csv.out);
    // A text through a pipe loses none of the bytes its kind was told by, however short it is.
    EXPECT_EQ(ThroughAPipe(kLoadAsCsv).out, csv.out);
    EXPECT_EQ(ThroughAPipe("").err, "kerfwise-scale: standard input: the input is empty: it needs "
                                    "a header row that names its columns\n");
    EXPECT_EQ(ThroughAPipe("diameter\n").err.find("kerfwise-scale: standard input: line 1: "), 0u);
}

TEST(ScaleSpreadsheets, AWorkbookThroughAPipeThatCannotBeKeptInAFileSaysWhy) {
    // A workbook is read from its end, so one from a pipe is copied to a file first; here files
    // may not grow beyond 2 KiB.
    const ScaleRun run =
        ThroughAPipe(Contents(kSheets + "/load_libreoffice.xlsx"), "ulimit -f 4; trap '' XFSZ;");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    // (A coverage build's counts, which cannot be written either, are told after.)
    EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1),
              "kerfwise-scale: cannot read standard input: File too large\n");
}

TEST(ScaleSpreadsheets, AnOldExcelWorkbookIsNamedWithWhatToDo) {
    const std::string told = "this is an Excel 97-2003 workbook (.xls), or one saved with a "
                             "password, which is not read: open it in Excel or LibreOffice and "
                             "save it as an Excel workbook (.xlsx) without a password\n";
    const std::string path = kSheets + "/load_libreoffice.xls";
    const ScaleRun run = RunScale({"sawlog", path});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kerfwise-scale: " + path + ": " + told);
    EXPECT_EQ(RunScale({"sawlog"}, Contents(path)).err, "kerfwise-scale: standard input: " + told);
}

TEST(ScaleSpreadsheets, AnArchiveThatIsNoSpreadsheetIsToldAsSuch) {
    const struct {
        std::string bytes, told;
    } cases[] = {
        {"PK\x03\x04 cut short",
         "the file begins as a zip archive but cannot be read as one: Not a zip archive"},
        // An empty archive: its end record alone.
        {std::string("PK\x05\x06", 4) + std::string(18, '\0'),
         "the file is a zip archive but not a spreadsheet: an Excel workbook (.xlsx) or an "
         "OpenDocument one (.ods) is read"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.told);
        const ScaleRun run = RunScale({"sawlog"}, each.bytes);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kerfwise-scale: standard input: " + each.told + "\n");
    }
}

TEST(ScaleSpreadsheets, ItsOwnSpreadsheetReadBackGivesItsRowsAgainWithANewTotal) {
    // kerfwise-scale writes its texts as inline strings, the form openpyxl and Excel use too.
    const TempFile written("");
    const ScaleRun first = RunScale({"--format=xlsx", "-o", written.path(), "sawlog"}, kLoadAsCsv);
    ASSERT_EQ(first.status, 1) << first.err;
    const ScaleRun again = RunScale({"sawlog", written.path()});
    const ScaleRun csv = RunScale({"sawlog"}, kLoadAsCsv);
    EXPECT_EQ(again.out, csv.out);
    EXPECT_EQ(again.status, 1);
}

} // namespace
} // namespace kerfwise::scale::testing
