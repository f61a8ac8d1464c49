// One line of a tally: a batch as the window calculated it, or a row of a tally file. Everything
// is kept as the texts the window showed, so that a line shows, totals and saves byte for byte as
// it was calculated.
#pragma once

#include "engine/engine.h"

#include <array>
#include <string>
#include <vector>

namespace kerfwise::tally {

struct Line {
    engine::Mode mode = engine::Mode::Sawlog;
    // By engine::Input: each field's text as it was calculated (the mode's inputs; the price
    // too, where it priced something).
    std::array<std::string, engine::kFieldCount> inputs;
    // The result texts as shown: the mode's results, and Cost where a rule was priced.
    engine::OutputTexts results;
    // The column of the board-foot result that was priced ("doyle"...), where a mode prices one
    // of its rules; empty where none was.
    std::string rule;
    std::string species; // where the weight came from the species list
    std::string tag;     // the user's own name for the line, such as a log number
    // A row of a file that could not be worked out: "line N: fault", and its cells as they stand
    // (in the order of the file's header), so that saving writes it back unchanged. Empty for a
    // calculated line.
    std::string error;
    std::vector<std::string> cells;
    // For such a row whose mode cell names no mode: that cell, which saving writes back as it
    // stands (the row is counted, and shown, in `mode`).
    std::string modeCell;
    // Its cells under the columns of the file it came from that the tally does not know (a
    // clerk's notes, say), by the tally's kept columns; a line added in the window has none,
    // which saving writes as empty cells. And, for a row of more cells than its header names,
    // the cells beyond the header's, which saving writes after the row's others.
    std::vector<std::string> kept;
    std::vector<std::string> beyond;

    const std::string& input(engine::Input id) const {
        return inputs[static_cast<std::size_t>(id)];
    }
    std::string& input(engine::Input id) { return inputs[static_cast<std::size_t>(id)]; }
};

} // namespace kerfwise::tally
