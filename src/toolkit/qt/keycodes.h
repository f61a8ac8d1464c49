#pragma once

#include "toolkit/keys.h"

#include <QKeyEvent>

namespace toolkit::qt {

// The key of a key-down handler.
Key keyOf(const QKeyEvent& event);

} // namespace toolkit::qt
