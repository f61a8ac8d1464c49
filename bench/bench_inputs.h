// Realistic inputs for the benchmarks: results and field texts such as the program meets.
#pragma once

#include <string>
#include <vector>

namespace kerfwise::bench {

// Results of the sawlog and lumber formulas over the sliders' ranges.
const std::vector<double>& ResultValues();

// Display texts of those results under the five patterns, and field texts as users leave them.
const std::vector<std::string>& NumberTexts();

// The same texts as plain digits: group marks and surrounding blanks removed.
const std::vector<std::string>& PlainNumberTexts();

struct SawlogFields {
    std::string diameter, length, formClass, cuFt, quantity;
    double results[4]; // weight, Scribner, International and Doyle, as the calculation finds them
};
const std::vector<SawlogFields>& SawlogRows();

struct LumberFields {
    std::string thickness, width, length, cuFt, quantity, price;
    double results[4]; // weight, board feet, cost and cost per pound
};
const std::vector<LumberFields>& LumberRows();

} // namespace kerfwise::bench
