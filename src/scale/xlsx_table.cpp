#include "scale/xlsx_table.h"

#include "engine/engine.h"
#include "scale/interrupt_cleanup.h"
#include "scale/number_cells.h"
#include "scale/table_writer.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <xlsxwriter.h>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kPieceSize = 1 << 16;

// The number format that shows a value as FormatWithPattern shows it. A spreadsheet reads the
// pattern's positions and group marks the same way, but it shows a zero under "###,###.##" as a
// bare "."; the zero's own section gives the text that the engine gives for it.
std::string NumberFormat(std::string_view pattern) {
    const std::string shown(pattern);
    const std::string zero = engine::FormatValue(0.0, pattern);
    return shown + ";-" + shown + ";" + (zero.empty() ? "" : "\"" + zero + "\"");
}

// The most digits a number format keeps after the point, or in front of it for leading zeros.
constexpr std::size_t kMostFormatDigits = 15;

// The number format that shows a number text as it is written: 200.00 under "0.00", 1,250.00
// under "#,##0.00", .5 under "#.0", 007 under "000". Empty where General shows it so (or
// nothing would).
std::string WrittenAs(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const bool grouped = whole.find(',') != std::string_view::npos;
    const std::size_t decimals = point == std::string_view::npos ? 0 : text.size() - point - 1;
    const bool leadingZeros = !grouped && whole.size() > 1 && whole.front() == '0';
    if (decimals > kMostFormatDigits || (leadingZeros && whole.size() > kMostFormatDigits))
        return {};
    std::string format = grouped         ? "#,##0"
                         : leadingZeros  ? std::string(whole.size(), '0')
                         : whole.empty() ? "#"
                                         : "0";
    // Appended a piece at a time: GCC 12 at -O3 warns, wrongly, of an overlapping copy in
    // "." + std::string(...).
    if (point != std::string_view::npos) format.append(1, '.').append(decimals, '0');
    return format == "0" ? std::string() : format;
}

// A text cut to the characters a cell holds, at a character's start.
std::string_view CutToCell(std::string_view text) {
    if (text.size() <= kSpreadsheetCellChars) return text;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 &&
            ++characters > kSpreadsheetCellChars)
            return text.substr(0, at);
    return text;
}

std::string SheetName(std::size_t index) {
    return index == 0 ? "Load" : "Load " + std::to_string(index + 1);
}

} // namespace

XlsxTable::XlsxTable() {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/kerfwise-scale-XXXXXX.xlsx";
    fd_ = mkstemps(path_.data(), 5);
    if (fd_ < 0) {
        fail("cannot make a temporary file for the spreadsheet: " +
             std::string(std::strerror(errno)));
        return;
    }
    NoteTemporaryFile(path_);
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE; // a load of millions of rows outgrows 4 GiB
    book_ = workbook_new_opt(path_.c_str(), &options);
    if (!book_) {
        fail("cannot start the spreadsheet");
        return;
    }
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
}

XlsxTable::~XlsxTable() {
    if (book_) workbook_close(book_);
    if (fd_ >= 0) {
        ::close(fd_);
        unlink(path_.c_str());
        ForgetTemporaryFile(path_);
    }
}

void XlsxTable::fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
}

// A sheet holds at most LXW_ROW_MAX rows; a longer load goes on in a new sheet under the same
// header, so that no row is lost.
void XlsxTable::newSheet() {
    sheet_ = workbook_add_worksheet(book_, SheetName(sheets_++).c_str());
    nextRow_ = 0;
    if (!sheet_) return fail("cannot add a sheet to the spreadsheet");
    for (const std::vector<std::string>& cells : above_) {
        for (std::size_t column = 0; column < cells.size(); ++column)
            text(column, cells[column], nullptr);
        ++nextRow_;
    }
    above_.clear(); // the first sheet's only
    worksheet_freeze_panes(sheet_, static_cast<lxw_row_t>(nextRow_ + 1), 0);
    for (std::size_t column = 0; column < names_.size(); ++column)
        text(column, names_[column], bold_);
    ++nextRow_;
}

lxw_format* XlsxTable::shownAs(const std::string& numberFormat) {
    if (numberFormat.empty()) return nullptr;
    lxw_format*& format = shownAs_[numberFormat];
    if (!format) {
        format = workbook_add_format(book_);
        format_set_num_format(format, numberFormat.c_str());
    }
    return format;
}

// A text longer than a cell holds is cut, where its row's error says so.
void XlsxTable::text(std::size_t column, std::string_view cell, lxw_format* format) {
    if (cell.empty()) return;
    const lxw_error error = worksheet_write_string(sheet_, static_cast<lxw_row_t>(nextRow_),
                                                   static_cast<lxw_col_t>(column),
                                                   std::string(CutToCell(cell)).c_str(), format);
    if (error != LXW_NO_ERROR)
        fail("a cell cannot be written to the spreadsheet: " + std::string(lxw_strerror(error)));
}

void XlsxTable::header(const std::vector<std::string>& names,
                       const std::vector<std::string_view>& patterns) {
    if (!ok()) return;
    names_ = names;
    for (const std::string_view pattern : patterns) {
        const std::string format = NumberFormat(pattern);
        for (auto* formats : {&resultFormats_, &boldResultFormats_}) {
            lxw_format* added = workbook_add_format(book_);
            format_set_num_format(added, format.c_str());
            if (formats == &boldResultFormats_) format_set_bold(added);
            formats->push_back(added);
        }
    }
    newSheet();
}

void XlsxTable::row(std::span<const std::string_view> inputCells,
                    std::span<const std::string_view> results, std::string_view error,
                    std::span<const std::string_view> extra, bool total) {
    if (!ok()) return;
    if (nextRow_ == LXW_ROW_MAX) newSheet();
    if (!ok()) return;
    const auto row = static_cast<lxw_row_t>(nextRow_);
    lxw_format* const plain = total ? bold_ : nullptr;
    std::size_t column = 0;
    for (const std::string_view cell : inputCells) {
        const bool numbers = column < numberColumns_.size() && numberColumns_[column];
        const std::string_view number = numbers ? NumberText(cell, decimalComma_, scratch_) : "";
        const auto value = numbers ? engine::TextToNumber(number) : std::nullopt;
        if (value)
            worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column), *value,
                                   shownAs(WrittenAs(number)));
        else
            text(column, cell, plain);
        ++column;
    }
    const auto& formats = total ? boldResultFormats_ : resultFormats_;
    for (std::size_t i = 0; i < results.size(); ++i, ++column) {
        // The value the text shows, so that a sum over a column is the total row's; an empty
        // text is an empty cell.
        const auto shown = engine::TextToNumber(results[i]);
        if (shown)
            worksheet_write_number(sheet_, row, static_cast<lxw_col_t>(column), *shown,
                                   i < formats.size() ? formats[i] : plain);
    }
    text(column, error, plain);
    for (const std::string_view cell : extra)
        text(++column, cell, plain);
    ++nextRow_;
}

bool XlsxTable::close() {
    if (!book_) return false;
    const lxw_error error = workbook_close(book_);
    book_ = nullptr;
    if (error != LXW_NO_ERROR)
        fail("cannot write the spreadsheet: " + std::string(lxw_strerror(error)));
    return ok();
}

bool XlsxTable::finish(const std::function<bool(std::string_view)>& take) {
    if (!close()) return false;
    std::string piece;
    while (readBack(piece))
        if (!take(std::string_view(piece))) return false;
    return ok();
}

std::unique_ptr<SheetTable> MakeSheetTable(Format format) {
    if (format != Format::Xlsx) return nullptr;
    return std::make_unique<XlsxTable>();
}

// The next piece of the finished file; false at its end or on an error.
bool XlsxTable::readBack(std::string& piece) {
    piece.resize(kPieceSize);
    for (;;) {
        const ssize_t count = ::read(fd_, piece.data(), piece.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0)
            fail("cannot read the spreadsheet back: " + std::string(std::strerror(errno)));
        piece.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
        return count > 0;
    }
}

} // namespace kerfwise::scale
