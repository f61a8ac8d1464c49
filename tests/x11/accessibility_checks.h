// What a screen reader needs of a window, checked in the process through QAccessible: every
// widget has a valid interface for that very widget, and each control has its role and name.
#pragma once

#include <QAccessible>
#include <QWidget>
#include <span>

namespace kerfwise::testing {

struct AccessibleControl {
    const char* name; // the control's object name
    QAccessible::Role role;
    const char* accessibleName; // what a screen reader announces, UTF-8
};

// The main window's 46 controls, and the Change Value dialog's 8 (opened from the diameter).
std::span<const AccessibleControl> mainWindowControls();
std::span<const AccessibleControl> changeDialogControls();

// Fails the test (naming `when`) unless every widget of `window` has a valid interface whose
// object is that widget, the window's children as a screen reader walks them (by index) are
// valid, and each row of `controls` has its role and name. A control that has not been shown
// yet has no widget and is passed over, unless `everyControlShown`.
void checkAccessible(QWidget* window, std::span<const AccessibleControl> controls,
                     const QString& when, bool everyControlShown = false);

} // namespace kerfwise::testing
