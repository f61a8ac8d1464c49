// One row of a load worked out as the window works out its fields: the result texts, or the
// message that says why the row could not be calculated.
#pragma once

#include "engine/engine.h"
#include "scale/load_columns.h"

#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

struct RowResult {
    // One per result column, all empty when `error` is set; `texts` are views of `values`.
    std::vector<engine::DisplayValue> values;
    std::vector<std::string_view> texts;
    std::string error;
    // Calculated, but with a value beyond its slider's range: which, as a message says it.
    std::string outside;
    std::vector<std::string> scratch; // cells brought to the engine's number text
    // The mode it was worked out in; with a mode column, its values in its mode's own columns.
    engine::Mode kind = engine::Mode::Sawlog;
    std::vector<engine::DisplayValue> ownValues;
};

// Works out a record of exactly `columns.width` fields into `result`, reusing its storage; with a
// mode column, in the mode its row names.
void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result);

} // namespace kerfwise::scale
