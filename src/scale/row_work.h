// The work on the records of a chunk that needs nothing from the rows before them: each row
// worked out and written in the output's form, and what the run must still do with it in the
// order of the rows, kept for that.
#pragma once

#include "scale/column_totals.h"
#include "scale/csv_reader.h"
#include "scale/load_columns.h"
#include "scale/row_scaling.h"
#include "scale/table_writer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kerfwise::scale {

// What the rows of a chunk came to.
struct RowsDone {
    struct Failed {
        std::size_t row;  // of the chunk's rows, from 0
        std::size_t line; // where its record begins
        std::string error;
    };
    std::string bytes; // the rows as the output has them
    std::size_t rows = 0;
    std::vector<Failed> failed;
    ColumnTotals::Part totals;          // what the calculated rows add to the totals
    std::optional<ReadProblem> problem; // what stopped the reading of the chunk

    void clear();
};

class RowWorker {
public:
    // `names`: the output's columns. `totals` is only read, never changed. The rows are written
    // into each RowsDone, or straight through `direct` when it is given (a spreadsheet, which
    // only one writer can build).
    RowWorker(const LoadColumns& columns, const ColumnTotals& totals, Format format,
              const std::vector<std::string>& names, TableWriter* direct = nullptr);

    // Reads the chunk's records and works out each one into `done`, cleared first.
    void work(const std::string& bytes, std::size_t firstLine, RowsDone& done);
    // Works out one record into `done`; the records of a chunk are taken in their order.
    void take(const Record& record, RowsDone& done);
    // Hands on what is written but not yet in `done`; after the last record of a chunk.
    void end(RowsDone& done);

private:
    const LoadColumns& columns_;
    const ColumnTotals& totals_;
    RowsDone* done_ = nullptr; // where the writer writes
    TableWriter own_;
    TableWriter& writer_;
    RowResult result_;
    std::vector<std::string> cells_;
};

} // namespace kerfwise::scale
