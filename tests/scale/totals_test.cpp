// The total row: small totals below one unit of the first decimal, a cost per pound whose weight
// shows 0, and totals too large to count, which fail the run.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

const std::string kLumberHeader = "thickness,width,length,quantity,weight,price\n";

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

std::string Repeated(const std::string& row, int times) {
    std::string rows;
    for (int i = 0; i < times; ++i)
        rows += row;
    return rows;
}

struct TotalCase {
    const char* name;
    std::string rows;
    // The total row's weight, board feet, cost and cost per pound.
    const char* weight;
    const char* boardFeet;
    const char* cost;
    const char* perPound;
};

TEST(ScaleTotals, AddTheShownValuesOfEachRow) {
    const TotalCase cases[] = {
        // 1/12 board foot shows .08, at a cent it costs .08 cent; a weight of 1/144 of a pound
        // shows 0, so there is no cost per pound.
        {"below a tenth", "1,1,1,1,1,100\n", "0", ".08", ".08", ""},
        // 1 pound: the cost per pound is the cost.
        {"a weight of one pound", "12,12,1,1,1,150\n", "1", "12.", "18.00", "18.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleRun run = RunScale({"lumber"}, kLumberHeader + c.rows);
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        const std::size_t total = table.rows() - 1;
        EXPECT_EQ(table.cell(total, "total_weight"), c.weight);
        EXPECT_EQ(table.cell(total, "board_feet"), c.boardFeet);
        EXPECT_EQ(table.cell(total, "cost"), c.cost);
        EXPECT_EQ(table.cell(total, "cost_per_lb"), c.perPound);
        EXPECT_EQ(table.cell(total, "error"), "");
    }
}

TEST(ScaleTotals, LargeTotalsWithinSixtyFourBitsAreCounted) {
    const struct {
        const char* name;
        std::string rows;
        const char* column;
        const char* total;
    } cases[] = {
        // 12 x 12 x 24 inches of 40,000 pounds a cubic foot: 960 pounds a board, 1e9 boards.
        {"whole pounds", Repeated("12,12,24,1000000000,40000,0\n", 1000), "total_weight",
         "960,000,000,000,000,000"},
        // 10 x 10 x 10 inches, 6e12 boards: 5e14 board feet each, in hundredths 5e16.
        {"hundredths of a board foot", Repeated("10,10,10,6000000000000,1,0\n", 20), "board_feet",
         "10,000,000,000,000,000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleRun run = RunScale({"lumber"}, kLumberHeader + c.rows);
        ASSERT_EQ(run.status, 0) << run.err;
        const Table table(run.out);
        EXPECT_EQ(table.cell(table.rows() - 1, c.column), c.total);
    }
}

TEST(ScaleTotals, ATotalTooLargeToCountFailsTheRun) {
    // Each row costs 83,333,333,333,330.00, in hundredths 8.3e15: 1200 of them pass 2^63.
    const ScaleRun run =
        RunScale({"lumber"}, kLumberHeader + Repeated("1000,1000,1000,1000,40,100000\n", 1200));
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        FirstLine(run.err),
        "kerfwise-scale: standard input: total: Too large to calculate: the total of cost.\n");
    const Table table(run.out);
    ASSERT_EQ(table.rows(), 1201u);
    EXPECT_EQ(table.cell(1199, "cost"), "83,333,333,333,330.00");
    EXPECT_EQ(table.cell(1200, "total_weight"), "333,333,333,333,600");
    EXPECT_EQ(table.cell(1200, "board_feet"), "99,999,999,999,996.");
    EXPECT_EQ(table.cell(1200, "cost"), "");
    EXPECT_EQ(table.cell(1200, "cost_per_lb"), "");
    EXPECT_EQ(table.cell(1200, "error"), "Too large to calculate: the total of cost.");
}

TEST(ScaleTotals, TheFirstTotalTooLargeNamesTheFailure) {
    // 12 x 12 x 24 inches, 4e10 boards of 1,000 pounds a cubic foot: 9.6e14 pounds and 1.152e13
    // board feet a row; 10,000 rows pass 2^63 in pounds and in hundredths of a board foot.
    // A bad row too: the run fails once for the row and once for the total.
    const ScaleRun run =
        RunScale({"lumber"}, kLumberHeader + Repeated("12,12,24,40000000000,1000,0\n", 10000) +
                                 "x,1,1,1,1,1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(
        run.err.substr(0, run.err.find('\n', run.err.find('\n') + 1) + 1),
        "kerfwise-scale: standard input: row 10001 (line 10002): Thickness (Inches): \"x\" is "
        "not a number.\nkerfwise-scale: standard input: total: Too large to calculate: the "
        "total of total_weight.\n");
    const Table table(run.out);
    EXPECT_EQ(table.cell(10001, "total_weight"), "");
    EXPECT_EQ(table.cell(10001, "board_feet"), "");
}

// A column no row showed a text in totals nothing: no ".00", no "0".
TEST(ScaleTotals, AColumnNoRowGaveStaysEmpty) {
    const struct {
        const char* name;
        std::vector<std::string> args;
        std::string load;
        std::vector<std::string> empty; // the total row's columns that stay empty
        int status;
    } cases[] = {
        {"an empty lumber load",
         {"lumber"},
         kLumberHeader,
         {"total_weight", "board_feet", "cost", "cost_per_lb"},
         0},
        {"lumber whose only row failed",
         {"lumber"},
         kLumberHeader + "x,1,1,1,1,1\n",
         {"total_weight", "board_feet", "cost", "cost_per_lb"},
         1},
        {"sawlogs with no rule chosen",
         {"sawlog"},
         "diameter,length,form_class,weight,quantity,price,rule\n24,16,78,40,1,200,\n",
         {"cost"},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleRun run = RunScale(c.args, c.load);
        ASSERT_EQ(run.status, c.status) << run.err;
        const Table table(run.out);
        for (const std::string& column : c.empty)
            EXPECT_EQ(table.cell(table.rows() - 1, column), "") << column;
    }
    // A column some row gave is totalled, as ever.
    const Table table(RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity,price,rule\n"
                                           "24,16,78,40,1,200,\n24,16,78,40,1,200,doyle\n")
                          .out);
    EXPECT_EQ(table.cell(2, "cost"), "80.00");
}

} // namespace
} // namespace kerfwise::scale::testing
