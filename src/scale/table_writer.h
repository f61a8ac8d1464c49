// Writing a load's rows as CSV, TSV or JSON, into a buffer that is handed on in large pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

enum class Format { Csv, Tsv, Json };

// How a message names the standard output.
inline constexpr std::string_view kStandardOutputName = "the standard output";

class TableWriter {
public:
    // Takes a piece of the output; false when it could not be written.
    using WriteBytes = std::function<bool(std::string_view bytes)>;

    TableWriter(Format format, WriteBytes write);

    // The names of the columns, first; then the rows, each with one cell per column, given as
    // the cells of the input followed by those the program adds. The cells of a row beyond its
    // header's are written after them (in JSON as a list, "extra_cells").
    void header(const std::vector<std::string>& names);
    void row(std::span<const std::string> inputCells, std::span<const std::string> results,
             std::string_view error, std::span<const std::string> extra = {});
    // Ends the output (JSON closes its list) and hands on what is left. False when some of the
    // output could not be written.
    bool finish();
    bool flush();
    bool ok() const { return !failed_; }
    // The errno of the write that failed.
    int writeError() const { return writeError_; }
    bool started() const { return started_; }

private:
    void cell(std::size_t column, std::string_view text);
    void csvCell(std::string_view text);
    void tsvCell(std::string_view text);
    void jsonString(std::string_view text);

    Format format_;
    WriteBytes write_;
    std::string buffer_;
    std::vector<std::string> names_;
    std::size_t rows_ = 0;
    bool failed_ = false;
    bool started_ = false;
    int writeError_ = 0;
};

} // namespace kerfwise::scale
