/*
 * Builds a repeatable tally from the row index alone: remainders of i pick the mode, sizes,
 * species and pricing, and the engine works out each line's results from those texts.
 */
#include "tally_lines.h"

#include "engine/inputs.h"
#include "engine/modes.h"

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

namespace kerfwise::bench {

std::vector<tally::Line> MakeLines(std::size_t count) {
    std::vector<tally::Line> lines;
    lines.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        tally::Line line;
        const bool lumber = i % 3 == 2;
        line.mode = lumber ? engine::Mode::Lumber : engine::Mode::Sawlog;
        // The array is a temporary, but the view copied out of it points at a string literal, so
        // it outlives this statement.
        const std::string_view diameter =
            std::to_array<std::string_view>({"8", "12", "16.5", "24", "30", "36"})[i % 6];
        engine::InputTexts texts{{engine::Input::Diameter, diameter},
                                 {engine::Input::Length, i % 2 ? "16" : "12"},
                                 {engine::Input::Quantity, i % 5 ? "1" : "3"},
                                 {engine::Input::Width, i % 4 ? "6" : "8"},
                                 {engine::Input::Price, "200"}};
        for (const engine::InputRow& row : engine::kInputRows)
            line.input(row.id) = std::string(texts[row.id]);
        line.tag = "L" + std::to_string(i + 1);
        if (i % 7 == 0) line.species = "Red Oak";
        const auto calculated = engine::modeRow(line.mode).calculate(texts);
        // Stopping here means a returned vector holds exactly count lines, which tally_bench
        // checks after reading them back.
        if (!calculated) std::abort();
        line.results = *calculated;
        // Lumber is excluded first: i = 0, 4, 12 and 16 are priced by Doyle, while 8 and 20 are
        // lumber.
        if (!lumber && i % 4 == 0) {
            line.rule = "doyle";
            line.results[engine::Output::Cost] =
                *engine::CostOfScale(line.results[engine::Output::Doyle], "200");
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace kerfwise::bench
