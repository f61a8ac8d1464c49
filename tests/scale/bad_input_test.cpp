// Bad input: a row that cannot be calculated is kept with the reason in the window's words; a
// file that cannot be read as CSV stops the run with a message naming the line.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

using namespace std::string_literals;

const std::string kSawlogHeader = "diameter,length,form_class,weight,quantity,price,rule\n";
const std::string kGoodRow = "24,16,78,40,1,200,doyle\n";

TEST(ScaleBadInput, ARowThatCannotBeCalculatedIsKeptWithTheReason) {
    const struct {
        const char* name;
        std::string row;
        std::string error;
    } rows[] = {
        {"letters after a number", "24a,16,78,40,1,200,doyle",
         "Diameter (Inches): \"24a\" is not a number."},
        {"an empty cell", "24,16,78,40,,200,doyle",
         "Quantity (Ea.) is empty. Please enter a number."},
        {"blanks only", "24,16,\"  \r\n\",40,1,200,doyle",
         "Form Class is empty. Please enter a number."},
        {"the first of two bad cells", "24,1x,78,4y,1,200,doyle",
         "Length (Feet): \"1x\" is not a number."},
        {"a long text, cut", "24,16,78," + std::string(45, '9') + "x,1,,",
         "Weight/C.F. (Lbs.): \"" + std::string(40, '9') + "...\" is not a number."},
        {"a line end in the text", "24,16,78,40,\"1\r\n2\",,",
         "Quantity (Ea.): \"1  2\" is not a number."},
        {"a price that is not a number", "24,16,78,40,1,2oo,doyle",
         "Price/MBF ($): \"2oo\" is not a number."},
        {"a rule but no price", "24,16,78,40,1,,scribner",
         "Price/MBF ($) is empty. Please enter a number."},
        {"an unknown rule", "24,16,78,40,1,200,cubic",
         "Rule must be doyle, international or scribner."},
        {"a form class of 0", "24,16,0,40,1,,", "Too large to calculate: total weight."},
        {"a count beyond 16 bits", "2000,16,78,40,1,,",
         "Too large to calculate: Scribner board feet of one log."},
        {"a short row", "24,16,78", "The row has 3 fields where the header has 7."},
        {"a long row", "24,16,78,40,1,200,doyle,x", "The row has 8 fields where the header has 7."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ScaleRun run =
            RunScale({"sawlog"}, kSawlogHeader + kGoodRow + row.row + "\n" + kGoodRow);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "kerfwise-scale: row 2 (line 3): " + row.error + "\n");
        const Table table(run.out);
        ASSERT_EQ(table.rows(), 4u);
        EXPECT_EQ(table.cell(1, "error"), row.error);
        for (const char* column : {"total_weight", "doyle", "international", "scribner", "cost"})
            EXPECT_EQ(table.cell(1, column), "") << column;
        EXPECT_EQ(table.cell(0, "error"), "");
        EXPECT_EQ(table.cell(2, "doyle"), "400");
        EXPECT_EQ(table.cell(3, "doyle"), "800"); // the failed row adds nothing
    }
}

TEST(ScaleBadInput, AShortRowKeepsItsCellsAndALongOneTheHeadersWorth) {
    const ScaleRun run =
        RunScale({"--no-total", "sawlog"}, "diameter,length,form_class,weight,quantity\n"
                                           "24,16\n"
                                           "24,16,78,40,1,extra\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity,total_weight,doyle,"
                       "international,scribner,error\n"
                       "24,16,,,,,,,,The row has 2 fields where the header has 5.\n"
                       "24,16,78,40,1,,,,,The row has 6 fields where the header has 5.\n");
}

TEST(ScaleBadInput, AFileThatIsNotCsvTextStopsTheRunNamingTheLine) {
    const struct {
        const char* name;
        std::string rest; // after the header and a good row, from line 3
        std::string message;
    } rows[] = {
        {"not UTF-8", "24,16,78,40,1,200,\xe9t\xe9\n", "line 3: the text is not UTF-8"},
        {"not UTF-8 on a later line of a quoted cell", "24,16,78,40,1,200,\"a\nb\n\xff\"\n",
         "line 5: the text is not UTF-8"},
        {"a NUL byte after a cell of three lines",
         "\"a\nb\nc\",16,7\0"
         "8,40,1,200,\n"s,
         "line 5: a NUL byte stands in the text"},
        {"an overlong form", "24,16,78,40,1,200,\xc0\xaf\n", "line 3: the text is not UTF-8"},
        {"a NUL byte",
         "24,16,7\0"
         "8,40,1,200,doyle\n"s,
         "line 3: a NUL byte stands in the text"},
        {"an unterminated quote", "24,16,78,40,1,200,\"doyle\n" + kGoodRow,
         "line 3: a quoted field is not closed before the end of the input"},
        {"a quote inside a field", "24,16,7\"8,40,1,200,doyle\n",
         "line 3: a double quote stands inside a field that does not begin with one, or after "
         "the quote that closes a field"},
        {"text after a closing quote", "\"24\" ,16,78,40,1,200,doyle\n",
         "line 3: a double quote stands inside a field that does not begin with one, or after "
         "the quote that closes a field"},
        {"an enormous field", "24,16,78,40,1,200,\"" + std::string(1 << 20, 'x') + "\"\n",
         "line 3: a row is longer than 1048576 bytes (is a quote left open?)"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const ScaleRun run = RunScale({"sawlog"}, kSawlogHeader + kGoodRow + row.rest + kGoodRow);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "kerfwise-scale: " + row.message + "; the run stops here\n");
        // The rows before it are written; no total follows.
        const Table table(run.out);
        ASSERT_EQ(table.rows(), 1u);
        EXPECT_EQ(table.cell(0, "doyle"), "400");
    }
}

TEST(ScaleBadInput, AFieldJustUnderTheLimitIsRead) {
    const ScaleRun run = RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity,note\n"
                                              "24,16,78,40,1," +
                                                  std::string((1 << 20) - 14, 'x') + "\n");
    EXPECT_EQ(run.status, 0) << run.err;
}

TEST(ScaleBadInput, AHeaderThatCannotBeUsedStopsTheRun) {
    const struct {
        std::string input, message;
    } rows[] = {
        {"", "the input is empty: it needs a header row that names its columns"},
        {"\n\r\n", "the input is empty: it needs a header row that names its columns"},
        {"diameter,length,form_class,weight\n24,16,78,40\n",
         "line 1: the header has no \"quantity\" column"},
        {"diameter,length,form_class,weight,quantity,Doyle\n",
         "line 1: the header has a column \"Doyle\", which kerfwise-scale writes itself; rename "
         "it"},
        {"diameter,length,form_class,weight,quantity,error\n",
         "line 1: the header has a column \"error\", which kerfwise-scale writes itself; rename "
         "it"},
        {"diameter,length,form_class,weight,quantity,note, NOTE\n",
         "line 1: the header names the column \" NOTE\" twice"},
        {"diameter,length,form_class,weight,quantity,price\n",
         "line 1: a \"price\" column needs a \"rule\" column to say what it prices"},
        {"diameter,length,form_class,weight,quantity,rule\n",
         "line 1: a \"rule\" column needs a \"price\" column to price it at"},
        {"\n" + std::string(1100, ',') + "\n", "line 2: the header has more than 1024 columns"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const ScaleRun run = RunScale({"sawlog"}, row.input);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kerfwise-scale: " + row.message + "\n");
    }
}

TEST(ScaleExitStatus, UsageErrorsSayWhy) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } rows[] = {
        {{}, "say what the load is: sawlog or lumber"},
        {{"logs"}, "unknown kind of load 'logs': it is sawlog or lumber"},
        {{"--format=xml", "sawlog"}, "unknown format 'xml': it is csv, tsv, json or xlsx"},
        {{"sawlog", "--format"}, "--format needs a value: csv, tsv, json or xlsx"},
        {{"--totals", "sawlog"}, "unknown option '--totals'"},
        {{"sawlog", "a.csv", "b.csv"}, "one file at most; 'b.csv' is one too many"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.message);
        const ScaleRun run = RunScale(row.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "kerfwise-scale: " + row.message + "\nTry 'kerfwise-scale --help'.\n");
    }
}

TEST(ScaleExitStatus, AFileThatCannotBeReadIsNamed) {
    const ScaleRun missing = RunScale({"lumber", "/nonexistent/load.csv"});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "kerfwise-scale: cannot read /nonexistent/load.csv: No such file or directory\n");
    const ScaleRun folder = RunScale({"lumber", "/"});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err, "kerfwise-scale: /: cannot read the input: Is a directory\n");
}

TEST(ScaleExitStatus, ZeroWhenEveryRowCalculatesOneWhenSomeFail) {
    const std::string header = "diameter,length,form_class,weight,quantity\n";
    EXPECT_EQ(RunScale({"sawlog"}, header + "24,16,78,40,1\n").status, 0);
    EXPECT_EQ(RunScale({"sawlog"}, header + "24,16,78,40,1\nx,16,78,40,1\n").status, 1);
    EXPECT_EQ(RunScale({"sawlog"}, header + "x,16,78,40,1\n").status, 1);
    const ScaleRun help = RunScale({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: kerfwise-scale"), std::string::npos);
    EXPECT_EQ(RunScale({"--version"}).out, "kerfwise-scale " KERFWISE_VERSION "\n");
}

} // namespace
} // namespace kerfwise::scale::testing
