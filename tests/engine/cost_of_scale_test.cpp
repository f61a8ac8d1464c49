// CostOfScale: pricing the board feet a box shows.
#include "engine/engine.h"
#include "failure_matchers.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

// Prices are per thousand board feet, so 1,210 feet at 200 come to 1210 * 200 / 1000 = 242.00.
// Each row must give one text whether it starts from texts or from numbers.
TEST(CostOfScale, PricesTheBoardFeetShown) {
    const struct {
        const char *boardFeet, *price, *expected;
    } rows[] = {
        {"400", "200", "80.00"},    {"425", "200", "85.00"},
        {"1,210", "200", "242.00"}, {"121,000", "2000", "242,000.00"},
        {"5", "100", ".50"},        {"400", "200\r\n", "80.00"},
        {"1", "5", ".01"}, // exactly half a cent goes up
        {"1", "4.9", ".00"},        {"1,234,567", "2000", "2,469,134.00"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.boardFeet << " at " << row.price);
        const auto cost = CostOfScale(row.boardFeet, row.price);
        ASSERT_TRUE(cost);
        EXPECT_EQ(*cost, row.expected);
        // The same on the numbers, the board feet as a box shows them.
        const auto shown =
            CostOfScale(TextToNumber(row.boardFeet).value(), TextToNumber(row.price).value());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), row.expected);
    }
}

TEST(CostOfScale, NamesTheTextThatIsNotANumber) {
    for (const char* text : kNotNumbers) {
        SCOPED_TRACE(text);
        ExpectNotANumber(CostOfScale(text, "200"), Input::BoardFeet, text);
        ExpectNotANumber(CostOfScale("400", text), Input::Price, text);
        // When neither text is a number, the failure names the board feet, not the price.
        ExpectNotANumber(CostOfScale(text, "x"), Input::BoardFeet, text);
    }
}

TEST(CostOfScale, RefusesACostTooLargeToShow) {
    ExpectTooLarge(CostOfScale(kHuge, "200"), "total cost");
    ExpectTooLarge(CostOfScale("400", kHuge), "total cost");
    // Here the product itself overflows a double, while the two above stay finite; the failure
    // must be the same.
    ExpectTooLarge(CostOfScale(kHuge, kHuge), "total cost");
}

TEST(CostOfScale, WritesInPlaceOrLeavesWhatWasThere) {
    DisplayValue shown;
    // This overload returns the failure, if there is one, so false means the cost was written.
    EXPECT_FALSE(CostOfScale(1210, 200, shown));
    EXPECT_EQ(shown.text(), "242.00");
    // The units are whole cents: 242.00 is 24200.
    EXPECT_EQ(shown.units, 24200);
    // The same value is passed again, still holding 242.00, so that a partial write before the
    // refusal would show below.
    const auto failed = CostOfScale(1e300, 200, shown);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->kind, Failure::Kind::TooLarge);
    EXPECT_EQ(failed->step, "total cost");
    EXPECT_EQ(shown.text(), "242.00");
}

} // namespace
} // namespace kerfwise::engine
