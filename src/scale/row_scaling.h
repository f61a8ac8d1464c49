// One row of a load worked out as the window works out its fields: the result texts, or the
// message that says why the row could not be calculated.
#pragma once

#include "scale/load_columns.h"

#include <string>
#include <vector>

namespace kerfwise::scale {

struct RowResult {
    std::vector<std::string> texts; // one per result column; all empty when `error` is set
    std::string error;
    // Calculated, but with a value beyond its slider's range: which, as a message says it.
    std::string outside;
    std::vector<std::string> scratch; // cells brought to the engine's number text
    // The mode it was worked out in; with a mode column, its texts in its mode's own columns.
    engine::Mode kind = engine::Mode::Sawlog;
    std::vector<std::string> ownTexts;
};

// Works out a record of exactly `columns.width` fields into `result`, reusing its storage; with a
// mode column, in the mode its row names.
void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result);

} // namespace kerfwise::scale
