// The species table of the weight list: 176 woods with their green weight in pounds per cubic
// foot.
//
// Each row is a species name, a separator and the weight as exactly two digits at the end. The
// separator is usually three full stops but differs from row to row, and every row is kept
// exactly as it has always been written ("Basswood, American..23", "Cedar, Atlantic
// white-,20", "chestnut, American...27"): only the last two characters are ever used.
#pragma once

#include <span>
#include <string_view>

namespace kerfwise {

// The rows in the order in which the list is filled. The list sorts them as they are added
// (toolkit::listOrderLess), so the user sees them in this order except for a few rows whose
// separator or spelling ranks them differently.
extern const std::span<const std::string_view> kSpeciesRows;

} // namespace kerfwise
