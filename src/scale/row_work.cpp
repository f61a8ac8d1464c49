/*
 * Turns batches of input rows into table rows, totals and events. PackedRows carries a batch,
 * either as rows whose cells lie end to end in one text or as a block of uncut lines, and
 * RowWorker::work goes through it and fills a RowsDone. However a row arrives, it passes through
 * takeCells, which drops it, fails it or has it scaled. The worker keeps its views, padded cells
 * and result from row to row to reuse their storage, so one worker can serve only one batch at a
 * time.
 */
#include "scale/row_work.h"

#include "scale/row_faults.h"

#include <algorithm>
#include <span>

namespace kerfwise::scale {
namespace {

// The fault of a sound record: none.
const std::string kSound;

} // namespace

// Only the end of each cell is stored, since a cell begins where the one before it ends. The cells
// "ab", "" and "c" make the text "abc" with the ends 2, 2 and 3. The ends have 32 bits, so the
// text of a batch must stay below 4 GiB.
void PackedRows::add(const std::vector<std::string>& fields, std::size_t line,
                     const std::string& fault, bool badText) {
    rows_.push_back({cellEnds_.size(), fields.size(), line, 0, badText});
    for (const std::string& cell : fields) {
        text_ += cell;
        cellEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    // Fault 0 stands for a sound row; only a damaged one gets a message and the index of it.
    if (!fault.empty()) {
        rows_.back().fault = faults_.size();
        faults_.push_back(fault);
    }
}

// The line is stored as a single cell and marked as whole, to be cut by takeLine later. The
// delimiter is held once for the batch, so the lines of a batch must share it.
void PackedRows::addLine(std::string_view text, std::size_t line, char delimiter) {
    rows_.push_back({cellEnds_.size(), 1, line, 0, false, true});
    text_ += text;
    cellEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    delimiter_ = delimiter;
}

// The block replaces the text that added rows keep their cells in, so the two do not mix in a
// batch: ends stored earlier would point into the block, and cells added later would be read as
// part of its lines.
void PackedRows::setBlock(const Record& block, char delimiter, FilePlaces places,
                          std::string_view encoding) {
    text_.assign(block.block);
    hasBlock_ = true;
    blockLine_ = block.line;
    blockOffset_ = block.offset;
    delimiter_ = delimiter;
    places_ = std::move(places);
    encoding_.assign(encoding);
}

// The lines and the places are borrowed from this batch, so the result must not outlive it or be
// used after `clear` or another `setBlock`.
LineBlock PackedRows::block() const {
    return {hasBlock_ ? std::string_view(text_) : std::string_view(),
            blockLine_,
            blockOffset_,
            delimiter_,
            &places_,
            encoding_};
}

void PackedRows::clear() {
    hasBlock_ = false;
    text_.clear();
    cellEnds_.clear();
    rows_.clear();
    // Slot 0 stays, because rows without a fault refer to it.
    faults_.resize(1);
}

void PackedRows::unpack(std::size_t i, std::vector<std::string>& fields) const {
    const Row& row = rows_[i];
    // The end before the row's first cell is its beginning, also when that cell belongs to an
    // earlier row. Only the first cell of the batch has none before it and begins at 0.
    std::size_t begin = row.firstCell == 0 ? 0 : cellEnds_[row.firstCell - 1];
    fields.resize(row.cells);
    for (std::size_t c = 0; c < row.cells; ++c) {
        const std::size_t end = cellEnds_[row.firstCell + c];
        fields[c].assign(text_, begin, end - begin);
        begin = end;
    }
}

std::string_view PackedRows::wholeLine(std::size_t i) const {
    const Row& row = rows_[i];
    if (!row.wholeLine) return {};
    const std::size_t begin = row.firstCell == 0 ? 0 : cellEnds_[row.firstCell - 1];
    return std::string_view(text_).substr(begin, cellEnds_[row.firstCell] - begin);
}

void RowsDone::clear() {
    bytes.clear();
    rows = calculated = 0;
    events.clear();
    for (ColumnTotals::Part& part : totals)
        part.clear();
    rowsOf.fill(0);
    calculatedOf.fill(0);
}

// `own_` passes its bytes to the RowsDone that `done_` points to at that moment, so `done_` must
// be set before a row is written. The function holds `this`, so it is tied to this very object.
RowWorker::RowWorker(const LoadColumns& columns, const ColumnTotals& totals, Format format,
                     const std::vector<std::string>& names, TableWriter* direct)
    : columns_(columns), scaler_(columns), totals_(totals), own_(direct ? Format::Csv : format,
                                                                 [this](std::string_view bytes) {
                                                                     done_->bytes += bytes;
                                                                     return true;
                                                                 }),
      writer_(direct ? *direct : own_) {
    passesFirst_ = true;
    // True when the columns written again are 0, 1, 2 and so on without a gap: {0, 1, 2} passes,
    // {0, 2} does not.
    for (std::size_t i = 0; i < columns_.passed.size(); ++i)
        passesFirst_ = passesFirst_ && columns_.passed[i] == i;
    cellsNeeded_ = CellsNeeded(columns_);
    // Asked of `format` and not of `own_`, which is set to CSV whenever a direct writer is given.
    spreadsheet_ = format == Format::Xlsx;
    passedNames_.assign(names.begin(),
                        names.begin() + static_cast<std::ptrdiff_t>(columns_.passed.size()));
    own_.continueAfter(names);
}

// The cells of the columns written again, from a record with at least the header's cells: the
// first ones themselves when those are the columns, as they nearly always are.
std::span<const std::string_view> RowWorker::passedCells(std::span<const std::string_view> fields) {
    // The result is a view of the caller's cells here and of `cells_` below, where the next call
    // overwrites it.
    if (passesFirst_) return fields.first(columns_.passed.size());
    cells_.resize(columns_.passed.size());
    for (std::size_t i = 0; i < cells_.size(); ++i)
        cells_[i] = fields[columns_.passed[i]];
    return cells_;
}

// A row that cannot be calculated keeps every cell it has: those under the header's names, then
// the rest.
void RowWorker::fail(std::span<const std::string_view> fields, std::size_t line,
                     const std::string& why, bool badText, RowsDone& done) {
    const std::size_t width = columns_.width;
    // `fields` must not be a view of `padded_`, which is overwritten here. With a header of 5
    // cells, a row of 3 gains two empty ones, and a row of 7 gives its first 5 here and its last 2
    // as `extra`.
    padded_.assign(fields.begin(),
                   fields.begin() + static_cast<std::ptrdiff_t>(std::min(fields.size(), width)));
    padded_.resize(width);
    const std::span<const std::string_view> cells = passedCells(padded_);
    result_.values.assign(columns_.results.size(), {});
    result_.texts.assign(columns_.results.size(), {});
    result_.error = why;
    // A failed row still counts for the mode its cells name, or for the load's own where they name
    // none.
    ++done.rowsOf[static_cast<std::size_t>(RowMode(columns_, fields).value_or(columns_.kind))];
    // `done.rows` already includes this row, so it is the row's number within the batch, from 1.
    done.events.push_back({true, done.rows, line, why, badText});
    const std::span<const std::string_view> extra =
        fields.size() > width ? fields.subspan(width) : std::span<const std::string_view>();
    writer_.row(cells, result_.texts, result_.error, extra);
}

void RowWorker::take(const std::vector<std::string>& fields, std::size_t line,
                     const std::string& fault, bool badText, RowsDone& done) {
    views_.assign(fields.begin(), fields.end());
    takeCells(views_, line, fault, badText, done);
}

void RowWorker::takeCells(std::span<const std::string_view> fields, std::size_t line,
                          const std::string& fault, bool badText, RowsDone& done) {
    done_ = &done;
    if (fault.empty() && IsBlankRow(fields)) return; // a spreadsheet's empty row: no row
    ++done.rows;
    // A fault is reported before the width is looked at, since a damaged record may well have the
    // wrong number of cells because of its damage.
    if (!fault.empty()) return fail(fields, line, fault, badText, done);
    if (spreadsheet_)
        if (const std::string why = overlongCell(fields); !why.empty())
            return fail(fields, line, why, false, done);
    // With 5 header cells of which 3 are needed, a row of 4 is filled up and worked out, while
    // rows of 2 or 6 fail below.
    if (fields.size() < columns_.width && fields.size() >= cellsNeeded_) {
        // Only cells the calculation does not read are missing: they are empty.
        padded_.assign(fields.begin(), fields.end());
        padded_.resize(columns_.width);
        return scale(padded_, line, done);
    }
    if (fields.size() != columns_.width)
        return fail(fields, line, WidthMessage(fields.size(), columns_.width), false, done);
    scale(fields, line, done);
}

// Why a cell written again cannot go into a spreadsheet whole, or empty: the first that holds
// more characters than a cell can.
std::string RowWorker::overlongCell(std::span<const std::string_view> fields) const {
    const auto tooLong = [](std::string_view cell) {
        // Characters are counted only when the bytes exceed the limit: a cell never has more
        // characters than bytes, so the cheap test settles the short ones.
        return cell.size() > kSpreadsheetCellChars && CharacterCount(cell) > kSpreadsheetCellChars;
    };
    const auto says = [](std::string column, std::string_view cell) {
        return column + " holds " + std::to_string(CharacterCount(cell)) +
               " characters, more than the " + std::to_string(kSpreadsheetCellChars) +
               " a spreadsheet cell holds: it is cut there.";
    };
    for (std::size_t i = 0; i < columns_.passed.size(); ++i) {
        const std::size_t at = columns_.passed[i];
        // The row's width has not been checked yet, so a column may lie beyond its end.
        if (at < fields.size() && tooLong(fields[at]))
            return says("The cell under \"" + passedNames_[i] + "\"", fields[at]);
    }
    for (std::size_t at = columns_.width; at < fields.size(); ++at)
        if (tooLong(fields[at]))
            return says("Cell " + std::to_string(at + 1) + ", beyond the header's,", fields[at]);
    return {};
}

// Works out a record of the header's cells.
void RowWorker::scale(std::span<const std::string_view> fields, std::size_t line, RowsDone& done) {
    scaler_.scale(fields, result_);
    const auto kind = static_cast<std::size_t>(result_.kind);
    ++done.rowsOf[kind];
    if (result_.error.empty()) {
        // Totals are kept by mode and take only calculated rows; a failed one has empty values.
        done.totals[kind].add(totals_, result_.values);
        ++done.calculated;
        ++done.calculatedOf[kind];
        // A value outside its slider's range gives a notice, not an error: the row stays among the
        // calculated ones.
        if (!result_.outside.empty())
            done.events.push_back({false, done.rows, line, result_.outside, false});
    } else {
        done.events.push_back({true, done.rows, line, result_.error, false});
    }
    const std::span<const std::string_view> passed = passedCells(fields);
    if (!asWritten_.empty() && passesFirst_ && !passed.empty()) {
        const char* const first = passed.front().data();
        const char* const end = passed.back().data() + passed.back().size();
        writer_.row(std::string_view(first, static_cast<std::size_t>(end - first)), result_.texts,
                    result_.error);
        return;
    }
    writer_.row(passed, result_.texts, result_.error);
}

// A record the reader found sound: its cells cut at each delimiter, as views of its line.
void RowWorker::takeLine(std::string_view text, std::size_t line, char delimiter, RowsDone& done) {
    views_.clear();
    for (std::size_t from = 0;;) {
        // At the last cell `find` gives npos, which becomes the end of the text. So "a,,b" gives
        // three cells, and "a," gives "a" and an empty one.
        const std::size_t to = std::min(text.find(delimiter, from), text.size());
        views_.push_back(text.substr(from, to - from));
        if (to == text.size()) break;
        from = to + 1;
    }
    if (writer_.writesPlainCellsAsTheyStand(delimiter)) asWritten_ = text;
    takeCells(views_, line, kSound, false, done);
    // Cleared at once, because the next row may come from unpacked cells, which do not lie side by
    // side in one line.
    asWritten_ = {};
}

// The lines are cut apart here, as the reader would cut them: an empty one holds no record, a
// plain one is its cells, and any other is read by a reader of its own, which reads it as the
// reader of the whole text would, since the block's lines are each read on their own.
void RowWorker::takeBlock(const LineBlock& block, RowsDone& done) {
    std::string_view rest = block.lines;
    std::size_t line = block.line;
    std::uint64_t offset = block.offset;
    const bool asTheyStand = writer_.writesPlainCellsAsTheyStand(block.delimiter);
    // A write that fails stops the reading, here as in the reader.
    while (!rest.empty() && writer_.ok()) {
        // The last byte of `whole` is taken as the line's end, so a block is expected to finish
        // with a line feed.
        const std::size_t end = std::min(rest.find('\n'), rest.size() - 1);
        const std::string_view whole = rest.substr(0, end + 1);
        std::string_view text = rest.substr(0, end);
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        if (text.empty()) {
            ++line;
        } else if (CutPlainLine(text, block.delimiter, columns_.width, views_)) {
            if (asTheyStand) asWritten_ = text;
            takeCells(views_, line, kSound, false, done);
            asWritten_ = {};
            ++line;
        } else {
            // The line goes over with its line end. Its ends are counted instead of adding one, as
            // these bytes may hold more than one record.
            readAlone(whole, line, offset, block, done);
            line += CountLineEnds(whole);
        }
        // Counts the line end too, so that offsets stay true: after "a,b\r\n" at offset 100 the
        // next line is at 105.
        offset += whole.size();
        rest.remove_prefix(whole.size());
    }
}

void RowWorker::readAlone(std::string_view bytes, std::size_t line, std::uint64_t offset,
                          const LineBlock& block, RowsDone& done) {
    CsvReader& reader = lineReader_;
    // The reader is kept from line to line, so it is set up anew before each reading.
    reader.readLinesFromWithin();
    reader.setDelimiter(block.delimiter);
    reader.expectCells(columns_.width);
    reader.read(
        [&](char* buffer, std::size_t size) {
            // Hands out what is left of `bytes`; once that is used up the count is 0, which ends
            // the input.
            const std::size_t count = std::min(size, bytes.size());
            std::copy_n(bytes.data(), count, buffer);
            bytes.remove_prefix(count);
            return static_cast<long>(count);
        },
        [&](const Record& record) {
            Record placed;
            placed.line = record.line + line - 1;
            placed.lastLine = record.lastLine + line - 1;
            placed.faultLine = record.faultLine + line - 1;
            placed.fault = record.fault;
            const std::uint64_t faultOffset = record.faultOffset + offset;
            const std::string fault = record.fault == RecordFault::None
                                          ? std::string()
                                          : FaultMessage(placed, columns_.width, block.encoding,
                                                         block.places->of(faultOffset));
            take(record.fields, placed.line, fault, record.fault == RecordFault::NotText, done);
            return true;
        });
}

void RowWorker::work(const PackedRows& rows, RowsDone& done) {
    done.clear();
    done_ = &done;
    if (rows.hasBlock()) takeBlock(rows.block(), done);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row stored as cells gives an empty view here and is unpacked below.
        if (const std::string_view line = rows.wholeLine(i); !line.empty()) {
            takeLine(line, rows.line(i), rows.delimiter(), done);
            continue;
        }
        rows.unpack(i, fields_);
        take(fields_, rows.line(i), rows.fault(i), rows.badText(i), done);
    }
    end(done);
}

void RowWorker::end(RowsDone& done) {
    // A direct writer has been given its rows already; only those of `own_` belong in
    // `done.bytes`. This comes after the batch's last row.
    if (&writer_ == &own_) own_.takeRows(done.bytes);
}

} // namespace kerfwise::scale
