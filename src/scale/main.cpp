// kerfwise-scale: the window's arithmetic for a whole load, read as CSV or from a spreadsheet and
// written a row at a time. The command line and what the input is are read here; everything else
// is in load_run.
#include "engine/modes.h"
#include "scale/interrupt_cleanup.h"
#include "scale/load_run.h"
#include "scale/output_file.h"
#include "scale/usage_text.h"
#include "scale/workbook.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sched.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace kerfwise::scale;
namespace engine = kerfwise::engine;

// Turns the arguments into a CommandLine, looks at the input's first bytes to choose between
// ScaleLoad and ScaleSheet, and hands the chosen one callbacks to write, to tell and, for text, to
// read. Arguments are settled first, then the input, then the output, so the output is opened only
// once the input's kind has been accepted. Bytes taken from a pipe to learn its kind are kept in
// head and given back before more are read. The final status decides whether the output is
// committed or abandoned; apart from help and version, a run that ends early gives kCannotRun.
constexpr unsigned kMostJobs = 256;

// The line is built whole and written in one call, so prefix, message and line end go out
// together.
void Tell(std::string_view message) {
    std::string line = "kerfwise-scale: ";
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Gives kCannotRun, so ReadArguments and main can return the call itself.
int UsageError(const std::string& why) {
    Tell(why);
    std::fputs("Try 'kerfwise-scale --help'.\n", stderr);
    return kCannotRun;
}

// kind and file are optional so that ReadArguments can tell, by what is still unset, whether a
// plain argument is the kind, the file or one too many. Until it ends, options.kind holds only its
// default. An output of "-" is standard output.
struct CommandLine {
    LoadOptions options;
    std::optional<LoadKind> kind;
    std::optional<std::string> file;
    std::string output = "-";
};

// An option that takes a value: what it does with it, or why the value is refused.
using TakeValue = std::string (*)(CommandLine& line, std::string_view value);

// Like the other Take functions, gives an empty string when the value is taken and otherwise the
// message for UsageError. The match is exact: "CSV" is refused.
std::string TakeFormat(CommandLine& line, std::string_view value) {
    constexpr std::array<std::pair<std::string_view, Format>, 4> kFormats{{{"csv", Format::Csv},
                                                                           {"tsv", Format::Tsv},
                                                                           {"json", Format::Json},
                                                                           {"xlsx", Format::Xlsx}}};
    for (const auto& [name, format] : kFormats)
        if (value == name) {
            line.options.format = format;
            return {};
        }
    return "unknown format '" + std::string(value) + "': it is csv, tsv, json or xlsx";
}

std::string TakeDelimiter(CommandLine& line, std::string_view value) {
    // The spelled-out forms become one real tab before the length check, which would refuse them:
    // "tab" has three characters.
    if (value == "tab" || value == "TAB" || value == "\\t") value = "\t";
    if (value.size() != 1 || kDelimiters.find(value[0]) == std::string_view::npos)
        return "unknown delimiter '" + std::string(value) + "': it is ',' ';' '|' or tab";
    line.options.delimiter = value[0];
    return {};
}

std::string TakeEncoding(CommandLine& line, std::string_view value) {
    // An empty encoding in LoadOptions means "detect it", so an empty value cannot be stored as a
    // name.
    if (value.empty()) return "--encoding needs a name, such as WINDOWS-1252";
    line.options.encoding = value;
    return {};
}

std::string TakeJobs(CommandLine& line, std::string_view value) {
    unsigned jobs = 0;
    const auto read = std::from_chars(value.data(), value.data() + value.size(), jobs);
    // from_chars stops at the first character it cannot use, so the whole value counts as read
    // only if ptr is at its end: "4x" reads 4 but stops early and is refused. An empty value, a
    // sign or a number too large for unsigned shows in ec.
    if (read.ec != std::errc() || read.ptr != value.data() + value.size() || jobs == 0 ||
        jobs > kMostJobs)
        return "--jobs takes a number of threads from 1 to " + std::to_string(kMostJobs) +
               ", not '" + std::string(value) + "'";
    line.options.jobs = jobs;
    return {};
}

std::string TakeSheet(CommandLine& line, std::string_view value) {
    // An empty sheet name in LoadOptions stands for the first sheet, so it is not accepted as a
    // name.
    if (value.empty()) return "--sheet needs the name of a sheet";
    line.options.sheet = value;
    return {};
}

std::string TakeHeaderLine(CommandLine& line, std::string_view value) {
    std::size_t number = 0;
    const auto read = std::from_chars(value.data(), value.data() + value.size(), number);
    // 0 is refused because headerLine uses it to mean "search for the header"; 1 and 1000 are
    // taken, 1001 is not.
    if (read.ec != std::errc() || read.ptr != value.data() + value.size() || number == 0 ||
        number > kLastHeaderLine)
        return "--header-line takes a line number from 1 to " + std::to_string(kLastHeaderLine) +
               ", not '" + std::string(value) + "'";
    line.options.headerLine = number;
    return {};
}

std::string TakeOutput(CommandLine& line, std::string_view value) {
    if (value.empty()) return "--output needs a file name";
    line.output = value;
    return {};
}

struct ValueOption {
    std::string_view name;  // with its dashes
    std::string_view brief; // its one-letter form, or empty
    std::string_view needs; // what the message says when the value is missing
    TakeValue take;
};
// ReadArguments walks this table, so a new option needs an entry and a Take function but no code
// there. The array size must grow with it.
constexpr std::array<ValueOption, 7> kValueOptions{{
    {"--format", "", "--format needs a value: csv, tsv, json or xlsx", TakeFormat},
    {"--jobs", "", "--jobs needs a number of threads", TakeJobs},
    {"--delimiter", "", "--delimiter needs a value: ',' ';' '|' or tab", TakeDelimiter},
    {"--encoding", "", "--encoding needs a name, such as WINDOWS-1252", TakeEncoding},
    {"--output", "-o", "--output needs a file name", TakeOutput},
    {"--sheet", "", "--sheet needs the name of a sheet", TakeSheet},
    {"--header-line", "", "--header-line needs the number of the header's line", TakeHeaderLine},
}};

// A flag is matched whole and takes no value: "--quiet=1" matches neither table and is an unknown
// option.
struct FlagOption {
    std::string_view name, brief;
    void (*set)(LoadOptions& options);
};
// --quiet and --verbose set the same field, so the later one on the command line wins.
constexpr std::array<FlagOption, 5> kFlags{{
    {"--no-total", "", [](LoadOptions& o) { o.total = false; }},
    {"--decimal-comma", "", [](LoadOptions& o) { o.decimalComma = true; }},
    {"--no-range-check", "", [](LoadOptions& o) { o.rangeCheck = false; }},
    {"--quiet", "-q", [](LoadOptions& o) { o.verbosity = Verbosity::Quiet; }},
    {"--verbose", "-v", [](LoadOptions& o) { o.verbosity = Verbosity::Verbose; }},
}};

// The processors this process may run on.
unsigned ProcessorsAvailable() {
    // cpu_set_t has a fixed size, and the call fails where the kernel's own mask is larger. The
    // fallback may give 0 when the count is not known, hence the floor of 1.
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(CPU_COUNT(&set), 1);
    return std::max(std::thread::hardware_concurrency(), 1u);
}

// Whether both are the same terminal: a progress line there would stand among the rows.
bool SameTerminal(int a, int b) {
    struct stat first {
    }, second{};
    // st_rdev is the number of the terminal device itself, so descriptors opened separately on one
    // terminal still match. If either is no terminal or fstat fails, the answer is false.
    return isatty(a) && isatty(b) && ::fstat(a, &first) == 0 && ::fstat(b, &second) == 0 &&
           first.st_rdev == second.st_rdev;
}

// Reads the arguments into `line`. Gives an exit status when the run ends here.
std::optional<int> ReadArguments(int argc, char** argv, CommandLine& line) {
    // After "--" each argument is plain, so a file whose name begins with a dash can be given.
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is too short to be an option; given as the file, it makes main read standard
        // input.
        const bool option = !optionsEnded && arg.size() > 1 && arg.front() == '-';
        if (option && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // Arguments act from left to right, so help ends the run at once, but an error in an
        // earlier argument comes first.
        if (option && (arg == "--help" || arg == "-h")) {
            const std::string usage = UsageText();
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            return 0;
        }
        if (option && (arg == "--version" || arg == "-V")) {
            std::printf("kerfwise-scale %s\n", KERFWISE_VERSION);
            return 0;
        }
        bool known = false;
        for (const FlagOption& flag : kFlags)
            if (option && (arg == flag.name || (!flag.brief.empty() && arg == flag.brief))) {
                flag.set(line.options);
                known = true;
            }
        for (const ValueOption& value : kValueOptions) {
            if (!option || known) break;
            std::optional<std::string_view> given;
            if (arg == value.name || (!value.brief.empty() && arg == value.brief)) {
                // The next argument is the value whatever it looks like: "--output --quiet" writes
                // to a file named --quiet.
                if (i + 1 == argc) return UsageError(std::string(value.needs));
                given = argv[++i];
            } else if (arg.starts_with(value.name) && arg.size() > value.name.size() &&
                       arg[value.name.size()] == '=') {
                // "--jobs=4" gives "4", and "--jobs=" gives an empty value for TakeJobs to refuse.
                // The test for '=' keeps "--jobsx" from matching. Short forms have no such
                // spelling, so "-o=x" is unknown.
                given = arg.substr(value.name.size() + 1);
            }
            if (!given) continue;
            known = true;
            if (const std::string why = value.take(line, *given); !why.empty())
                return UsageError(why);
        }
        if (known) continue;
        if (option) return UsageError("unknown option '" + std::string(arg) + "'");
        // The first plain argument must name a kind, the second is the file and a third is
        // refused. Options may stand before, between or after them.
        if (!line.kind) {
            for (const engine::ModeRow& mode : engine::modeRows())
                if (arg == mode.command) line.kind = mode.mode;
            if (!line.kind)
                return UsageError("unknown kind of load '" + std::string(arg) + "': it is " +
                                  KindsOfLoad());
        } else if (!line.file) {
            line.file = std::string(arg);
        } else {
            return UsageError("one file at most; '" + std::string(arg) + "' is one too many");
        }
    }
    if (!line.kind) return UsageError("say what the load is: " + KindsOfLoad());
    line.options.kind = *line.kind;
    return std::nullopt;
}

// The first bytes of the input, which tell what it is. Those of a file are read where they
// stand; those of a pipe are taken from it, and `taken` says so.
std::string FirstBytes(int fd, const struct stat* input, bool& taken) {
    std::string head(kKindBytes, '\0');
    // pread leaves the offset at 0, so later reads still begin at the first byte. This needs a
    // regular file standing at its start; standard input redirected from a file that is already
    // partly read counts as taken, like a pipe.
    taken = !(input != nullptr && S_ISREG(input->st_mode) && ::lseek(fd, 0, SEEK_CUR) == 0);
    std::size_t have = 0;
    // A pipe may give fewer bytes than asked for, so reading goes on until the buffer is full, the
    // input ends or an error comes. An input shorter than kKindBytes gives a shorter string, an
    // empty one an empty string.
    while (have < head.size()) {
        const ssize_t count =
            taken ? ::read(fd, head.data() + have, head.size() - have)
                  : ::pread(fd, head.data() + have, head.size() - have, static_cast<off_t>(have));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        have += static_cast<std::size_t>(count);
    }
    head.resize(have);
    return head;
}

} // namespace

int main(int argc, char** argv) {
    CleanUpOnInterrupt();
    CommandLine line;
    // Set before the arguments are read, so that --jobs replaces it. With more than 256 processors
    // the default is 256, the cap TakeJobs also keeps.
    line.options.jobs = std::min(ProcessorsAvailable(), kMostJobs);
    if (const auto status = ReadArguments(argc, argv, line)) return *status;
    // A spreadsheet's bytes would only garble a terminal.
    if (line.options.format == Format::Xlsx && line.output == "-" && isatty(STDOUT_FILENO))
        return UsageError("a spreadsheet is not written to a terminal; send it to a file or -o");

    const bool fromFile = line.file && *line.file != "-";
    const std::string inputName = fromFile ? *line.file : "standard input";
    int fd = STDIN_FILENO;
    if (fromFile) {
        fd = ::open(line.file->c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            Tell("cannot read " + *line.file + ": " + std::strerror(errno));
            return kCannotRun;
        }
    }
    struct stat input {};
    // When fstat fails, null is passed on in place of input, and the progress line gets a size of
    // 0.
    const bool inputKnown = ::fstat(fd, &input) == 0;

    bool headTaken = false;
    std::string head = FirstBytes(fd, inputKnown ? &input : nullptr, headTaken);
    const InputKind kind = KindOfInput(head);
    if (kind == InputKind::OldExcel) {
        Tell(inputName + ": this is an Excel 97-2003 workbook (.xls), or one saved with a "
                         "password, which is not read: open it in Excel or LibreOffice and save "
                         "it as an Excel workbook (.xlsx) without a password");
        return kCannotRun;
    }
    if (kind == InputKind::Text && !line.options.sheet.empty())
        return UsageError("--sheet names a sheet of a spreadsheet, and " + inputName + " is text");
    Workbook workbook;
    // With a file read in place, the workbook gets a duplicate, and fd stays main's to close
    // below. For a pipe, head goes along to SeekableCopy because those bytes can no longer be read
    // from fd.
    if (kind == InputKind::Zip) {
        // An archive is read from its end, so one from a pipe is kept in a file first.
        const int seekable = headTaken ? SeekableCopy(head, fd) : ::dup(fd);
        if (seekable < 0) {
            Tell("cannot read " + inputName + ": " + std::strerror(errno));
            return kCannotRun;
        }
        if (const std::string why = workbook.open(seekable); !why.empty()) {
            Tell(inputName + ": " + why);
            return kCannotRun;
        }
    }

    OutputFile output;
    if (const std::string why = output.open(line.output, inputKnown ? &input : nullptr);
        !why.empty()) {
        Tell(why);
        return kCannotRun;
    }
    line.options.outputName = output.name();

    // Must outlive the run: options.progress points into this optional, and tell clears the line
    // through it. It stays empty when stderr is no terminal, when quiet is asked for, or when the
    // rows go to that same terminal.
    std::optional<ProgressLine> progress;
    if (isatty(STDERR_FILENO) && line.options.verbosity != Verbosity::Quiet &&
        !(line.output == "-" && SameTerminal(STDOUT_FILENO, STDERR_FILENO))) {
        const std::uint64_t size =
            inputKnown && S_ISREG(input.st_mode) ? static_cast<std::uint64_t>(input.st_size) : 0;
        progress.emplace(size, [](std::string_view bytes) {
            std::fwrite(bytes.data(), 1, bytes.size(), stderr);
        });
        line.options.progress = &*progress;
        NoteProgressLine(true);
    }

    const auto read = [fd, &head, headTaken](char* buffer, std::size_t size) -> long {
        // Taken bytes are served first, in pieces if the buffer is smaller: with 8 bytes held and
        // room for 5, the calls give 5, then 3, and then read from fd. When the head was not
        // taken, fd still stands at its start and head is skipped, or those bytes would come
        // twice.
        if (headTaken && !head.empty()) {
            const std::size_t count = std::min(size, head.size());
            std::memcpy(buffer, head.data(), count);
            head.erase(0, count);
            return static_cast<long>(count);
        }
        // A read interrupted by a signal is tried again; any other error reaches the caller as -1,
        // and the end of the input as 0.
        for (;;) {
            const ssize_t count = ::read(fd, buffer, size);
            if (count >= 0 || errno != EINTR) return static_cast<long>(count);
        }
    };
    const auto write = [&output](std::string_view bytes) { return output.write(bytes); };
    // Every message names the input first, as a compiler does.
    const auto tell = [&](std::string_view message) {
        // The progress line shares stderr, so it is cleared before a message is written there.
        if (progress) progress->clear();
        Tell(inputName + ": " + std::string(message));
    };
    ExitStatus status = kind == InputKind::Zip ? ScaleSheet(line.options, workbook, write, tell)
                                               : ScaleLoad(line.options, read, write, tell);
    if (fd != STDIN_FILENO) ::close(fd);
    // kSomeFailed still commits, as the run went through to its end; only kCannotRun drops the
    // output. A failed commit turns either other status into kCannotRun, so 0 or 1 from here means
    // the output was committed.
    if (status == kCannotRun) {
        output.abandon();
    } else if (!output.commit()) {
        Tell("cannot write " + output.name() + ": " + std::strerror(errno));
        status = kCannotRun;
    }
    return status;
}
