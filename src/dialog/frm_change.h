// The Change Value dialog: the user types a number for an input field, within the range of
// that field's slider. Modeless: the main window stays usable while it is open.
#pragma once

#include "toolkit/window.h"

namespace kerfwise {

class frmChange {
public:
    frmChange();

    // Loads the dialog unless it is loaded (its Form_Load copies the range), shows it centred
    // over `over` the first time, and returns at once.
    void Show(const toolkit::Window* over);
    toolkit::Window& window() { return window_; }

    void Form_Load();
    void cmdOK_Click();

private:
    toolkit::Window window_;
    toolkit::Label& lblMinValue;
    toolkit::Label& lblMaxValue;
    toolkit::TextBox& txtText1;
    toolkit::Button& cmdOK;
};

} // namespace kerfwise
