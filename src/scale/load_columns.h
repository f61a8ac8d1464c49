// The columns of a load: which input each header name is, and the result columns written after
// the input's own.
#pragma once

#include "engine/engine.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kerfwise::scale {

// A load is of logs or of boards, worked out as the window's mode of that name.
using LoadKind = engine::Mode;

// A column the program writes, and the pattern its texts are shown in.
struct ResultColumn {
    std::string_view name;
    std::string_view pattern;
};

// How the cells of a row are read.
struct CellReading {
    bool decimalComma = false; // "24,5" is 24.5 (and "1.000" is 1000)
    bool rangeCheck = true; // a size, weight or quantity of 0 or less, or a negative price, fails
    bool commaHint = false; // a number that fails on a comma suggests --decimal-comma
};

// Where each input of a load stands in its records, found from the header.
struct LoadColumns {
    LoadKind kind = LoadKind::Sawlog;
    std::size_t width = 0;           // fields of the header, and so of every record
    std::vector<std::size_t> inputs; // position of each input, in the order its mode reads them;
                                     // `width` for one the load leaves out
    std::optional<std::size_t> price, rule; // board feet priced by a rule: when both are there
    std::vector<ResultColumn> results;
    // The columns written again, in their order: all but those the program writes itself, which
    // an output of its own fed back to it holds and which are worked out afresh.
    std::vector<std::size_t> passed;
    bool ownOutput = false; // the header had columns the program writes
    CellReading reading;
};

// The header's names matched to the columns of the inputs that `kind`'s calculation reads,
// ignoring case, blanks, "_" and "-", or to the captions the window shows them under, with or
// without the unit; other names are passed through. Gives the reason when the header cannot be
// used: every input missing (with the header name nearest to it), or a name given twice.
std::variant<LoadColumns, std::string> MatchHeader(LoadKind kind,
                                                   const std::vector<std::string>& names);

// The name of the column that says why a row could not be calculated.
inline constexpr std::string_view kErrorColumn = "error";

} // namespace kerfwise::scale
