// Start-up of Kerfwise against the floor any window with text pays, a minimal Qt window showing
// one line of text, measured in the same run: the probes are started in turn, and each start
// gives the wall time from just before the process is spawned to its window's first expose, and
// the process's peak resident memory. Prints the medians and their ratios, and exits 1 when a
// ratio misses its goal. The bare window without text is shown too, for reference.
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
    const long long shown = std::atoll(reported.c_str());
    if (shown <= before) return false;
    out.millis = static_cast<double>(shown - before) / 1e6;
    out.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB
    return true;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    const std::string dir = [&] {
        std::string self = argv[0];
        const auto slash = self.rfind('/');
        return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
    }();
    const int runs = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    // Headless unless told otherwise, with a private runtime directory so Qt does not warn.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char runtimeDir[] = "/tmp/kerfwise-bench-XXXXXX";
    if (mkdtemp(runtimeDir)) setenv("XDG_RUNTIME_DIR", runtimeDir, 1);

    const std::string kerfwise = dir + "/kerfwise_startup_probe";
    const std::string minimal = dir + "/minimal_startup_probe";
    const std::string label = dir + "/label_startup_probe";
    std::vector<double> kTime, kMem, mTime, mMem, lTime, lMem;
    Start warm;
    for (const std::string& probe : {kerfwise, minimal, label})
        startOnce(probe, warm); // fill the file cache before measuring
    for (int i = 0; i < runs; ++i) {
        Start k, m, l;
        if (!startOnce(kerfwise, k) || !startOnce(minimal, m) || !startOnce(label, l)) {
            std::fprintf(stderr, "a probe failed to start or to report its window\n");
            return 1;
        }
        kTime.push_back(k.millis);
        kMem.push_back(k.peakMiB);
        mTime.push_back(m.millis);
        mMem.push_back(m.peakMiB);
        lTime.push_back(l.millis);
        lMem.push_back(l.peakMiB);
    }
    rmdir(runtimeDir);
    // The goals: at most a tenth more than the window with one line of text.
    constexpr double kTimeGoal = 1.10;
    constexpr double kMemoryGoal = 1.10;
    const double timeRatio = median(kTime) / median(lTime);
    const double memRatio = median(kMem) / median(lMem);
    std::printf("start-up to first shown, median of %d starts each (%s platform)\n", runs,
                std::getenv("QT_QPA_PLATFORM"));
    std::printf("  Kerfwise        %8.1f ms  %7.1f MiB peak\n", median(kTime), median(kMem));
    std::printf("  window + label  %8.1f ms  %7.1f MiB peak  (the baseline)\n", median(lTime),
                median(lMem));
    std::printf("  bare window     %8.1f ms  %7.1f MiB peak\n", median(mTime), median(mMem));
    const bool timeMet = timeRatio <= kTimeGoal;
    const bool memMet = memRatio <= kMemoryGoal;
    std::printf("  ratio wall time %.3f (goal %.2f or less): %s\n", timeRatio, kTimeGoal,
                timeMet ? "met" : "MISSED");
    std::printf("  ratio peak RSS  %.3f (goal %.2f or less): %s\n", memRatio, kMemoryGoal,
                memMet ? "met" : "MISSED");
    return timeMet && memMet ? 0 : 1;
}
