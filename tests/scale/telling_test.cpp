// What a run tells the user: the first twenty row errors and how many more, a summary line,
// --quiet and --verbose, and the progress line of a long run on a terminal.
#include "run_scale.h"
#include "scale/progress_line.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

// Runs the program on small sawlog loads and checks the wording of its standard error, then tests
// the progress line without a process. The first tests pass a CSV text or a file to RunScale and
// compare messages, counts and line numbers. FakeTerminal gives ProgressLine a clock and an output
// that the test holds, so its timing is checked without waiting. The last test ties the two
// together: a run whose standard error is a file must draw no progress.
const std::string kHeader = "diameter,length,form_class,weight,quantity\n";

// The search goes on one character after each match, so matches that overlap would each be
// counted.
std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(ScaleTelling, TwentyRowErrorsThenHowManyMoreThenTheSummary) {
    std::string load = kHeader + "24,16,78,40,1\n";
    for (int i = 0; i < 25; ++i)
        load += "x,16,78,40,1\n";
    const ScaleRun run = RunScale({"sawlog"}, load);
    EXPECT_EQ(run.status, 1);
    // Starting the text at "): " ties each match to the end of a row's label.
    EXPECT_EQ(Count(run.err, "): Diameter (Inches): \"x\" is not a number.\n"), 20u);
    EXPECT_NE(run.err.find("row 21 (line 22): Diameter"), std::string::npos); // the 20th failure
    EXPECT_EQ(run.err.find("row 22 (line 23)"), std::string::npos);
    const std::string end = "kerfwise-scale: standard input: \u2026 and 5 more\n"
                            "kerfwise-scale: standard input: 26 rows: 1 calculated, 25 failed "
                            "(lines 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, \u2026); detected delimiter "
                            "','\n";
    EXPECT_TRUE(run.err.ends_with(end)) << run.err;

    const ScaleRun verbose = RunScale({"--verbose", "sawlog"}, load);
    EXPECT_EQ(Count(verbose.err, "is not a number.\n"), 25u);
    EXPECT_EQ(verbose.err.find("more\n"), std::string::npos);
    EXPECT_EQ(RunScale({"-v", "sawlog"}, load).err, verbose.err);
}

TEST(ScaleTelling, TheSummaryCountsEveryRowAndNamesTheFailedLines) {
    const ScaleRun run =
        RunScale({"sawlog"},
                 kHeader + "24,16,78,40,1\n\n24,16,78,40,x\n24,16,78,40,1\n\"a\nb\",16,78,40,1\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.ends_with("kerfwise-scale: standard input: 4 rows: 2 calculated, 2 "
                                  "failed (lines 4, 6); detected delimiter ','\n"))
        << run.err;
}

// Covers the three outcomes of a quiet run: nothing at all when each row is calculated, the row
// error and the summary when one fails, and the message for an input with no header.
TEST(ScaleTelling, QuietLeavesOnlyWhatFailed) {
    EXPECT_EQ(RunScale({"--quiet", "sawlog"}, kHeader + "24,16,78,40,1\n24,16,78,40,100\n").err,
              "");
    EXPECT_EQ(RunScale({"-q", "sawlog"}, kHeader + "x,16,78,40,1\n").err,
              "kerfwise-scale: standard input: row 1 (line 2): Diameter (Inches): \"x\" is not a "
              "number.\n"
              "kerfwise-scale: standard input: 1 row: 0 calculated, 1 failed (line 2); detected "
              "delimiter ','\n");
    EXPECT_EQ(RunScale({"-q", "sawlog"}, "").err,
              "kerfwise-scale: standard input: the input is empty: it needs a header row that "
              "names its columns\n");
}

TEST(ScaleTelling, AFileIsNamedAndSoIsTheStandardInput) {
    const TempFile file(kHeader + "x,16,78,40,1\n");
    const ScaleRun run = RunScale({"sawlog", file.path()});
    // rfind from position 0 can match only at the very start, so this checks what the text begins
    // with.
    EXPECT_EQ(run.err.rfind("kerfwise-scale: " + file.path() + ": row 1 (line 2): ", 0), 0u)
        << run.err;
    EXPECT_EQ(RunScale({"sawlog", "-"}, kHeader + "x,16,78,40,1\n")
                  .err.rfind("kerfwise-scale: standard input: row 1 (line 2): ", 0),
              0u);
}

// The progress line, on a clock the test moves by hand.
struct FakeTerminal {
    // The clock and the text are declared before line because members are initialized in that
    // order and line's callbacks use both. Those callbacks hold this, so the struct must stay
    // where it was made.
    std::chrono::steady_clock::time_point now{};
    std::string written;
    // 2000 is the size of the whole input in bytes, the figure that percentages are taken from.
    ProgressLine line{2000, [this](std::string_view bytes) { written += bytes; },
                      [this] { return now; }};

    // Moves the clock, then repeats the same update often enough for the line to look at it at
    // least once; a single update might pass without a look.
    void rowsAt(std::chrono::milliseconds at, std::size_t rows, std::uint64_t bytes) {
        now = std::chrono::steady_clock::time_point{} + at;
        for (std::size_t i = 0; i < ProgressLine::kRowsBetweenLooks; ++i)
            line.update(rows, bytes);
    }
};

TEST(ScaleProgress, AfterASecondAtMostTenTimesASecondThenCleared) {
    using namespace std::chrono_literals;
    FakeTerminal terminal;
    terminal.rowsAt(900ms, 5000, 500);
    EXPECT_EQ(terminal.written, ""); // a short run shows nothing
    terminal.rowsAt(2000ms, 20000, 1000);
    // 1000 of 2000 bytes is 50%, and 20000 rows in 2 seconds is 10000 a second. The leading bytes
    // return to the start of the line and erase it, so each drawing replaces the last.
    EXPECT_EQ(terminal.written, "\r\x1b[K 50%  20000 rows  10000 rows/s");
    terminal.written.clear();
    terminal.rowsAt(2050ms, 20500, 1100);
    EXPECT_EQ(terminal.written, ""); // too soon
    // 100 ms after the last drawing the line may be drawn again, where 50 ms was too soon. 1500 of
    // 2000 bytes is 75%, and 21000 rows in 2.1 seconds is again 10000 a second.
    terminal.rowsAt(2100ms, 21000, 1500);
    EXPECT_EQ(terminal.written, "\r\x1b[K 75%  21000 rows  10000 rows/s");
    terminal.written.clear();
    terminal.line.clear();
    EXPECT_EQ(terminal.written, "\r\x1b[K");
    terminal.written.clear();
    terminal.line.clear(); // nothing shown, nothing to clear
    EXPECT_EQ(terminal.written, "");
}

TEST(ScaleProgress, NoneWhenTheStandardErrorIsNotATerminal) {
    // Enough rows for many looks at the clock; the standard error here is a file.
    std::string load = kHeader;
    for (int i = 0; i < 20000; ++i)
        load += "24,16,78,40,1\n";
    const ScaleRun run = RunScale({"sawlog"}, load);
    // Each drawing begins with a carriage return, so finding none shows that the line was never
    // drawn.
    EXPECT_EQ(run.err.find('\r'), std::string::npos);
}

} // namespace
} // namespace kerfwise::scale::testing
