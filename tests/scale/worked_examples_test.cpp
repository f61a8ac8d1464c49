// The calculations' worked examples, through the command line: each row of a load shows the
// texts the window shows for the same inputs, and the total row adds what the rows show.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <span>
#include <string>

namespace kerfwise::scale::testing {
namespace {

struct Check {
    const char* row;    // the row of the load, in the columns of its header
    const char* column; // a result column
    const char* expected;
};

void ExpectCells(const std::string& kind, const std::string& header,
                 std::span<const Check> checks) {
    const std::size_t count = checks.size();
    std::string load = header + "\n";
    for (std::size_t i = 0; i < count; ++i)
        load += std::string(checks[i].row) + "\n";
    const ScaleRun run = RunScale({"--no-total", kind}, load);
    ASSERT_EQ(run.status, 0) << run.err;
    const Table table(run.out);
    ASSERT_EQ(table.rows(), count);
    for (std::size_t i = 0; i < count; ++i) {
        SCOPED_TRACE(::testing::Message() << checks[i].row << " " << checks[i].column);
        EXPECT_EQ(table.cell(i, checks[i].column), checks[i].expected);
        EXPECT_EQ(table.cell(i, "error"), "");
    }
}

TEST(ScaleWorkedExamples, Sawlog) {
    static const Check checks[] = {
        // The defaults.
        {"24,16,78,40,1,200,", "total_weight", "3,303"},
        {"24,16,78,40,1,200,", "scribner", "400"},
        {"24,16,78,40,1,200,", "international", "425"},
        {"24,16,78,40,1,200,", "doyle", "400"},
        {"24,16,78,40,1,200,", "cost", ""}, // a price alone chooses no rule
        {"24,16,100,40,1,,", "total_weight", "2,010"},
        // The largest batch, and with no taper.
        {"48,40,66,75,25,,", "total_weight", "2,162,534"},
        {"48,40,66,75,25,,", "scribner", "107,500"},
        {"48,40,66,75,25,,", "international", "110,375"},
        {"48,40,66,75,25,,", "doyle", "121,000"},
        {"48,40,100,75,25,,", "total_weight", "942,000"},
        // The smallest batch: no board feet by any rule.
        {"4,1,100,10,1,,", "total_weight", "1"},
        {"4,1,100,10,1,,", "scribner", ""},
        {"4,1,100,10,1,,", "international", ""},
        {"4,1,100,10,1,,", "doyle", ""},
        {"4,1,66,10,1,,", "total_weight", "2"},
        // Exact halves in tens go to the even count.
        {"20,5,100,40,1,,", "scribner", "80"},
        {"10,16,100,40,1,,", "scribner", "60"},
        {"40,4,100,40,1,,", "scribner", "300"},
        {"20,15,100,40,1,,", "scribner", "260"},
        {"20,5,100,40,1,,", "international", "90"},
        {"12,8,100,40,1,,", "international", "50"},
        // The quantity multiplies the rounded count of one log.
        {"24,16,78,40,3,,", "scribner", "1,200"},
        {"24,16,78,40,3,,", "international", "1,275"},
        {"24,16,78,40,3,,", "doyle", "1,200"},
        {"24,16,78,40,7,,", "scribner", "2,800"},
        {"24,16,78,40,7,,", "international", "2,975"},
        // Doyle fractions.
        {"6,3,100,40,1,,", "doyle", "1"},
        {"5,5,100,40,1,,", "doyle", ""},
        {"24.5,16,78,40,1,,", "doyle", "420"},
        {"12,8,78,40,1,,", "doyle", "32"},
        {"12,8,78,40,1,,", "scribner", "40"},
        {"30,16,78,40,1,,", "doyle", "676"},
        {"30,16,78,40,1,,", "international", "675"},
        {"30,16,78,40,1,,", "scribner", "650"},
        // The cost of the chosen rule, per thousand board feet.
        {"24,16,78,40,1,200,doyle", "cost", "80.00"},
        {"24,16,78,40,1,200,International", "cost", "85.00"},
        {"24,16,78,40,1,\"200\r\n\", scribner ", "cost", "80.00"},
        {"48,40,66,75,25,2000,doyle", "cost", "242,000.00"},
        {"4,1,100,10,1,200,doyle", "cost", ""}, // no board feet to price, as in the window
        // Field texts are read as the window reads them.
        {" 24 ,\"16\r\n\",78,40,1,,", "doyle", "400"},
    };
    ExpectCells("sawlog", "diameter,length,form_class,weight,quantity,price,rule", checks);
}

TEST(ScaleWorkedExamples, Lumber) {
    static const Check checks[] = {
        {"\"2\r\n\",4,16,40,1,\"200\r\n\"", "total_weight", "36"},
        {"\"2\r\n\",4,16,40,1,\"200\r\n\"", "board_feet", "10.67"},
        {"\"2\r\n\",4,16,40,1,\"200\r\n\"", "cost", "21.34"},
        {"\"2\r\n\",4,16,40,1,\"200\r\n\"", "cost_per_lb", ".59"},
        {"2,4,16,40,1,25", "cost", "2.67"},
        {"2,4,16,40,1,25", "cost_per_lb", ".07"},
        {"1,6,8,35,1,150", "total_weight", "12"},
        {"1,6,8,35,1,150", "board_feet", "4."},
        {"1,6,8,35,1,150", "cost", "6.00"},
        {"1,6,8,35,1,150", "cost_per_lb", ".50"},
        {"2,6,40,40,25,200", "total_weight", "3,333"},
        {"2,6,40,40,25,200", "board_feet", "1,000."},
        {"2,6,40,40,25,200", "cost", "2,000.00"},
        {"2,6,40,40,25,200", "cost_per_lb", ".60"},
        {"36,36,40,75,25,2000", "total_weight", "675,000"},
        {"36,36,40,75,25,2000", "board_feet", "108,000."},
        {"36,36,40,75,25,2000", "cost", "2,160,000.00"},
        {"36,36,40,75,25,2000", "cost_per_lb", "3.20"},
        {"1,2,3,10,1,200", "total_weight", "0"},
        {"1,2,3,10,1,200", "board_feet", ".5"},
        {"1,2,3,10,1,200", "cost", "1.00"},
        {"1,2,3,10,1,200", "cost_per_lb", ""}, // the weight shows 0
        {"1,2,1,10,1,25", "board_feet", ".17"},
        {"1,2,1,10,1,25", "cost", ".04"},
    };
    // The columns in the order the command line names them, not the engine's.
    ExpectCells("lumber", "thickness,width,length,weight,quantity,price", checks);
}

TEST(ScaleTotals, AddTheTextsShownAndShowTheSumTheSameWay) {
    // Three loads of 10.67 board feet add to 32.01, not the 32 the unrounded figures make.
    const ScaleRun lumber = RunScale({"lumber"}, "thickness,width,length,weight,quantity,price\n"
                                                 "2,4,16,40,1,200\n"
                                                 "2,4,16,40,1,200\n"
                                                 "2,4,16,40,1,200\n"
                                                 "2,6,40,40,25,200\n");
    ASSERT_EQ(lumber.status, 0) << lumber.err;
    const Table lumberTable(lumber.out);
    ASSERT_EQ(lumberTable.rows(), 5u);
    EXPECT_EQ(lumberTable.cell(4, "thickness"), "total (4 rows)");
    EXPECT_EQ(lumberTable.cell(4, "width"), "");
    EXPECT_EQ(lumberTable.cell(4, "total_weight"), "3,441");  // 36 × 3 + 3,333
    EXPECT_EQ(lumberTable.cell(4, "board_feet"), "1,032.01"); // 10.67 × 3 + 1,000.
    EXPECT_EQ(lumberTable.cell(4, "cost"), "2,064.02");       // 21.34 × 3 + 2,000.00
    EXPECT_EQ(lumberTable.cell(4, "cost_per_lb"), ".60");     // 2,064.02 / 3,441
    EXPECT_EQ(lumberTable.cell(4, "error"), "");

    // A failed row adds nothing; an empty board-foot text adds nothing either.
    const ScaleRun sawlog = RunScale({"sawlog"}, "id,diameter,length,form_class,weight,quantity,"
                                                 "price,rule\n"
                                                 "a,24,16,78,40,1,200,doyle\n"
                                                 "b,24,16,78,40,3,200,scribner\n"
                                                 "c,4,1,100,10,1,,\n"
                                                 "d,x,16,78,40,1,200,doyle\n");
    ASSERT_EQ(sawlog.status, 1);
    const Table sawlogTable(sawlog.out);
    ASSERT_EQ(sawlogTable.rows(), 5u);
    EXPECT_EQ(sawlogTable.cell(4, "id"), "total (3 of 4 rows)"); // the rows it covers
    EXPECT_EQ(sawlogTable.cell(4, "total_weight"), "13,213");    // 3,303 + 9,909 + 1
    EXPECT_EQ(sawlogTable.cell(4, "doyle"), "1,600");
    EXPECT_EQ(sawlogTable.cell(4, "international"), "1,700");
    EXPECT_EQ(sawlogTable.cell(4, "scribner"), "1,600");
    EXPECT_EQ(sawlogTable.cell(4, "cost"), "320.00"); // 80.00 + 240.00

    // With no rows, there is nothing to total: no 0 in any pattern.
    const ScaleRun empty = RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity\n");
    EXPECT_EQ(empty.status, 0);
    EXPECT_EQ(empty.out, "diameter,length,form_class,weight,quantity,total_weight,doyle,"
                         "international,scribner,error\n"
                         "total (0 rows),,,,,,,,,\n");
}

} // namespace
} // namespace kerfwise::scale::testing
