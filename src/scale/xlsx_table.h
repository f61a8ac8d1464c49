// A load's rows as a spreadsheet (xlsx) through libxlsxwriter in its constant-memory mode: each
// row is written out as it comes, so memory stays flat however long the load is.
#pragma once

#include "scale/table_writer.h"

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace kerfwise::scale {

class XlsxTable final : public SheetTable {
public:
    // The workbook is built in a file of its own, handed on by `finish`.
    XlsxTable();
    ~XlsxTable() override;
    XlsxTable(const XlsxTable&) = delete;
    XlsxTable& operator=(const XlsxTable&) = delete;

    // The column names, and the display pattern of each result column, which come last but for
    // the error column.
    // Which input cells are numbers where they read as one (TableWriter::numberColumns).
    void numberColumns(std::vector<bool> columns, bool decimalComma) override {
        numberColumns_ = std::move(columns);
        decimalComma_ = decimalComma;
    }
    // A title line of the input, written as text above the header on the first sheet.
    void above(const std::vector<std::string>& cells) override { above_.push_back(cells); }
    void header(const std::vector<std::string>& names,
                const std::vector<std::string_view>& patterns) override;
    // A row: the input's cells of number columns as numbers where they read as one, under a
    // number format that shows them as written, any other as text; the results as the
    // numbers their texts show under a number format that shows the same texts, the error as
    // text. A total row is bold.
    // The cells beyond the header's come after the error, as text.
    void row(std::span<const std::string_view> inputCells,
             std::span<const std::string_view> results, std::string_view error,
             std::span<const std::string_view> extra, bool total) override;
    // Closes the workbook and gives its bytes to `take` in pieces; false with `why` set when it
    // could not be made or read.
    bool finish(const std::function<bool(std::string_view)>& take) override;

    bool ok() const override { return why_.empty(); }
    std::string why() const override { return why_; }

private:
    bool close();
    bool readBack(std::string& piece);
    void newSheet();
    void text(std::size_t column, std::string_view cell, lxw_format* format);
    lxw_format* shownAs(const std::string& numberFormat);
    void fail(std::string why);

    std::string path_;
    int fd_ = -1;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    std::vector<lxw_format*> resultFormats_, boldResultFormats_;
    std::vector<std::string> names_;
    std::vector<std::vector<std::string>> above_;
    std::vector<bool> numberColumns_;
    bool decimalComma_ = false;
    std::map<std::string, lxw_format*> shownAs_; // by number format
    std::string scratch_;
    std::size_t sheets_ = 0;
    std::size_t nextRow_ = 0; // on the current sheet
    std::string why_;
};

// The table a writer of `format` writes into: an XlsxTable for Format::Xlsx, none for any other.
std::unique_ptr<SheetTable> MakeSheetTable(Format format);

} // namespace kerfwise::scale
