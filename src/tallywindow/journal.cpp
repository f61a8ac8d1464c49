#include "tallywindow/journal.h"

#include "tally/tally_file.h"
#include "toolkit/files.h"

#include <cstdio>
#include <sys/stat.h>

namespace kerfwise {
namespace {

constexpr std::string_view kJournalName = "tally-journal.csv";

} // namespace

const std::string& Journal::path() const {
    if (!path_) {
        const std::string folder = toolkit::stateFolder();
        path_ = folder.empty() ? std::string() : folder + '/' + std::string(kJournalName);
    }
    return *path_;
}

void Journal::keep(std::span<const tally::Line> lines) {
    if (path().empty()) return;
    if (lines.empty()) return remove();
    // A journal that cannot be written leaves the one before; the lines are still in the window.
    toolkit::writeWholeFile(path(), tally::TallyFileText(lines));
}

void Journal::remove() {
    if (!path().empty()) std::remove(path().c_str());
}

std::optional<std::vector<tally::Line>> Journal::leftBehind() const {
    struct stat status {};
    if (path().empty() || stat(path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    tally::OpenedTally opened = tally::ReadTallyFile(path());
    if (opened.lines.empty()) return std::nullopt;
    return std::move(opened.lines);
}

} // namespace kerfwise
