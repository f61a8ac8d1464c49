// SawlogScale: the green weight of a batch of logs and its board feet by the three log rules.
#include "calculation_steps.h"
#include "engine.h"
#include "log_rule_counts.h"
#include "modes.h"

#include <string>

namespace kerfwise::engine {

using detail::Show;
using detail::TooLarge;

Result<OutputTexts> SawlogScale(const InputTexts& fields) {
    const auto numbers = detail::ReadInputs(fields, modeRow(Mode::Sawlog).inputs);
    if (!numbers) return numbers.error();
    OutputValues values;
    if (auto failed = SawlogScale(*numbers, values)) return *failed;
    return detail::TextsOf(values);
}

std::optional<Failure> SawlogScale(const InputNumbers& numbers, OutputValues& shown) {
    const double d = numbers[Input::Diameter];
    const double l = numbers[Input::Length];
    const double f = numbers[Input::FormClass];
    const double u = numbers[Input::Weight];
    const double q = numbers[Input::Quantity];

    // The form class enlarges the small-end radius; 3.14 is the rule's own value of pi.
    const double radius = ((d / 2) / f) * 100;
    const double crossSection = (radius * radius) * 3.14;
    const double cubicFeet = (l * crossSection) / 144;
    if (auto failed = Show(shown, Output::TotalWeight, q * (u * cubicFeet))) return failed;

    // The per-log counts are rounded before the quantity multiplies them. Written as text and
    // read back they are the same whole numbers, so they multiply directly.
    const auto ofOneLog = [](Output rule) {
        return TooLarge(std::string(outputRow(rule).step) + " of one log");
    };
    std::int16_t scribnerPerLog = 0, internationalPerLog = 0;
    if (!detail::ScribnerCount(d, l, scribnerPerLog)) return ofOneLog(Output::Scribner);
    if (auto failed = Show(shown, Output::Scribner, scribnerPerLog * q)) return failed;

    if (!detail::InternationalCount(d, l, internationalPerLog))
        return ofOneLog(Output::International);
    if (auto failed = Show(shown, Output::International, internationalPerLog * q)) return failed;

    // Doyle is not rounded before the display.
    return Show(shown, Output::Doyle, q * ((l * ((d - 4) * (d - 4))) / 16));
}

} // namespace kerfwise::engine
