// The tally window, made only when it is first needed: at the first Add to Tally or Show Tally,
// for a tally file named at start, or for lines a crash left behind. Until then Kerfwise starts
// and runs without any of it, and the main window may close without a question.
#pragma once

#include "tallywindow/tally_window.h"

#include <memory>
#include <string>

namespace kerfwise {

class MainWindow;

class TallyOnDemand {
public:
    // Takes the main window's Add to Tally and Show Tally, and its questions before closing.
    explicit TallyOnDemand(MainWindow& main);

    // The tally window, made now where it is not yet.
    TallyWindow& window();
    bool made() const { return window_ != nullptr; }

    // Offers back the lines a run before this one left unsaved, where it left any.
    void offerLeftBehind();

private:
    MainWindow& main_;
    std::unique_ptr<TallyWindow> window_;
};

} // namespace kerfwise
