// The work on a load's rows that needs nothing from the rows before them: each row worked out and
// written in the output's form, and what the run must still be told of it, kept in the order of
// the rows. Many threads may each work out a batch of rows at once.
#pragma once

#include "scale/column_totals.h"
#include "scale/csv_reader.h"
#include "scale/input_decoding.h"
#include "scale/load_columns.h"
#include "scale/row_scaling.h"
#include "scale/table_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerfwise::scale {

// Lines as the reader gives them in a block (Record::block), with what a thread needs to tell
// of a damaged one: where its bytes stand in the file and the encoding they were read in.
struct LineBlock {
    std::string_view lines;
    std::size_t line = 0;     // of the first
    std::uint64_t offset = 0; // of its first byte in the text
    char delimiter = ',';
    const FilePlaces* places = nullptr;
    std::string_view encoding;
};

// Rows as the reading hands them on, packed: their cells one after another in one text, so that
// handing a row to another thread is one copy, and for each its line and the fault found in its
// record.
class PackedRows {
public:
    void add(const std::vector<std::string>& fields, std::size_t line, const std::string& fault,
             bool badText);
    // A sound record given as its line, which the thread that works it out cuts into cells at
    // `delimiter`.
    void addLine(std::string_view text, std::size_t line, char delimiter);
    // A block of lines in place of rows, its bytes copied; `places` and `encoding` as the
    // decoder has them for the block.
    void setBlock(const Record& block, char delimiter, FilePlaces places,
                  std::string_view encoding);
    // The block, set or not, its views into these rows.
    LineBlock block() const;
    bool hasBlock() const { return hasBlock_; }
    std::size_t size() const { return rows_.size(); }
    std::size_t bytes() const { return text_.size(); }
    void clear();
    // Row `i`'s cells into `fields`, reusing its storage; not for a row given as its line.
    void unpack(std::size_t i, std::vector<std::string>& fields) const;
    // Row `i` as its line, for a sound record given so (addLine); empty for any other row.
    std::string_view wholeLine(std::size_t i) const;
    char delimiter() const { return delimiter_; }
    std::size_t line(std::size_t i) const { return rows_[i].line; }
    const std::string& fault(std::size_t i) const { return faults_[rows_[i].fault]; }
    bool badText(std::size_t i) const { return rows_[i].badText; }

private:
    struct Row {
        std::size_t firstCell, cells, line, fault;
        bool badText;
        bool wholeLine = false; // its one cell is the line, still to be cut
    };
    std::string text_;
    std::vector<std::uint32_t> cellEnds_; // in text_, which a batch keeps far below 4 GiB
    std::vector<Row> rows_;
    std::vector<std::string> faults_{std::string()}; // the first is that of a sound record
    char delimiter_ = ',';
    bool hasBlock_ = false;
    std::size_t blockLine_ = 0;
    std::uint64_t blockOffset_ = 0;
    FilePlaces places_;
    std::string encoding_;
};

// What a batch of rows came to.
struct RowsDone {
    struct Event {
        bool failed;      // a row that failed, or a calculated one outside a slider's range
        std::size_t row;  // of the batch's rows, from 1
        std::size_t line; // where its record begins
        std::string text; // why it failed, or what lies outside
        bool badText;
    };
    std::string bytes; // the rows as the output has them
    std::size_t rows = 0, calculated = 0;
    std::vector<Event> events;
    // What the calculated rows of each mode add, and how many rows of each mode there were (a
    // row whose mode cell names none counts as the command line's mode).
    std::array<ColumnTotals::Part, engine::kModeCount> totals;
    std::array<std::size_t, engine::kModeCount> rowsOf{}, calculatedOf{};

    void clear();
};

class RowWorker {
public:
    // `names`: the output's columns. `totals` is only read. The rows are written into each
    // RowsDone, or straight through `direct` when it is given (a spreadsheet, which only one
    // writer can build).
    RowWorker(const LoadColumns& columns, const ColumnTotals& totals, Format format,
              const std::vector<std::string>& names, TableWriter* direct = nullptr);
    RowWorker(const RowWorker&) = delete;
    RowWorker& operator=(const RowWorker&) = delete;

    // Works out a row into `done`; the rows of a batch come in their order.
    void take(const std::vector<std::string>& fields, std::size_t line, const std::string& fault,
              bool badText, RowsDone& done);
    // The same for its cells as views.
    void takeCells(std::span<const std::string_view> fields, std::size_t line,
                   const std::string& fault, bool badText, RowsDone& done);
    // Works out a sound record given as its line (Record::plainLine).
    void takeLine(std::string_view text, std::size_t line, char delimiter, RowsDone& done);
    // Works out the records of a block of lines, as the reader would give them, into `done`.
    void takeBlock(const LineBlock& block, RowsDone& done);
    // Works out a batch into `done`, cleared first.
    void work(const PackedRows& rows, RowsDone& done);
    // Hands on to `done` what is written; after the last row of a batch.
    void end(RowsDone& done);

private:
    void fail(std::span<const std::string_view> fields, std::size_t line, const std::string& why,
              bool badText, RowsDone& done);
    void scale(std::span<const std::string_view> fields, std::size_t line, RowsDone& done);
    std::string overlongCell(std::span<const std::string_view> fields) const;
    std::span<const std::string_view> passedCells(std::span<const std::string_view> fields);
    void readAlone(std::string_view bytes, std::size_t line, std::uint64_t offset,
                   const LineBlock& block, RowsDone& done);

    const LoadColumns& columns_;
    const RowScaler scaler_;
    const ColumnTotals& totals_;
    RowsDone* done_ = nullptr; // where the writer writes
    TableWriter own_;
    TableWriter& writer_;
    RowResult result_;
    std::vector<std::string_view> cells_, padded_, views_;
    // The line of the row being worked out, while its input cells are written as the line holds
    // them (TableWriter::writesPlainCellsAsTheyStand).
    std::string_view asWritten_;
    std::vector<std::string> fields_;
    bool passesFirst_ = false;    // the columns written again are the first ones, in order
    std::size_t cellsNeeded_ = 0; // a shorter record cannot be worked out
    // Into a spreadsheet, whose cells hold kSpreadsheetCellChars at most: the header's names of
    // the columns written again, to say which cell is too long.
    bool spreadsheet_ = false;
    std::vector<std::string> passedNames_;
    CsvReader lineReader_; // of a line of a block that is not plain, read again for each
};

} // namespace kerfwise::scale
