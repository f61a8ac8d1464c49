#include "tallywindow/tally_lines.h"

#include <utility>

namespace kerfwise {

void TallyLines::add(tally::Line line) {
    lines_.push_back(std::move(line));
    undoSteps_.push_back({true, lines_.size() - 1, {}});
    changed(Change::Added);
}

void TallyLines::remove(std::size_t index) {
    if (index >= lines_.size()) return;
    undoSteps_.push_back({false, index, std::move(lines_[index])});
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(index));
    changed(Change::Other);
}

bool TallyLines::undo() {
    if (undoSteps_.empty()) return false;
    Step step = std::move(undoSteps_.back());
    undoSteps_.pop_back();
    if (step.added)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(step.index));
    else
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(step.index),
                      std::move(step.line));
    changed(Change::Other);
    return true;
}

void TallyLines::replace(std::vector<tally::Line> lines, bool unsaved) {
    lines_ = std::move(lines);
    undoSteps_.clear();
    unsaved_ = unsaved;
    if (onChange) onChange(Change::Other);
}

void TallyLines::changed(Change change) {
    unsaved_ = true;
    if (onChange) onChange(change);
}

} // namespace kerfwise
