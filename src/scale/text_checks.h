// Checks of the bytes of a field: a load is UTF-8 text without NUL bytes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace kerfwise::scale {

struct BadByte {
    std::size_t offset;
    std::string_view why;
};

// The first NUL byte, or the first byte that is not part of a well-formed UTF-8 character
// (overlong forms, surrogates and code points past U+10FFFF included).
std::optional<BadByte> FindBadByte(std::string_view text);

} // namespace kerfwise::scale
