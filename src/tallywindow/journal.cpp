/*
 * Keeps the working tally in one journal file in the state folder and finds the journals earlier
 * runs left. The public calls reach that file through file(), which settles its path once.
 * leftBehind(), followed by putOff() or discard(), belongs before the first keep(), because keep()
 * works on the same path and removes the file when the tally is empty.
 */
#include "tallywindow/journal.h"

#include "toolkit/files.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace kerfwise {
namespace {

constexpr std::string_view kJournalName = "tally-journal";
// A journal put off to a later start is kept beside it as "tally-journal-earlier-N".
constexpr std::string_view kPutOffSuffix = "-earlier-";
constexpr int kMostPutOff = 100;

std::string PutOffPath(const std::string& journal, int number) {
    return journal + std::string(kPutOffSuffix) + std::to_string(number);
}

bool Exists(const std::string& path) {
    std::error_code unreadable; // a folder that cannot be read holds nothing to offer
    return std::filesystem::exists(path, unreadable);
}

} // namespace

// An empty path records that there is no state folder, so the folder is looked up once and later
// calls get null straight away.
tally::JournalFile* Journal::file() const {
    if (!file_) {
        const std::string folder = toolkit::stateFolder();
        file_.emplace(folder.empty() ? std::string() : folder + '/' + std::string(kJournalName));
    }
    return file_->path().empty() ? nullptr : &*file_;
}

const std::string& Journal::path() const {
    // Called for its effect: it fills file_, which the next line dereferences even where the path
    // is empty.
    file();
    return file_->path();
}

// `index` is a place in the tally after the change for an added or restored line; a removed line
// is already gone, so only its number is passed on. A replaced line, like an append that fails,
// leads to the whole tally being written.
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

std::optional<Journal::LeftBehind> Journal::leftBehind() const {
    const tally::JournalFile* journal = file();
    if (!journal) return std::nullopt;
    if (auto lines = tally::ReadJournal(journal->path()))
        return LeftBehind{std::move(*lines), journal->path()};
    // A missing number does not end the search, so "-earlier-2" is still found after "-earlier-1"
    // was discarded.
    for (int number = 1; number <= kMostPutOff; ++number) {
        const std::string path = PutOffPath(journal->path(), number);
        if (auto lines = tally::ReadJournal(path)) return LeftBehind{std::move(*lines), path};
    }
    return std::nullopt;
}

void Journal::putOff(const LeftBehind& left) {
    const tally::JournalFile* journal = file();
    if (!journal || left.path != journal->path()) return; // one put off before stays where it is
    for (int number = 1; number <= kMostPutOff; ++number) {
        const std::string path = PutOffPath(journal->path(), number);
        // The first free number is taken, since rename would replace a file already there.
        if (!Exists(path)) {
            std::rename(left.path.c_str(), path.c_str());
            return;
        }
    }
}

void Journal::discard(const LeftBehind& left) {
    const tally::JournalFile* journal = file();
    // This run's own journal is removed through its JournalFile; one put off has no such object
    // and is deleted by path.
    if (journal && left.path == journal->path()) return remove();
    std::remove(left.path.c_str());
}

} // namespace kerfwise
