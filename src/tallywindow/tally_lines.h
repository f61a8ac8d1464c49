// The lines of the tally being worked on, in the order they were added, and the changes that
// can be undone. Each change is told to onChange, so the tables, the journal and the title follow.
// The columns of the file they came from that the tally does not know are kept with them.
#pragma once

#include "tally/line.h"
#include "tally/tally_file.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace kerfwise {

class TallyLines {
public:
    // What changed: a line added at the end, a line deleted from its place, a deleted line put
    // back in its place (the place told with the change), or all the lines.
    enum class Change { Added, Removed, Restored, Replaced };

    const std::vector<tally::Line>& lines() const { return lines_; }
    const std::vector<tally::KeptColumn>& kept() const { return kept_; }
    bool empty() const { return lines_.empty(); }
    // Lines added, deleted or opened since the last save (or since the tally was opened).
    bool unsaved() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }

    void add(tally::Line line);
    void remove(std::size_t index);
    // Takes back the last add or delete; false when there is none to take back.
    bool undo();
    // The lines of a file just opened, or offered back after a crash: nothing to undo.
    void replace(std::vector<tally::Line> lines, std::vector<tally::KeptColumn> kept, bool unsaved);

    std::function<void(Change, std::size_t index)> onChange;

private:
    struct Step {
        bool added; // otherwise deleted
        std::size_t index;
        tally::Line line; // the line deleted
    };
    void changed(Change change, std::size_t index);

    std::vector<tally::Line> lines_;
    std::vector<tally::KeptColumn> kept_;
    std::vector<Step> undoSteps_;
    bool unsaved_ = false;
};

} // namespace kerfwise
