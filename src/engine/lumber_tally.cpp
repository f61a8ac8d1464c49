// LumberTally: weight, board feet and costs of a batch of equal boards.
#include "calculation_steps.h"
#include "engine.h"
#include "modes.h"

namespace kerfwise::engine {

using detail::Of;
using detail::ReadShown;
using detail::Show;

Result<OutputTexts> LumberTally(const InputTexts& fields) {
    const auto numbers = detail::ReadInputs(fields, modeRow(Mode::Lumber).inputs);
    if (!numbers) return numbers.error();
    const double h = Of(*numbers, Input::Thickness);
    const double w = Of(*numbers, Input::Width);
    const double l = Of(*numbers, Input::Length);
    const double u = Of(*numbers, Input::Weight);
    const double q = Of(*numbers, Input::Quantity);
    const double p = Of(*numbers, Input::Price);

    OutputTexts texts;

    // Inches times inches times feet over 144 is cubic feet.
    if (auto failed = Show(texts, Output::TotalWeight, q * (u * ((l * (h * w)) / 144))))
        return *failed;

    // Over 12 is board feet; the division comes after the quantity.
    if (auto failed = Show(texts, Output::BoardFeet, (q * (l * (h * w))) / 12)) return *failed;

    // The later results are worked out from the earlier ones as shown, after the display has
    // rounded them. The price is in cents.
    if (auto failed = Show(texts, Output::Cost, (p * ReadShown(texts[Output::BoardFeet])) / 100))
        return *failed;

    // A weight shown as 0 gives no cost per pound; its box stays empty.
    const double shownWeight = ReadShown(texts[Output::TotalWeight]);
    if (shownWeight != 0)
        if (auto failed =
                Show(texts, Output::CostPerPound, ReadShown(texts[Output::Cost]) / shownWeight))
            return *failed;
    return texts;
}

} // namespace kerfwise::engine
