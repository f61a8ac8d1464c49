// kerfwise-scale: the window's arithmetic for a whole load, read as CSV and written a row at a
// time. The command line is read here; everything else is in load_run.
#include "engine/modes.h"
#include "scale/load_run.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

using namespace kerfwise::scale;
namespace engine = kerfwise::engine;

constexpr std::string_view kProgram = "kerfwise-scale";
constexpr unsigned kMostJobs = 256;
constexpr std::string_view kUsage =
    "usage: kerfwise-scale [--format=csv|tsv|json|xlsx] [--no-total] [--jobs=N]\n"
    "                      sawlog|lumber [FILE]\n"
    "\n"
    "Works out a load given as CSV with a header row, from FILE or the standard input, and\n"
    "writes each row with the texts the Kerfwise window shows for it, then a total row.\n"
    "\n"
    "  sawlog   columns diameter, length, form_class, weight, quantity; price and rule\n"
    "           (doyle, international or scribner) to price a rule in dollars per 1000 BF\n"
    "  lumber   columns thickness, width, length, quantity, weight, price (cents per BF)\n"
    "\n"
    "  --format=csv|tsv|json|xlsx\n"
    "                         the form of the output (csv by default); xlsx is a spreadsheet\n"
    "                         whose results are numbers shown as the window shows them\n"
    "  --no-total             no total row\n"
    "  --jobs=N               threads that work out the rows (the processors available by\n"
    "                         default); the output is the same with any number\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 every row calculated, 1 some rows failed, 2 the run could not be made.\n"
    "See kerfwise-scale(1).\n";

void Tell(std::string_view message) {
    std::string line(kProgram);
    line += ": ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

int UsageError(const std::string& why) {
    Tell(why);
    std::fputs("Try 'kerfwise-scale --help'.\n", stderr);
    return kCannotRun;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// "sawlog or lumber": the modes' commands.
std::string KindsOfLoad() {
    std::string text;
    const auto modes = engine::modeRows();
    for (std::size_t i = 0; i < modes.size(); ++i) {
        if (i > 0) text += i + 1 == modes.size() ? " or " : ", ";
        text += modes[i].command;
    }
    return text;
}

// The processors this process may run on.
unsigned ProcessorsAvailable() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

} // namespace

int main(int argc, char** argv) {
    LoadOptions options;
    options.jobs = std::min(ProcessorsAvailable(), kMostJobs);
    std::optional<LoadKind> kind;
    std::optional<std::string> file;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg == "--help") {
            std::fwrite(kUsage.data(), 1, kUsage.size(), stdout);
            return 0;
        } else if (!optionsEnded && arg == "--version") {
            std::printf("kerfwise-scale %s\n", KERFWISE_VERSION);
            return 0;
        } else if (!optionsEnded && arg == "--no-total") {
            options.total = false;
        } else if (!optionsEnded && (arg == "--format" || arg.starts_with("--format="))) {
            std::string_view value;
            if (arg == "--format") {
                if (i + 1 == argc)
                    return UsageError("--format needs a value: csv, tsv, json or xlsx");
                value = argv[++i];
            } else {
                value = arg.substr(std::string_view("--format=").size());
            }
            if (value == "csv")
                options.format = Format::Csv;
            else if (value == "tsv")
                options.format = Format::Tsv;
            else if (value == "json")
                options.format = Format::Json;
            else if (value == "xlsx")
                options.format = Format::Xlsx;
            else
                return UsageError("unknown format '" + std::string(value) +
                                  "': it is csv, tsv, json or xlsx");
        } else if (!optionsEnded && (arg == "--jobs" || arg.starts_with("--jobs="))) {
            std::string_view value;
            if (arg == "--jobs") {
                if (i + 1 == argc) return UsageError("--jobs needs a number of threads");
                value = argv[++i];
            } else {
                value = arg.substr(std::string_view("--jobs=").size());
            }
            unsigned jobs = 0;
            const auto read = std::from_chars(value.data(), value.data() + value.size(), jobs);
            if (read.ec != std::errc() || read.ptr != value.data() + value.size() || jobs == 0 ||
                jobs > kMostJobs)
                return UsageError("--jobs takes a number of threads from 1 to " +
                                  std::to_string(kMostJobs) + ", not '" + std::string(value) + "'");
            options.jobs = jobs;
        } else if (!optionsEnded && arg.size() > 1 && arg.front() == '-') {
            return UsageError("unknown option '" + std::string(arg) + "'");
        } else if (!kind) {
            for (const engine::ModeRow& mode : engine::modeRows())
                if (arg == mode.command) kind = mode.mode;
            if (!kind)
                return UsageError("unknown kind of load '" + std::string(arg) + "': it is " +
                                  KindsOfLoad());
        } else if (!file) {
            file = std::string(arg);
        } else {
            return UsageError("one file at most; '" + std::string(arg) + "' is one too many");
        }
    }
    if (!kind) return UsageError("say what the load is: " + KindsOfLoad());
    // A spreadsheet's bytes would only garble a terminal.
    if (options.format == Format::Xlsx && isatty(STDOUT_FILENO))
        return UsageError("a spreadsheet is not written to a terminal; send it to a file");
    options.kind = *kind;

    int fd = STDIN_FILENO;
    if (file && *file != "-") {
        fd = ::open(file->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Tell("cannot read " + *file + ": " + std::strerror(errno));
            return kCannotRun;
        }
    }
    const auto read = [fd](char* buffer, std::size_t size) -> long {
        for (;;) {
            const ssize_t count = ::read(fd, buffer, size);
            if (count >= 0 || errno != EINTR) return static_cast<long>(count);
        }
    };
    const auto write = [](std::string_view bytes) { return WriteAll(STDOUT_FILENO, bytes); };
    // With a file, every message names it first, as a compiler does.
    const auto tell = [&](std::string_view message) {
        Tell(file && *file != "-" ? *file + ": " + std::string(message) : std::string(message));
    };
    const ExitStatus status = ScaleLoad(options, read, write, tell);
    if (fd != STDIN_FILENO) ::close(fd);
    return status;
}
