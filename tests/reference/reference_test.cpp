// The reference model against hand-worked values, so that it can be trusted to judge the program.
#include "reference/reference.h"

#include <gtest/gtest.h>

namespace kerfwise::reference {
namespace {

// The two readings part where a text is only partly a number. "1,000." is 1000 read strictly,
// since the point may end it, but 1 read leniently, since a comma stops that reading. "1,00" has a
// short group and "1234,567" a first group that is too long, so both are refused. "\r5" gives 5
// and 0, because only the strict reading passes over a CR.
TEST(Reference, ReadsNumberTexts) {
    const struct {
        const char* text;
        std::optional<double> strict;
        double leading;
    } rows[] = {
        {"200\r\n", 200, 200},
        {"1,000.", 1000, 1},
        {".17", 0.17, 0.17},
        {"2,160,000.00", 2160000, 2},
        {"24a", std::nullopt, 24},
        {"", std::nullopt, 0},
        {"   ", std::nullopt, 0},
        {"abc", std::nullopt, 0},
        {".", std::nullopt, 0},
        {"1,00", std::nullopt, 1},
        {"1234,567", std::nullopt, 1234},
        {"+1", std::nullopt, 1},
        {"-2.5", -2.5, -2.5},
        {"\r5", 5, 0},
        {"1,234,567,890,123,456", 1234567890123456.0, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        // The doubles are compared exactly, with no tolerance. Even the longest row can be held to
        // that: 1234567890123456 lies below 2^53, so a double holds it without loss. A refused
        // text must match as nullopt, not as 0.
        EXPECT_EQ(readNumber(row.text), row.strict);
        EXPECT_EQ(leadingValue(row.text), row.leading);
    }
}

TEST(Reference, RoundsToSixteenBitsHalvesToEven) {
    EXPECT_EQ(roundToInt16(8.5), 8);
    EXPECT_EQ(roundToInt16(5.5), 6);
    EXPECT_EQ(roundToInt16(-2.5), -2);
    EXPECT_EQ(roundToInt16(32767.4), 32767);
    // The range is judged after rounding. 32767.5 goes to its even neighbour 32768 and falls
    // outside, while -32768.5 goes to -32768 and still fits.
    EXPECT_EQ(roundToInt16(32767.5), std::nullopt);
    EXPECT_EQ(roundToInt16(-32768.5), -32768);
    EXPECT_EQ(sliderValue("20.5"), 20);
    EXPECT_EQ(sliderValue("12ab"), 12);
}

// A slider in tenths or hundredths: the texts of its positions, and the positions of texts.
TEST(Reference, WritesAndReadsPositionsInSteps) {
    Input tenths{}, hundredths{};
    tenths.perUnit = 10;
    hundredths.perUnit = 100;
    // The position is divided by perUnit, 25 / 10 = 2.5, and 30 / 10 drops its point and zero to
    // read "3". Unlike the result patterns, which show .17, a position below one keeps its leading
    // zero.
    EXPECT_EQ(positionText(tenths, 25), "2.5");
    EXPECT_EQ(positionText(tenths, 30), "3");
    EXPECT_EQ(positionText(tenths, 0), "0");
    EXPECT_EQ(positionText(tenths, -7), "-0.7");
    EXPECT_EQ(positionText(hundredths, 5), "0.05");
    EXPECT_EQ(positionText(hundredths, 120), "1.2");
    EXPECT_EQ(positionText(Input{}, 24), "24");
    // The number is multiplied by perUnit before it is rounded. Rounding 2.5 first would give 2,
    // and so position 20 instead of 25.
    EXPECT_EQ(sliderValue(tenths, "2.5"), 25);
    EXPECT_EQ(sliderValue(tenths, "0.25"), 2); // 2.5 positions, half to even
    EXPECT_EQ(sliderValue(hundredths, "1.2"), 120);
}

// Each log is rounded before the quantity multiplies it: 107,500 is 25 times 4,300 and 110,375 is
// 25 times 4,415. Scribner moves in tens and International in fives, so the 5 by 5 log shows 5
// under the second and nothing under the first. Doyle can be checked by hand as (diameter - 4)
// squared times length / 16: a diameter of 24.5 gives 420.25, shown as 420. The first two rows
// differ only in form class, and only the weight follows it.
TEST(Reference, ScalesSawlogs) {
    const struct {
        SawlogFields fields;
        const char *weight, *scribner, *international, *doyle;
    } rows[] = {
        {{"24", "16", "78", "40", "1"}, "3,303", "400", "425", "400"},
        {{"24", "16", "100", "40", "1"}, "2,010", "400", "425", "400"},
        {{"48", "40", "66", "75", "25"}, "2,162,534", "107,500", "110,375", "121,000"},
        {{"4", "1", "100", "10", "1"}, "1", "", "", ""},
        {{"4", "1", "66", "10", "1"}, "2", "", "", ""},
        {{"20", "5", "78", "40", "1"}, "717", "80", "90", "80"},
        {{"10", "16", "78", "40", "1"}, "573", "60", "65", "36"},
        {{"24", "16", "78", "40", "3"}, "9,909", "1,200", "1,275", "1,200"},
        {{"12", "8", "78", "40", "1"}, "413", "40", "50", "32"},
        {{"30", "16", "78", "40", "1"}, "5,161", "650", "675", "676"},
        {{"24.5", "16", "78", "40", "1"}, "3,442", "420", "445", "420"},
        {{"5", "5", "78", "40", "1"}, "45", "", "5", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.fields.diameter) + " x " + std::string(row.fields.length));
        const SawlogResult result = sawlogScale(row.fields);
        // A failure leaves the texts empty, so the test stops here instead of adding four
        // misleading mismatches. The rows after it are then not run.
        ASSERT_FALSE(result.failure);
        EXPECT_EQ(result.totalWeight, row.weight);
        EXPECT_EQ(result.scribner, row.scribner);
        EXPECT_EQ(result.international, row.international);
        EXPECT_EQ(result.doyle, row.doyle);
    }
}

// Later steps start from the rounded figures. 2 x 4 x 16 / 12 is 10.67 board feet, and 10.67 x 200
// / 100 is 21.34, where the unrounded 10.666... would give 21.33. The cost per pound likewise
// divides by the whole weight shown: 6.00 / 12 is .50. When that weight shows 0 there is nothing
// to divide by, and the text is empty.
TEST(Reference, TalliesLumber) {
    const struct {
        LumberFields fields;
        const char *weight, *boardFeet, *cost, *costPerLb;
    } rows[] = {
        {{"2\r\n", "4", "16", "40", "1", "200\r\n"}, "36", "10.67", "21.34", ".59"},
        {{"2", "4", "16", "40", "1", "25"}, "36", "10.67", "2.67", ".07"},
        {{"1", "6", "8", "35", "1", "150"}, "12", "4.", "6.00", ".50"},
        {{"2", "6", "40", "40", "25", "200"}, "3,333", "1,000.", "2,000.00", ".60"},
        {{"36", "36", "40", "75", "25", "2000"}, "675,000", "108,000.", "2,160,000.00", "3.20"},
        {{"1", "2", "3", "10", "1", "200"}, "0", ".5", "1.00", ""},
        {{"1", "2", "1", "10", "1", "25"}, "0", ".17", ".04", ""},
        {{"1", "2", "1", "36", "1", "50"}, "1", ".17", ".09", ".09"},
        {{"0", "2", "1", "36", "1", "50"}, "0", "0.", ".00", ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.boardFeet);
        const LumberResult result = lumberTally(row.fields);
        ASSERT_FALSE(result.failure);
        EXPECT_EQ(result.totalWeight, row.weight);
        EXPECT_EQ(result.boardFeet, row.boardFeet);
        EXPECT_EQ(result.cost, row.cost);
        EXPECT_EQ(result.costPerLb, row.costPerLb);
    }
}

// The price here is per thousand, where the lumber rows above divide by a hundred: 400 x 200 /
// 1000 is 80.00. The box's text goes back in as it was shown, so its grouping commas must be
// readable.
TEST(Reference, PricesABox) {
    EXPECT_EQ(costOfScale("400", "200\r\n").cost, "80.00");
    EXPECT_EQ(costOfScale("1,210", "200").cost, "242.00");
    EXPECT_EQ(costOfScale("121,000", "2000").cost, "242,000.00");
    EXPECT_EQ(costOfScale("5", "100").cost, ".50");
}

TEST(Reference, NamesTheFailure) {
    const auto notANumber = sawlogScale({"24", "16", "78", "40", "1x"}).failure;
    ASSERT_TRUE(notANumber);
    EXPECT_EQ(notANumber->kind, Failure::Kind::NotANumber);
    EXPECT_EQ(notANumber->field, Field::Quantity);
    EXPECT_EQ(notANumber->text, "1x");

    // An exponent is not part of a strict number, so "1e0" is refused although it would mean 1.
    EXPECT_EQ(sawlogScale({"1e0", "16", "78", "40", "1"}).failure->field, Field::Diameter);
    // 3,323 tens (or -3,323) fit 16 bits; times 10 they do not.
    EXPECT_EQ(sawlogScale({"131", "40", "78", "40", "1"}).failure->step,
              "Scribner board feet of one log");
    // The negative length checks the lower bound: -33,230 lies below -32768 just as 33,230 lies
    // above 32767.
    EXPECT_EQ(sawlogScale({"131", "-40", "78", "40", "1"}).failure->step,
              "Scribner board feet of one log");
    // Zero is a valid number, so no field is named and the failure falls to a step of the
    // arithmetic.
    EXPECT_EQ(sawlogScale({"24", "16", "0", "40", "1"}).failure->step, "total weight");
    EXPECT_EQ(lumberTally({"2", "4", "16", "40", "1", "abc"}).failure->field, Field::Price);
    // Both the quantity and the price are refused here. The quantity is named because it is read
    // first.
    EXPECT_EQ(lumberTally({"2", "4", "16", "40", "1e", "abc"}).failure->field, Field::Quantity);
    // The board feet, about 1.33e15, are past the limit as well. Expecting "total weight" fixes
    // that the weight is worked out first.
    EXPECT_EQ(lumberTally({"1,000,000,000", "1000000", "16", "40", "1", "2"}).failure->step,
              "total weight");
    // The cost is 1e9 x 1e9 / 1000 = 1e15, exactly the first value that is too large.
    EXPECT_EQ(costOfScale("1,000,000,000", "1000000000").failure->step, "total cost");
    EXPECT_EQ(costOfScale("", "200").failure->field, Field::BoardFeet);
}

} // namespace
} // namespace kerfwise::reference
