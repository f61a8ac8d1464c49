// Writing a load's rows as CSV, TSV or JSON, into a buffer that is handed on in large pieces.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

enum class Format { Csv, Tsv, Json };

class TableWriter {
public:
    // Takes a piece of the output; false when it could not be written.
    using WriteBytes = std::function<bool(std::string_view bytes)>;

    TableWriter(Format format, WriteBytes write);

    // The names of the columns, first; then the rows, each with one cell per column, given as
    // the cells of the input followed by those the program adds.
    void header(const std::vector<std::string>& names);
    void row(const std::vector<std::string>& inputCells, const std::vector<std::string>& results,
             std::string_view error);
    // Ends the output (JSON closes its list) and hands on what is left. False when some of the
    // output could not be written.
    bool finish();
    bool flush();
    bool ok() const { return !failed_; }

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
};

} // namespace kerfwise::scale
