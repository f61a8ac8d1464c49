#include "bench_inputs.h"

#include "engine/engine.h"

#include <algorithm>
#include <array>

namespace kerfwise::bench {

using namespace kerfwise::engine;

namespace {

// A result as the engine shows it, read back as a number; 0 for a box the engine leaves empty.
double Shown(std::string_view text) {
    return TextToNumber(text).value_or(0);
}

// The four sawlog results of the engine for these fields, each as it shows it.
std::array<double, 4> SawlogResults(double d, double l, double f, double u, double q) {
    const auto scale = SawlogScale(NumberToText(d), NumberToText(l), NumberToText(f),
                                   NumberToText(u), NumberToText(q));
    if (!scale) return {};
    return {Shown(scale->totalWeight), Shown(scale->scribner), Shown(scale->international),
            Shown(scale->doyle)};
}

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
        for (double d = 4; d <= 48; d += 5.5)
            for (double l = 1; l <= 40; l += 7)
                for (double f : {66.0, 78.0, 100.0}) {
                    out.push_back(SawlogResults(d, l, f, 40, 1 + l / 8)[0]);
                    out.push_back(SawlogResults(d, l, f, 40, 3)[3]);
                    // a lumber cost per pound
                    const auto tally =
                        LumberTally("2", NumberToText(d), NumberToText(l), "40", "1", "37");
                    out.push_back(tally ? Shown(tally->costPerLb) : 0);
                }
        return out;
    }();
    return values;
}

const std::vector<std::string>& NumberTexts() {
    static const std::vector<std::string> texts = [] {
        std::vector<std::string> out = {"24", "16", "78", "40", "1", "2\r\n", "200\r\n", "24.5"};
        const std::string_view patterns[] = {kWeightPattern, kScribnerPattern, kBoardFeetPattern,
                                             kActualPattern, kMoneyPattern};
        const auto& values = ResultValues();
        for (std::size_t i = 0; i < values.size(); ++i) {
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

const std::vector<SawlogFields>& SawlogRows() {
    static const std::vector<SawlogFields> rows = [] {
        std::vector<SawlogFields> out;
        const double grid[][5] = {{24, 16, 78, 40, 1},   {48, 40, 66, 75, 25}, {4, 1, 100, 10, 1},
                                  {20, 5, 78, 40, 1},    {12, 8, 78, 40, 1},   {30, 16, 78, 40, 1},
                                  {24.5, 16, 78, 40, 3}, {36, 12, 85, 52, 7}};
        for (const auto& g : grid) {
            const auto results = SawlogResults(g[0], g[1], g[2], g[3], g[4]);
            out.push_back({NumberToText(g[0]),
                           NumberToText(g[1]),
                           NumberToText(g[2]),
                           NumberToText(g[3]),
                           NumberToText(g[4]),
                           {results[0], results[1], results[2], results[3]}});
        }
        return out;
    }();
    return rows;
}

const std::vector<LumberFields>& LumberRows() {
    static const std::vector<LumberFields> rows = [] {
        std::vector<LumberFields> out;
        const double grid[][6] = {{2, 4, 16, 40, 1, 200},   {1, 6, 8, 35, 1, 150},
                                  {2, 6, 40, 40, 25, 200},  {36, 36, 40, 75, 25, 2000},
                                  {1, 2, 1, 10, 1, 25},     {1, 2, 1, 40, 1, 50},
                                  {4, 10, 12, 45, 12, 325}, {2.5, 8, 14, 38, 9, 180}};
        for (const auto& g : grid) {
            LumberFields row{NumberToText(g[0]),
                             NumberToText(g[1]),
                             NumberToText(g[2]),
                             NumberToText(g[3]),
                             NumberToText(g[4]),
                             NumberToText(g[5]),
                             {}};
            if (const auto tally = LumberTally(row.thickness, row.width, row.length, row.cuFt,
                                               row.quantity, row.price))
                row.results = {Shown(tally->totalWeight), Shown(tally->boardFeet),
                               Shown(tally->cost), Shown(tally->costPerLb)};
            out.push_back(std::move(row));
        }
        return out;
    }();
    return rows;
}

} // namespace kerfwise::bench
