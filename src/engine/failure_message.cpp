// What the user is told when a calculation fails: the input named by the caption the window
// shows it under, and why. The window's warnings and the command line's error column both
// come from here.
#include "engine.h"

#include <cstddef>

namespace kerfwise::engine {
namespace {

constexpr std::size_t kQuotedCharacters = 40;

// The length of the UTF-8 sequence that `lead` begins, 0 when it begins none.
std::size_t SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Control characters, C0 and C1, would break the message's line or show as nothing.
bool IsControl(std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (lead < 0x20 || lead == 0x7F) return true;
    return lead == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

// A text as it may be quoted in a message: one line, its surrounding blanks trimmed and a long
// text cut after 40 characters, never inside one. A byte that begins no UTF-8 character counts
// as one and shows as a blank.
std::string Quotable(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    std::string out;
    std::size_t characters = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (characters == kQuotedCharacters) return out + "...";
        std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        for (std::size_t i = 1; length != 0 && i < length; ++i)
            if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
                length = 0;
        const std::string_view character = text.substr(at, length == 0 ? 1 : length);
        if (length == 0 || IsControl(character))
            out += ' ';
        else
            out += character;
        at += character.size();
        ++characters;
    }
    return out;
}

} // namespace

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
    const std::string text = Quotable(failure.text);
    return text.empty() ? caption + " is empty. Please enter a number."
                        : caption + ": \"" + text + "\" is not a number.";
}

} // namespace kerfwise::engine
