#pragma once

#include "toolkit/controls.h"

#include <QFont>
#include <QWidget>
#include <memory>

namespace toolkit::qt {

// Makes the on-screen part of a control inside `parent`, with the starting values of its row.
// Giving it those values raises no event.
std::unique_ptr<Native> makeNative(Control& control, QWidget& parent);

// A label or option button whose caption needs more room than its place gives (the platform's
// fonts are wider than the ones the layout was drawn for) grows to fit it: to the right, or
// to both sides when centred. It never shrinks below its place.
void fitToCaption(QWidget& widget, const Rect& place, bool centred);

// "MS Sans Serif" maps to the platform's sans-serif font, "Times New Roman" to its serif font.
QFont fontFor(const Font& font, const QFont& windowDefault);

} // namespace toolkit::qt
