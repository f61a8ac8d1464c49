// Long number texts for the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kerfwise::engine {

// `head`, `count` times `digit`, then `tail`. Appended piece by piece because g++ 12, once
// optimising, warns falsely (-Wrestrict) about "1" + std::string(n, '0').
inline std::string Digits(std::string_view head, std::size_t count, char digit,
                          std::string_view tail = {}) {
    std::string text;
    text.reserve(head.size() + count + tail.size());
    text.append(head);
    text.append(count, digit);
    text.append(tail);
    return text;
}

} // namespace kerfwise::engine
