// The tally window: the lines added from the main window, a table per mode with its total, and
// the buttons that take a line back, delete it and undo. Not modal; its widgets are made only
// when it is first shown.
#pragma once

#include "tallywindow/mode_table.h"
#include "tallywindow/tally_lines.h"
#include "toolkit/window.h"

#include <memory>
#include <vector>

namespace kerfwise {

class MainWindow;

class TallyWindow {
public:
    // Takes the main window's Add to Tally and Show Tally.
    explicit TallyWindow(MainWindow& main);

    // Adds a line; the window shows it, beside the main window, which keeps the focus.
    void add(tally::Line line);
    // Shows the window beside the main window, and activates it.
    void show();

    toolkit::Window& window() { return window_; }
    TallyLines& tally() { return tally_; }

private:
    void bindHandlers();
    void onChange(TallyLines::Change change);
    void onTakeBack();
    void onDelete();
    void onUndo();
    // The table the user works in: the one with the focus, or the one that had it last.
    std::size_t currentMode() const;

    MainWindow& main_;
    TallyLines tally_;
    std::vector<std::unique_ptr<ModeTable>> models_; // one per row of engine::kModeRows
    toolkit::Window window_;                         // goes first: its tables read the models
    std::vector<toolkit::Table*> tables_;
    std::size_t lastMode_ = 0;
};

} // namespace kerfwise
