// The Change Value dialog: the user types a number for an input field, within the range of
// that field's slider. Modeless: the main window stays usable while it is open.
#pragma once

#include "toolkit/window.h"

#include <functional>
#include <string>

namespace kerfwise {

class ChangeValueDialog {
public:
    // The numbers the dialog accepts, both included, in the input's units.
    struct Range {
        double min = 0;
        double max = 0;
    };

    ChangeValueDialog();

    // Loads the dialog unless it is loaded, showing `range` (a dialog already open keeps the
    // range it opened with), shows it centred over `over` the first time, and returns at once.
    void open(Range range, const toolkit::Window* over);
    toolkit::Window& window() { return window_; }
    // The range the dialog shows and accepts.
    Range range() const { return range_; }

    // Receives the number the user accepted; the dialog has closed.
    std::function<void(std::string value)> onAccepted;

private:
    void onLoaded();
    void onOk();

    toolkit::Window window_;
    toolkit::Label& minimumValue_;
    toolkit::Label& maximumValue_;
    toolkit::TextBox& valueField_;
    toolkit::Button& okButton_;
    Range offered_;
    Range range_;
};

} // namespace kerfwise
