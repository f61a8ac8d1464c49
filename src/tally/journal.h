// The journal: the tally being worked on, kept on disk change by change while it is unsaved, so
// that a crash, a kill or a power cut loses none of its lines.
//
// The file is the tally whole, written beside the journal and moved over it, followed by the
// changes made since, each appended and synced to disk as it is made: a line added, a line put
// back where it was deleted, a line deleted. Adding a line to a long tally so costs the line, not
// the tally; once the changes outgrow the tally written whole, it is written whole again. A
// change cut off by a power cut is passed over, and the tally stands as it was before it.
//
// Each entry is a line of text, "add", "restore N" or "remove N" (N the line's place, from 0)
// and the length of what follows, then its fields, each its length, a colon and its bytes
// (kept exactly, line breaks and all), and a line feed.
#pragma once

#include "tally/line.h"
#include "tally/tally_file.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerfwise::tally {

struct JournalLines {
    std::vector<Line> lines;
    std::vector<KeptColumn> kept;
};

class JournalFile {
public:
    explicit JournalFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }

    // The tally whole, in place of the journal before. False when it could not be written; the
    // journal before then stands, and the next change writes it whole again.
    bool write(std::span<const Line> lines, std::span<const KeptColumn> kept);
    // A change, after the tally last written whole or the changes since: false when it could
    // not be appended, or when there is no journal to append to (write it whole then).
    bool added(const Line& line);
    bool restored(std::size_t index, const Line& line);
    bool removed(std::size_t index);
    // Whether the tally should be written whole rather than a change appended: none is written
    // yet, or the changes since the last are longer than it.
    bool wholeDue() const;
    // The journal is no longer needed: its lines were saved, or declined.
    void remove();

private:
    bool append(const std::string& entry);

    std::string path_;
    bool written_ = false;          // the tally whole is there, changes may follow
    std::size_t wholeBytes_ = 0;    // of the tally written whole
    std::size_t appendedBytes_ = 0; // of the changes since
};

// The lines of the journal at `path`, the tally whole and each change after it made in turn;
// nothing when there is no journal there, or it holds no line. A change that was cut off, or
// that cannot be made, ends the reading: the lines stand as they were before it.
std::optional<JournalLines> ReadJournal(const std::string& path);

} // namespace kerfwise::tally
