// FailureMessage: the words the user is told a calculation failed in.
#include "engine/engine.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

using Kind = Failure::Kind;
// The unit chooses the caption of the price: "Price/MBF ($)" with this one, "Price/B.F. (¢)" with
// the next. That is why Input::Price has two rows in the caption test.
constexpr auto kSawlog = PriceUnit::DollarsPerThousand;
constexpr auto kLumber = PriceUnit::CentsPerBoardFoot;

TEST(FailureMessage, NamesTheInputByItsCaption) {
    const struct {
        Input input;
        PriceUnit unit;
        const char* expected;
    } rows[] = {
        {Input::Diameter, kSawlog, "Diameter (Inches): \"24a\" is not a number."},
        {Input::Length, kSawlog, "Length (Feet): \"24a\" is not a number."},
        {Input::FormClass, kSawlog, "Form Class: \"24a\" is not a number."},
        {Input::Weight, kLumber, "Weight/C.F. (Lbs.): \"24a\" is not a number."},
        {Input::Quantity, kLumber, "Quantity (Ea.): \"24a\" is not a number."},
        {Input::Thickness, kLumber, "Thickness (Inches): \"24a\" is not a number."},
        {Input::Width, kLumber, "Width (Inches): \"24a\" is not a number."},
        {Input::Price, kSawlog, "Price/MBF ($): \"24a\" is not a number."},
        {Input::Price, kLumber, "Price/B.F. (\u00a2): \"24a\" is not a number."},
        {Input::BoardFeet, kSawlog, "Board Feet: \"24a\" is not a number."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(FailureMessage({Kind::NotANumber, row.input, "24a", {}}, row.unit), row.expected);
    }
}

TEST(FailureMessage, QuotesTheTextOnOneShortLine) {
    // Exactly the longest text quoted whole: 40 characters appear in full, and a 41st is replaced
    // by "...".
    const std::string forty(40, 'x');
    // Two of the literals are split after \x7f and \x85 because a hex escape takes in every hex
    // digit that follows, so the "c" or "b" would become part of it. The rows also show the order
    // of the work: blanks and line ends are trimmed from both ends, and a text with nothing left
    // is called empty.
    const struct {
        std::string text, expected;
    } rows[] = {
        {"", "Quantity (Ea.) is empty. Please enter a number."},
        {" \t\r\n", "Quantity (Ea.) is empty. Please enter a number."},
        {"  2 x\r\n", "Quantity (Ea.): \"2 x\" is not a number."},
        {"a\rb\x7f"
         "c",
         "Quantity (Ea.): \"a b c\" is not a number."},
        {"a\xc2\x85"
         "b",
         "Quantity (Ea.): \"a b\" is not a number."}, // C1 next line
        {forty, "Quantity (Ea.): \"" + forty + "\" is not a number."},
        {forty + "y", "Quantity (Ea.): \"" + forty + "...\" is not a number."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(FailureMessage({Kind::NotANumber, Input::Quantity, row.text, {}}, kSawlog),
                  row.expected);
    }
}

// The limit counts characters, not bytes: each accented letter takes two bytes in UTF-8, so 41 of
// them are 82 bytes and the 40 kept are 80. In the last case \xc3 lacks its second byte and
// becomes a blank, which stays before the closing quote although ordinary blanks at the end are
// trimmed.
TEST(FailureMessage, CutsBetweenCharactersNeverInsideOne) {
    std::string accents;
    for (int i = 0; i < 41; ++i)
        accents += "\u00e9";
    std::string shown;
    for (int i = 0; i < 40; ++i)
        shown += "\u00e9";
    EXPECT_EQ(FailureMessage({Kind::NotANumber, Input::Length, accents, {}}, kSawlog),
              "Length (Feet): \"" + shown + "...\" is not a number.");
    // A byte that begins no character shows as a blank.
    EXPECT_EQ(FailureMessage({Kind::NotANumber,
                              Input::Length,
                              "a\xff"
                              "b\xc3",
                              {}},
                             kSawlog),
              "Length (Feet): \"a b \" is not a number.");
}

// This kind of failure needs no input or text. The step's words go into the message unchanged, and
// the price unit does not show in it.
TEST(FailureMessage, NamesTheStepTooLarge) {
    EXPECT_EQ(FailureMessage({Kind::TooLarge, {}, {}, "Scribner board feet of one log"}, kSawlog),
              "Too large to calculate: Scribner board feet of one log.");
}

} // namespace
} // namespace kerfwise::engine
