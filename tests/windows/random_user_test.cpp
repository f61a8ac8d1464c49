// A random user: long seeded runs of everything a user can do in the two windows, with the
// program's standing rules checked after every action.
//
// random_user/actions.h says what the user can do and draws it from a seed, random_user/user.h
// carries it out on the real widgets, random_user/rules.h holds the rules checked after every
// action and random_user/replay.h runs each seed in a child process and shrinks a failure to
// the shortest list of actions found, which is printed.
//
// KERFWISE_RANDOM_SEEDS (a comma list) runs those seeds instead of the table below,
// KERFWISE_RANDOM_ACTIONS sets the actions of each seed, and KERFWISE_RANDOM_TRACE=1 prints
// every action as it is made.
#include "kerfwise_fixture.h"
#include "random_user/actions.h"
#include "random_user/replay.h"

#include <QStringList>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace kerfwise::testing;
using namespace kerfwise::testing::random_user;

namespace {

// Seeds run by default. A seed that once found a fault keeps its row, with the actions it needed.
struct SeedRow {
    unsigned seed;
    int actions; // 0: the default count
};
constexpr std::array<SeedRow, 6> kSeedTable{{
    {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {210, 5500}, // Ctrl+Z in a field whose slider then
                                                         // moved: Qt warned of a lost cursor
}};
constexpr int kDefaultActions = 4000;

struct SeedRun {
    unsigned seed;
    int actions;
};

int envActions() {
    const char* text = std::getenv("KERFWISE_RANDOM_ACTIONS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 0;
}

std::vector<SeedRun> seedRuns() {
    const int actions = envActions();
    std::vector<SeedRun> runs;
    if (const char* list = std::getenv("KERFWISE_RANDOM_SEEDS"); list && *list) {
        for (const QString& seed : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts))
            runs.push_back({seed.trimmed().toUInt(), actions ? actions : kDefaultActions});
        return runs;
    }
    for (const SeedRow& row : kSeedTable)
        runs.push_back(
            {row.seed, actions ? actions : (row.actions ? row.actions : kDefaultActions)});
    return runs;
}

} // namespace

class RandomUserTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void everyRuleHoldsAfterEveryAction() {
        Isolated isolated;
        QVERIFY(isolated.ready());
        QStringList failures;
        const bool trace = qEnvironmentVariableIntValue("KERFWISE_RANDOM_TRACE") != 0;
        for (const SeedRun& run : seedRuns()) {
            std::printf("random user: seed %u, %d actions\n", run.seed, run.actions);
            std::fflush(stdout);
            const std::vector<Action> actions = drawRun(run.seed, run.actions);
            const Outcome outcome = isolated.run(actions, trace, false);
            for (std::size_t i = 0; i < outcome.steps.size(); ++i)
                std::printf("  %5zu. %s\n", i + 1, outcome.steps[i].c_str());
            if (!outcome.failed) continue;
            std::printf("seed %u: %s after action %d: %s; shrinking\n", run.seed,
                        outcome.fault.category.c_str(), outcome.index + 1,
                        outcome.fault.message.c_str());
            std::fflush(stdout);
            const std::vector<Action> shortest = shrink(isolated, actions, outcome);
            const Outcome replay = isolated.run(shortest, true, false);
            std::printf("seed %u: %zu actions still give it (%s: %s):\n", run.seed, shortest.size(),
                        replay.fault.category.c_str(), replay.fault.message.c_str());
            for (std::size_t i = 0; i < replay.steps.size(); ++i)
                std::printf("  %3zu. %s\n", i + 1, replay.steps[i].c_str());
            std::fflush(stdout);
            failures << QStringLiteral("seed %1, action %2: %3")
                            .arg(run.seed)
                            .arg(outcome.index + 1)
                            .arg(QString::fromStdString(outcome.fault.message));
        }
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(RandomUserTest)
#include "random_user_test.moc"
