// The tally window: the lines added from the main window, a table per mode with its total, and
// the buttons that take a line back, delete it and undo. Not modal; its widgets are made only
// when it is first shown.
#pragma once

#include "tally/ticket.h"
#include "tallywindow/journal.h"
#include "tallywindow/mode_table.h"
#include "tallywindow/tally_lines.h"
#include "toolkit/window.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise {

class MainWindow;

class TallyWindow {
public:
    // The main window's Add to Tally and Show Tally, and its questions before closing, reach it
    // through TallyOnDemand, which makes it when it is first needed.
    explicit TallyWindow(MainWindow& main);

    // Adds a line; the window shows it, beside the main window, which keeps the focus.
    void add(tally::Line line);
    // Shows the window beside the main window, and activates it.
    void show();

    // Offers back the lines a run before this one left unsaved (it crashed, was killed or lost
    // its power): taken back they are shown, unsaved still; declined, their journal goes.
    void offerLeftBehind();
    // Opens a tally file in place of the lines shown (asking first to save unsaved ones, unless
    // `ask` is false) and shows the window; false when nothing could be read.
    bool open(const std::string& path, bool ask = true);
    // Saves to the file the tally came from or was last saved as, or asks for one.
    bool save();
    bool saveAs();
    // Before the lines would be lost: asks whether to save unsaved ones; false when the user
    // cancels, or the save failed.
    bool mayLoseLines(std::string_view when);
    // Whether Kerfwise may end (at Exit), and the main window close (from its frame), as far as
    // the tally's lines go.
    bool mayEndKerfwise();
    bool mayCloseMainWindow();

    toolkit::Window& window() { return window_; }
    TallyLines& tally() { return tally_; }
    const std::string& path() const { return path_; }

private:
    void bindHandlers();
    void onChange(TallyLines::Change change, std::size_t index);
    void onTakeBack();
    void onDelete();
    void onUndo();
    void onOpen();
    void onExportTicket();
    void onPrintTicket();
    tally::TicketPage ticket();
    bool saveTo(const std::string& path);
    void showCaption();
    // The table the user works in: the one with the focus, or the one that had it last.
    std::size_t currentMode() const;

    MainWindow& main_;
    TallyLines tally_;
    std::vector<std::unique_ptr<ModeTable>> models_; // one per row of engine::kModeRows
    toolkit::Window window_;                         // goes first: its tables read the models
    std::vector<toolkit::Table*> tables_;
    std::size_t lastMode_ = 0;
    std::string path_; // the file the lines came from or were last saved to
    Journal journal_;  // the unsaved lines, on disk
};

} // namespace kerfwise
