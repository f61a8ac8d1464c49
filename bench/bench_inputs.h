// Realistic inputs for the benchmarks: results and field texts such as the program meets.
#pragma once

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

struct SawlogFields {
    std::string diameter, length, formClass, cuFt, quantity;
    std::array<double, 4>
        results; // weight, Scribner, International and Doyle, as the engine shows them
};
const std::vector<SawlogFields>& SawlogRows();

struct LumberFields {
    std::string thickness, width, length, cuFt, quantity, price;
    std::array<double, 4> results; // weight, board feet, cost and cost per pound, as shown
};
const std::vector<LumberFields>& LumberRows();

} // namespace kerfwise::bench
