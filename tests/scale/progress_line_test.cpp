// The progress line on its own, on a clock the test moves: nothing in the first second, a look
// at the clock every 1024 rows, at most ten drawings a second, and cleared once.
#include "scale/progress_line.h"

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale {
namespace {

using namespace std::chrono_literals;

struct Drawn {
    std::chrono::steady_clock::time_point now{};
    std::vector<std::string> written;
};

// Rows `from`+1 to `to`, each after `bytes` bytes of the input.
void Rows(ProgressLine& line, std::size_t from, std::size_t to, std::uint64_t bytes) {
    for (std::size_t row = from + 1; row <= to; ++row)
        line.update(row, bytes);
}

TEST(ProgressLine, DrawnAfterASecondEvery1024RowsAtMostTenTimesASecond) {
    Drawn drawn;
    ProgressLine line(
        200, [&](std::string_view bytes) { drawn.written.emplace_back(bytes); },
        [&] { return drawn.now; });
    drawn.now += 999ms;
    Rows(line, 0, 1024, 10);
    EXPECT_TRUE(drawn.written.empty()); // within the first second
    drawn.now += 1001ms;
    Rows(line, 1024, 2047, 100);
    EXPECT_TRUE(drawn.written.empty()); // 1023 rows since the last look
    Rows(line, 2047, 2048, 100);
    EXPECT_EQ(drawn.written, std::vector<std::string>{"\r\x1b[K 50%  2048 rows  1024 rows/s"});
    drawn.now += 99ms;
    Rows(line, 2048, 3072, 150);
    EXPECT_EQ(drawn.written.size(), 1u); // within a tenth of a second
    drawn.now += 1ms;
    Rows(line, 3072, 4096, 200);
    ASSERT_EQ(drawn.written.size(), 2u);
    EXPECT_EQ(drawn.written[1], "\r\x1b[K100%  4096 rows  1950 rows/s");
    line.clear();
    line.clear();
    ASSERT_EQ(drawn.written.size(), 3u);
    EXPECT_EQ(drawn.written[2], "\r\x1b[K");
}

TEST(ProgressLine, APercentageOnlyWhenTheSizeIsKnown) {
    const struct {
        std::uint64_t size, bytes;
        std::string line;
    } cases[] = {
        {0, 5, "\r\x1b[K1024 rows  512 rows/s"},
        {1, 1, "\r\x1b[K100%  1024 rows  512 rows/s"},
        {3, 1, "\r\x1b[K 33%  1024 rows  512 rows/s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        Drawn drawn;
        ProgressLine line(
            c.size, [&](std::string_view bytes) { drawn.written.emplace_back(bytes); },
            [&] { return drawn.now; });
        line.clear(); // nothing drawn, nothing to clear
        drawn.now += 2s;
        Rows(line, 0, 1024, c.bytes);
        EXPECT_EQ(drawn.written, std::vector<std::string>{c.line});
    }
}

} // namespace
} // namespace kerfwise::scale
