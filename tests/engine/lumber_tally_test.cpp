// LumberTally over the sliders' ranges and their edges; the later results come from the
// earlier ones as shown.
#include "engine/engine.h"
#include "failure_matchers.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

// Runs LumberTally on tables of field texts and compares the display text of its outputs, group
// marks and blanks included. The first test sends each row through both forms of the call, one
// that takes texts and returns a result and one that takes numbers and fills an OutputValues, and
// expects the same four texts from both. The other two tests cover refusals: a field that does not
// read as a number must be named together with its text, and a result too large to count or show
// must be named by its step.
TEST(LumberTally, TalliesTheBatch) {
    const struct {
        const char* name;
        std::string thickness, width, length, perCubicFoot, quantity, price;
        const char *weight, *boardFeet, *cost, *costPerLb;
    } rows[] = {
        {"defaults as the fields hold them", "2\r\n", "4", "16", "40", "1", "200\r\n", "36",
         "10.67", "21.34", ".59"},
        {"cost from the board feet as shown", "2", "4", "16", "40", "1", "25", "36", "10.67",
         "2.67", ".07"},
        {"whole board feet keep their point", "1", "6", "8", "35", "1", "150", "12", "4.", "6.00",
         ".50"},
        {"group marks read back", "2", "6", "40", "40", "25", "200", "3,333", "1,000.", "2,000.00",
         ".60"},
        {"largest batch", "36", "36", "40", "75", "25", "2000", "675,000", "108,000.",
         "2,160,000.00", "3.20"},
        {"half a board foot, weight shows 0", "1", "2", "3", "10", "1", "200", "0", ".5", "1.00",
         ""},
        {"smallest batch", "1", "2", "1", "10", "1", "25", "0", ".17", ".04", ""},
        {"exactly half a pound shows 1", "1", "2", "1", "36", "1", "200", "1", ".17", ".34", ".34"},
        {"exactly half a cent goes up", "1", "2", "1", "40", "1", "50", "1", ".17", ".09", ".09"},
        {"half a hundredth of a board foot goes up", "0.06", "1", "1", "40", "1", "200", "0", ".01",
         ".02", ""},
        {"zero thickness shows no board feet", "0", "4", "16", "40", "1", "200", "0", "0.", ".00",
         ""},
        {"no boards", "2", "4", "16", "40", "0", "200", "0", "0.", ".00", ""},
        {"board feet too small to show", "2", "0.001", "16", "40", "1", "200", "0", "0.", ".00",
         ""},
        {"negative quantity", "2", "4", "16", "40", "-1", "200", "-36", "-10.67", "-21.34", ".59"},
    };
    // Later results start from the rounded ones. In the defaults row 2 x 4 x 16 / 12 is 10.666...,
    // shown as 10.67, and 10.67 x 200 / 100 costs 21.34, where the unrounded board feet would give
    // 21.33.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = LumberTally({{Input::Thickness, row.thickness},
                                         {Input::Width, row.width},
                                         {Input::Length, row.length},
                                         {Input::Weight, row.perCubicFoot},
                                         {Input::Quantity, row.quantity},
                                         {Input::Price, row.price}});
        // The result is dereferenced below, so a refusal has to end the test here; the rows after
        // it are then not run.
        ASSERT_TRUE(result);
        EXPECT_EQ((*result)[Output::TotalWeight], row.weight);
        EXPECT_EQ((*result)[Output::BoardFeet], row.boardFeet);
        EXPECT_EQ((*result)[Output::Cost], row.cost);
        // Both parts are the shown values: half a pound shows as 1, so .34 / 1 gives .34 and not
        // .68. A weight shown as 0 leaves this text empty, as for half a board foot, where 1 x 2 /
        // 144 x 3 x 10 is about 0.42 pounds.
        EXPECT_EQ((*result)[Output::CostPerPound], row.costPerLb);

        // The same on the numbers of the texts, as the load tool calls it.
        const auto number = [](const std::string& text) { return TextToNumber(text).value(); };
        // Declared inside the loop, so that no text left from an earlier row can pass for one of
        // this row.
        OutputValues shown;
        const auto failed = LumberTally(InputNumbers{{Input::Thickness, number(row.thickness)},
                                                     {Input::Width, number(row.width)},
                                                     {Input::Length, number(row.length)},
                                                     {Input::Weight, number(row.perCubicFoot)},
                                                     {Input::Quantity, number(row.quantity)},
                                                     {Input::Price, number(row.price)}},
                                        shown);
        // This form returns the failure itself, so a true value means a refusal, the reverse of
        // the result tested above.
        ASSERT_FALSE(failed);
        EXPECT_EQ(shown[Output::TotalWeight].text(), row.weight);
        EXPECT_EQ(shown[Output::BoardFeet].text(), row.boardFeet);
        EXPECT_EQ(shown[Output::Cost].text(), row.cost);
        EXPECT_EQ(shown[Output::CostPerPound].text(), row.costPerLb);
    }
}

TEST(LumberTally, NamesTheFirstFieldThatIsNotANumber) {
    // In the same order as the fields below, because one index picks both the text to spoil and
    // the Input expected in the failure.
    const Input inputs[] = {Input::Thickness, Input::Width,    Input::Length,
                            Input::Weight,    Input::Quantity, Input::Price};
    for (std::size_t bad = 0; bad < std::size(inputs); ++bad) {
        for (const char* text : kNotNumbers) {
            std::string_view fields[] = {"2", "4", "16", "40", "1", "200"};
            fields[bad] = text;
            // Spoils the next field too, so that reporting a later field instead of the first is
            // caught. The last field has none after it, and the condition keeps the write inside
            // the array.
            if (bad + 1 < std::size(fields)) fields[bad + 1] = "x";
            SCOPED_TRACE(testing::Message() << "field " << bad << " holding \"" << text << '"');
            ExpectNotANumber(LumberTally({{Input::Thickness, fields[0]},
                                          {Input::Width, fields[1]},
                                          {Input::Length, fields[2]},
                                          {Input::Weight, fields[3]},
                                          {Input::Quantity, fields[4]},
                                          {Input::Price, fields[5]}}),
                             inputs[bad], text);
        }
    }
}

// The first step that fails is the one named, so the steps before it must pass. With 0 for the
// weight of a cubic foot the total weight stays 0 even for 1e15 boards, and the board feet, about
// 1.07e16, are the first to fail. Two factors of 1e200 are each finite, but their product is
// beyond the largest double, about 1.8e308.
TEST(LumberTally, RefusesWhatCannotBeCounted) {
    const struct {
        const char* name;
        std::string thickness, width, length, perCubicFoot, quantity, price;
        const char* step;
    } rows[] = {
        {"huge thickness", kHuge, "4", "16", "40", "1", "200", "total weight"},
        {"huge width", "2", kHuge, "16", "40", "1", "200", "total weight"},
        {"huge length", "2", "4", kHuge, "40", "1", "200", "total weight"},
        {"huge quantity", "2", "4", "16", "40", kHuge, "200", "total weight"},
        {"board feet too large to show", "2", "4", "16", "0", "1000000000000000", "200",
         "board feet"},
        {"huge price", "2", "4", "16", "40", "1", kHuge, "total cost"},
        {"thickness times width overflows", Digits("1", 200, '0'), Digits("1", 200, '0'), "16",
         "40", "1", "200", "total weight"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectTooLarge(LumberTally({{Input::Thickness, row.thickness},
                                    {Input::Width, row.width},
                                    {Input::Length, row.length},
                                    {Input::Weight, row.perCubicFoot},
                                    {Input::Quantity, row.quantity},
                                    {Input::Price, row.price}}),
                       row.step);
    }
}

} // namespace
} // namespace kerfwise::engine
