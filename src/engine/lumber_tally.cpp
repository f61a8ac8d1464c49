// LumberTally: weight, board feet and costs of a batch of equal boards.
#include "calculation_steps.h"
#include "engine.h"
#include "modes.h"

namespace kerfwise::engine {

using detail::Show;

Result<OutputTexts> LumberTally(const InputTexts& fields) {
    const auto numbers = detail::ReadInputs(fields, modeRow(Mode::Lumber).inputs);
    if (!numbers) return numbers.error();
    OutputValues values;
    if (auto failed = LumberTally(*numbers, values)) return *failed;
    return detail::TextsOf(values);
}

std::optional<Failure> LumberTally(const InputNumbers& numbers, OutputValues& shown) {
    const double h = numbers[Input::Thickness];
    const double w = numbers[Input::Width];
    const double l = numbers[Input::Length];
    const double u = numbers[Input::Weight];
    const double q = numbers[Input::Quantity];
    const double p = numbers[Input::Price];

    // Inches times inches times feet over 144 is cubic feet.
    if (auto failed = Show(shown, Output::TotalWeight, q * (u * ((l * (h * w)) / 144))))
        return failed;

    // Over 12 is board feet; the division comes after the quantity.
    if (auto failed = Show(shown, Output::BoardFeet, (q * (l * (h * w))) / 12)) return failed;

    // The later results are worked out from the earlier ones as shown, after the display has
    // rounded them. The price is in cents.
    if (auto failed = Show(shown, Output::Cost, (p * ShownValue(shown[Output::BoardFeet])) / 100))
        return failed;

    // A weight shown as 0 gives no cost per pound; its box stays empty.
    const double shownWeight = ShownValue(shown[Output::TotalWeight]);
    if (shownWeight == 0) {
        shown[Output::CostPerPound] = {};
        return std::nullopt;
    }
    return Show(shown, Output::CostPerPound, ShownValue(shown[Output::Cost]) / shownWeight);
}

} // namespace kerfwise::engine
