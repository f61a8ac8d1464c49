// kerfwise-scale on a million sawlog rows, against the floor of reading and writing the same CSV
// with no arithmetic (this program's --copy, built on the same reader and writer), and its peak
// memory against a run of a thousand rows. Each figure is a ratio of two measurements of this
// run; a figure beyond its goal is reported and makes the exit status 1.
#include "scale/csv_reader.h"
#include "scale/table_writer.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace scale = kerfwise::scale;

constexpr int kRuns = 5;
constexpr double kThroughputGoal = 2.0;
constexpr double kMemoryGoal = 1.2;

// The floor: every record read and written again, cell for cell, with nothing worked out.
int Copy(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 2;
    scale::TableWriter writer(scale::Format::Csv, [](std::string_view bytes) {
        return write(STDOUT_FILENO, bytes.data(), bytes.size()) ==
               static_cast<ssize_t>(bytes.size());
    });
    const std::vector<std::string> none;
    scale::CsvReader reader;
    bool header = true;
    const auto problem = reader.read(
        [fd](char* buffer, std::size_t size) { return static_cast<long>(read(fd, buffer, size)); },
        [&](const scale::Record& record) {
            if (header)
                writer.header(record.fields);
            else
                writer.row(record.fields, none, "");
            header = false;
            return true;
        });
    close(fd);
    return problem || !writer.finish() ? 2 : 0;
}

// A load of sawlogs as a yard might send it: sizes within the sliders' ranges, now and then a
// fraction, a price and a rule on every row.
std::string WriteLoad(std::size_t rows) {
    char path[] = "/tmp/kerfwise-scale-bench-XXXXXX";
    const int fd = mkstemp(path);
    std::mt19937 random(12);
    const auto between = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    static const char* const kRules[] = {"doyle", "international", "scribner"};
    std::string text = "tag,diameter,length,form_class,weight,quantity,price,rule\n";
    for (std::size_t i = 0; i < rows; ++i) {
        char row[128];
        const int length = std::snprintf(
            row, sizeof row, "L%zu,%d%s,%d,%d,%d,%d,%d,%s\n", i, between(4, 48),
            between(0, 9) == 0 ? ".5" : "", between(1, 40), between(66, 100), between(10, 75),
            between(1, 25), between(1, 80) * 25, kRules[between(0, 2)]);
        text.append(row, static_cast<std::size_t>(length));
        if (text.size() > (1 << 20)) {
            if (write(fd, text.data(), text.size()) < 0) std::perror("write");
            text.clear();
        }
    }
    if (write(fd, text.data(), text.size()) < 0) std::perror("write");
    close(fd);
    return path;
}

struct Usage {
    double seconds; // processor time, user and system
    long peakKiB;
};

Usage Measure(std::vector<std::string> words) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        std::perror(argv[0]);
        std::exit(2);
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s exited with %d\n", argv[0], status);
        std::exit(2);
    }
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool Report(const char* what, double ratio, double goal) {
    const bool met = ratio <= goal;
    std::printf("%-48s %6.2f  (goal <= %.1f)%s\n", what, ratio, goal, met ? "" : "  MISSED");
    return met;
}

} // namespace

constexpr std::string_view kUsage =
    "usage: scale_bench\n"
    "\n"
    "Times kerfwise-scale on a million sawlog rows against reading and writing the same CSV,\n"
    "and its peak memory against a run of a thousand rows. Prints each ratio with its goal and\n"
    "exits 1 when one is missed.\n"
    "\n"
    "  -h, --help  this text\n";

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--copy") return Copy(argv[2]);
    if (argc > 1) {
        const std::string_view arg = argv[1];
        const bool help = arg == "--help" || arg == "-h";
        std::fwrite(kUsage.data(), 1, kUsage.size(), help ? stdout : stderr);
        return help ? 0 : 2;
    }

    const std::string self = "/proc/self/exe";
    char selfPath[4096] = {};
    if (readlink(self.c_str(), selfPath, sizeof selfPath - 1) < 0) return 2;
    const std::string million = WriteLoad(1'000'000), thousand = WriteLoad(1'000);

    std::vector<double> scaled, copied;
    long peakMillion = 0, peakThousand = 0;
    for (int run = 0; run < kRuns; ++run) {
        const Usage scaling = Measure({KERFWISE_SCALE_PROGRAM, "sawlog", million});
        const Usage copying = Measure({selfPath, "--copy", million});
        const Usage small = Measure({KERFWISE_SCALE_PROGRAM, "sawlog", thousand});
        scaled.push_back(scaling.seconds);
        copied.push_back(copying.seconds);
        peakMillion = std::max(peakMillion, scaling.peakKiB);
        peakThousand = std::max(peakThousand, small.peakKiB);
    }
    std::remove(million.c_str());
    std::remove(thousand.c_str());

    const double scaleSeconds = Median(scaled), copySeconds = Median(copied);
    std::printf("kerfwise-scale sawlog, 1,000,000 rows: %.3f s processor time (median of %d)\n",
                scaleSeconds, kRuns);
    std::printf("reading and writing the same CSV:      %.3f s\n", copySeconds);
    std::printf("peak memory: %ld KiB for 1,000,000 rows, %ld KiB for 1,000 rows\n", peakMillion,
                peakThousand);
    bool met = Report("time against reading and writing alone", scaleSeconds / copySeconds,
                      kThroughputGoal);
    met &=
        Report("peak memory, 1,000,000 rows against 1,000",
               static_cast<double>(peakMillion) / static_cast<double>(peakThousand), kMemoryGoal);
    return met ? 0 : 1;
}
