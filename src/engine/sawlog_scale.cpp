// SawlogScale: the green weight of a batch of logs and its board feet by the three log rules.
#include "calculation_steps.h"
#include "engine.h"

namespace kerfwise::engine {

using detail::Shown;
using detail::TooLarge;

Result<SawlogTexts> SawlogScale(std::string_view diameter, std::string_view length,
                                std::string_view formClass, std::string_view cuFt,
                                std::string_view quantity) {
    const auto numbers = detail::ReadFields({{Input::Diameter, diameter},
                                             {Input::Length, length},
                                             {Input::FormClass, formClass},
                                             {Input::CuFt, cuFt},
                                             {Input::Quantity, quantity}});
    if (!numbers) return numbers.error();
    const auto [d, l, f, u, q] = *numbers;

    SawlogTexts texts;

    // The form class enlarges the small-end radius; 3.14 is the rule's own value of pi.
    const double radius = ((d / 2) / f) * 100;
    const double crossSection = (radius * radius) * 3.14;
    const double cubicFeet = (l * crossSection) / 144;
    auto weight = Shown(q * (u * cubicFeet), kWeightPattern);
    if (!weight) return TooLarge("total weight");
    texts.totalWeight = std::move(*weight);

    // The per-log counts are rounded before the quantity multiplies them. Written as text and
    // read back they are the same whole numbers, so they multiply directly.
    const auto scribnerPerLog = ScribnerPerLog(d, l);
    if (!scribnerPerLog) return TooLarge("Scribner board feet of one log");
    auto scribner = Shown(*scribnerPerLog * q, kScribnerPattern);
    if (!scribner) return TooLarge("Scribner board feet");
    texts.scribner = std::move(*scribner);

    const auto internationalPerLog = InternationalPerLog(d, l);
    if (!internationalPerLog) return TooLarge("International board feet of one log");
    auto international = Shown(*internationalPerLog * q, kBoardFeetPattern);
    if (!international) return TooLarge("International board feet");
    texts.international = std::move(*international);

    // Doyle is not rounded before the display.
    auto doyle = Shown(q * ((l * ((d - 4) * (d - 4))) / 16), kBoardFeetPattern);
    if (!doyle) return TooLarge("Doyle board feet");
    texts.doyle = std::move(*doyle);

    return texts;
}

} // namespace kerfwise::engine
