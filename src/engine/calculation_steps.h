// The steps that the three calculations share: reading their field texts, showing a result
// under its pattern, and the failure of a step that cannot be counted.
#pragma once

#include "engine.h"

#include <optional>
#include <span>

namespace kerfwise::engine::detail {

// The texts of `inputs` read by TextToNumber in that order; the first one that is not a number
// stops the reading. The other fields keep their starting numbers.
Result<InputNumbers> ReadInputs(const InputTexts& texts, std::span<const Input> inputs);

// FormatWithPattern(NumberToText(value), pattern) with the units it shows, `pattern` that of
// `output`'s row, written into `shown` (straight where it is kept: a copy made at once would wait
// for the bytes just written), or false, `shown` untouched, when the value cannot be shown: not
// finite (an overflow, a division by zero or an invalid operation somewhere on its way), or of a
// magnitude that NumberToText writes in exponent form, which the patterns do not spell.
bool Shown(double value, Output output, DisplayValue& shown);

// FormatValue(value, pattern, shown) for the pattern of `output`'s row.
bool FormatResult(double value, Output output, DisplayValue& shown);

// Writes `value` as `output` shows it (its row's pattern) into `values`, or gives the failure
// that names the result as too large to show.
std::optional<Failure> Show(OutputValues& values, Output output, double value);

// The display texts of the values, for the calculations on texts.
OutputTexts TextsOf(const OutputValues& values);

Failure TooLarge(std::string_view step);

} // namespace kerfwise::engine::detail
