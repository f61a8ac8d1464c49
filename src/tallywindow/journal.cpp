#include "tallywindow/journal.h"

#include "toolkit/files.h"

namespace kerfwise {
namespace {

constexpr std::string_view kJournalName = "tally-journal";

} // namespace

tally::JournalFile* Journal::file() const {
    if (!file_) {
        const std::string folder = toolkit::stateFolder();
        file_.emplace(folder.empty() ? std::string() : folder + '/' + std::string(kJournalName));
    }
    return file_->path().empty() ? nullptr : &*file_;
}

const std::string& Journal::path() const {
    file();
    return file_->path();
}

void Journal::keep(const TallyLines& tally, TallyLines::Change change, std::size_t index) {
    tally::JournalFile* journal = file();
    if (!journal) return;
    const auto& lines = tally.lines();
    if (lines.empty()) return remove();
    bool appended = false;
    if (!journal->wholeDue()) {
        switch (change) {
        case TallyLines::Change::Added:
            appended = journal->added(lines[index]);
            break;
        case TallyLines::Change::Restored:
            appended = journal->restored(index, lines[index]);
            break;
        case TallyLines::Change::Removed:
            appended = journal->removed(index);
            break;
        case TallyLines::Change::Replaced:
            break;
        }
    }
    // A journal that cannot be written leaves the one before; the lines are still in the window.
    if (!appended) journal->write(lines, tally.kept());
}

void Journal::remove() {
    if (tally::JournalFile* journal = file()) journal->remove();
}

std::optional<tally::JournalLines> Journal::leftBehind() const {
    const tally::JournalFile* journal = file();
    if (!journal) return std::nullopt;
    return tally::ReadJournal(journal->path());
}

} // namespace kerfwise
