// RoundToInt16: halves to even, and the edges of the 16-bit range.
#include "engine/engine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kerfwise::engine {
namespace {

// Checks RoundToInt16 on a table of doubles: each gives the nearest whole number, a half going to
// the even neighbour, or no value when the result does not fit. The range applies after rounding,
// so -32768.5 still gives -32768, while 32767.5 would become 32768 and gives nothing.
TEST(RoundToInt16, RoundsHalvesToEvenWithinSixteenBits) {
    const struct {
        const char* name;
        // 0.49999999999999994 catches rounding done by adding 0.5 and dropping the fraction: that
        // sum is already 1.0 as a double.
        double value;
        // Empty means refused, which is not the same as 0: -0.4 must give 0.
        std::optional<std::int16_t> expected;
    } rows[] = {
        {"2.5 down to even", 2.5, 2},
        {"3.5 up to even", 3.5, 4},
        {"5.5 up to even", 5.5, 6},
        {"8.5 down to even", 8.5, 8},
        {"24.5 down to even", 24.5, 24},
        {"25.5 up to even", 25.5, 26},
        {"below a half", 40.304, 40},
        {"above a half", 84.8532, 85},
        {"just above a half", 0.5000000000000001, 1},
        {"just below a half", 0.49999999999999994, 0},
        {"small negative to zero", -0.4, 0},
        {"negative half to even", -2.5, -2},
        {"negative half up to even", -3.5, -4},
        {"top of the range", 32767.4, 32767},
        {"half above the top", 32767.5, std::nullopt},
        {"half below the bottom to even", -32768.5, -32768},
        {"past the bottom", -32768.50000001, std::nullopt},
        {"far outside", 1e300, std::nullopt},
        {"infinity", HUGE_VAL, std::nullopt},
        {"negative infinity", -HUGE_VAL, std::nullopt},
        {"not a number", std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(RoundToInt16(row.value), row.expected);
    }
}

} // namespace
} // namespace kerfwise::engine
