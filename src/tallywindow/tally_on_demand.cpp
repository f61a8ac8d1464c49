/*
 * Hooks the main window's add, show and closing questions to a tally window that window() creates
 * on first use and keeps from then on.
 */
#include "tallywindow/tally_on_demand.h"

#include "mainwindow/main_window.h"

namespace kerfwise {

TallyOnDemand::TallyOnDemand(MainWindow& main) : main_(main) {
    main_.addLine = [this](tally::Line line) { window().add(std::move(line)); };
    main_.showTally = [this] { window().show(); };
    // No line can be lost before the tally window is made.
    main_.mayEnd = [this] { return !made() || window_->mayEndKerfwise(); };
    main_.mayClose = [this] { return !made() || window_->mayCloseMainWindow(); };
}

TallyWindow& TallyOnDemand::window() {
    if (!window_) window_ = std::make_unique<TallyWindow>(main_);
    return *window_;
}

void TallyOnDemand::offerLeftBehind() {
    // A temporary journal does the looking, so no window is made when nothing was left behind.
    if (Journal().leftBehind()) window().offerLeftBehind();
}

} // namespace kerfwise
