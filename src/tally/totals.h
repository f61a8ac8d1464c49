// The total of a tally's lines of one mode, worked out by kerfwise-scale's own totals, so the
// window shows the very texts kerfwise-scale writes for the same rows.
#pragma once

#include "scale/column_totals.h"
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

// The same totals kept as the lines of a mode are added one at a time, each added once: what a
// long tally pays for a line added is that line alone.
class RunningTotals {
public:
    explicit RunningTotals(engine::Mode mode);
    void add(const Line& line); // a line of another mode adds nothing
    Totals totals() const;

private:
    engine::Mode mode_;
    std::vector<engine::Output> columns_; // the mode's results, and Cost where it prices a rule
    scale::ColumnTotals sums_;
    bool priced_ = false; // some line priced a rule: its Cost is shown
    std::size_t rows_ = 0, calculated_ = 0;
};

} // namespace kerfwise::tally
