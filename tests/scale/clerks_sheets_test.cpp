// The sheets a yard clerk exports: French and Swiss group marks, a decimal comma quoted back as
// the file has it, UTF-16 without a byte order mark.
#include "table_cells.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

const std::string kPricedHeader = "tag;diameter;length;form_class;weight;quantity;price;rule\n";

TEST(ScaleClerksSheets, FrenchAndSwissGroupMarksAreRead) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string price;
    } cases[] = {
        // 1250 dollars per thousand on 400 board feet: 500.00.
        {"a no-break space, decimal comma", {"--decimal-comma"}, "1\u00A0250,00"},
        {"a narrow no-break space, decimal comma", {"--decimal-comma"}, "1\u202F250,00"},
        {"an apostrophe, decimal point", {}, "1'250.00"},
        {"a right single quote, decimal point", {}, "1\u2019250.00"},
        {"a no-break space, decimal point", {}, "1\u00A0250.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--no-total", "sawlog"});
        const ScaleRun run =
            RunScale(args, kPricedHeader + "A1;24;16;78;40;1;" + c.price + ";doyle\n");
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        EXPECT_EQ(table.cell(0, "price"), c.price); // passed on as it stands
        EXPECT_EQ(table.cell(0, "cost"), "500.00");
    }
    // A mark that is not between digits, or groups that are not of three, are no number.
    const struct {
        std::string price, error;
    } bad[] = {
        {"1\u00A025,00", "Price/MBF ($): \"1\u00A025,00\" is not a number."},
        {"\u00A01250,00", "Price/MBF ($): \"\u00A01250,00\" is not a number."},
        {"12'50", "Price/MBF ($): \"12'50\" is not a number."},
        {"1250'", "Price/MBF ($): \"1250'\" is not a number."},
        {"'1250", "Price/MBF ($): \"'1250\" is not a number."},
        {"1\u00A0250\u00A0", "Price/MBF ($): \"1\u00A0250\u00A0\" is not a number."},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.price);
        const ScaleRun run = RunScale({"--decimal-comma", "--no-total", "sawlog"},
                                      kPricedHeader + "A1;24;16;78;40;1;" + c.price + ";doyle\n");
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(Table(run.out).cell(0, "error"), c.error);
    }
}

TEST(ScaleClerksSheets, ADecimalCommaCellIsQuotedAsTheFileHasIt) {
    const ScaleRun run =
        RunScale({"--decimal-comma", "--no-total", "sawlog"},
                 kPricedHeader + "A1;24;16;78;40;1;12a,5;doyle\nA2;2,4a;16;78;40;1;200;doyle\n");
    EXPECT_EQ(run.status, 1);
    const Table table(run.out);
    EXPECT_EQ(table.cell(0, "error"), "Price/MBF ($): \"12a,5\" is not a number.");
    EXPECT_EQ(table.cell(1, "error"), "Diameter (Inches): \"2,4a\" is not a number.");
}

// What gnumeric writes for "UTF-16" text: no byte order mark.
std::string Utf16WithoutMark(std::u16string_view text, bool littleEndian) {
    std::string bytes;
    for (const char16_t unit : text) {
        const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
        bytes += littleEndian ? std::string{low, high} : std::string{high, low};
    }
    return bytes;
}

TEST(ScaleClerksSheets, Utf16WithoutAByteOrderMarkIsDetected) {
    const std::u16string load = u"diameter,length,form_class,weight,quantity,species\r\n"
                                u"24,16,78,40,1,\u00C9rable \u00E0 sucre\r\n"
                                u"24,16,78,40,1,\u0411\u0435\u0440\u0451\u0437\u0430\r\n";
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "little-endian" : "big-endian");
        const ScaleRun run = RunScale({"--no-total", "sawlog"}, Utf16WithoutMark(load, little));
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        ASSERT_EQ(table.rows(), 2u);
        EXPECT_EQ(table.cell(0, "species"), "\u00C9rable \u00E0 sucre");
        EXPECT_EQ(table.cell(1, "species"), "\u0411\u0435\u0440\u0451\u0437\u0430");
        EXPECT_EQ(table.cell(0, "doyle"), "400");
        EXPECT_NE(
            run.err.find(little ? "detected encoding UTF-16LE" : "detected encoding UTF-16BE"),
            std::string::npos)
            << run.err;
    }
}

const std::string kResults = "total_weight,doyle,international,scribner,error";
const std::string kCalculated = "\"3,303\",400,425,400,"; // of 24,16,78,40,1

TEST(ScaleClerksSheets, BlankRowsAndAWhitespaceLastLineArePassedOver) {
    const std::string load = "tag,diameter,length,form_class,weight,quantity,note\n"
                             ",,,,,,\n"
                             "A1,24,16,78,40,1,first\n"
                             " , ,\t,,,,\n"
                             "A2,24,16,78,40,1,second\n"
                             ",,,,,,\n"
                             "   \t\n";
    for (const std::string jobs : {"--jobs=1", "--jobs=4"}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale({jobs, "sawlog"}, load);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "tag,diameter,length,form_class,weight,quantity,note," + kResults +
                               "\n"
                               "A1,24,16,78,40,1,first," +
                               kCalculated + "\n" + "A2,24,16,78,40,1,second," + kCalculated +
                               "\n" + "total (2 rows),,,,,,,\"6,606\",800,850,800,\n");
        EXPECT_EQ(run.err, "kerfwise-scale: standard input: 2 rows: 2 calculated; detected "
                           "delimiter ','\n");
    }
}

TEST(ScaleClerksSheets, BlankRowsAmongManyAreNoRowsOnAnyNumberOfThreads) {
    // Enough rows that the threads cut the lines apart themselves: 4286 ",,,,,," and 4285 "  ".
    std::string load = "tag,diameter,length,form_class,weight,quantity,note\n";
    for (int i = 0; i < 30000; ++i)
        load += i % 7 == 3 ? ",,,,,,\n" : i % 7 == 5 ? "  \n" : "A,24,16,78,40,1,\n";
    const ScaleRun one = RunScale({"--jobs=1", "sawlog"}, load);
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.err, "kerfwise-scale: standard input: 21429 rows: 21429 calculated; detected "
                       "delimiter ','\n");
    const ScaleRun eight = RunScale({"--jobs=8", "sawlog"}, load + "A,x,16,78,40,1,\n");
    EXPECT_EQ(eight.status, 1);
    EXPECT_NE(eight.err.find("row 21430 (line 30002): "), std::string::npos) << eight.err;
}

TEST(ScaleClerksSheets, AShortRowLacksOnlyCellsTheCalculationDoesNotRead) {
    const ScaleRun run =
        RunScale({"--no-total", "sawlog"},
                 "tag,diameter,length,form_class,weight,quantity,note,grade\n"
                 "A1,24,16,78,40,1\n"    // the note and the grade left off: they are empty
                 "A2,24,16,78,40,1,ok\n" // the grade left off
                 "A3,24,16,78,40\n");    // the quantity is needed
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "tag,diameter,length,form_class,weight,quantity,note,grade," + kResults +
                           "\n" + "A1,24,16,78,40,1,,," + kCalculated + "\n" +
                           "A2,24,16,78,40,1,ok,," + kCalculated + "\n" +
                           "A3,24,16,78,40,,,,,,,,The row has 5 fields where the header has 8.\n");
    // So is the mode, with a mode column.
    const ScaleRun modes =
        RunScale({"--no-total", "sawlog"}, "diameter,length,form_class,weight,quantity,mode,note\n"
                                           "24,16,78,40,1,sawlog\n"
                                           "24,16,78,40,1\n");
    const Table modeTable(modes.out);
    EXPECT_EQ(modeTable.cell(0, "error"), "");
    EXPECT_EQ(modeTable.cell(0, "doyle"), "400");
    EXPECT_EQ(modeTable.cell(1, "error"), "The row has 5 fields where the header has 7.");
    // The price and the rule are read by the calculation too: a priced row may leave off
    // neither.
    for (const char* load : {"diameter,length,form_class,weight,quantity,price,rule\n"
                             "24,16,78,40,1,200\n",
                             "diameter,length,form_class,weight,quantity,rule,price\n"
                             "24,16,78,40,1,doyle\n"}) {
        SCOPED_TRACE(load);
        const ScaleRun priced = RunScale({"--no-total", "sawlog"}, load);
        EXPECT_EQ(Table(priced.out).cell(0, "error"),
                  "The row has 6 fields where the header has 7.");
    }
}

TEST(ScaleClerksSheets, TitleLinesAboveTheHeaderArePassedThrough) {
    const std::string titled = "Scierie Tremblay\n"
                               "Camion 7,,,,,\n"
                               "tag,diameter,length,form_class,weight,quantity\n"
                               "A1,24,16,78,40,1\n";
    const ScaleRun run = RunScale({"sawlog"}, titled);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Scierie Tremblay\n"
                       "Camion 7,,,,,\n"
                       "tag,diameter,length,form_class,weight,quantity," +
                           kResults + "\nA1,24,16,78,40,1," + kCalculated +
                           "\ntotal (1 row),,,,,,\"3,303\",400,425,400,\n");
    EXPECT_EQ(run.err, "kerfwise-scale: standard input: 1 row: 1 calculated; detected delimiter "
                       "',', the header on line 3\n");
    // Its own output fed back: the same again.
    EXPECT_EQ(RunScale({"sawlog"}, run.out).out, run.out);
    // Line numbers stay those of the file.
    const ScaleRun bad = RunScale({"sawlog"}, titled + "A2,x,16,78,40,1\n");
    EXPECT_NE(bad.err.find("row 2 (line 5): Diameter (Inches): \"x\" is not a number."),
              std::string::npos)
        << bad.err;
    // A title line with ';' between its cells, above a header cut by ';': the header decides.
    const ScaleRun semicolons = RunScale({"--decimal-comma", "--no-total", "sawlog"},
                                         "Scierie Tremblay, Qu\u00E9bec\nCamion 7;;;;\n"
                                         "diameter;length;form_class;weight;quantity\n"
                                         "24,5;16;78;40;1\n");
    EXPECT_EQ(semicolons.status, 0) << semicolons.err;
    EXPECT_EQ(Table(semicolons.out.substr(semicolons.out.find("diameter"))).cell(0, "doyle"),
              "420");
    // Its names quoted, a quote doubled and a ';' within one: the header still decides, a
    // ';' in quotes cutting no name off ("length" would stand twice).
    const ScaleRun quoted =
        RunScale({"--no-total", "sawlog"}, "Scierie Tremblay, Qu\u00E9bec\n"
                                           "\"diameter\";\"length\";\"form_class\";\"weight\";"
                                           "\"quantity\";\"the \"\"note\"\"; length\"\n"
                                           "24;16;78;40;1;ok\n");
    EXPECT_EQ(quoted.status, 0) << quoted.err;
    EXPECT_EQ(Table(quoted.out.substr(quoted.out.find("diameter"))).cell(0, "doyle"), "400");
    // A quote doubled within a quoted name is part of it: "no""te" is no second "note".
    const ScaleRun doubled =
        RunScale({"--no-total", "sawlog"}, "Scierie;Tremblay\n"
                                           "diameter,length,form_class,weight,quantity,note,"
                                           "\"no\"\"te\"\n24,16,78,40,1,a,b\n");
    EXPECT_EQ(doubled.status, 0) << doubled.err;
    EXPECT_EQ(doubled.out, "Scierie;Tremblay\ndiameter,length,form_class,weight,quantity,note,"
                           "\"no\"\"te\"," +
                               kResults + "\n24,16,78,40,1,a,b," + kCalculated + "\n");
    // A title line written above a saved file, whose byte order mark now begins the header's
    // line: the mark is no part of the first name, whichever delimiter the title holds.
    const ScaleRun marked = RunScale({"--no-total", "sawlog"},
                                     "Scierie;Tremblay;2026\n\xEF\xBB\xBF"
                                     "diameter,length,form_class,weight,quantity\n24,16,78,40,1\n");
    EXPECT_EQ(marked.status, 0) << marked.err;
    EXPECT_EQ(marked.out, "Scierie;Tremblay;2026\ndiameter,length,form_class,weight,quantity," +
                              kResults + "\n24,16,78,40,1," + kCalculated + "\n");
    // No header within the first 20 lines (line 21 is too late, and does not choose the
    // delimiter either): the line most like one is told.
    std::string late;
    for (int i = 0; i < 20; ++i)
        late += "title " + std::to_string(i) + "\n";
    const ScaleRun tooLate =
        RunScale({"sawlog"}, late + "diameter;length;form_class;weight;quantity\n");
    EXPECT_EQ(tooLate.status, 2);
    EXPECT_EQ(tooLate.err, "kerfwise-scale: standard input: line 1: the header has no columns "
                           "diameter, length, form_class, weight and quantity (the header was cut "
                           "into cells at ',': if another character stands between them, name it "
                           "with --delimiter)\n");
    const ScaleRun misspelt = RunScale({"sawlog"}, "Scierie Tremblay\ndiamter,length,form_class,"
                                                   "weight,quantity\n24,16,78,40,1\n");
    EXPECT_EQ(misspelt.err, "kerfwise-scale: standard input: line 2: the header has no column "
                            "diameter; diamter: did you mean diameter?\n");
    // A NUL byte, which no text holds, ends the looking where it stands.
    const ScaleRun nul = RunScale({"sawlog"}, std::string("Scierie\0Tremblay\n", 17) +
                                                  "diameter,length,form_class,weight,quantity\n");
    EXPECT_EQ(nul.status, 2);
    EXPECT_EQ(nul.err, "kerfwise-scale: standard input: line 1: A NUL byte stands in the text at "
                       "byte offset 7 (line 1).\n");
    // JSON has no place for them.
    EXPECT_EQ(RunScale({"--format=json", "--no-total", "sawlog"}, titled).out.substr(0, 9),
              "[\n{\"tag\":");
}

TEST(ScaleClerksSheets, HeaderLineNamesTheHeaderWhereTheGuessIsWrong) {
    // The first line names the columns too, but the header is the third.
    const std::string load = "diameter,length,form_class,weight,quantity\n"
                             "Camion 7\n"
                             "Diameter,Length,Form Class,Weight,Quantity\n"
                             "24,16,78,40,1\n";
    const ScaleRun run = RunScale({"--header-line=3", "--no-total", "sawlog"}, load);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity\nCamion 7\n"
                       "Diameter,Length,Form Class,Weight,Quantity," +
                           kResults + "\n24,16,78,40,1," + kCalculated + "\n");
    EXPECT_EQ(run.err, "kerfwise-scale: standard input: 1 row: 1 calculated; detected delimiter "
                       "','\n");
    const ScaleRun beyond = RunScale({"--header-line", "9", "sawlog"}, load);
    EXPECT_EQ(beyond.status, 2);
    EXPECT_EQ(beyond.err, "kerfwise-scale: standard input: there is no line 9 to take the header "
                          "from: the input ends at line 4\n");
    const ScaleRun last = RunScale({"--header-line=1000", "sawlog"}, load);
    EXPECT_EQ(last.err, "kerfwise-scale: standard input: there is no line 1000 to take the "
                        "header from: the input ends at line 4\n");
    for (const std::string bad : {"0", "1001", "x", "-1", ""}) {
        const ScaleRun refused = RunScale({"--header-line=" + bad, "sawlog"}, load);
        EXPECT_EQ(refused.status, 2);
        EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
                  "kerfwise-scale: --header-line takes a line number from 1 to 1000, not '" + bad +
                      "'");
    }
}

TEST(ScaleClerksSheets, ExcelsSepLineNamesTheDelimiter) {
    const struct {
        const char* name;
        std::string load;
        std::vector<std::string> args;
    } cases[] = {
        // The first line alone would choose ','.
        {"sep=;",
         "sep=;\r\ndiameter;length;form_class;weight;quantity\r\n24,5;16;78;40;1\r\n",
         {"--decimal-comma"}},
        {"sep=| without a line end at the end",
         "sep=|\ndiameter|length|form_class|weight|quantity\n24.5|16|78|40|1",
         {}},
        {"sep=TAB",
         "sep=\t\ndiameter\tlength\tform_class\tweight\tquantity\n24.5\t16\t78\t40\t1\n",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        args.insert(args.end(), {"--no-total", "sawlog"});
        const ScaleRun run = RunScale(args, c.load);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.substr(0, 9), "diameter,"); // the sep line is no row of the output
        EXPECT_EQ(Table(run.out).cell(0, "doyle"), "420");
    }
    // Lines keep their numbers in the file.
    const ScaleRun bad = RunScale({"sawlog"}, "sep=;\ndiameter;length;form_class;weight;quantity\n"
                                              "x;16;78;40;1\n");
    EXPECT_NE(bad.err.find("row 1 (line 3):"), std::string::npos) << bad.err;
    // It names the delimiter where no line names the columns, too.
    const ScaleRun unnamed = RunScale({"sawlog"}, "sep=;\ndiamter;a,b,c\n");
    EXPECT_EQ(unnamed.status, 2);
    EXPECT_NE(unnamed.err.find("(the header was cut into cells at ';':"), std::string::npos)
        << unnamed.err;
    // A named delimiter wins over the line, which is still passed over.
    const ScaleRun named = RunScale({"--delimiter=,", "--no-total", "sawlog"},
                                    "sep=;\ndiameter,length,form_class,weight,quantity\n"
                                    "24,16,78,40,1\n");
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(Table(named.out).cell(0, "doyle"), "400");
}

// Only the first line may name the delimiter: a "sep=" line among the rows is a row like any
// other, kept and told, on any number of threads.
TEST(ScaleClerksSheets, ASepLineAmongTheRowsIsARow) {
    std::string load = "diameter,length,form_class,weight,quantity\n";
    for (int i = 0; i < 3000; ++i)
        load += "24,16,78,40,1\n";
    load += "sep=;\n24,16,78,40,1\n";
    for (const char* jobs : {"--jobs=1", "--jobs=4"}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale({jobs, "sawlog"}, load);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.out.find("\nsep=;,,,,,,,,,The row has 1 field where the header has 5.\n"),
                  std::string::npos)
            << run.out.substr(run.out.size() - 300);
        EXPECT_NE(run.err.find("row 3001 (line 3002): The row has 1 field where"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.out.find("total (3001 of 3002 rows)"), std::string::npos);
    }
}

std::string Exported(const std::string& name) {
    std::ifstream in(std::string(KERFWISE_EXPORT_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same sheet exported by LibreOffice and gnumeric in five ways: each is read as the sheet.
TEST(ScaleClerksSheets, WhatLibreOfficeAndGnumericExportIsReadAlike) {
    const struct {
        const char* file;
        std::vector<std::string> args;
        const char* detected;
        const char* price; // the second log's, as the file has it
    } exports[] = {
        {"clerk_libreoffice.csv", {}, "encoding UTF-8, delimiter ','", "1,250.00"},
        {"clerk_libreoffice_fr.csv",
         {"--decimal-comma"},
         "encoding UTF-8, delimiter ';'",
         "1\u00A0250,00"},
        {"clerk_libreoffice_ch.csv", {}, "encoding UTF-8, delimiter ';'", "1'250.00"},
        {"clerk_gnumeric.csv", {}, "encoding UTF-8, delimiter ','", "1250"},
        {"clerk_gnumeric_utf16.txt", {}, "encoding UTF-16LE, delimiter ','", "1,250.00"},
    };
    for (const auto& e : exports) {
        SCOPED_TRACE(e.file);
        std::vector<std::string> args = e.args;
        args.insert(args.end(), {"sawlog", "-"});
        const ScaleRun run = RunScale(args, Exported(e.file));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, std::string("kerfwise-scale: standard input: 4 rows: 4 calculated; "
                                       "detected ") +
                               e.detected + ", the header on line 3\n");
        // The title lines first, then the load; the blank rows are gone.
        EXPECT_EQ(run.out.substr(0, run.out.find("tag,")), "Scierie Tremblay,,,,,,,,\n"
                                                           "Camion 7,,,,,,,,\n");
        const Table table(run.out.substr(run.out.find("tag,")));
        ASSERT_EQ(table.rows(), 5u);
        EXPECT_EQ(table.cell(0, "note"), "\u00C9rable \u00E0 sucre");
        EXPECT_EQ(table.cell(1, "price"), e.price);
        EXPECT_EQ(table.cell(2, "note"), "");
        // 24 x 16 at 78 and 40 pounds: the window's 3,303 pounds and 400 Doyle, at $200.
        EXPECT_EQ(table.cell(0, "total_weight"), "3,303");
        EXPECT_EQ(table.cell(0, "doyle"), "400");
        EXPECT_EQ(table.cell(0, "cost"), "80.00");
        // Three logs of 1,260 Scribner board feet at $1,250 a thousand.
        EXPECT_EQ(table.cell(1, "scribner"), "1,260");
        EXPECT_EQ(table.cell(1, "cost"), "1,575.00");
        EXPECT_EQ(table.cell(4, "tag"), "total (4 rows)");
        EXPECT_EQ(table.cell(4, "cost"), "1,811.69");
    }
}

} // namespace
} // namespace kerfwise::scale::testing
