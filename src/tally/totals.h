// The total of a tally's lines of one mode, worked out by kerfwise-scale's own totals, so the
// window shows the very texts kerfwise-scale writes for the same rows.
#pragma once

#include "tally/line.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace kerfwise::tally {

// The results the lines of `mode` show, in the order kerfwise-scale writes them: the mode's own,
// then Cost where the mode prices a rule and some line of it has one.
std::vector<engine::Output> ShownResults(std::span<const Line> lines, engine::Mode mode);

struct Totals {
    // The total of each result of ShownResults; the others are empty.
    engine::OutputTexts texts;
    // The first cell of kerfwise-scale's total row: "total (3 rows)", "total (2 of 3 rows)".
    std::string label;
    // "Too large to calculate: the total of doyle." when a total cannot be counted.
    std::string error;
    std::size_t rows = 0;       // the lines of the mode, error lines among them
    std::size_t calculated = 0; // those that were worked out
};

// The totals of the lines of `mode`; error lines are counted in `rows` and add nothing.
Totals TotalTexts(std::span<const Line> lines, engine::Mode mode);

} // namespace kerfwise::tally
