// The three calculations over every whole value their sliders allow, judged by the reference
// model: SawlogScale at every diameter and length with several form classes, weights and
// quantities; LumberTally at every thickness, width and length with several weights,
// quantities and prices; CostOfScale at every price of the slider.
#include "engine/engine.h"
#include "reference/reference.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::engine {
namespace {

namespace ref = kerfwise::reference;

// Reports a differing case, the first few only, and counts them all.
class Differences {
public:
    // Runs when the test's local object goes out of scope, after the loops, so the test ends with
    // the full count even when most of the differing cases were not written out.
    ~Differences() { EXPECT_EQ(count_, 0) << "cases that differ from the reference"; }
    void check(bool same, const std::string& what) {
        if (same) return;
        // The count goes up before it is compared, so cases 1 to 10 are written out and the 11th
        // and later ones are only counted.
        if (++count_ <= 10) ADD_FAILURE() << what;
    }

private:
    int count_ = 0;
};

std::string text(int value) {
    return std::to_string(value);
}

// 45 diameters, 40 lengths, 4 form classes, 3 weights and 3 quantities make 64,800 cases.
TEST(DenseTable, SawlogScaleAtEverySliderDiameterAndLength) {
    Differences differences;
    for (int d = 4; d <= 48; ++d)
        for (int l = 1; l <= 40; ++l)
            for (int f : {66, 78, 91, 100})
                for (int u : {10, 40, 75})
                    for (int q : {1, 7, 25}) {
                        const std::string D = text(d), L = text(l), F = text(f), U = text(u),
                                          Q = text(q);
                        // The engine takes each text paired with its input, while the reference
                        // takes the same texts by position, so the order D, L, F, U, Q below
                        // matters.
                        const auto got = SawlogScale({{Input::Diameter, D},
                                                      {Input::Length, L},
                                                      {Input::FormClass, F},
                                                      {Input::Weight, U},
                                                      {Input::Quantity, Q}});
                        const auto want = ref::sawlogScale({D, L, F, U, Q});
                        const std::string what =
                            "D " + D + ", L " + L + ", F " + F + ", U " + U + ", Q " + Q;
                        // A failure counts as a difference even when both sides fail, because each
                        // of these inputs is expected to give a result.
                        differences.check(got && !want.failure, what + ": a failure");
                        // Already counted above; without this the outputs of a result that holds
                        // none would be read.
                        if (!got || want.failure) continue;
                        const OutputTexts& g = *got;
                        // The display texts are compared, not numbers, so a group comma or an
                        // empty box must match too. A case counts once, however many of its four
                        // outputs differ.
                        differences.check(
                            g[Output::TotalWeight] == want.totalWeight &&
                                g[Output::Scribner] == want.scribner &&
                                g[Output::International] == want.international &&
                                g[Output::Doyle] == want.doyle,
                            what + ": " + g[Output::TotalWeight] + " / " + g[Output::Scribner] +
                                " / " + g[Output::International] + " / " + g[Output::Doyle] +
                                ", the reference " + want.totalWeight + " / " + want.scribner +
                                " / " + want.international + " / " + want.doyle);
                    }
}

TEST(DenseTable, LumberTallyAtEverySliderThicknessWidthAndLength) {
    // Weights, quantities and prices at their ends and in between; a price of 50 cents and a
    // weight of 36 pounds meet exact halves of a cent and of a pound.
    const struct {
        // Fixed combinations, not a full cross of the three, which keeps the test at 36 * 35 * 40
        // * 4 = 201,600 cases. A piece 1 by 2 inches and 1 foot long is 1/72 cubic foot, so at 36
        // pounds it weighs exactly half a pound; one 1 by 3 inches is a quarter board foot, 12.5
        // cents at 50.
        int cuFt, quantity, price;
    } others[] = {{10, 1, 25}, {36, 1, 50}, {75, 25, 2000}, {40, 7, 200}};
    Differences differences;
    for (int h = 1; h <= 36; ++h)
        for (int w = 2; w <= 36; ++w)
            for (int l = 1; l <= 40; ++l)
                for (const auto& other : others) {
                    const std::string H = text(h), W = text(w), L = text(l), U = text(other.cuFt),
                                      Q = text(other.quantity), P = text(other.price);
                    const auto got = LumberTally({{Input::Thickness, H},
                                                  {Input::Width, W},
                                                  {Input::Length, L},
                                                  {Input::Weight, U},
                                                  {Input::Quantity, Q},
                                                  {Input::Price, P}});
                    const auto want = ref::lumberTally({H, W, L, U, Q, P});
                    // Reads the result only when called, so each call must come after a test that
                    // `got` holds one.
                    const auto shown = [&](Output output) { return (*got)[output]; };
                    // The order of the terms matters: both failure tests stand first, and && stops
                    // there before `shown` can read a missing result.
                    const bool same = got && !want.failure &&
                                      shown(Output::TotalWeight) == want.totalWeight &&
                                      shown(Output::BoardFeet) == want.boardFeet &&
                                      shown(Output::Cost) == want.cost &&
                                      shown(Output::CostPerPound) == want.costPerLb;
                    // Leaves before the long message below is put together, so its text is built
                    // for differing cases only.
                    if (same) continue;
                    // The engine's texts are read only if it gave a result; otherwise "a failure"
                    // stands in their place.
                    differences.check(false, "H " + H + ", W " + W + ", L " + L + ", U " + U +
                                                 ", Q " + Q + ", P " + P + ": " +
                                                 (got ? shown(Output::TotalWeight) + " / " +
                                                            shown(Output::BoardFeet) + " / " +
                                                            shown(Output::Cost) + " / " +
                                                            shown(Output::CostPerPound)
                                                      : "a failure") +
                                                 ", the reference " + want.totalWeight + " / " +
                                                 want.boardFeet + " / " + want.cost + " / " +
                                                 want.costPerLb);
                }
}

TEST(DenseTable, CostOfScaleAtEverySliderPrice) {
    Differences differences;
    // Board feet are written as a box shows them, group commas included, since that is the text
    // CostOfScale has to read. With 1,976 prices for each of the six texts this makes 11,856
    // cases.
    for (const char* boardFeet : {"5", "80", "400", "1,210", "107,500", "121,000"})
        for (int p = 25; p <= 2000; ++p) {
            const auto got = CostOfScale(boardFeet, text(p));
            const auto want = ref::costOfScale(boardFeet, text(p));
            const std::string what = std::string(boardFeet) + " at " + text(p);
            // There is a single output, so one check covers both a failure and a differing cost;
            // *got is reached only after got has been tested.
            differences.check(got && !want.failure && *got == want.cost,
                              what + ": " + (got ? *got : "a failure") + ", the reference " +
                                  want.cost);
        }
}

} // namespace
} // namespace kerfwise::engine
