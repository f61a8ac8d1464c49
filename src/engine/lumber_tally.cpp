// LumberTally: weight, board feet and costs of a batch of equal boards.
#include "calculation_steps.h"
#include "engine.h"

namespace kerfwise::engine {

using detail::ReadShown;
using detail::Shown;
using detail::TooLarge;

Result<LumberTexts> LumberTally(std::string_view thickness, std::string_view width,
                                std::string_view length, std::string_view cuFt,
                                std::string_view quantity, std::string_view price) {
    const auto numbers = detail::ReadFields({{Input::Thickness, thickness},
                                             {Input::Width, width},
                                             {Input::Length, length},
                                             {Input::CuFt, cuFt},
                                             {Input::Quantity, quantity},
                                             {Input::Price, price}});
    if (!numbers) return numbers.error();
    const auto [h, w, l, u, q, p] = *numbers;

    LumberTexts texts;

    // Inches times inches times feet over 144 is cubic feet.
    auto weight = Shown(q * (u * ((l * (h * w)) / 144)), kWeightPattern);
    if (!weight) return TooLarge("total weight");
    texts.totalWeight = std::move(*weight);

    // Over 12 is board feet; the division comes after the quantity.
    auto boardFeet = Shown((q * (l * (h * w))) / 12, kActualPattern);
    if (!boardFeet) return TooLarge("board feet");
    texts.boardFeet = std::move(*boardFeet);

    // The later results are worked out from the earlier ones as shown, after the display has
    // rounded them. The price is in cents.
    auto cost = Shown((p * ReadShown(texts.boardFeet)) / 100, kMoneyPattern);
    if (!cost) return TooLarge("total cost");
    texts.cost = std::move(*cost);

    // A weight shown as 0 gives no cost per pound; its box stays empty.
    const double shownWeight = ReadShown(texts.totalWeight);
    if (shownWeight != 0) {
        auto perPound = Shown(ReadShown(texts.cost) / shownWeight, kMoneyPattern);
        if (!perPound) return TooLarge("cost per pound");
        texts.costPerLb = std::move(*perPound);
    }
    return texts;
}

} // namespace kerfwise::engine
