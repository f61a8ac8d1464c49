// A random user: long seeded runs of everything a user can do in the two windows, with the
// program's standing rules checked after every action.
//
// random_user/actions.h says what the user can do and draws it from a seed, random_user/user.h
// carries it out on the real widgets, random_user/rules.h holds the rules checked after every
// action and random_user/replay.h runs each seed in a child process and shrinks a failure to
// the shortest list of actions found, which is printed with the row that keeps it.
//
// KERFWISE_RANDOM_SEEDS (a comma list) runs those seeds instead of the seed table below (the
// shrunk lists are played all the same),
// KERFWISE_RANDOM_ACTIONS sets the actions of each seed, and KERFWISE_RANDOM_TRACE=1 prints
// every action as it is made.
#include "kerfwise_fixture.h"
#include "random_user/actions.h"
#include "random_user/replay.h"
#include "window_test.h"

#include <QStringList>
#include <algorithm>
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

// Shrunk lists that once showed a fault: a seed's actions, by their numbers from 1.
struct ShrunkRow {
    unsigned seed;
    std::vector<int> kept;
    const char* fault;
};
const std::vector<ShrunkRow>& shrunkRows() {
    // Calculate failed on a field, which then took a value waiting from the dialog: the fields
    // are judged as Calculate found them, and the focus goes on to Calculate.
    static const std::vector<ShrunkRow> rows{
        {101, {93, 95, 98, 129, 176, 180, 181, 182}, "the length and form class not numbers"},
        {104, {1995, 1996, 1998, 2007, 2011, 2018, 2023, 2024, 2025}, "the length not a number"},
        {105, {716, 733, 734, 768, 776, 780, 784, 786}, "the price not a number"},
    };
    return rows;
}

std::vector<Action> shrunkActions(const ShrunkRow& row) {
    const std::vector<Action> drawn =
        drawRun(row.seed, *std::max_element(row.kept.begin(), row.kept.end()));
    std::vector<Action> actions;
    for (int number : row.kept)
        actions.push_back(drawn[static_cast<std::size_t>(number - 1)]);
    return actions;
}

void printSteps(const Outcome& outcome, const char* format) {
    for (std::size_t i = 0; i < outcome.steps.size(); ++i)
        std::printf(format, i + 1, outcome.steps[i].c_str());
    std::fflush(stdout);
}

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

class RandomUserTest : public WindowTest {
    Q_OBJECT

private slots:
    void shrunkListsOfPastFaultsHold() {
        Isolated isolated;
        QVERIFY(isolated.ready());
        QStringList failures;
        for (const ShrunkRow& row : shrunkRows()) {
            std::printf("random user: seed %u, %zu actions kept (%s)\n", row.seed, row.kept.size(),
                        row.fault);
            const Outcome outcome = isolated.run(shrunkActions(row), true, false);
            if (!outcome.failed) continue;
            std::printf("seed %u: %s after action %d: %s\n", row.seed,
                        outcome.fault.category.c_str(), outcome.index + 1,
                        outcome.fault.message.c_str());
            printSteps(outcome, "  %3zu. %s\n");
            failures << QStringLiteral("seed %1 (%2): %3")
                            .arg(row.seed)
                            .arg(QLatin1String(row.fault),
                                 QString::fromStdString(outcome.fault.message));
        }
        if (!failures.isEmpty()) QFAIL(qPrintable(failures.join(QStringLiteral("; "))));
    }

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
            printSteps(outcome, "  %5zu. %s\n");
            if (!outcome.failed) continue;
            std::printf("seed %u: %s after action %d: %s; shrinking\n", run.seed,
                        outcome.fault.category.c_str(), outcome.index + 1,
                        outcome.fault.message.c_str());
            std::fflush(stdout);
            const std::vector<std::size_t> kept = shrink(isolated, actions, outcome);
            const Outcome replay = isolated.run(pick(actions, kept), true, false);
            std::printf("seed %u: %zu actions still give it (%s: %s):\n", run.seed, kept.size(),
                        replay.fault.category.c_str(), replay.fault.message.c_str());
            printSteps(replay, "  %3zu. %s\n");
            QStringList numbers;
            for (std::size_t place : kept)
                numbers << QString::number(place + 1);
            std::printf("its row: {%u, {%s}, \"...\"},\n", run.seed,
                        qPrintable(numbers.join(QStringLiteral(", "))));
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
