// The lines of the tally being worked on, in the order they were added, and the changes that
// can be undone. Each change is told to onChange, so the tables, the journal and the title follow.
#pragma once

#include "tally/line.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace kerfwise {

class TallyLines {
public:
    // What changed: one line added at the end, or anything else (the tables show all again).
    enum class Change { Added, Other };

    const std::vector<tally::Line>& lines() const { return lines_; }
    bool empty() const { return lines_.empty(); }
    // Lines added, deleted or opened since the last save (or since the tally was opened).
    bool unsaved() const { return unsaved_; }
    void markSaved() { unsaved_ = false; }

    void add(tally::Line line);
    void remove(std::size_t index);
    // Takes back the last add or delete; false when there is none to take back.
    bool undo();
    // The lines of a file just opened, or offered back after a crash: nothing to undo.
    void replace(std::vector<tally::Line> lines, bool unsaved);

    std::function<void(Change)> onChange;

private:
    struct Step {
        bool added; // otherwise deleted
        std::size_t index;
        tally::Line line; // the line deleted
    };
    void changed(Change change);

    std::vector<tally::Line> lines_;
    std::vector<Step> undoSteps_;
    bool unsaved_ = false;
};

} // namespace kerfwise
