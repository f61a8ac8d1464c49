// Why a row of a load is an error row before it is worked out: a damaged record, or one whose
// count of cells is not the header's.
#pragma once

#include "scale/csv_reader.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerfwise::scale {

// What a damaged record's error says; `width`: the header's cells, `encoding` the one the text was
// read in, `fileOffset` where the fault stands in the file, where that is known.
std::string FaultMessage(const Record& record, std::size_t width, std::string_view encoding,
                         std::optional<std::uint64_t> fileOffset);

// "The row has 3 fields where the header has 5."
std::string WidthMessage(std::size_t cells, std::size_t width);

} // namespace kerfwise::scale
