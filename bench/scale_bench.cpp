// kerfwise-scale on a million sawlog rows against three floors measured in the same run, its
// threads against one, and its peak memory on ten million rows against a thousand. Each figure
// is a ratio of two measurements of this run; a figure that misses its goal is reported and
// makes the exit status 1. `scale_bench --help` tells how it is run.
#include "scale/csv_reader.h"
#include "scale/table_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace scale = kerfwise::scale;

constexpr std::string_view kUsage =
    "usage: scale_bench [--rows=N] [--runs=N]\n"
    "\n"
    "Times kerfwise-scale on a load of N sawlog rows (1,000,000 by default), the median of\n"
    "--runs runs (5), against floors run by this program on the same load:\n"
    "  --copy FILE     reading every field with the tool's own reader and writing it back\n"
    "  --split FILE    splitting lines and fields with memchr and writing them back\n"
    "  --numbers FILE  that split, with std::from_chars and std::to_chars on every number\n"
    "and --jobs=8 against --jobs=1 (with the 10% and 90% of its run-by-run ratios), and the\n"
    "peak memory on ten times N rows against 1,000 rows with one job and with eight. Where\n"
    "valgrind is installed, prints the instructions of a row (callgrind, 100,000 rows) beside\n"
    "the times. Prints each ratio beside its goal; exits 1 when a goal is missed, 2 when a run\n"
    "fails.\n";

constexpr std::size_t kPiece = 1 << 16;

// The goals, as ratios of two measurements of one run.
constexpr double kCopyGoal = 2.0;    // at most: one thread against the tool's reader and writer
constexpr double kSplitGoal = 4.0;   // at most: against a memchr split
constexpr double kNumbersGoal = 3.0; // at most: against from_chars and to_chars
constexpr double kJobsGoal = 6.0;    // at least: one thread against eight
// The rows the instructions of a row are counted on, under callgrind, which runs slowly.
constexpr std::size_t kCountedRows = 100'000;
constexpr double kMemoryGoal = 1.2; // at most: ten times the rows against a thousand
constexpr int kManyJobs = 8;

// Whole pieces of a file, a line's bytes never split between two: each call gives the lines
// read so far, the rest waits for the next read.
class LineBlocks {
public:
    explicit LineBlocks(int fd) : fd_(fd) { buffer_.resize(kPiece * 16); }
    // False at the end of the input.
    bool next(std::string_view& lines) {
        std::memmove(buffer_.data(), buffer_.data() + taken_, held_ - taken_);
        held_ -= taken_;
        taken_ = 0;
        const ssize_t count = read(fd_, buffer_.data() + held_, buffer_.size() - held_);
        if (count <= 0) {
            lines = std::string_view(buffer_.data(), held_);
            taken_ = held_;
            return held_ > 0;
        }
        held_ += static_cast<std::size_t>(count);
        const auto* last = static_cast<const char*>(memrchr(buffer_.data(), '\n', held_));
        taken_ = last ? static_cast<std::size_t>(last - buffer_.data()) + 1 : held_;
        lines = std::string_view(buffer_.data(), taken_);
        return true;
    }

private:
    int fd_;
    std::string buffer_;
    std::size_t held_ = 0, taken_ = 0;
};

class Output {
public:
    void add(std::string_view bytes) {
        text_ += bytes;
        if (text_.size() >= kPiece) flush();
    }
    void add(char c) { text_ += c; }
    bool flush() {
        const bool written =
            write(STDOUT_FILENO, text_.data(), text_.size()) == static_cast<ssize_t>(text_.size());
        text_.clear();
        ok_ = ok_ && written;
        return ok_;
    }

private:
    std::string text_;
    bool ok_ = true;
};

// Calls `field(index, text)` for each field of each line of the file, and `end()` after each
// line, splitting with memchr only: no quotes, no checks.
template <typename Field, typename End> int Split(const char* path, Field&& field, End&& end) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 2;
    LineBlocks blocks(fd);
    std::string_view lines;
    while (blocks.next(lines)) {
        while (!lines.empty()) {
            const char* newline =
                static_cast<const char*>(std::memchr(lines.data(), '\n', lines.size()));
            const std::size_t length =
                newline ? static_cast<std::size_t>(newline - lines.data()) : lines.size();
            std::string_view line = lines.substr(0, length);
            lines.remove_prefix(std::min(lines.size(), length + 1));
            for (std::size_t index = 0;; ++index) {
                const char* comma =
                    static_cast<const char*>(std::memchr(line.data(), ',', line.size()));
                if (!comma) {
                    field(index, line);
                    break;
                }
                field(index, line.substr(0, static_cast<std::size_t>(comma - line.data())));
                line.remove_prefix(static_cast<std::size_t>(comma - line.data()) + 1);
            }
            end();
        }
    }
    close(fd);
    return 0;
}

int SplitFloor(const char* path) {
    Output out;
    const int status = Split(
        path,
        [&](std::size_t index, std::string_view text) {
            if (index > 0) out.add(',');
            out.add(text);
        },
        [&] { out.add('\n'); });
    return status == 0 && out.flush() ? 0 : 2;
}

// The fields of the load that hold numbers (the sizes, weight, quantity and price), read with
// from_chars and written back with to_chars; the others copied.
int NumbersFloor(const char* path) {
    Output out;
    bool header = true;
    const int status = Split(
        path,
        [&](std::size_t index, std::string_view text) {
            if (index > 0) out.add(',');
            double value = 0;
            if (header || index < 1 || index > 6 ||
                std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc()) {
                out.add(text);
                return;
            }
            std::array<char, 32> digits;
            const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
            out.add(std::string_view(digits.data(),
                                     static_cast<std::size_t>(written.ptr - digits.data())));
        },
        [&] {
            out.add('\n');
            header = false;
        });
    return status == 0 && out.flush() ? 0 : 2;
}

// Every record read with the tool's reader and written again, cell for cell, with nothing
// worked out.
int CopyFloor(const char* path) {
    const int fd = open(path, O_RDONLY);
    if (fd < 0) return 2;
    scale::TableWriter writer(scale::Format::Csv, [](std::string_view bytes) {
        return write(STDOUT_FILENO, bytes.data(), bytes.size()) ==
               static_cast<ssize_t>(bytes.size());
    });
    const std::vector<std::string_view> none;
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
    double processor; // user and system seconds
    double wall;      // seconds
    long peakKiB;     // the most memory the program held at once
};

// The peak memory of a process, as it stands when the process is about to end.
long PeakKiB(pid_t pid) {
    std::FILE* status = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!status) return 0;
    char line[256];
    long peak = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmHWM: %ld kB", &peak) == 1) break;
    std::fclose(status);
    return peak;
}

// Runs a program with its output to /dev/null and measures it. The peak memory is read at the
// program's end, stopped there by ptrace: the rusage of a child counts the memory of this
// process too, which it was started from.
Usage Measure(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& word : words)
        argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0); // stopped at its exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    long peakKiB = 0;
    rusage usage{};
    for (int signal = 0;;) {
        ptrace(PTRACE_CONT, pid, nullptr, signal);
        wait4(pid, &status, 0, &usage);
        if (WIFEXITED(status) || WIFSIGNALED(status)) break;
        signal = 0;
        if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8)))
            peakKiB = PeakKiB(pid);
        else if (WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP)
            signal = WSTOPSIG(status); // passed on
    }
    const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::string command;
        for (const std::string& word : words)
            command += word + " ";
        std::fprintf(stderr, "%sexited with %d\n", command.c_str(), status);
        std::exit(2);
    }
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime), wall.count(), peakKiB};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The value below which `share` of the values lie, the nearest run's.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

// The instructions a program runs, counted by callgrind; nothing when valgrind is not installed
// or the count cannot be read.
std::optional<double> Instructions(const std::vector<std::string>& words) {
    std::string command = "valgrind --tool=callgrind --callgrind-out-file=/dev/null";
    for (const std::string& word : words)
        command += " '" + word + "'";
    command += " 2>&1 >/dev/null";
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return std::nullopt;
    std::optional<double> collected;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        const char* at = std::strstr(line, "Collected : ");
        if (at) collected = std::strtod(at + std::strlen("Collected : "), nullptr);
    }
    return pclose(pipe) == 0 ? collected : std::nullopt;
}

struct Figure {
    std::string what;
    double ratio;
    double goal;
    bool atLeast; // the goal is a least ratio, not a greatest
};

bool Report(const Figure& figure) {
    const bool met = figure.atLeast ? figure.ratio >= figure.goal : figure.ratio <= figure.goal;
    std::printf("%-56s %6.2f  (goal %s %.1f)%s\n", figure.what.c_str(), figure.ratio,
                figure.atLeast ? ">=" : "<=", figure.goal, met ? "" : "  MISSED");
    return met;
}

std::size_t Count(std::string_view arg, std::string_view option, std::size_t otherwise) {
    if (!arg.starts_with(option)) return otherwise;
    return std::strtoul(std::string(arg.substr(option.size())).c_str(), nullptr, 10);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3) {
        const std::string_view floor = argv[1];
        if (floor == "--copy") return CopyFloor(argv[2]);
        if (floor == "--split") return SplitFloor(argv[2]);
        if (floor == "--numbers") return NumbersFloor(argv[2]);
    }
    std::size_t rows = 1'000'000, runs = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        }
        rows = Count(arg, "--rows=", rows);
        runs = Count(arg, "--runs=", runs);
        if (!arg.starts_with("--rows=") && !arg.starts_with("--runs=")) {
            std::fprintf(stderr, "scale_bench: unknown argument '%s'\n", argv[i]);
            std::fputs(kUsage.data(), stderr);
            return 2;
        }
    }
    if (rows == 0 || runs == 0) {
        std::fputs(kUsage.data(), stderr);
        return 2;
    }

    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof self - 1) < 0) return 2;
    const std::string tool = KERFWISE_SCALE_PROGRAM;
    const std::string load = WriteLoad(rows);
    const std::string oneJob = "--jobs=1", manyJobs = "--jobs=" + std::to_string(kManyJobs);

    // The runs interleaved, so that a drift of the machine's speed spreads over all of them.
    std::vector<double> single, copy, split, numbers, singleWall, manyWall;
    for (std::size_t run = 0; run < runs; ++run) {
        const Usage one = Measure({tool, oneJob, "sawlog", load});
        single.push_back(one.processor);
        singleWall.push_back(one.wall);
        manyWall.push_back(Measure({tool, manyJobs, "sawlog", load}).wall);
        copy.push_back(Measure({self, "--copy", load}).processor);
        split.push_back(Measure({self, "--split", load}).processor);
        numbers.push_back(Measure({self, "--numbers", load}).processor);
    }
    std::remove(load.c_str());

    // Peak memory: ten times the rows against a thousand, with one job and with many.
    const std::string large = WriteLoad(rows * 10), small = WriteLoad(1'000);
    std::vector<Figure> figures;
    std::vector<std::pair<std::string, Usage>> memory;
    for (const std::string& jobs : {oneJob, manyJobs}) {
        const Usage largeRun = Measure({tool, jobs, "sawlog", large});
        const Usage smallRun = Measure({tool, jobs, "sawlog", small});
        std::printf("peak memory %s: %ld KiB for %zu rows, %ld KiB for 1,000 rows\n", jobs.c_str(),
                    largeRun.peakKiB, rows * 10, smallRun.peakKiB);
        figures.push_back(
            {"peak memory " + jobs + ", " + std::to_string(rows * 10) + " rows against 1,000",
             static_cast<double>(largeRun.peakKiB) / static_cast<double>(smallRun.peakKiB),
             kMemoryGoal, false});
    }
    std::remove(large.c_str());
    std::remove(small.c_str());

    // The instructions of a row: a load against its header alone, so that starting up and
    // ending count for nothing.
    const std::string counted = WriteLoad(kCountedRows), header = WriteLoad(0);
    const auto many = Instructions({tool, oneJob, "sawlog", counted});
    const auto none = Instructions({tool, oneJob, "sawlog", header});
    std::remove(counted.c_str());
    std::remove(header.c_str());

    const double s = Median(single);
    std::printf("kerfwise-scale %s sawlog, %zu rows: %.3f s processor time, %.3f s wall "
                "(median of %zu)\n",
                oneJob.c_str(), rows, s, Median(singleWall), runs);
    std::printf("kerfwise-scale %s: %.3f s wall\n", manyJobs.c_str(), Median(manyWall));
    if (many && none)
        std::printf("instructions a row, %s (callgrind, %zu rows): %.0f\n", oneJob.c_str(),
                    kCountedRows, (*many - *none) / static_cast<double>(kCountedRows));
    else
        std::printf("instructions a row: not counted (valgrind is not installed)\n");
    std::vector<double> speedUps;
    for (std::size_t i = 0; i < singleWall.size(); ++i)
        speedUps.push_back(singleWall[i] / manyWall[i]);
    std::printf("%s against %s, run by run: 10%% %.2f, median %.2f, 90%% %.2f\n", oneJob.c_str(),
                manyJobs.c_str(), Percentile(speedUps, 0.1), Median(speedUps),
                Percentile(speedUps, 0.9));
    std::printf("floors: reader and writer %.3f s, memchr split %.3f s, from_chars/to_chars "
                "%.3f s\n",
                Median(copy), Median(split), Median(numbers));
    figures.insert(
        figures.begin(),
        {{"one thread against the reader and writer alone", s / Median(copy), kCopyGoal, false},
         {"one thread against a memchr split", s / Median(split), kSplitGoal, false},
         {"one thread against from_chars and to_chars", s / Median(numbers), kNumbersGoal, false},
         {"wall time, " + oneJob + " against " + manyJobs, Median(singleWall) / Median(manyWall),
          kJobsGoal, true}});
    bool met = true;
    for (const Figure& figure : figures)
        met = Report(figure) && met;
    return met ? 0 : 1;
}
