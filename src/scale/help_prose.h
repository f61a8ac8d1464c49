// The paragraphs of the programs' help texts, which are built from the rows: lists in words
// ("a, b or c") and lines wrapped at a width.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>

namespace kerfwise::scale {

// `text` wrapped at spaces so that no line is wider than `width` (a longer word stands alone),
// its first line after `first`, the others after `indent`; it ends with a line feed.
std::string Wrapped(std::string_view first, std::string_view indent, std::string_view text,
                    std::size_t width);

// The names of `items`, `between` each two and `last` before the last: "a, b or c".
template <typename Items, typename Name>
std::string Listed(const Items& items, Name name, std::string_view between, std::string_view last) {
    std::string text;
    std::size_t at = 0;
    for (const auto& item : items) {
        if (at > 0) text += at + 1 == std::size(items) ? last : between;
        text += name(item);
        ++at;
    }
    return text;
}

} // namespace kerfwise::scale
