// The cells of the sheet row being read, each at its column, handed on as a record of the load
// when the row ends. Empty cells keep the columns of those after them; empty cells at the end of
// a row and rows with nothing in them hold nothing, as at the end of a CSV export.
#pragma once

#include "scale/csv_reader.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace kerfwise::scale {

class SheetRow {
public:
    explicit SheetRow(const CsvReader::TakeRecord& take) : take_(take) {}

    void begin(std::size_t row);
    std::size_t row() const { return row_; }
    // The cell at `column`, from 0. False when the row has grown beyond kMaxRecordBytes.
    bool place(std::size_t column, std::string_view text);
    // Hands the row on when any cell holds something, `times` times over for a row written once
    // for the rows after it that are the same: false when the taker stops the reading.
    bool give(std::size_t times = 1);

private:
    const CsvReader::TakeRecord& take_;
    Record record_;
    std::size_t row_ = 0, bytes_ = 0;
};

} // namespace kerfwise::scale
