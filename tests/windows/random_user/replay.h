// Running a random user's actions in a child process, replaying them and shrinking a failure.
//
// Each seed runs in a child process, so a crash or a sanitizer report is caught like a failed
// check. A failure is shrunk by replaying the recorded actions without chunks of them (bounded
// effort), which gives the shortest list found.
#pragma once

#include "actions.h"
#include "rules.h"

#include <cstddef>
#include <string>
#include <vector>

namespace kerfwise::testing::random_user {

struct Outcome {
    bool failed = false;
    int index = -1; // the action after which the failure showed
    Fault fault;
    std::vector<std::string> steps; // what each action did, when asked for
};

class Isolated {
public:
    Isolated();
    ~Isolated();
    Isolated(const Isolated&) = delete;
    Isolated& operator=(const Isolated&) = delete;

    bool ready() const { return progress_ != nullptr; }

    // Plays the actions in a child process. `quiet` silences the child's own output (Qt's and
    // the sanitizers'), as while shrinking.
    Outcome run(const std::vector<Action>& actions, bool describe, bool quiet);

private:
    static Outcome failure(const char* what);

    volatile int* progress_ = nullptr;
};

// Removes chunks of actions, halving their size down to single actions, as long as the same
// kind of fault still shows. Gives the places in `actions` (from 0) of the actions kept.
std::vector<std::size_t> shrink(Isolated& isolated, const std::vector<Action>& actions,
                                const Outcome& first);

// The actions at `places` in `actions`, in that order.
std::vector<Action> pick(const std::vector<Action>& actions,
                         const std::vector<std::size_t>& places);

} // namespace kerfwise::testing::random_user
