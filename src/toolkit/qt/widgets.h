#pragma once

#include "toolkit/controls.h"

#include <QFont>
#include <QWidget>
#include <memory>

namespace toolkit::qt {

// Makes the on-screen part of a control inside `parent`, with the starting values of its row.
// Giving it those values raises no event.
std::unique_ptr<Native> makeNative(Control& control, QWidget& parent);

// "MS Sans Serif" maps to the platform's sans-serif font, "Times New Roman" to its serif font.
QFont fontFor(const Font& font, const QFont& windowDefault);

} // namespace toolkit::qt
