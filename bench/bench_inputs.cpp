/*
 * Builds the benchmarks' data by running the engine's own calculations. Grids of numbers become
 * field texts, go through a mode's calculation, and come back as rows holding both the texts and
 * the results. Some fixed numbers and results picked from such rows make up the list of values,
 * which is formatted into display texts and then stripped to plain digits. Each public list is a
 * function-local static, built on first use and pulling in the list it depends on, so callers need
 * no setup order.
 */
#include "bench_inputs.h"

#include "engine/engine.h"
#include "engine/inputs.h"
#include "engine/modes.h"

#include <algorithm>
#include <array>
#include <span>

namespace kerfwise::bench {

using namespace kerfwise::engine;

namespace {

// A result as the engine shows it, read back as a number; 0 for a box the engine leaves empty.
double Shown(std::string_view text) {
    return TextToNumber(text).value_or(0);
}

// A mode's row of fields, from numbers in the order its calculation reads them.
CalculationRow RowOf(Mode mode, std::span<const double> numbers) {
    const ModeRow& row = modeRow(mode);
    CalculationRow out;
    // An input added after the grid was written stands at its starting text.
    for (std::size_t i = 0; i < row.inputs.size(); ++i)
        out.fields[static_cast<std::size_t>(row.inputs[i])] =
            i < numbers.size() ? NumberToText(numbers[i])
                               : std::string(inputRow(row.inputs[i]).startText);
    // A calculation that gives nothing still yields one zero per result, so callers can index
    // results by position either way.
    if (const auto calculated = row.calculate(out.texts()))
        for (const Output result : row.results)
            out.results.push_back(Shown((*calculated)[result]));
    else
        out.results.assign(row.results.size(), 0);
    return out;
}

// The grids of CalculationRows, in the order each mode's calculation reads its fields. A mode
// without a grid of its own has its inputs at their start, least and greatest.
std::vector<std::vector<double>> GridOf(Mode mode) {
    std::vector<std::vector<double>> ranges(3);
    // Each input adds one number to all three rows, which keeps a number's position equal to its
    // input's position, as RowOf expects.
    for (const Input input : modeRow(mode).inputs) {
        const SliderRange& range = inputRow(input).range;
        ranges[0].push_back(range.start);
        ranges[1].push_back(range.minimum);
        ranges[2].push_back(range.maximum);
    }
    switch (mode) {
    case Mode::Sawlog:
        return {{24, 16, 78, 40, 1},   {48, 40, 66, 75, 25}, {4, 1, 100, 10, 1},
                {20, 5, 78, 40, 1},    {12, 8, 78, 40, 1},   {30, 16, 78, 40, 1},
                {24.5, 16, 78, 40, 3}, {36, 12, 85, 52, 7}};
    case Mode::Lumber:
        return {{2, 4, 16, 40, 1, 200},     {1, 6, 8, 35, 1, 150},   {2, 6, 40, 40, 25, 200},
                {36, 36, 40, 75, 25, 2000}, {1, 2, 1, 10, 1, 25},    {1, 2, 1, 40, 1, 50},
                {4, 10, 12, 45, 12, 325},   {2.5, 8, 14, 38, 9, 180}};
    default:
        break;
    }
    return ranges;
}

// Removes the characters wherever they stand, not just at the ends: "1,234\r\n" becomes "1234".
// Without this, std::from_chars would stop at the comma and read 1.
std::string Plain(std::string text) {
    text.erase(
        std::remove_if(text.begin(), text.end(),
                       [](char c) { return c == ',' || c == ' ' || c == '\r' || c == '\n'; }),
        text.end());
    return text;
}

} // namespace

const std::vector<double>& ResultValues() {
    static const std::vector<double> values = [] {
        std::vector<double> out = {10.666666666666666,
                                   21.333333333333332,
                                   0.30000000000000004,
                                   2160000,
                                   0.085,
                                   2162534.4352617087,
                                   0.0425,
                                   0.5927777777777778,
                                   420.25};
        // The step of 5.5 is exact in binary, so d takes nine values and does reach 48. With six
        // lengths and three values of f that is 162 passes of three results, 495 values with the
        // nine above.
        for (double d = 4; d <= 48; d += 5.5)
            for (double l = 1; l <= 40; l += 7)
                for (double f : {66.0, 78.0, 100.0}) {
                    // a weight, a Doyle count and a lumber cost per pound
                    const double weightRow[] = {d, l, f, 40, 1 + l / 8};
                    out.push_back(RowOf(Mode::Sawlog, weightRow).results[0]);
                    const double doyleRow[] = {d, l, f, 40, 3};
                    out.push_back(RowOf(Mode::Sawlog, doyleRow).results[1]);
                    // f plays no part here, so the same lumber result is added three times for
                    // each d and l.
                    const double lumberRow[] = {2, d, l, 40, 1, 37};
                    out.push_back(RowOf(Mode::Lumber, lumberRow).results[3]);
                }
        return out;
    }();
    return values;
}

const std::vector<std::string>& NumberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out = {"24", "16", "78", "40", "1", "2\r\n", "200\r\n", "24.5"};
        const std::string_view patterns[] = {kWeightPattern, kScribnerPattern, kBoardFeetPattern,
                                             kLumberBoardFeetPattern, kMoneyPattern};
        const auto& values = ResultValues();
        for (std::size_t i = 0; i < values.size(); ++i) {
            // The patterns take turns by index. Results come in threes after the nine fixed
            // values, so the first weight, at index 9, gets the fifth pattern, the next, at 12,
            // the third, and five passes bring each kind of result under all five.
            std::string shown = FormatWithPattern(NumberToText(values[i]), patterns[i % 5]);
            // Empty and "." boxes are never read back as numbers.
            if (shown.find_first_of("0123456789") != std::string::npos)
                out.push_back(std::move(shown));
        }
        return out;
    }();
    return texts;
}

const std::vector<std::string>& PlainNumberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out;
        for (const auto& text : NumberTexts())
            out.push_back(Plain(text));
        return out;
    }();
    return texts;
}

// Turns each position back into its input, the reverse of the cast in RowOf. The calculation
// benchmarks call this inside their timed loop, so its cost counts in their figures.
engine::InputTexts CalculationRow::texts() const {
    engine::InputTexts out;
    for (std::size_t i = 0; i < fields.size(); ++i)
        out[static_cast<Input>(i)] = fields[i];
    return out;
}

const std::vector<CalculationRow>& CalculationRows(Mode mode) {
    static const auto rows = [] {
        std::array<std::vector<CalculationRow>, kModeCount> out;
        // Rows are filed under the mode's enum value, not its place in modeRows(), because the
        // lookup below uses that value.
        for (const ModeRow& row : modeRows())
            for (const auto& numbers : GridOf(row.mode))
                out[static_cast<std::size_t>(row.mode)].push_back(RowOf(row.mode, numbers));
        return out;
    }();
    return rows[static_cast<std::size_t>(mode)];
}

} // namespace kerfwise::bench
