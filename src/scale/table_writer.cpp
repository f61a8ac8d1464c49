#include "scale/table_writer.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kFlushSize = 1 << 16;

// The bytes that make a CSV cell quoted: a comma, a quote or a line end.
constexpr std::array<bool, 256> kQuoted = [] {
    std::array<bool, 256> quoted{};
    for (const char c : {',', '"', '\r', '\n'})
        quoted[static_cast<unsigned char>(c)] = true;
    return quoted;
}();

// The most a cell can take in CSV: every character a doubled quote, and the two around it.
std::size_t CsvRoom(std::string_view text) {
    return 2 * text.size() + 2;
}

// A cell quoted, its quotes doubled.
char* WriteQuotedCell(std::string_view text, char* out) {
    *out++ = '"';
    for (const char c : text) {
        *out++ = c;
        if (c == '"') *out++ = '"';
    }
    *out++ = '"';
    return out;
}

// RFC 4180: quoted when it holds a comma, a quote or a line end, its quotes doubled. Gives the
// end of what it wrote. Copied as it is checked, and written again quoted when it must be.
char* WriteCsvCell(std::string_view text, char* out) {
    char* next = out;
    for (const char c : text) {
        if (kQuoted[static_cast<unsigned char>(c)]) return WriteQuotedCell(text, out);
        *next++ = c;
    }
    return next;
}

// One of the program's own texts, which holds no quote and no line end: quoted at once when it
// holds a comma, as a grouped number does.
char* WriteOwnCell(std::string_view text, char* out) {
    // Not memchr: an empty text's data may be null, which memchr must not be given.
    const bool quoted = text.find(',') != std::string_view::npos;
    if (quoted) *out++ = '"';
    out = std::copy(text.begin(), text.end(), out);
    if (quoted) *out++ = '"';
    return out;
}

} // namespace

TableWriter::TableWriter(Format format, WriteBytes write, std::unique_ptr<SheetTable> sheet)
    : format_(format), write_(std::move(write)), xlsx_(std::move(sheet)) {
    // A spreadsheet without its table writes nothing, and says it failed.
    if (format_ == Format::Xlsx)
        failed_ = !xlsx_;
    else
        buffer_.reserve(kFlushSize * 2);
}

TableWriter::~TableWriter() = default;

bool TableWriter::ok() const {
    return !failed_ && (!xlsx_ || xlsx_->ok());
}

std::string TableWriter::why() const {
    return xlsx_ && !xlsx_->ok() ? xlsx_->why() : std::string();
}

bool TableWriter::send(std::string_view bytes) {
    if (bytes.empty() || failed_) return !failed_;
    errno = 0;
    if (!write_(bytes)) {
        failed_ = true;
        writeError_ = errno;
    }
    return !failed_;
}

bool TableWriter::flush() {
    send(buffer_);
    buffer_.clear();
    return !failed_;
}

void TableWriter::csvCell(std::string_view text) {
    const std::size_t start = buffer_.size();
    buffer_.resize(start + CsvRoom(text));
    buffer_.resize(
        static_cast<std::size_t>(WriteCsvCell(text, buffer_.data() + start) - buffer_.data()));
}

// A CSV row written through a pointer into room made for its longest form, then cut to size: no
// check of the room for each character.
void TableWriter::csvRow(std::span<const std::string_view> inputCells,
                         std::span<const std::string_view> results, std::string_view error,
                         std::span<const std::string_view> extra) {
    std::size_t room = CsvRoom(error) + 1;
    for (const auto cells : {inputCells, extra})
        for (const std::string_view text : cells)
            room += CsvRoom(text) + 1;
    for (const std::string_view text : results)
        room += text.size() + 3;
    const std::size_t start = buffer_.size();
    buffer_.resize(start + room);
    char* next = buffer_.data() + start;
    bool first = true;
    const auto put = [&](std::string_view text) {
        if (!first) *next++ = ',';
        first = false;
        next = WriteCsvCell(text, next);
    };
    for (const std::string_view text : inputCells)
        put(text);
    for (const std::string_view text : results) {
        if (!first) *next++ = ',';
        first = false;
        next = WriteOwnCell(text, next);
    }
    put(error);
    for (const std::string_view text : extra)
        put(text);
    *next++ = '\n';
    buffer_.resize(static_cast<std::size_t>(next - buffer_.data()));
}

void TableWriter::row(std::string_view inputText, std::span<const std::string_view> results,
                      std::string_view error) {
    std::size_t room = inputText.size() + CsvRoom(error) + 2;
    for (const std::string_view text : results)
        room += text.size() + 3;
    const std::size_t start = buffer_.size();
    buffer_.resize(start + room);
    char* next = std::copy(inputText.begin(), inputText.end(), buffer_.data() + start);
    for (const std::string_view text : results) {
        *next++ = ',';
        next = WriteOwnCell(text, next);
    }
    *next++ = ',';
    next = WriteCsvCell(error, next);
    *next++ = '\n';
    buffer_.resize(static_cast<std::size_t>(next - buffer_.data()));
    ++rows_;
    if (buffer_.size() >= kFlushSize) flush();
}

// A tab-separated cell cannot hold a tab or a line end: they, and the backslash, are escaped.
void TableWriter::tsvCell(std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '\t':
            buffer_ += "\\t";
            break;
        case '\n':
            buffer_ += "\\n";
            break;
        case '\r':
            buffer_ += "\\r";
            break;
        case '\\':
            buffer_ += "\\\\";
            break;
        default:
            buffer_ += c;
        }
    }
}

void TableWriter::jsonString(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    buffer_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            buffer_ += '\\';
            buffer_ += c;
        } else if (c == '\n') {
            buffer_ += "\\n";
        } else if (c == '\r') {
            buffer_ += "\\r";
        } else if (c == '\t') {
            buffer_ += "\\t";
        } else if (byte < 0x20) {
            buffer_ += "\\u00";
            buffer_ += kHex[byte >> 4];
            buffer_ += kHex[byte & 15];
        } else {
            buffer_ += c;
        }
    }
    buffer_ += '"';
}

void TableWriter::cell(std::size_t column, std::string_view text) {
    switch (format_) {
    case Format::Csv:
        if (column > 0) buffer_ += ',';
        csvCell(text);
        break;
    case Format::Tsv:
        if (column > 0) buffer_ += '\t';
        tsvCell(text);
        break;
    case Format::Json:
        buffer_ += column > 0 ? "," : "{";
        jsonString(names_[column]);
        buffer_ += ':';
        jsonString(text);
        break;
    case Format::Xlsx: // written by its own table
        break;
    }
}

std::size_t CharacterCount(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80; // not a continuation byte
    }));
}

void TableWriter::numberColumns(std::vector<bool> columns, bool decimalComma) {
    if (xlsx_) xlsx_->numberColumns(std::move(columns), decimalComma);
}

void TableWriter::above(const std::vector<std::string>& cells) {
    if (xlsx_) return xlsx_->above(cells);
    if (format_ == Format::Json) return;
    for (std::size_t i = 0; i < cells.size(); ++i)
        cell(i, cells[i]);
    buffer_ += '\n';
}

void TableWriter::header(const std::vector<std::string>& names,
                         const std::vector<std::string_view>& resultPatterns) {
    started_ = true;
    if (xlsx_) return xlsx_->header(names, resultPatterns);
    if (format_ == Format::Json) {
        names_ = names;
        buffer_ += "[";
        return;
    }
    for (std::size_t i = 0; i < names.size(); ++i)
        cell(i, names[i]);
    buffer_ += '\n';
}

void TableWriter::continueAfter(const std::vector<std::string>& names) {
    if (format_ == Format::Json) names_ = names;
    buffer_ = std::string(); // a part's rows are few: no room kept for more
    started_ = true;
    rows_ = 1;
}

void TableWriter::takeRows(std::string& rows) {
    if (rows.empty())
        rows.swap(buffer_);
    else
        rows += buffer_;
    buffer_.clear();
}

void TableWriter::appendRows(std::string_view rows, std::size_t count) {
    if (count == 0) return;
    // A part's rows each begin with the mark that follows an earlier row; the table's first row
    // has none.
    if (format_ == Format::Json && rows_ == 0) rows.remove_prefix(1);
    rows_ += count;
    // A large part goes out as it is, after what waits before it: no copy into the buffer.
    if (rows.size() >= kFlushSize) {
        flush();
        send(rows);
        return;
    }
    buffer_ += rows;
    if (buffer_.size() >= kFlushSize) flush();
}

void TableWriter::row(std::span<const std::string> inputCells,
                      std::span<const std::string_view> results, std::string_view error,
                      std::span<const std::string> extra, bool total) {
    inputViews_.assign(inputCells.begin(), inputCells.end());
    extraViews_.assign(extra.begin(), extra.end());
    row(inputViews_, results, error, extraViews_, total);
}

void TableWriter::row(std::span<const std::string_view> inputCells,
                      std::span<const std::string_view> results, std::string_view error,
                      std::span<const std::string_view> extra, bool total) {
    if (xlsx_) return xlsx_->row(inputCells, results, error, extra, total);
    if (format_ == Format::Csv) {
        csvRow(inputCells, results, error, extra);
        ++rows_;
        if (buffer_.size() >= kFlushSize) flush();
        return;
    }
    if (format_ == Format::Json) buffer_ += rows_ == 0 ? "\n" : ",\n";
    std::size_t column = 0;
    for (const std::string_view text : inputCells)
        cell(column++, text);
    for (const std::string_view text : results)
        cell(column++, text);
    cell(column, error);
    if (format_ == Format::Json && !extra.empty()) {
        buffer_ += ",\"extra_cells\":[";
        for (std::size_t i = 0; i < extra.size(); ++i) {
            if (i > 0) buffer_ += ',';
            jsonString(extra[i]);
        }
        buffer_ += ']';
    } else {
        for (const std::string_view text : extra)
            cell(++column, text);
    }
    buffer_ += format_ == Format::Json ? "}" : "\n";
    ++rows_;
    if (buffer_.size() >= kFlushSize) flush();
}

bool TableWriter::finish() {
    if (xlsx_) {
        const bool written = xlsx_->finish([this](std::string_view piece) { return send(piece); });
        return written && !failed_;
    }
    if (format_ == Format::Json) buffer_ += !started_ ? "[]\n" : rows_ == 0 ? "]\n" : "\n]\n";
    return flush();
}

} // namespace kerfwise::scale
