// A control of a window's layout named once, when the program is compiled: handleOf fails to
// compile for a name the layout lacks or for a control of another kind than asked for.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/layout.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <type_traits>

namespace toolkit {

template <typename T> struct Handle {
    std::size_t index; // the control's row in its window's layout
    std::string_view name;
};

// A handle of Control names a control of any kind.
template <typename T> constexpr bool isKind(Kind kind) {
    if constexpr (std::is_same_v<T, Control>)
        return true;
    else
        return kind == T::kKind;
}

template <typename T>
consteval Handle<T> handleOf(std::span<const ControlRow> rows, std::string_view name) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].name != name) continue;
        if (!isKind<T>(rows[i].kind)) throw "the control is of another kind";
        return {i, name};
    }
    throw "the layout has no control of that name";
}

} // namespace toolkit
