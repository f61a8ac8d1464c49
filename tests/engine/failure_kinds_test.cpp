// A failure's kind decides its message, whatever else the failure holds.
#include "engine/engine.h"

#include <gtest/gtest.h>

namespace kerfwise::engine {
namespace {

TEST(FailureMessage, TooLargeNamesItsStepEvenWithAnInput) {
    const Failure failure{Failure::Kind::TooLarge, Input::Diameter, "24", "total weight"};
    EXPECT_EQ(FailureMessage(failure, PriceUnit::DollarsPerThousand),
              "Too large to calculate: total weight.");
}

} // namespace
} // namespace kerfwise::engine
