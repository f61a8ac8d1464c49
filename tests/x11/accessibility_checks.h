// What a screen reader needs of a window, checked in the process through QAccessible: every
// widget has a valid interface for that very widget, and each control has its role and name.
#pragma once

#include "reference/inputs_and_modes.h"
#include "stated_controls.h"

#include <QAccessible>
#include <QWidget>
#include <span>
#include <vector>

namespace kerfwise::testing {

struct AccessibleControl {
    QByteArray name; // the control's object name
    QAccessible::Role role;
    QByteArray accessibleName; // what a screen reader announces, UTF-8
};

// The main window's controls in `mode` (the first mode: as it starts), and the Change Value
// dialog's (opened from the diameter).
std::vector<AccessibleControl>
mainWindowControls(reference::Mode mode = reference::kModes.front().mode);
std::span<const AccessibleControl> changeDialogControls();

// Fails the test (naming `when`) unless every widget of `window` has a valid interface whose
// object is that widget, the window's children as a screen reader walks them (by index) are
// valid, and each row of `controls` has its role and name. A control that has not been shown
// yet has no widget and is passed over, unless `everyControlShown`.
void checkAccessible(QWidget* window, std::span<const AccessibleControl> controls,
                     const QString& when, bool everyControlShown = false);

} // namespace kerfwise::testing
