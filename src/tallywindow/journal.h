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
    // The lines of a journal a run before this one left behind; nothing when none was left.
    std::optional<tally::JournalLines> leftBehind() const;

private:
    tally::JournalFile* file() const;

    mutable std::optional<tally::JournalFile> file_;
};

} // namespace kerfwise
