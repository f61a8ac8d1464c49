// NumberToText and IntToText.
#include "engine.h"
#include "number_chars.h"

#include <array>
#include <charconv>
#include <cmath>

namespace kerfwise::engine {

namespace detail {

NumberChars WriteNumberText(double value) {
    NumberChars out;
    char* const first = out.buffer.data();
    if (value == 0) { // both zeros: a number text has no "-0"
        *first = '0';
        out.size = 1;
        return out;
    }
    // to_chars writes a NaN whose sign bit is set as "-nan", but a NaN has no sign to show.
    if (std::isnan(value)) value = std::fabs(value);
    // The "general" form with 15 digits is exactly the rule of a number text: round to 15
    // significant digits, write the rounded value positionally when its decimal exponent lies
    // from -4 to 14, in exponent form otherwise, and drop trailing zeros and a bare point.
    const auto result =
        std::to_chars(first, first + out.buffer.size(), value, std::chars_format::general, 15);
    out.size = static_cast<std::size_t>(result.ptr - first);
    return out;
}

} // namespace detail

std::string NumberToText(double value) {
    return std::string(detail::WriteNumberText(value).view());
}

std::string IntToText(std::int16_t value) {
    std::array<char, 8> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace kerfwise::engine
