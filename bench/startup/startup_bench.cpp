// Start-up of Kerfwise against plain Qt windows, measured in the same run: the probes are
// started in turn, over and over, and each start gives the wall time from just before the
// process is spawned to its window's first complete paint, and the process's peak resident
// memory. The floors are a plain Qt window with the same controls as Kerfwise's (the cost of
// what it must show) and a window with one line of text (what any window with text pays); a
// bare window is shown for reference. Prints the medians with their spread and the ratios, and
// exits 1 when a ratio misses its goal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Start {
    double millis = 0;
    double peakMiB = 0;
    double cpuMillis = 0; // user and system, to its exit just after the paint
    long long widgets = 0;
};

long long monotonicNanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

bool startOnce(const std::string& program, Start& out) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    const long long before = monotonicNanos();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    std::string reported;
    char buffer[64];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    long long painted = 0;
    if (std::sscanf(reported.c_str(), "%lld %lld", &painted, &out.widgets) != 2) return false;
    if (painted <= before) return false;
    out.millis = static_cast<double>(painted - before) / 1e6;
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    const auto millis = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    out.cpuMillis = millis(usage.ru_utime) + millis(usage.ru_stime);
    return true;
}

// The value below which the given share of the values lie (the nearest rank).
double quantile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[rank];
}
double median(const std::vector<double>& values) {
    return quantile(values, 0.5);
}

struct Probe {
    const char* title;
    std::string program;
    std::vector<Start> starts;

    std::vector<double> times() const {
        std::vector<double> out;
        for (const Start& s : starts)
            out.push_back(s.millis);
        return out;
    }
    std::vector<double> cpu() const {
        std::vector<double> out;
        for (const Start& s : starts)
            out.push_back(s.cpuMillis);
        return out;
    }
    std::vector<double> memories() const {
        std::vector<double> out;
        for (const Start& s : starts)
            out.push_back(s.peakMiB);
        return out;
    }
};

void printProbe(const Probe& probe) {
    const auto t = probe.times();
    const auto m = probe.memories();
    std::printf("  %-22s %7.1f ms (%5.1f to %5.1f)  %5.1f MiB (%4.1f to %4.1f)  %6.1f ms  %3lld\n",
                probe.title, median(t), quantile(t, 0.1), quantile(t, 0.9), median(m),
                quantile(m, 0.1), quantile(m, 0.9), median(probe.cpu()),
                probe.starts.front().widgets);
}

// Kerfwise's median over the floor's, with the middle half of the ratios of starts taken one
// after the other. Returns whether the ratio of medians meets its goal.
bool printRatio(const char* what, const Probe& kerfwise, const Probe& floor, bool memory,
                double goal) {
    const auto ours = memory ? kerfwise.memories() : kerfwise.times();
    const auto theirs = memory ? floor.memories() : floor.times();
    std::vector<double> paired;
    for (std::size_t i = 0; i < ours.size(); ++i)
        paired.push_back(ours[i] / theirs[i]);
    const double ratio = median(ours) / median(theirs);
    const bool met = ratio <= goal;
    std::printf("  %-34s %.3f (starts %.3f to %.3f), goal %.2f or less: %s\n", what, ratio,
                quantile(paired, 0.25), quantile(paired, 0.75), goal, met ? "met" : "MISSED");
    return met;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string dir = [&] {
        std::string self = argv[0];
        const auto slash = self.rfind('/');
        return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    }();
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    // Headless unless told otherwise, with a private runtime directory so Qt does not warn, and
    // an empty state folder, so that no tally left by a user's earlier run is offered back to a
    // probe, which would wait on the question.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char runtimeDir[] = "/tmp/kerfwise-bench-XXXXXX";
    if (mkdtemp(runtimeDir)) setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
    char stateDir[] = "/tmp/kerfwise-bench-state-XXXXXX";
    if (mkdtemp(stateDir)) setenv("XDG_STATE_HOME", stateDir, 1);

    std::vector<Probe> probes = {
        {"Kerfwise", dir + "/kerfwise_startup_probe", {}},
        {"same controls, plain", dir + "/same_controls_startup_probe", {}},
        {"window + one label", dir + "/label_startup_probe", {}},
        {"bare window", dir + "/minimal_startup_probe", {}},
    };
    for (Probe& probe : probes) {
        Start warm;
        startOnce(probe.program, warm); // fill the file cache before measuring
    }
    for (int i = 0; i < runs; ++i)
        for (Probe& probe : probes) {
            Start start;
            if (!startOnce(probe.program, start)) {
                std::fprintf(stderr, "%s failed to start or to report its first paint\n",
                             probe.program.c_str());
                return 1;
            }
            probe.starts.push_back(start);
        }
    rmdir(runtimeDir);
    rmdir(stateDir);

    std::printf("start-up to first complete paint, %d alternating starts each (%s platform)\n",
                runs, std::getenv("QT_QPA_PLATFORM"));
    std::printf("  %-22s %7s %-15s %9s %-12s  %9s  %s\n", "", "median", " (10% to 90%)", "peak RSS",
                " (10% to 90%)", "CPU", "QWidgets");
    for (const Probe& probe : probes)
        printProbe(probe);
    const Probe& kerfwise = probes[0];
    const Probe& sameControls = probes[1];
    const Probe& label = probes[2];
    // Kerfwise pays at most 3% more than the same controls cost in plain Qt, and at most 15%
    // (time) and 8% (memory) more than a window with one line of text.
    bool met = printRatio("wall time / same controls", kerfwise, sameControls, false, 1.03);
    met = printRatio("peak RSS  / same controls", kerfwise, sameControls, true, 1.03) && met;
    met = printRatio("wall time / one label", kerfwise, label, false, 1.15) && met;
    met = printRatio("peak RSS  / one label", kerfwise, label, true, 1.08) && met;
    return met ? 0 : 1;
}
