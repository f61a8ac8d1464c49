#include "scale/csv_reader.h"

#include "scale/text_checks.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

// libcsv grows a field's buffer through this; refusing beyond the record's limit makes it stop
// with CSV_ENOMEM instead of swallowing the rest of a file behind an open quote.
void* LimitedRealloc(void* block, std::size_t size) {
    if (size > kMaxRecordBytes + 1) return nullptr;
    return std::realloc(block, size);
}

// Every byte is part of a field: blanks around a field are kept, as the field's text.
int NoBlanks(unsigned char) {
    return 0;
}

std::string LimitText() {
    return "a row is longer than " + std::to_string(kMaxRecordBytes) +
           " bytes (is a quote left open?)";
}

} // namespace

CsvReader::CsvReader(std::size_t firstLine) : line_(firstLine) {
    // Strict: a quote inside an unquoted field, or text after a closing quote, is an error; so is
    // a quote still open at the end. Every line end is reported, so that lines can be counted.
    csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI | CSV_REPALL_NL);
    csv_set_space_func(&parser_, NoBlanks);
    csv_set_realloc_func(&parser_, LimitedRealloc);
    record_.fields.reserve(16);
}

CsvReader::~CsvReader() {
    csv_free(&parser_);
}

void CsvReader::fail(std::size_t line, std::string why) {
    if (!problem_) problem_ = ReadProblem{line, std::move(why)};
}

std::size_t CsvReader::lineOfByte(std::string_view field, std::size_t offset) const {
    std::size_t line = record_.line + recordNewlines_;
    for (std::size_t i = 0; i < offset; ++i)
        line += field[i] == '\n';
    return line;
}

void CsvReader::onField(void* data, std::size_t size, void* self) {
    auto& reader = *static_cast<CsvReader*>(self);
    if (reader.problem_ || reader.stopped_) return;
    reader.lastTerminator_ = 0;
    const std::string_view field(static_cast<const char*>(data), data ? size : 0);
    if (const auto bad = FindBadByte(field)) {
        reader.fail(reader.lineOfByte(field, bad->offset), std::string(bad->why));
        return;
    }
    reader.recordBytes_ += field.size();
    if (reader.recordBytes_ > kMaxRecordBytes) {
        reader.fail(reader.record_.line, LimitText());
        return;
    }
    Record& record = reader.record_;
    if (record.fieldCount < kMaxFields) {
        if (record.fields.size() <= record.fieldCount) record.fields.emplace_back();
        record.fields[record.fieldCount].assign(field);
    }
    ++record.fieldCount;
    reader.recordNewlines_ += CountLineFeeds(field);
}

void CsvReader::onRecordEnd(int terminator, void* self) {
    auto& reader = *static_cast<CsvReader*>(self);
    reader.lastTerminator_ = terminator;
    Record& record = reader.record_;
    if (reader.problem_ || reader.stopped_ || record.fieldCount == 0) return;
    const std::size_t kept = std::min(record.fieldCount, kMaxFields);
    record.fields.resize(kept); // keeps the strings' storage for the next record when shrinking
    if (!(*reader.take_)(record)) reader.stopped_ = true;
    record.fieldCount = 0;
    reader.recordBytes_ = 0;
    reader.recordNewlines_ = 0;
}

// Feeds the bytes a line at a time, so that each record knows the line it begins on.
bool CsvReader::feed(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        const std::string_view piece =
            bytes.substr(0, end == std::string_view::npos ? end : end + 1);
        bytes.remove_prefix(piece.size());
        if (!recordOpen_) record_.line = line_;
        lastTerminator_ = 0; // a piece wholly inside a quoted field calls back nothing
        const std::size_t parsed =
            csv_parse(&parser_, piece.data(), piece.size(), onField, onRecordEnd, this);
        if (parsed < piece.size()) {
            if (csv_error(&parser_) == CSV_EPARSE)
                fail(line_, "a double quote stands inside a field that does not begin with one, "
                            "or after the quote that closes a field");
            else
                fail(record_.line, LimitText());
        }
        if (problem_ || stopped_) return false;
        if (piece.back() == '\n') {
            ++line_;
            recordOpen_ = lastTerminator_ != '\n';
        } else {
            recordOpen_ = true;
        }
    }
    return true;
}

std::optional<ReadProblem> CsvReader::read(const ReadBytes& readBytes, const TakeRecord& take) {
    take_ = &take;
    std::array<char, kReadSize> buffer;
    for (;;) {
        const long count = readBytes(buffer.data(), buffer.size());
        if (count < 0) {
            fail(0, std::strerror(errno));
            return problem_;
        }
        if (count == 0) break;
        if (!feed(std::string_view(buffer.data(), static_cast<std::size_t>(count))))
            return problem_;
    }
    if (csv_fini(&parser_, onField, onRecordEnd, this) != 0)
        fail(record_.line, "a quoted field is not closed before the end of the input");
    return problem_;
}

} // namespace kerfwise::scale
