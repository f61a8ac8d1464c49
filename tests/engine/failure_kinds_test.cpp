// A failure's kind decides its message, whatever else the failure holds; a result gives its
// value either way it is asked.
#include "engine/engine.h"

#include <gtest/gtest.h>

namespace kerfwise::engine {
namespace {

TEST(FailureMessage, TooLargeNamesItsStepEvenWithAnInput) {
    const Failure failure{Failure::Kind::TooLarge, Input::Diameter, "24", "total weight"};
    EXPECT_EQ(FailureMessage(failure, PriceUnit::DollarsPerThousand),
              "Too large to calculate: total weight.");
}

TEST(Result, GivesItsValueThroughEitherOperator) {
    const Result<std::string> cost = CostOfScale("1,210", "200");
    ASSERT_TRUE(cost);
    EXPECT_EQ(*cost, "242.00");
    EXPECT_EQ(cost->size(), 6u);
}

} // namespace
} // namespace kerfwise::engine
