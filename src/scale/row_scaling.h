// One row of a load worked out as the window works out its fields: the result texts, or the
// message that says why the row could not be calculated.
#pragma once

#include "engine/engine.h"
#include "engine/modes.h"
#include "scale/load_columns.h"

#include <array>
#include <span>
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
    engine::OutputValues shown;       // what the calculation of the row's mode shows
    // The mode it was worked out in; with a mode column, its values in its mode's own columns.
    engine::Mode kind = engine::Mode::Sawlog;
    std::vector<engine::DisplayValue> ownValues;
};

// Works out records of exactly `columns.width` fields, as ScaleRow does, with what every row
// reads from the columns (which cell holds which input, the range of each) worked out once.
class RowScaler {
public:
    explicit RowScaler(const LoadColumns& columns);
    // Works out a record into `result`, reusing its storage; with a mode column, in the mode its
    // row names.
    void scale(std::span<const std::string_view> fields, RowResult& result) const;

    // An input a mode's rows read, from the cell at `column`, with its slider's range.
    struct Read {
        engine::Input input;
        std::size_t column;
        double minimum, maximum;
    };
    // What the rows of a mode read: the calculation's inputs the load holds, in their mode's
    // order, then the price where a rule prices.
    struct Plan {
        const LoadColumns* columns = nullptr;
        std::array<Read, engine::kFieldCount + 1> reads{};
        std::size_t count = 0, calculationReads = 0;
    };

private:
    void scaleMode(const Plan& plan, std::span<const std::string_view> fields,
                   RowResult& result) const;

    const LoadColumns& columns_;
    Plan plan_;                                      // without a mode column
    std::array<Plan, engine::kModeCount> modePlans_; // with one, by engine::Mode
};

// Works out a record of exactly `columns.width` fields into `result`, reusing its storage; with a
// mode column, in the mode its row names.
void ScaleRow(const LoadColumns& columns, const std::vector<std::string>& fields,
              RowResult& result);

} // namespace kerfwise::scale
