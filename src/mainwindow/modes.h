// The modes' table row, read by the handlers whose behaviour depends on the mode.
#pragma once

#include "mainwindow/main_window.h"

#include <span>
#include <string_view>

namespace kerfwise {

// What a mode changes in the window, and what Calculate does in it.
struct MainWindow::ModeRow {
    Mode mode;
    toolkit::Handle<toolkit::OptionButton> option; // chooses it
    std::string_view picture;                      // a file beside the program
    std::string_view priceCaption;
    std::string_view priceToolTip;
    std::string_view firstResultName; // what the first board-foot box shows, for a screen reader
    std::span<const toolkit::Handle<toolkit::Control>> ownControls; // shown in this mode only
    std::span<const toolkit::Handle<toolkit::TextBox>>
        emptied;                 // result boxes emptied on choosing it
    engine::PriceUnit priceUnit; // of the price field
    void (MainWindow::*calculate)();
    bool pricesFirstBox;    // a mouse-up on the first board-foot box prices it
    bool offersSpeciesList; // F1 on the weight slider opens the species list
};

} // namespace kerfwise
