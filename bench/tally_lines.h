// A tally's lines for the benchmarks, as the window adds them: a spread of sizes in both modes,
// some priced, some tagged.
#pragma once

#include "tally/line.h"

#include <cstddef>
#include <vector>

namespace kerfwise::bench {

std::vector<tally::Line> MakeLines(std::size_t count);

} // namespace kerfwise::bench
