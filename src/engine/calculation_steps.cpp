#include "calculation_steps.h"

#include "modes.h"
#include "number_chars.h"

#include <cmath>

namespace kerfwise::engine::detail {

Result<InputNumbers> ReadInputs(const InputTexts& texts, std::span<const Input> inputs) {
    InputNumbers numbers;
    for (const Input input : inputs) {
        const std::optional<double> number = TextToNumber(texts[input]);
        if (!number)
            return Failure{Failure::Kind::NotANumber, input, std::string(texts[input]), {}};
        numbers[input] = *number;
    }
    return numbers;
}

bool Shown(double value, Output output, DisplayValue& shown) {
    // Every divisor of the calculations is a nonzero constant or a finite value read from a
    // text, so a step that overflows, divides by zero or is invalid leaves the result itself
    // infinite or NaN: testing the result catches them all.
    if (!std::isfinite(value)) return false;
    // Only a magnitude this large can round to 15 digits that spell 1e15 or more. Exponent form
    // for a small magnitude is fine: the pattern rounds it to zero.
    constexpr double kNearExponentForm = 999'999'999'999'999.0;
    if (std::fabs(value) >= kNearExponentForm &&
        WriteNumberText(value).view().find('e') != std::string_view::npos)
        return false;
    return FormatResult(value, output, shown);
}

std::optional<Failure> Show(OutputValues& values, Output output, double value) {
    if (!Shown(value, output, values[output])) return TooLarge(outputRow(output).step);
    return std::nullopt;
}

OutputTexts TextsOf(const OutputValues& values) {
    OutputTexts texts;
    for (const OutputRow& row : kOutputRows)
        texts[row.id] = values[row.id].text();
    return texts;
}

Failure TooLarge(std::string_view step) {
    return Failure{Failure::Kind::TooLarge, std::nullopt, {}, std::string(step)};
}

} // namespace kerfwise::engine::detail
