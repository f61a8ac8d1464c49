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

// Where each input of a load stands in its records, found from the header.
struct LoadColumns {
    LoadKind kind;
    std::size_t width = 0;           // fields of the header, and so of every record
    std::vector<std::size_t> inputs; // position of each input, in the order its mode reads them
    std::optional<std::size_t> price, rule; // board feet priced by a rule: when both are there
    std::vector<ResultColumn> results;
};

// The header's names matched to the columns of the inputs that `kind`'s calculation reads,
// ignoring case and surrounding blanks;
// other names are passed through. Gives the reason when the header cannot be used: an input
// missing, a name given twice or one that the program writes itself.
std::variant<LoadColumns, std::string> MatchHeader(LoadKind kind,
                                                   const std::vector<std::string>& names);

// The name of the column that says why a row could not be calculated.
inline constexpr std::string_view kErrorColumn = "error";

} // namespace kerfwise::scale
