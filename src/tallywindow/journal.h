// The tally being worked on, kept on disk after each change until it is saved, so that a crash,
// a kill or a power cut loses none of its lines: the next start offers them back.
#pragma once

#include "tally/line.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerfwise {

class Journal {
public:
    // The journal in the program's state folder, found when first needed; none (every call does
    // nothing) where there is no such folder to be had.
    Journal() = default;

    const std::string& path() const;
    // Writes the lines whole, in place of the journal before; an empty tally leaves none.
    void keep(std::span<const tally::Line> lines);
    // The journal is no longer needed: its lines were saved, or declined.
    void remove();
    // The lines of a journal a run before this one left behind; nothing when none was left.
    std::optional<std::vector<tally::Line>> leftBehind() const;

private:
    mutable std::optional<std::string> path_;
};

} // namespace kerfwise
