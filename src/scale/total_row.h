// The total row kerfwise-scale writes after a load's rows, and how it is told when an output of
// its own is read again.
#pragma once

#include "scale/load_columns.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

// The first cell of the total row.
inline constexpr std::string_view kTotal = "total";

// "total (3 rows)", "total (2 of 3 rows)": the total row's first cell.
std::string TotalLabel(std::size_t calculated, std::size_t rows);

// The program's own total row, in an output of its own read again: "total" or "total (...)"
// first and nothing else in the columns it passes on. `fields`: a sound record's cells.
bool IsTotalRow(const LoadColumns& columns, const std::vector<std::string>& fields);

} // namespace kerfwise::scale
