// CostOfScale: the board feet of the chosen log rule priced per thousand board feet.
#include "calculation_steps.h"
#include "engine.h"
#include "modes.h"

#include <array>

namespace kerfwise::engine {

Result<std::string> CostOfScale(std::string_view boardFeet, std::string_view pricePerThousand) {
    // The board feet come from a box, not a field, so they are read here, before the price.
    const std::optional<double> b = TextToNumber(boardFeet);
    if (!b) return Failure{Failure::Kind::NotANumber, Input::BoardFeet, std::string(boardFeet), {}};
    static constexpr std::array kPrice{Input::Price};
    const auto price = detail::ReadInputs(InputTexts{{Input::Price, pricePerThousand}}, kPrice);
    if (!price) return price.error();

    const auto cost = CostOfScale(*b, (*price)[Input::Price]);
    if (!cost) return cost.error();
    return std::string(cost->text());
}

Result<DisplayValue> CostOfScale(double boardFeet, double pricePerThousand) {
    DisplayValue shown;
    if (auto failed = CostOfScale(boardFeet, pricePerThousand, shown)) return *failed;
    return shown;
}

std::optional<Failure> CostOfScale(double boardFeet, double pricePerThousand, DisplayValue& shown) {
    if (!detail::Shown((boardFeet * pricePerThousand) / 1000, Output::Cost, shown))
        return detail::TooLarge(outputRow(Output::Cost).step);
    return std::nullopt;
}

} // namespace kerfwise::engine
