// The steps that the three calculations share: reading their field texts, showing a result
// under its pattern, and the failure of a step that cannot be counted.
#pragma once

#include "engine.h"

#include <array>
#include <cstddef>

namespace kerfwise::engine::detail {

struct Field {
    Input input;
    std::string_view text;
};

// The fields read by TextToNumber in the order given; the first one that is not a number stops
// the reading.
template <std::size_t N> Result<std::array<double, N>> ReadFields(const Field (&fields)[N]) {
    std::array<double, N> numbers{};
    for (std::size_t i = 0; i < N; ++i) {
        const std::optional<double> number = TextToNumber(fields[i].text);
        if (!number)
            return Failure{
                Failure::Kind::NotANumber, fields[i].input, std::string(fields[i].text), {}};
        numbers[i] = *number;
    }
    return numbers;
}

// FormatWithPattern(NumberToText(value), pattern), or nothing when the value cannot be shown:
// not finite (an overflow, a division by zero or an invalid operation somewhere on its way), or
// of a magnitude that NumberToText writes in exponent form, which the patterns do not spell.
std::optional<std::string> Shown(double value, std::string_view pattern);

// What a display text that the engine wrote shows, read back by TextToNumber. The only such
// text without a digit is "" (a zero under "###,###"), which shows 0.
double ReadShown(std::string_view displayText);

Failure TooLarge(std::string_view step);

} // namespace kerfwise::engine::detail
