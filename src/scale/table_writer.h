// Writing a load's rows as CSV, TSV or JSON, into a buffer that is handed on in large pieces, or
// as a spreadsheet that is handed on when it is finished.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

enum class Format { Csv, Tsv, Json, Xlsx };

// The table of a spreadsheet a writer writes its rows into (XlsxTable, whose calls are those of
// TableWriter of the same names). Made by whoever makes a writer of Format::Xlsx, so that a
// program that writes no spreadsheet links no spreadsheet library.
class SheetTable {
public:
    virtual ~SheetTable() = default;
    virtual void numberColumns(std::vector<bool> columns, bool decimalComma) = 0;
    virtual void above(const std::vector<std::string>& cells) = 0;
    virtual void header(const std::vector<std::string>& names,
                        const std::vector<std::string_view>& patterns) = 0;
    virtual void row(std::span<const std::string_view> inputCells,
                     std::span<const std::string_view> results, std::string_view error,
                     std::span<const std::string_view> extra, bool total) = 0;
    // Closes the workbook and gives its bytes to `take` in pieces; false when it could not be
    // made or read, or `take` failed.
    virtual bool finish(const std::function<bool(std::string_view)>& take) = 0;
    virtual bool ok() const = 0;
    virtual std::string why() const = 0;
};

// The most characters a spreadsheet cell holds.
inline constexpr std::size_t kSpreadsheetCellChars = 32767;

// The characters of a UTF-8 text, as a spreadsheet counts them.
std::size_t CharacterCount(std::string_view text);

// How a message names the standard output.
inline constexpr std::string_view kStandardOutputName = "the standard output";

class TableWriter {
public:
    // Takes a piece of the output; false when it could not be written.
    using WriteBytes = std::function<bool(std::string_view bytes)>;

    // `sheet`, for Format::Xlsx only, is the spreadsheet's table (MakeSheetTable).
    TableWriter(Format format, WriteBytes write, std::unique_ptr<SheetTable> sheet = nullptr);
    ~TableWriter();

    // The names of the columns, first; then the rows, each with one cell per column, given as
    // the cells of the input followed by those the program adds. The cells of a row beyond its
    // header's are written after them (in JSON as a list, "extra_cells"). The header gives the
    // display patterns of the result columns, which a spreadsheet shows its numbers by; the
    // total row comes last.
    // A line of the input above its header (a title), written as its cells before the header:
    // JSON, a list of the rows under the header, has no place for it.
    void above(const std::vector<std::string>& cells);
    // Before the header: which input cells are read as numbers, by their place among the input
    // cells, and whether with a decimal comma. A spreadsheet writes each of them that reads as a
    // number as that number, shown as the cell has it; every other cell stays text.
    void numberColumns(std::vector<bool> columns, bool decimalComma);
    void header(const std::vector<std::string>& names,
                const std::vector<std::string_view>& resultPatterns = {});
    // The results are the program's own display texts, which hold no quote and no line end.
    void row(std::span<const std::string_view> inputCells,
             std::span<const std::string_view> results, std::string_view error,
             std::span<const std::string_view> extra = {}, bool total = false);
    void row(std::span<const std::string> inputCells, std::span<const std::string_view> results,
             std::string_view error, std::span<const std::string> extra = {}, bool total = false);
    // Whether a row's input cells cut from a plain line (IsPlainLine) at `delimiter` are written
    // as the line holds them, delimiters and all: CSV at a comma, where no cell needs quotes.
    bool writesPlainCellsAsTheyStand(char delimiter) const {
        return format_ == Format::Csv && delimiter == ',';
    }
    // A row whose input cells are written as `inputText` holds them, when
    // writesPlainCellsAsTheyStand; `inputText` is never empty.
    void row(std::string_view inputText, std::span<const std::string_view> results,
             std::string_view error);
    // Makes this the writer of a later part of a table whose header `names` another writer
    // wrote: its rows come after others, and only they are written.
    void continueAfter(const std::vector<std::string>& names);
    // Moves what is written and not yet handed on to the end of `rows`.
    void takeRows(std::string& rows);
    // Adds `count` rows written by a writer of a later part, as if they were written here.
    void appendRows(std::string_view rows, std::size_t count);
    // Ends the output (JSON closes its list) and hands on what is left. False when some of the
    // output could not be written.
    bool finish();
    bool flush();
    bool ok() const;
    // Why the output could not be made, when it is not a write that failed.
    std::string why() const;
    // The errno of the write that failed.
    int writeError() const { return writeError_; }
    bool started() const { return started_; }

private:
    // Hands on `bytes`; false, with the errno kept, once a write has failed.
    bool send(std::string_view bytes);
    void cell(std::size_t column, std::string_view text);
    void csvCell(std::string_view text);
    void csvRow(std::span<const std::string_view> inputCells,
                std::span<const std::string_view> results, std::string_view error,
                std::span<const std::string_view> extra);
    void tsvCell(std::string_view text);
    void jsonString(std::string_view text);

    Format format_;
    WriteBytes write_;
    std::string buffer_;
    std::vector<std::string> names_;
    std::vector<std::string_view> inputViews_, extraViews_; // of cells given as strings
    std::size_t rows_ = 0;
    bool failed_ = false;
    bool started_ = false;
    int writeError_ = 0;
    std::unique_ptr<SheetTable> xlsx_;
};

} // namespace kerfwise::scale
