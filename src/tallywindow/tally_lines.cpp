/*
 * Changes the list of lines, records how to take each add or delete back, and tells onChange once
 * the list is in its new state.
 */
#include "tallywindow/tally_lines.h"

#include <utility>

namespace kerfwise {

void TallyLines::add(tally::Line line) {
    lines_.push_back(std::move(line));
    undoSteps_.push_back({true, lines_.size() - 1, {}});
    changed(Change::Added, lines_.size() - 1);
}

void TallyLines::remove(std::size_t index) {
    if (index >= lines_.size()) return;
    // The line is moved into its undo step before the erase destroys its place.
    undoSteps_.push_back({false, index, std::move(lines_[index])});
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    changed(Change::Removed, index);
}

bool TallyLines::undo() {
    if (undoSteps_.empty()) return false;
    // Steps come off in reverse order, so the list is just as that step left it and its index
    // still fits.
    Step step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    if (step.added)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(step.index));
    else
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(step.index),
                      std::move(step.line));
    changed(step.added ? Change::Removed : Change::Restored, step.index);
    return true;
}

void TallyLines::replace(std::vector<tally::Line> lines, std::vector<tally::KeptColumn> kept,
                         bool unsaved) {
    lines_ = std::move(lines);
    kept_ = std::move(kept);
    undoSteps_.clear();
    unsaved_ = unsaved;
    // Calls onChange directly, since changed() would set unsaved_ and override the caller's value.
    if (onChange) onChange(Change::Replaced, 0);
}

void TallyLines::changed(Change change, std::size_t index) {
    unsaved_ = true;
    if (onChange) onChange(change, index);
}

} // namespace kerfwise
