// What a run tells, on its own: the row errors shown, the summary, and the notes after it, each
// at the counts where its words change.
#include "scale/run_report.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale {
namespace {

// badText is a part of failed, not added to it, and outside is counted apart from both. The table
// below names fields with designated initializers, which must follow the order of declaration
// here.
struct Counts {
    Verbosity verbosity = Verbosity::Normal;
    std::size_t calculated = 0, failed = 0, badText = 0, outside = 0;
    Detected detected = {};
    std::string encoding = "UTF-8";
};

// Failed rows are rows 1, 2... on lines 2, 3...; rows outside the ranges are on lines 100...
std::vector<std::string> Told(const Counts& run) {
    std::vector<std::string> told;
    // Each message is copied into told as it comes, since a string_view does not own its
    // characters.
    RunReport report(run.verbosity, [&](std::string_view message) { told.emplace_back(message); });
    for (std::size_t i = 0; i < run.calculated; ++i)
        report.calculated();
    for (std::size_t i = 0; i < run.failed; ++i)
        report.failed(i + 1, i + 2, "bad", i < run.badText);
    for (std::size_t i = 0; i < run.outside; ++i)
        report.outsideRange(100 + i, "too wide");
    // Rows outside the ranges add nothing to this count: 11 calculated and 11 outside are 11 rows.
    EXPECT_EQ(report.rows(), run.calculated + run.failed);
    EXPECT_EQ(report.failures(), run.failed);
    // This comes last, since the summary and the notes need the full counts.
    report.finish(run.detected, run.encoding);
    return told;
}

std::vector<std::string> RowErrors(std::size_t count) {
    std::vector<std::string> errors;
    for (std::size_t i = 1; i <= count; ++i)
        errors.push_back("row " + std::to_string(i) + " (line " + std::to_string(i + 1) + "): bad");
    return errors;
}

// Takes first by value, so the caller's list is untouched and an expected list can be put together
// inside the table below.
std::vector<std::string> Then(std::vector<std::string> first,
                              const std::vector<std::string>& rest) {
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

const std::string kTenLines = "lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11";

// Pairs of counts sit on either side of a change: 10 and 11 failures for the lines named, 20 and
// 21 for the row errors shown one by one, a limit that Verbose lifts. Quiet drops the summary when
// nothing failed but keeps it when something did, and drops the note on ranges. The words for one
// differ from those for more, as in "1 row holds" and "2 rows hold".
TEST(RunReport, TheSummaryAndItsNotes) {
    const struct {
        const char* name;
        Counts run;
        std::vector<std::string> told;
    } cases[] = {
        {"one row", {.calculated = 1}, {"1 row: 1 calculated"}},
        {"nothing", {}, {"0 rows: 0 calculated"}},
        {"quiet", {.verbosity = Verbosity::Quiet, .calculated = 3}, {}},
        {"one failed",
         {.calculated = 2, .failed = 1},
         {"row 1 (line 2): bad", "3 rows: 2 calculated, 1 failed (line 2)"}},
        {"quiet, one failed",
         {.verbosity = Verbosity::Quiet, .failed = 1},
         {"row 1 (line 2): bad", "1 row: 0 calculated, 1 failed (line 2)"}},
        {"ten failed lines named",
         {.failed = 10},
         Then(RowErrors(10), {"10 rows: 0 calculated, 10 failed (" + kTenLines + ")"})},
        {"eleven failed, ten named",
         {.failed = 11},
         Then(RowErrors(11), {"11 rows: 0 calculated, 11 failed (" + kTenLines + ", \u2026)"})},
        {"twenty row errors shown",
         {.failed = 20},
         Then(RowErrors(20), {"20 rows: 0 calculated, 20 failed (" + kTenLines + ", \u2026)"})},
        {"twenty-one",
         {.failed = 21},
         Then(RowErrors(20), {"\u2026 and 1 more",
                              "21 rows: 0 calculated, 21 failed (" + kTenLines + ", \u2026)"})},
        {"twenty-one, quiet",
         {.verbosity = Verbosity::Quiet, .failed = 21},
         Then(RowErrors(20), {"\u2026 and 1 more",
                              "21 rows: 0 calculated, 21 failed (" + kTenLines + ", \u2026)"})},
        {"twenty-one, every one",
         {.verbosity = Verbosity::Verbose, .failed = 21},
         Then(RowErrors(21), {"21 rows: 0 calculated, 21 failed (" + kTenLines + ", \u2026)"})},
        {"the encoding detected",
         {.calculated = 1, .detected = {"WINDOWS-1252", "", ""}},
         {"1 row: 1 calculated; detected encoding WINDOWS-1252"}},
        {"the delimiter detected",
         {.calculated = 1, .detected = {"", "';'", ""}},
         {"1 row: 1 calculated; detected delimiter ';'"}},
        {"the header found below the first line",
         {.calculated = 1, .detected = {"", "';'", "line 3"}},
         {"1 row: 1 calculated; detected delimiter ';', the header on line 3"}},
        {"only the header found",
         {.calculated = 1, .detected = {"", "", "sheet row 2"}},
         {"1 row: 1 calculated; detected the header on sheet row 2"}},
        {"both detected",
         {.calculated = 1, .detected = {"UTF-16LE", "TAB", ""}},
         {"1 row: 1 calculated; detected encoding UTF-16LE, delimiter TAB"}},
        {"one row of bad text",
         {.failed = 1, .badText = 1},
         {"row 1 (line 2): bad", "1 row: 0 calculated, 1 failed (line 2)",
          "1 row holds bytes that are not UTF-8: if the file is in another encoding, name it "
          "with --encoding=NAME (a spreadsheet's is often --encoding=WINDOWS-1252)"}},
        {"two rows of bad text in an encoding named",
         {.failed = 3, .badText = 2, .encoding = "WINDOWS-1252"},
         Then(RowErrors(3), {"3 rows: 0 calculated, 3 failed (lines 2, 3, 4)",
                             "2 rows hold bytes that are not WINDOWS-1252: if the file is in "
                             "another encoding, name it with --encoding=NAME"})},
        {"one row outside the ranges",
         {.calculated = 1, .outside = 1},
         {"1 row: 1 calculated",
          "1 row holds values outside the window's ranges (line 100), the first: line 100, too "
          "wide"}},
        {"eleven rows outside the ranges",
         {.calculated = 11, .outside = 11},
         {"11 rows: 11 calculated",
          "11 rows hold values outside the window's ranges (lines 100, 101, 102, 103, 104, 105, "
          "106, 107, 108, 109, \u2026), the first: line 100, too wide"}},
        {"outside the ranges, quiet",
         {.verbosity = Verbosity::Quiet, .calculated = 1, .failed = 1, .outside = 1},
         {"row 1 (line 2): bad", "2 rows: 1 calculated, 1 failed (line 2)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares the whole list, so a message too many, missing or out of order fails the case.
        EXPECT_EQ(Told(c.run), c.told);
    }
}

} // namespace
} // namespace kerfwise::scale
