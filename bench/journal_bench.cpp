// The journal's cost as lines are added to a tally of 10,000: each add appended to the journal
// (and the tally written whole again whenever the changes outgrow it, as the tally window keeps
// it), against the same at a tally of 100, and against the tally written whole after each add,
// the way the journal was kept before: the tally's file text written beside the journal, synced
// and moved over it. Adds per second of each, in this one run; a ratio that misses its goal is
// reported and makes the exit status 1. `journal_bench --help` tells how it is run.
#include "tally/journal.h"
#include "tally/tally_file.h"
#include "tally_lines.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

namespace tally = kerfwise::tally;

constexpr std::string_view kUsage =
    "usage: journal_bench [--lines=N] [--adds=N] [--folder=DIR]\n"
    "\n"
    "Adds lines to a tally of N lines (10,000 by default) and keeps its journal in DIR (a new\n"
    "folder in the working folder by default, which should be on the disk the state folder is\n"
    "on): --adds adds (2,000) appended as the tally window appends them, as many to a tally of\n"
    "100 lines, and a fiftieth as many to the tally of N with the tally written whole after\n"
    "each. Prints the adds per second of each; exits 1 when appending to the tally of N is\n"
    "slower than 1/1.5 of appending to the tally of 100, or not 4 times as fast as writing it\n"
    "whole; 2 when a write fails.\n";

constexpr double kSizeGoal = 1.5; // at most: adds/s at 100 lines over adds/s at N lines
constexpr double kWholeGoal = 4;  // at least: appended adds/s over whole-rewrite adds/s

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The tally written whole beside `path`, synced, and moved over it.
bool WriteWhole(const std::string& path, const std::string& text) {
    const std::string beside = path + ".new";
    const int fd = ::open(beside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && written && synced && std::rename(beside.c_str(), path.c_str()) == 0;
}

} // namespace

int main(int argc, char* argv[]) {
    std::size_t count = 10000, adds = 2000;
    std::string folder;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with("--lines=")) {
            count = std::strtoul(argv[i] + 8, nullptr, 10);
        } else if (argument.starts_with("--adds=")) {
            adds = std::max<std::size_t>(50, std::strtoul(argv[i] + 7, nullptr, 10));
        } else if (argument.starts_with("--folder=")) {
            folder = std::string(argument.substr(9));
        } else {
            std::fputs(kUsage.data(), argument == "--help" ? stdout : stderr);
            return argument == "--help" ? 0 : 2;
        }
    }
    if (folder.empty()) folder = "journal_bench." + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/tally-journal";
    const std::vector<tally::Line> more = kerfwise::bench::MakeLines(adds);
    bool ok = true;

    // Appended, as the tally window keeps its journal; adds per second, 0 when a write failed.
    const auto appendTo = [&](std::size_t size, std::size_t& wholes) {
        std::vector<tally::Line> lines = kerfwise::bench::MakeLines(size);
        tally::JournalFile journal(path);
        bool written = journal.write(lines, {});
        const auto start = Clock::now();
        for (std::size_t i = 0; i < adds && written; ++i) {
            lines.push_back(more[i]);
            if (journal.wholeDue() || !journal.added(lines.back())) {
                written = journal.write(lines, {});
                ++wholes;
            }
        }
        const double perSecond = static_cast<double>(adds) / Seconds(start);
        const auto read = tally::ReadJournal(path);
        return written && read && read->lines.size() == size + adds ? perSecond : 0;
    };
    std::size_t smallWholes = 0, wholes = 0;
    const double small = appendTo(100, smallWholes);
    const double appended = appendTo(count, wholes);
    ok = small > 0 && appended > 0;

    // Written whole after each add, as before.
    std::vector<tally::Line> lines = kerfwise::bench::MakeLines(count);
    const std::size_t wholeAdds = adds / 50;
    const auto start = Clock::now();
    for (std::size_t i = 0; i < wholeAdds && ok; ++i) {
        lines.push_back(more[i]);
        ok = WriteWhole(path, tally::TallyFileText(lines));
    }
    const double rewritten = static_cast<double>(wholeAdds) / Seconds(start);
    std::filesystem::remove_all(folder);
    if (!ok) {
        std::fputs("journal_bench: a write failed, or the journal did not read back whole\n",
                   stderr);
        return 2;
    }
    std::printf(
        "%zu adds appended: to a tally of 100 lines at %.0f adds/s (the tally written whole "
        "%zu times among them), to a tally of %zu at %.0f adds/s (%zu times); %zu adds to "
        "the tally of %zu each written whole at %.1f adds/s\n",
        adds, small, smallWholes, count, appended, wholes, wholeAdds, count, rewritten);
    const double size = small / appended, whole = appended / rewritten;
    std::printf("appending at 100 lines against at %zu: %.2fx (goal at most %.1fx)%s\n", count,
                size, kSizeGoal, size <= kSizeGoal ? "" : "  MISSED");
    std::printf("appending against writing whole at %zu lines: %.1fx (goal at least %.0fx)%s\n",
                count, whole, kWholeGoal, whole >= kWholeGoal ? "" : "  MISSED");
    return size <= kSizeGoal && whole >= kWholeGoal ? 0 : 1;
}
