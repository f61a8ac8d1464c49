// Realistic inputs for the benchmarks: results and field texts such as the program meets.
#pragma once

#include "engine/engine.h"

#include <array>
#include <string>
#include <vector>

namespace kerfwise::bench {

// Results of the engine's sawlog and lumber calculations over the sliders' ranges, as shown.
const std::vector<double>& ResultValues();

// Display texts of those results under the five patterns, and field texts as users leave them.
const std::vector<std::string>& NumberTexts();

// The same texts as plain digits: group marks and surrounding blanks removed.
const std::vector<std::string>& PlainNumberTexts();

// Field texts for one mode's calculation, and its results as the engine shows them.
struct CalculationRow {
    std::array<std::string, engine::kFieldCount> fields; // by input; those not read are empty
    std::vector<double> results;                         // in the order of the mode's results
    engine::InputTexts texts() const;
};

// Typical and extreme rows of a mode, over its sliders' ranges.
const std::vector<CalculationRow>& CalculationRows(engine::Mode mode);

} // namespace kerfwise::bench
