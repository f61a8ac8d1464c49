// The keys a key-down handler tells apart; every other key arrives as Key::Other.
#pragma once

namespace toolkit {

enum class Key { Other, Escape, F1, F12 };

} // namespace toolkit
