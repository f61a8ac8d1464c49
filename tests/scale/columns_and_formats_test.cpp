// The columns of a load in any order, the ones the program does not know passed through as they
// are, and the three forms of output.
#include "run_scale.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

// Columns shuffled, names in any case with blanks around them, and cells the program does not
// read: a comma, a quote, a line end, blanks and a tab, kept exactly.
const std::string kLoad = "Note,QUANTITY, weight ,form_class,length,Diameter,truck\n"
                          "\"first, \"\"big\"\" one\",1,40,78,16,24,\" T 7\t\"\n"
                          "\"two\nlines\",3,40,78,16,24,\n";

// The input columns come first, in their own order and with their names as written, then the
// results and the error. Quotes are written only where a cell needs them: the truck cell loses the
// ones it came with, while 3,303 gains a pair for its comma. The total adds the shown figures,
// 3,303 + 9,909 = 13,212, and its label takes the first column.
TEST(ScaleColumns, AnyOrderAndTheRestPassedThrough) {
    const ScaleRun run = RunScale({"sawlog"}, kLoad);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Note,QUANTITY, weight ,form_class,length,Diameter,truck,total_weight,doyle,"
                       "international,scribner,error\n"
                       "\"first, \"\"big\"\" one\",1,40,78,16,24, T 7\t,\"3,303\",400,425,400,\n"
                       "\"two\nlines\",3,40,78,16,24,,\"9,909\",\"1,200\",\"1,275\",\"1,200\",\n"
                       "total (2 rows),,,,,,,\"13,212\",\"1,600\",\"1,700\",\"1,600\",\n");
    EXPECT_EQ(run.err,
              "kerfwise-scale: standard input: 2 rows: 2 calculated; detected delimiter ','\n");
}

// The 999 given for doyle must neither survive nor leave a second column of that name; 400 is
// worked out from the other cells. The output has to be the same for one job and for two.
TEST(ScaleColumns, AResultColumnAmongTheInputsIsLeftOutAndWorkedOutAgain) {
    for (const char* jobs : {"--jobs=1", "--jobs=2"}) {
        SCOPED_TRACE(jobs);
        const ScaleRun run = RunScale(
            {jobs, "--no-total", "sawlog"},
            "diameter,doyle,length,form_class,weight,quantity,note\n24,999,16,78,40,1,n\n");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "diameter,length,form_class,weight,quantity,note,total_weight,doyle,"
                           "international,scribner,error\n"
                           "24,16,78,40,1,n,\"3,303\",400,425,400,\n");
    }
}

// EF BB BF is the byte order mark in UTF-8. Left in place it would become part of the first name,
// and thickness would be reported as missing. The lines also end in CR LF here, while the output
// ends its lines in LF alone.
TEST(ScaleColumns, AByteOrderMarkBeforeTheHeaderIsDropped) {
    const ScaleRun run = RunScale({"--no-total", "lumber"},
                                  "\xEF\xBB\xBFthickness,width,length,quantity,weight,price\r\n"
                                  "2,4,16,1,40,200\r\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "thickness,width,length,quantity,weight,price,total_weight,board_feet,"
                       "cost,cost_per_lb,error\n"
                       "2,4,16,1,40,200,36,10.67,21.34,.59,\n");
}

TEST(ScaleColumns, ReadsAFileAsItReadsTheStandardInput) {
    const TempFile file(kLoad);
    const ScaleRun fromFile = RunScale({"sawlog", file.path()});
    const ScaleRun fromInput = RunScale({"sawlog", "-"}, kLoad);
    EXPECT_EQ(fromFile.status, 0);
    EXPECT_EQ(fromFile.out, fromInput.out);
    // With no file name the standard input is read, just as with "-".
    EXPECT_EQ(RunScale({"sawlog"}, kLoad).out, fromInput.out);
}

// A tab or a line end inside a cell would break the table, so they are written as \t and \n, and
// each row stays on one line. Quotes and commas mean nothing in this form and stand as they are.
TEST(ScaleFormats, TabSeparatedEscapesWhatATabCannotHold) {
    const ScaleRun run = RunScale({"--format=tsv", "sawlog"}, kLoad);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "Note\tQUANTITY\t weight \tform_class\tlength\tDiameter\ttruck\ttotal_weight\tdoyle\t"
              "international\tscribner\terror\n"
              "first, \"big\" one\t1\t40\t78\t16\t24\t T 7\\t\t3,303\t400\t425\t400\t\n"
              "two\\nlines\t3\t40\t78\t16\t24\t\t9,909\t1,200\t1,275\t1,200\t\n"
              "total (2 rows)\t\t\t\t\t\t\t13,212\t1,600\t1,700\t1,600\t\n");
}

TEST(ScaleFormats, JsonIsAListOfObjectsInColumnOrder) {
    const ScaleRun run = RunScale({"--format", "json", "--no-total", "lumber"},
                                  "thickness,width,length,quantity,weight,price,back\\slash\n"
                                  "2,4,16,1,40,200,\"\x01\"\n"
                                  "2,x,16,1,40,200,\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "[\n"
              "{\"thickness\":\"2\",\"width\":\"4\",\"length\":\"16\",\"quantity\":\"1\","
              "\"weight\":\"40\",\"price\":\"200\",\"back\\\\slash\":\"\\u0001\","
              "\"total_weight\":\"36\",\"board_feet\":\"10.67\",\"cost\":\"21.34\","
              "\"cost_per_lb\":\".59\",\"error\":\"\"},\n"
              "{\"thickness\":\"2\",\"width\":\"x\",\"length\":\"16\",\"quantity\":\"1\","
              "\"weight\":\"40\",\"price\":\"200\",\"back\\\\slash\":\"\","
              "\"total_weight\":\"\",\"board_feet\":\"\",\"cost\":\"\","
              "\"cost_per_lb\":\"\",\"error\":\"Width (Inches): \\\"x\\\" is not a number.\"}\n"
              "]\n");
    // Without rows the list closes at once, with no line between its brackets.
    EXPECT_EQ(RunScale({"--format=json", "--no-total", "lumber"},
                       "thickness,width,length,quantity,weight,price\n")
                  .out,
              "[]\n");
}

// Lumber is priced in cents per board foot, so 10.67 board feet at 200 cost 21.34. The message has
// to name that unit, unlike the dollars per thousand of a sawlog load.
TEST(ScaleFormats, LumberPricesAreInCentsInTheWindowsWords) {
    const ScaleRun run = RunScale({"--no-total", "lumber"},
                                  "thickness,width,length,quantity,weight,price\n2,4,16,1,40,\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kerfwise-scale: standard input: row 1 (line 2): Price/B.F. (\u00a2) is "
                       "empty. Please enter "
                       "a number.\n"
                       "kerfwise-scale: standard input: 1 row: 0 calculated, 1 failed (line 2); "
                       "detected delimiter "
                       "','\n");
}

} // namespace
} // namespace kerfwise::scale::testing
