// The tally being worked on, kept on disk after each change until it is saved, so that a crash,
// a kill or a power cut loses none of its lines: the next start offers them back.
#pragma once

#include "tally/journal.h"
#include "tallywindow/tally_lines.h"

#include <optional>
#include <string>

namespace kerfwise {

class Journal {
public:
    // The journal in the program's state folder, found when first needed; none (every call does
    // nothing) where there is no such folder to be had.
    Journal() = default;

    const std::string& path() const;
    // Keeps the tally as `change` left it: the change appended to the journal, or the tally
    // written whole where that is due; an empty tally leaves none.
    void keep(const TallyLines& tally, TallyLines::Change change, std::size_t index);
    // The journal is no longer needed: its lines were saved, or declined.
    void remove();
    // A journal a run before this one left behind: its lines and the file that holds them.
    struct LeftBehind {
        tally::JournalLines lines;
        std::string path;
    };
    // The journal of the last run first, then those put off to a later start, oldest first;
    // nothing when none was left.
    std::optional<LeftBehind> leftBehind() const;
    // The lines offered back are put off to a later start: the journal is moved aside, out of
    // this run's way, so that this run's changes do not write over them.
    void putOff(const LeftBehind& left);
    // The lines offered back are taken in, or given up: their file goes.
    void discard(const LeftBehind& left);

private:
    tally::JournalFile* file() const;

    mutable std::optional<tally::JournalFile> file_;
};

} // namespace kerfwise
