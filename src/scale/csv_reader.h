// Reading a load: the records of an RFC 4180 CSV text, streamed a record at a time through
// libcsv, each field checked to be UTF-8 without NUL bytes and the line it begins on counted.
#pragma once

#include <cstddef>
#include <csv.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

// The most a record may hold, fields together; more is taken for a quote left open.
inline constexpr std::size_t kMaxRecordBytes = 1 << 20;
// The most fields a record keeps; a record may have more, which are counted only.
inline constexpr std::size_t kMaxFields = 1024;

struct Record {
    std::vector<std::string> fields; // the first kMaxFields fields, exactly as read
    std::size_t fieldCount = 0;      // how many fields the record had
    std::size_t line = 0;            // the line it begins on, from 1
};

// Why reading stopped before the end of the input.
struct ReadProblem {
    std::size_t line; // 0 when the input could not be read at all
    std::string why;
};

class CsvReader {
public:
    // Reads up to `size` bytes into `buffer`: the count read, 0 at the end, -1 on an error
    // (with errno set).
    using ReadBytes = std::function<long(char* buffer, std::size_t size)>;
    // Takes each record in turn; false stops the reading.
    using TakeRecord = std::function<bool(const Record&)>;

    // `firstLine`: the line the input begins on, for a part of a larger input that begins
    // where a record does.
    explicit CsvReader(std::size_t firstLine = 1);
    ~CsvReader();
    CsvReader(const CsvReader&) = delete;
    CsvReader& operator=(const CsvReader&) = delete;

    // Reads the whole input. Empty lines hold no record and are passed over. Gives the problem
    // that stopped the reading, if any; a stop asked for by `take` is none.
    std::optional<ReadProblem> read(const ReadBytes& readBytes, const TakeRecord& take);

private:
    static void onField(void* data, std::size_t size, void* self);
    static void onRecordEnd(int terminator, void* self);
    bool feed(std::string_view bytes);
    void fail(std::size_t line, std::string why);
    std::size_t lineOfByte(std::string_view field, std::size_t offset) const;

    csv_parser parser_{};
    const TakeRecord* take_ = nullptr;
    Record record_;
    std::size_t recordBytes_ = 0;
    std::size_t recordNewlines_ = 0; // line feeds inside the record's quoted fields so far
    std::size_t line_ = 1;           // the line being fed
    bool recordOpen_ = false;        // a record began on an earlier line and goes on
    bool stopped_ = false;
    int lastTerminator_ = 0;
    std::optional<ReadProblem> problem_;
};

} // namespace kerfwise::scale
