#pragma once

#include <QKeyEvent>

namespace toolkit::qt {

// The key code of a key-down handler: F1 is 112, F12 123, Esc 27, letters their capital's code.
int keyCode(const QKeyEvent& event);
// The shift state: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);
// The mouse button of a mouse-up handler: 1 left, 2 right, 4 middle.
int mouseButton(Qt::MouseButton button);

} // namespace toolkit::qt
