// The steps that the three calculations share: reading their field texts, showing a result
// under its pattern, and the failure of a step that cannot be counted.
#pragma once

#include "engine.h"

#include <array>
#include <cstddef>
#include <span>

namespace kerfwise::engine::detail {

// The numbers of the fields a calculation reads, by input.
using Numbers = std::array<double, kFieldCount>;

// The texts of `inputs` read by TextToNumber in that order; the first one that is not a number
// stops the reading.
Result<Numbers> ReadInputs(const InputTexts& texts, std::span<const Input> inputs);

inline double Of(const Numbers& numbers, Input input) {
    return numbers[static_cast<std::size_t>(input)];
}

// FormatWithPattern(NumberToText(value), pattern), or nothing when the value cannot be shown:
// not finite (an overflow, a division by zero or an invalid operation somewhere on its way), or
// of a magnitude that NumberToText writes in exponent form, which the patterns do not spell.
std::optional<std::string> Shown(double value, std::string_view pattern);

// Writes `value` as `output` shows it (its row's pattern) into `texts`, or gives the failure
// that names the result as too large to show.
std::optional<Failure> Show(OutputTexts& texts, Output output, double value);

// What a display text that the engine wrote shows, read back by TextToNumber. The only such
// text without a digit is "" (a zero under "###,###"), which shows 0.
double ReadShown(std::string_view displayText);

Failure TooLarge(std::string_view step);

} // namespace kerfwise::engine::detail
