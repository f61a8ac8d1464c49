// Opening a tally file of 100,000 lines (read, each row worked out again, made into lines) against
// kerfwise-scale reading the same file (read, worked out, written to /dev/null), each the median
// wall time of several runs in this one run. A ratio above its goal is reported and makes the
// exit status 1. `tally_bench --help` tells how it is run.
#include "tally/tally_file.h"
#include "tally_lines.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace tally = kerfwise::tally;
namespace engine = kerfwise::engine;

constexpr std::string_view kUsage =
    "usage: tally_bench [--lines=N] [--runs=N]\n"
    "\n"
    "Writes a tally of N lines (100,000 by default), sawlogs and lumber mixed, as the tally\n"
    "window saves it, then times opening it as the tally window does against kerfwise-scale\n"
    "reading it (its output to /dev/null), on one thread and on as many as it takes by default,\n"
    "the median of --runs runs (7) each. Exits 1 when either ratio misses its goal, 2 when a run\n"
    "fails.\n";

constexpr double kOpenGoal = 1.5; // at most: opening against kerfwise-scale reading

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Runs kerfwise-scale on the file, its output to /dev/null; false when it fails. Spawned without
// copying this process's memory, which holds the lines opened.
bool RunScale(const std::string& program, const std::string& file, const std::string& jobs) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> words{program, jobs, "sawlog", file};
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    std::size_t count = 100000;
    int runs = 7;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--lines=")) {
            count = std::strtoul(argv[i] + 8, nullptr, 10);
        } else if (argument.starts_with("--runs=")) {
            runs = std::max(1, std::atoi(argv[i] + 7));
        } else {
            std::fputs(kUsage.data(), argument == "--help" ? stdout : stderr);
            return argument == "--help" ? 0 : 2;
        }
    }
    char path[] = "/tmp/tally_bench_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 2;
    close(fd);
    const std::vector<tally::Line> lines = kerfwise::bench::MakeLines(count);
    std::ofstream(path, std::ios::binary) << tally::TallyFileText(lines);

    std::vector<double> open, one, many;
    bool ok = true;
    for (int run = 0; run < runs && ok; ++run) {
        auto start = Clock::now();
        const tally::OpenedTally opened = tally::ReadTallyFile(path);
        open.push_back(Seconds(start));
        ok = opened.problem.empty() && opened.lines.size() == count;
        start = Clock::now();
        ok = RunScale(KERFWISE_SCALE_PROGRAM, path, "--jobs=1") && ok;
        one.push_back(Seconds(start));
        start = Clock::now();
        ok = RunScale(KERFWISE_SCALE_PROGRAM, path, "--format=csv") && ok;
        many.push_back(Seconds(start));
    }
    unlink(path);
    if (!ok) {
        std::fputs("tally_bench: a run failed\n", stderr);
        return 2;
    }
    std::printf("%zu lines, median of %d runs: opening %.3f s, kerfwise-scale --jobs=1 %.3f s, "
                "kerfwise-scale on its default threads %.3f s\n",
                count, runs, Median(open), Median(one), Median(many));
    bool met = true;
    const auto report = [&](const char* against, double ratio) {
        std::printf("opening against kerfwise-scale %s: %.2fx (goal at most %.1fx)%s\n", against,
                    ratio, kOpenGoal, ratio <= kOpenGoal ? "" : "  MISSED");
        met = met && ratio <= kOpenGoal;
    };
    report("--jobs=1", Median(open) / Median(one));
    report("on its default threads", Median(open) / Median(many));
    return met ? 0 : 1;
}
