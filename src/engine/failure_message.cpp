// What the user is told when a calculation fails: the input named by the caption the window
// shows it under, and why. The window's warnings and the command line's error column both
// come from here.
#include "engine.h"

namespace kerfwise::engine {

std::string_view Caption(Input input, PriceUnit priceUnit) {
    switch (input) {
    case Input::Diameter:
        return "Diameter (Inches)";
    case Input::Length:
        return "Length (Feet)";
    case Input::FormClass:
        return "Form Class";
    case Input::CuFt:
        return "Weight/C.F. (Lbs.)";
    case Input::Quantity:
        return "Quantity (Ea.)";
    case Input::Thickness:
        return "Thickness (Inches)";
    case Input::Width:
        return "Width (Inches)";
    case Input::Price:
        return priceUnit == PriceUnit::DollarsPerThousand ? "Price/MBF ($)" : "Price/B.F. (\u00a2)";
    case Input::BoardFeet:
        break;
    }
    return "Board Feet";
}

std::string FailureMessage(const Failure& failure, PriceUnit priceUnit) {
    if (failure.kind == Failure::Kind::TooLarge || !failure.input)
        return "Too large to calculate: " + failure.step + ".";
    const std::string caption(Caption(*failure.input, priceUnit));
    const std::string text = QuotedFieldText(failure.text);
    return text.empty() ? caption + " is empty. Please enter a number."
                        : caption + ": \"" + text + "\" is not a number.";
}

} // namespace kerfwise::engine
