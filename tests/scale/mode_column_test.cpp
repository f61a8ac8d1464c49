// A load whose "mode" column names each row's mode: each row worked out in its own, the command
// line's mode for an empty cell, and a total row per mode.
#include "run_scale.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

// The 24-inch, 16-foot log gives 3,303 pounds and 400 / 425 / 400 board feet; the 2 x 4 x 16
// board 36 pounds and 10.67 board feet, 21.34 at 200 cents, .59 a pound. 400 Doyle board feet
// at $200 a thousand cost 80.00.
const std::string kMixedLoad = "mode,tag,diameter,length,form_class,weight,quantity,thickness,"
                               "width,price,rule\n"
                               "sawlog,A1,24,16,78,40,1,,,,\n"
                               "lumber,B1,,16,,40,1,2,4,200,\n"
                               "sawlog,A2,24,16,78,40,1,,,200,doyle\n"
                               " SAWLOG ,A3,24,16,78,40,1,,,,\n"
                               ",A4,24,16,78,40,1,,,,\n"
                               "wood,A5,24,16,78,40,1,,,,\n";

const std::string kHeaderOut = "mode,tag,diameter,length,form_class,weight,quantity,thickness,"
                               "width,price,rule,total_weight,doyle,international,scribner,"
                               "board_feet,cost,cost_per_lb,error\n";

TEST(ScaleModeColumn, EachRowIsWorkedOutInItsModeWithATotalRowPerMode) {
    const ScaleRun run = RunScale({"sawlog"}, kMixedLoad);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, kHeaderOut +
                           "sawlog,A1,24,16,78,40,1,,,,,\"3,303\",400,425,400,,,,\n"
                           "lumber,B1,,16,,40,1,2,4,200,,36,,,,10.67,21.34,.59,\n"
                           "sawlog,A2,24,16,78,40,1,,,200,doyle,\"3,303\",400,425,400,,80.00,,\n"
                           " SAWLOG ,A3,24,16,78,40,1,,,,,\"3,303\",400,425,400,,,,\n"
                           ",A4,24,16,78,40,1,,,,,\"3,303\",400,425,400,,,,\n"
                           "wood,A5,24,16,78,40,1,,,,,,,,,,,,Mode must be sawlog or lumber.\n"
                           "sawlog,total (4 of 5 rows),,,,,,,,,,\"13,212\",\"1,600\",\"1,700\","
                           "\"1,600\",,80.00,,\n"
                           "lumber,total (1 row),,,,,,,,,,36,,,,10.67,21.34,.59,\n");
}

TEST(ScaleModeColumn, AnEmptyModeCellIsTheCommandLinesMode) {
    const ScaleRun run = RunScale({"lumber"}, kMixedLoad);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.out.find(",A4,24,16,78,40,1,,,,,,,,,,,,Thickness (Inches) is empty. Please "
                           "enter a number.\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("sawlog,total (3 rows),,,,,,,,,,\"9,909\",\"1,200\",\"1,275\","
                           "\"1,200\",,80.00,,\n"
                           "lumber,total (1 of 3 rows),,,,,,,,,,36,,,,10.67,21.34,.59,\n"),
              std::string::npos)
        << run.out;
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
    const ScaleRun run = RunScale({"sawlog"}, "mode,diameter,length,form_class,weight,quantity\n"
                                              "lumber,24,16,78,40,1\n"
                                              "sawlog,24,16,78,40,1\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "mode,diameter,length,form_class,weight,quantity,total_weight,doyle,"
                       "international,scribner,error\n"
                       "lumber,24,16,78,40,1,,,,,\"Lumber rows cannot be worked out: the header "
                       "has no columns thickness, width and price.\"\n"
                       "sawlog,24,16,78,40,1,\"3,303\",400,425,400,\n"
                       "sawlog,total (1 row),,,,,\"3,303\",400,425,400,\n"
                       "lumber,total (0 of 1 row),,,,,,,,,\n");
}

// The mode column need not come first: a total row's label then stands in the first column, and
// a row too short to reach its mode cell is of the command line's mode.
TEST(ScaleModeColumn, AModeColumnAfterOthersAndARowTooShortToReachIt) {
    const ScaleRun run = RunScale({"sawlog"}, "diameter,mode,length,form_class,weight,quantity\n"
                                              "24,sawlog,16,78,40,1\n"
                                              "24\n");
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.out, "diameter,mode,length,form_class,weight,quantity,total_weight,doyle,"
                       "international,scribner,error\n"
                       "24,sawlog,16,78,40,1,\"3,303\",400,425,400,\n"
                       "24,,,,,,,,,,The row has 1 field where the header has 6.\n"
                       "total (1 of 2 rows),sawlog,,,,,\"3,303\",400,425,400,\n");
}

TEST(ScaleModeColumn, ALoadWithNoRowsHasTheTotalRowOfTheCommandLinesMode) {
    const std::string header = "mode,diameter,length,form_class,weight,quantity,thickness,width,"
                               "price\n";
    const ScaleRun run = RunScale({"lumber"}, header);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "mode,diameter,length,form_class,weight,quantity,thickness,width,price,"
                       "total_weight,doyle,international,scribner,board_feet,cost,cost_per_lb,"
                       "error\n"
                       "lumber,total (0 rows),,,,,,,,,,,,,,,\n");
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
