// The limits of reading a load, each tried on both sides: the bytes of a row, the bytes of one
// field, the columns of a header; and the line a problem is named on in a later record.
// Each case checks the first message; the summary line of the run follows it.
#include "table_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale::testing {
namespace {

constexpr std::size_t kRowLimit = 1 << 20; // bytes of the fields of one row
const std::string kHeader = "diameter,length,form_class,weight,quantity,note\n";
const std::string kCells = "24,16,78,40,1,"; // 9 bytes of fields before the note
const std::string kTooLong = "The row is longer than 1048576 bytes (is a quote left open?)";

std::string FirstLine(const std::string& text) {
    return text.substr(0, text.find('\n') + 1);
}

TEST(ScaleLimits, ARowOfExactlyTheLimitIsReadOneByteMoreStops) {
    const std::string atLimit = kCells + std::string(kRowLimit - 9, 'x') + "\n";
    const ScaleRun read = RunScale({"sawlog"}, kHeader + atLimit + atLimit);
    EXPECT_EQ(read.status, 0) << read.err;
    EXPECT_EQ(Table(read.out).rows(), 3u);

    const ScaleRun stopped =
        RunScale({"sawlog"}, kHeader + atLimit + kCells + std::string(kRowLimit - 8, 'x') + "\n");
    EXPECT_EQ(stopped.status, 1);
    EXPECT_EQ(FirstLine(stopped.err), "kerfwise-scale: standard input: row 2 (line 3): " +
                                          kTooLong + "; line 3 is kept as it stands.\n");
}

TEST(ScaleLimits, ManyFieldsTogetherCountTowardsTheLimit) {
    const std::string half(kRowLimit / 2, 'x');
    const ScaleRun run = RunScale({"sawlog"}, "diameter,length,form_class,weight,quantity,a,b\n" +
                                                  kCells + half + "," + half + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FirstLine(run.err), "kerfwise-scale: standard input: row 1 (line 2): " + kTooLong +
                                      "; line 2 is kept as it stands.\n");
}

TEST(ScaleLimits, OneFieldOfExactlyTheLimitIsRead) {
    // Read as a row of the wrong width: the field itself is within the limit.
    const ScaleRun run = RunScale({"sawlog"}, kHeader + std::string(kRowLimit, 'x') + "\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FirstLine(run.err), "kerfwise-scale: standard input: row 1 (line 2): The row has 1 "
                                  "field where the header has 6.\n");
}

TEST(ScaleLimits, AQuoteLeftOpenPastTheLimitIsNamedWhereTheRowBegan) {
    const ScaleRun run =
        RunScale({"sawlog"}, kHeader + kCells + "\"" + std::string(kRowLimit + 10, 'x') + "\n" +
                                 kCells + "note\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(FirstLine(run.err), "kerfwise-scale: standard input: row 1 (line 2): A quoted field "
                                  "is not closed before the end of the input; line 2 is kept as "
                                  "it stands.\n");
}

TEST(ScaleLimits, AHeaderOfExactly1024ColumnsIsUsed) {
    std::string header = "diameter,length,form_class,weight,quantity";
    for (int column = 6; column <= 1024; ++column)
        header += ",c" + std::to_string(column);
    const ScaleRun used = RunScale({"--no-total", "sawlog"}, header + "\n");
    EXPECT_EQ(used.status, 0) << used.err;
    const ScaleRun refused = RunScale({"sawlog"}, header + ",c1025\n");
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "kerfwise-scale: standard input: line 1: the header has more than 1024 columns\n");
}

TEST(ScaleLimits, ABadByteIsNamedOnItsLineAfterEarlierRowsOfSeveralLines) {
    using namespace std::string_literals;
    const struct {
        const char* name;
        std::string rows; // after the header, from line 2
        const char* message;
    } cases[] = {
        {"after a row of two lines", "24,16,78,40,1,\"a\nb\"\n24,16,78,40,1,\"c\n\0\"\n"s,
         "row 2 (line 4): A NUL byte stands in the text at byte offset 85 (line 5)."},
        {"on the line a cell begins with", "24,16,78,40,1,\"\n\0\"\n"s,
         "row 1 (line 2): A NUL byte stands in the text at byte offset 64 (line 3)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScaleRun run = RunScale({"sawlog"}, kHeader + c.rows);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(FirstLine(run.err),
                  "kerfwise-scale: standard input: " + std::string(c.message) + "\n");
    }
}

TEST(ScaleLimits, AnEndlessInputStopsAtItsFirstProblem) {
    // Zeros without a line end: the row passes its limit before any field of it ends.
    const ScaleRun run = RunScale({"sawlog", "/dev/zero"});
    EXPECT_EQ(FirstLine(run.err), "kerfwise-scale: /dev/zero: line 1: " + kTooLong +
                                      "; line 1 is kept as it stands.\n");
}

} // namespace
} // namespace kerfwise::scale::testing
