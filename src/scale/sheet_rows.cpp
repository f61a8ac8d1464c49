/*
 * Gathers one sheet row at a time in a reused Record: begin clears it, place fills it by column,
 * and give hands it to the taker and empties it.
 */
#include "scale/sheet_rows.h"

namespace kerfwise::scale {

void SheetRow::begin(std::size_t row) {
    row_ = row;
    bytes_ = 0;
    record_.fields.clear();
    record_.fault = RecordFault::None;
}

bool SheetRow::place(std::size_t column, std::string_view text) {
    if (text.empty()) return true;
    if (column >= kMaxFields) {
        record_.fault = RecordFault::TooManyCells;
        return true;
    }
    bytes_ += text.size();
    if (bytes_ > kMaxRecordBytes) return false;
    // Skipped columns become empty fields: a cell at column 3 after one at column 0 grows the
    // record from 1 field to 4.
    if (record_.fields.size() <= column) record_.fields.resize(column + 1);
    record_.fields[column] = text;
    return true;
}

bool SheetRow::give(std::size_t times) {
    bool going = true;
    for (std::size_t i = 0; i < times && going && !record_.fields.empty(); ++i) {
        record_.line = record_.lastLine = record_.faultLine = row_ + i;
        going = take_(record_);
    }
    record_.fields.clear();
    return going;
}

} // namespace kerfwise::scale
