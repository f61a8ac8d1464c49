// The per-log rules and SawlogScale over the sliders' ranges and their edges.
#include "engine/engine.h"
#include "failure_matchers.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

// Checks the board feet of one log first and then the batch results that rest on them.
// ScribnerPerLog and InternationalPerLog are called directly with numbers, up to the edge of 16
// bits, where they give no value. SawlogScale adds the weight, the Doyle rule and the quantity,
// and its rows go through both the form that takes texts and the form that takes numbers, with the
// same shown texts expected. The last two tests expect a refusal that names the first unreadable
// field, or the first step whose result cannot be counted or shown.
TEST(LogRules, RoundPerLogToTensAndFives) {
    const struct {
        const char* name;
        double diameter, length;
        // Empty where the result does not fit 16 bits, that is -32768 to 32767. Scribner is
        // counted in tens and International in fives, and the product must fit as well as the
        // count: 3277 tens fit as a count, but 32770 board feet do not.
        std::optional<std::int16_t> scribner, international;
    } rows[] = {
        {"default log", 24, 16, 400, 425},
        {"largest log", 48, 40, 4300, 4415},
        {"smallest log", 4, 1, 0, 0},
        {"8.5 tens down to even", 20, 5, 80, 90},
        {"5.5 tens up to even", 10, 16, 60, 65},
        {"29.5 tens down to even", 40, 4, 300, 305},
        {"25.5 tens up to even", 20, 15, 260, 270},
        {"small log", 12, 8, 40, 50},
        {"larger log", 30, 16, 650, 675},
        {"count and product fit 16 bits", 128, 40, 31710, 32160},
        {"count fits, its product with 10 does not", 131, 40, std::nullopt, std::nullopt},
        {"count outside 16 bits", 99999, 16, std::nullopt, std::nullopt},
        {"negative formula rounds to zero", 0, 16, 0, 0},
        {"International count outside 16 bits, Scribner inside", 131, 39.2, 32560, std::nullopt},
        {"negative counts fit 16 bits, their products with 10 and 5 do not", 131, -40, std::nullopt,
         std::nullopt},
        {"negative International product outside 16 bits, Scribner inside", 131, -39.2, -32560,
         std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A tie goes to the even count: 8.5 tens become 8 and give 80, while 5.5 tens become 6 and
        // give 60.
        EXPECT_EQ(ScribnerPerLog(row.diameter, row.length), row.scribner);
        // The two rules leave the 16 bits at different sizes, so each has its own expectation. At
        // 131 by 39.2 Scribner still gives 32560 where International already has no value.
        EXPECT_EQ(InternationalPerLog(row.diameter, row.length), row.international);
    }
}

// For texts known to be numbers: value() throws on an empty optional, so a row with an unreadable
// text fails its test instead of running on a made-up number.
double Number(const std::string& text) {
    return TextToNumber(text).value();
}

// Inputs are texts as typed and results are texts as shown, so a changed format fails a row just
// as a changed value does.
struct SawlogRow {
    const char* name;
    // Blanks and line ends around a number are allowed, but each text must be readable as a whole,
    // since the rows also go through Number.
    std::string diameter, length, formClass, perCubicFoot, quantity;
    // A board-foot total of zero is expected as an empty text, but a weight of zero as "0".
    const char *weight, *scribner, *international, *doyle;
};

// The weights fix pi at 3.14. The largest batch without taper has a radius of 2 feet, and 3.14 x 4
// x 40 x 75 x 25 is exactly 942,000, where 3.14159 would give 942,477.
TEST(SawlogScale, WeighsAndScalesTheBatch) {
    const SawlogRow rows[] = {
        {"defaults", "24", "16", "78", "40", "1", "3,303", "400", "425", "400"},
        {"no taper", "24", "16", "100", "40", "1", "2,010", "400", "425", "400"},
        {"largest batch", "48", "40", "66", "75", "25", "2,162,534", "107,500", "110,375",
         "121,000"},
        {"largest batch, no taper", "48", "40", "100", "75", "25", "942,000", "107,500", "110,375",
         "121,000"},
        {"smallest batch", "4", "1", "100", "10", "1", "1", "", "", ""},
        {"smallest batch, most taper", "4", "1", "66", "10", "1", "2", "", "", ""},
        {"8.5 tens of Scribner", "20", "5", "78", "40", "1", "717", "80", "90", "80"},
        {"5.5 tens of Scribner", "10", "16", "78", "40", "1", "573", "60", "65", "36"},
        {"29.5 tens of Scribner", "40", "4", "78", "40", "1", "2,294", "300", "305", "324"},
        {"25.5 tens of Scribner", "20", "15", "78", "40", "1", "2,150", "260", "270", "240"},
        {"three rules side by side", "12", "8", "78", "40", "1", "413", "40", "50", "32"},
        {"Doyle above Scribner", "30", "16", "78", "40", "1", "5,161", "650", "675", "676"},
        {"quantity after the rounding", "24", "16", "78", "40", "3", "9,909", "1,200", "1,275",
         "1,200"},
        {"seven logs", "24", "16", "78", "40", "7", "23,122", "2,800", "2,975", "2,800"},
        {"Doyle of three quarters", "6", "3", "78", "40", "1", "39", "", "5", "1"},
        {"Doyle below a half", "5", "5", "78", "40", "1", "45", "", "5", ""},
        {"Doyle of exactly a half", "6", "2", "78", "40", "1", "26", "", "", "1"},
        {"Doyle of one and a half", "6", "6", "78", "40", "1", "77", "", "5", "2"},
        {"fraction from the dialog", "24.5", "16", "78", "40", "1", "3,442", "420", "445", "420"},
        {"texts as the fields hold them", "24\r\n", " 16", "78\t", "40", "1\r\n", "3,303", "400",
         "425", "400"},
        {"negative quantity", "24", "16", "78", "40", "-1", "-3,303", "-400", "-425", "-400"},
        {"weight too small to show", "24", "16", Digits("1", 150, '0'), "40", "1", "0", "400",
         "425", "400"},
    };
    // The quantity multiplies board feet already rounded for one log, so three logs of 425 give
    // 1,275. The weight is rounded only after the multiplication: seven logs weigh 23,122, not 7 x
    // 3,303 = 23,121.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto result = SawlogScale({{Input::Diameter, row.diameter},
                                         {Input::Length, row.length},
                                         {Input::FormClass, row.formClass},
                                         {Input::Weight, row.perCubicFoot},
                                         {Input::Quantity, row.quantity}});
        ASSERT_TRUE(result);
        // The form class changes the weight alone. Between 66 and 100 the largest batch drops from
        // 2,162,534 to 942,000 pounds, and its three board-foot totals stay the same.
        EXPECT_EQ((*result)[Output::TotalWeight], row.weight);
        EXPECT_EQ((*result)[Output::Scribner], row.scribner);
        EXPECT_EQ((*result)[Output::International], row.international);
        // Doyle rounds a half up, unlike Scribner: exactly a half shows 1, where a tie going to
        // even would give 0 and so an empty text.
        EXPECT_EQ((*result)[Output::Doyle], row.doyle);

        // The same on the numbers of the texts, as the load tool calls it.
        OutputValues shown;
        const auto failed = SawlogScale(InputNumbers{{Input::Diameter, Number(row.diameter)},
                                                     {Input::Length, Number(row.length)},
                                                     {Input::FormClass, Number(row.formClass)},
                                                     {Input::Weight, Number(row.perCubicFoot)},
                                                     {Input::Quantity, Number(row.quantity)}},
                                        shown);
        // Must come before the texts are read, because shown is only meaningful when the call
        // reports no failure.
        ASSERT_FALSE(failed);
        EXPECT_EQ(shown[Output::TotalWeight].text(), row.weight);
        EXPECT_EQ(shown[Output::Scribner].text(), row.scribner);
        EXPECT_EQ(shown[Output::International].text(), row.international);
        EXPECT_EQ(shown[Output::Doyle].text(), row.doyle);
    }
}

TEST(SawlogScale, NamesTheFirstFieldThatIsNotANumber) {
    // Lined up with the fields below: the index of the spoiled text is also the index of the Input
    // that the failure must name.
    const Input inputs[] = {Input::Diameter, Input::Length, Input::FormClass, Input::Weight,
                            Input::Quantity};
    for (std::size_t bad = 0; bad < std::size(inputs); ++bad) {
        for (const char* text : kNotNumbers) {
            // Built anew for each text, so that the fields spoiled in one pass are good again in
            // the next and only those from bad onwards can be at fault.
            std::string_view fields[] = {"24", "16", "78", "40", "1"};
            fields[bad] = text;
            // A later field that is not a number either must not be the one reported.
            if (bad + 1 < std::size(fields)) fields[bad + 1] = "x";
            SCOPED_TRACE(testing::Message() << "field " << bad << " holding \"" << text << '"');
            ExpectNotANumber(SawlogScale({{Input::Diameter, fields[0]},
                                          {Input::Length, fields[1]},
                                          {Input::FormClass, fields[2]},
                                          {Input::Weight, fields[3]},
                                          {Input::Quantity, fields[4]}}),
                             inputs[bad], text);
        }
    }
}

// The total weight is checked first, then the counts of one log, then the batch totals. A huge
// diameter is therefore reported as a weight, although its board feet could not be counted either.
// At 131 by -40 neither rule has a value for one log, and Scribner is the one named.
TEST(SawlogScale, RefusesWhatCannotBeCounted) {
    const struct {
        const char* name;
        std::string diameter, length, formClass, perCubicFoot, quantity;
        // The step expected in the failure. Both the counts of one log and the totals of the batch
        // have steps of their own, so the words "of one log" matter.
        const char* step;
    } rows[] = {
        {"Scribner count of one log outside 16 bits", "99999", "16", "78", "40", "1",
         "Scribner board feet of one log"},
        {"form class zero divides by zero", "24", "16", "0", "40", "1", "total weight"},
        {"zero diameter and form class give no number", "0", "16", "0", "40", "1", "total weight"},
        {"huge diameter overflows", kHuge, "16", "78", "40", "1", "total weight"},
        {"huge length", "24", kHuge, "78", "40", "1", "total weight"},
        {"huge weight of a cubic foot", "24", "16", "78", kHuge, "1", "total weight"},
        {"huge quantity", "24", "16", "78", "40", kHuge, "total weight"},
        {"Scribner total too large to show", "24", "16", "78", "0", "100000000000000",
         "Scribner board feet"},
        {"International count of one log outside 16 bits", "131", "39.2", "78", "40", "1",
         "International board feet of one log"},
        {"negative Scribner count fits 16 bits, times 10 it does not", "131", "-40", "78", "40",
         "1", "Scribner board feet of one log"},
        {"negative International count fits 16 bits, times 5 it does not", "131", "-39.2", "78",
         "40", "1", "International board feet of one log"},
        {"International total too large to show", "48", "40", "78", "0", "230000000000",
         "International board feet"},
        {"Doyle total too large to show", "48", "40", "78", "0", "210000000000",
         "Doyle board feet"},
    };
    // The last rows weigh 0 per cubic foot, so that the weight passes at any of their quantities.
    // Each quantity is chosen to stop at one rule: 230000000000 logs make 4,300 x 2.3e11 = 9.89e14
    // for Scribner, which passes, and 4,415 x 2.3e11, about 1.015e15, for International, which
    // does not. At 210000000000 International passes with about 9.27e14, and Doyle fails with
    // 4,840 x 2.1e11, about 1.016e15.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Division by zero is expected here as well: a form class of 0 gives a weight that is not
        // finite, and with a diameter of 0 too it is no number at all. Both count as too large.
        ExpectTooLarge(SawlogScale({{Input::Diameter, row.diameter},
                                    {Input::Length, row.length},
                                    {Input::FormClass, row.formClass},
                                    {Input::Weight, row.perCubicFoot},
                                    {Input::Quantity, row.quantity}}),
                       row.step);
    }
}

} // namespace
} // namespace kerfwise::engine
