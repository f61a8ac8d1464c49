// CostOfScale: the board feet of the chosen log rule priced per thousand board feet.
#include "calculation_steps.h"
#include "engine.h"

namespace kerfwise::engine {

Result<std::string> CostOfScale(std::string_view boardFeet, std::string_view pricePerThousand) {
    const auto numbers =
        detail::ReadFields({{Input::BoardFeet, boardFeet}, {Input::Price, pricePerThousand}});
    if (!numbers) return numbers.error();
    const auto [b, p] = *numbers;

    auto cost = detail::Shown((b * p) / 1000, kMoneyPattern);
    if (!cost) return detail::TooLarge("total cost");
    return std::move(*cost);
}

} // namespace kerfwise::engine
