// The window's slider ranges that a load's values are checked against, each tried at both ends:
// the end itself is inside, half a unit beyond it is told.
#include "run_scale.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

// Tries the slider ranges of the window through whole runs of the program, with kRanges as the
// data and one loop over it. Each entry holds a row that lies within the ranges, the index of the
// one cell to change, and the caption and limits that the message must show. RunWith puts a value
// in that cell and runs the one-row load; the test does so at both limits and half a unit beyond
// them. Values outside are reported on the error output but still calculated, so the status stays
// 0 throughout.
struct Range {
    const char* kind;
    const char* header;
    std::vector<std::string> cells; // a row within every range
    std::size_t column;             // the cell tried
    const char* caption;
    double minimum, maximum;
};

// The line break is part of the header, as RunWith and the last test append a row directly to it.
const char* kSawlog = "diameter,length,form_class,weight,quantity,price,rule\n";
const char* kLumber = "thickness,width,length,quantity,weight,price\n";
const std::vector<std::string> kSawlogRow{"24", "16", "78", "40", "1", "200", "doyle"};
const std::vector<std::string> kLumberRow{"2", "4", "16", "1", "40", "200"};

// The columns count from 0 in the order of the header and row beside them; adding or moving a
// column there means changing the indexes here.
const Range kRanges[] = {
    {"sawlog", kSawlog, kSawlogRow, 0, "Diameter (Inches)", 4, 48},
    {"sawlog", kSawlog, kSawlogRow, 1, "Length (Feet)", 1, 40},
    {"sawlog", kSawlog, kSawlogRow, 2, "Form Class", 66, 100},
    {"sawlog", kSawlog, kSawlogRow, 3, "Weight/C.F. (Lbs.)", 10, 75},
    {"sawlog", kSawlog, kSawlogRow, 4, "Quantity (Ea.)", 1, 25},
    {"sawlog", kSawlog, kSawlogRow, 5, "Price/MBF ($)", 25, 2000},
    {"lumber", kLumber, kLumberRow, 0, "Thickness (Inches)", 1, 36},
    {"lumber", kLumber, kLumberRow, 1, "Width (Inches)", 2, 36},
    {"lumber", kLumber, kLumberRow, 2, "Length (Feet)", 1, 40},
    {"lumber", kLumber, kLumberRow, 3, "Quantity (Ea.)", 1, 25},
    {"lumber", kLumber, kLumberRow, 4, "Weight/C.F. (Lbs.)", 10, 75},
    {"lumber", kLumber, kLumberRow, 5, "Price/B.F. (\u00a2)", 25, 2000},
};

// Writes a number as the messages do, without needless decimals. to_string gives six of them:
// "3.500000" becomes "3.5", and "48.000000" becomes "48." and then "48". The zeros of 100 are kept
// because the erasing stops at the decimal point.
std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

ScaleRun RunWith(const Range& range, double value) {
    std::vector<std::string> cells = range.cells;
    cells[range.column] = Number(value);
    std::string row;
    // An empty row marks the first cell, which gets no comma before it; this relies on the first
    // cell having text.
    for (const std::string& cell : cells)
        row += (row.empty() ? "" : ",") + cell;
    return RunScale({"--no-total", range.kind}, std::string(range.header) + row + "\n");
}

TEST(ScaleRangeCheck, EachInputAtBothEndsOfItsSlider) {
    for (const Range& range : kRanges) {
        SCOPED_TRACE(std::string(range.kind) + " " + range.caption);
        const std::string runs = std::string(range.caption) + " ";
        const std::string slider = ", where the window's slider runs from " +
                                   Number(range.minimum) + " to " + Number(range.maximum);
        for (const double inside : {range.minimum, range.maximum}) {
            const ScaleRun run = RunWith(range, inside);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err.find("outside the window's ranges"), std::string::npos) << run.err;
        }
        // For a diameter these are 3.5 and 48.5. The lowest minimum is 1, so the smallest value
        // tried is 0.5: still more than 0, and therefore reported as outside the range and not
        // failed as senseless.
        for (const double outside : {range.minimum - 0.5, range.maximum + 0.5}) {
            const ScaleRun run = RunWith(range, outside);
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_NE(run.err.find("line 2, " + runs + Number(outside) + slider), std::string::npos)
                << run.err;
        }
    }
}

TEST(ScaleRangeCheck, OfTwoCellsOutsideTheFirstIsTold) {
    const ScaleRun run =
        RunScale({"--no-total", "sawlog"}, std::string(kSawlog) + "50,41,78,40,1,200,doyle\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("line 2, Diameter (Inches) 50, where the window's slider runs from 4 "
                           "to 48"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("Length (Feet)"), std::string::npos) << run.err;
}

} // namespace
} // namespace kerfwise::scale::testing
