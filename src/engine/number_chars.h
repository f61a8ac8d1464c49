// NumberToText written into a fixed buffer, for the calculations that format a result at once
// and need no string of their own.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kerfwise::engine::detail {

struct NumberChars {
    std::array<char, 32> buffer; // the longest text, "-1.23456789012345e-308", needs 22
    std::size_t size = 0;

    std::string_view view() const { return {buffer.data(), size}; }
};

// The same text as NumberToText.
NumberChars WriteNumberText(double value);

} // namespace kerfwise::engine::detail
