// What the user is told when a calculation fails: the input named by the caption the window
// shows it under, and why. The window's warnings and the command line's error column both
// come from here.
#include "engine.h"
#include "inputs.h"
#include "modes.h"

namespace kerfwise::engine {

std::string_view Caption(Input input, std::optional<PriceUnit> priceUnit) {
    if (input == Input::BoardFeet) return "Board Feet";
    if (input == Input::Price) return priceUnit ? priceUnitRow(*priceUnit).caption : "";
    return inputRow(input).caption;
}

std::string FailureMessage(const Failure& failure, std::optional<PriceUnit> priceUnit) {
    if (failure.kind == Failure::Kind::TooLarge || !failure.input)
        return "Too large to calculate: " + failure.step + ".";
    const std::string caption(Caption(*failure.input, priceUnit));
    const std::string text = QuotedFieldText(failure.text);
    return text.empty() ? caption + " is empty. Please enter a number."
                        : caption + ": \"" + text + "\" is not a number.";
}

} // namespace kerfwise::engine
