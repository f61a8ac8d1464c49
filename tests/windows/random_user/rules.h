// The rules a random user's run checks after every action:
//   - nothing is left blocking (no modal window stays open) and Qt warned of nothing;
//   - every slider stands within its range;
//   - with no value waiting and the dialog closed, each slider equals the rounded leading value
//     of its field whenever that value lies within the slider's range;
//   - every result box is empty or shows a number the program itself reads back.
#pragma once

#include "kerfwise_fixture.h"

#include <optional>
#include <string>

namespace kerfwise::testing::random_user {

struct Fault {
    std::string category; // what broke, compared while shrinking
    std::string message;
};

// The first rule that does not hold in `program` as it stands, or nothing.
std::optional<Fault> checkRules(Program& program);

} // namespace kerfwise::testing::random_user
