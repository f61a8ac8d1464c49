/*
 * Turns a Qt key event into the toolkit's Key through a small table; modifiers are not looked at,
 * so Shift+F1 is still F1.
 */
#include "toolkit/qt/keycodes.h"

#include <array>
#include <utility>

namespace toolkit::qt {

Key keyOf(const QKeyEvent& event) {
    static constexpr auto kKeys = std::to_array<std::pair<int, Key>>({
        {Qt::Key_Escape, Key::Escape},
        {Qt::Key_F1, Key::F1},
        {Qt::Key_F12, Key::F12},
    });
    for (const auto& [qtKey, key] : kKeys)
        if (qtKey == event.key()) return key;
    return Key::Other;
}

} // namespace toolkit::qt
