#include "scale/csv_reader.h"

#include "scale/text_checks.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kReadSize = 1 << 16;
// The most bytes a record is looked for in; quotes doubled make its text longer than its cells.
constexpr std::size_t kMaxRecordSpan = 2 * kMaxRecordBytes + 2;

bool IsLineEnd(char c) {
    return c == '\n' || c == '\r';
}

// Bytes looked at eight at a time, as one word: each test gives the high bit of every byte it
// holds for, and only of those, since no carry crosses a byte.
constexpr std::uint64_t kOnes = 0x0101010101010101, kLowBits = 0x7F7F7F7F7F7F7F7F;
constexpr std::uint64_t kHighBits = ~kLowBits;

std::uint64_t ZeroBytes(std::uint64_t word) {
    return ~(((word & kLowBits) + kLowBits) | word | kLowBits);
}

std::uint64_t BytesEqual(std::uint64_t word, char c) {
    return ZeroBytes(word ^ (kOnes * static_cast<unsigned char>(c)));
}

// Where the first byte marked in a word lies among its eight, in the order they were read.
std::size_t FirstMarked(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little)
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    else
        return static_cast<std::size_t>(std::countl_zero(marks)) / 8;
}

std::uint64_t WithoutFirstMarked(std::uint64_t marks) {
    if constexpr (std::endian::native == std::endian::little)
        return marks & (marks - 1);
    else
        return marks & ~(std::uint64_t{1} << (63 - std::countl_zero(marks)));
}

// The line feeds from `from` to `to`, eight bytes at a time: a block of short lines holds one
// every few dozen bytes, too many to find one by one.
std::size_t CountLineFeeds(const char* from, const char* to) {
    std::size_t count = 0;
    for (std::uint64_t word = 0; to - from >= 8; from += 8) {
        std::memcpy(&word, from, sizeof word);
        // The marks moved to the low bits and multiplied by the ones add up in the top byte.
        count += static_cast<std::size_t>(((BytesEqual(word, '\n') >> 7) * kOnes) >> 56);
    }
    return count + static_cast<std::size_t>(std::count(from, to, '\n'));
}

// Lines end at a line feed, a carriage return and line feed, or a carriage return alone.
std::size_t CountLineEnds(const char* from, const char* to) {
    std::size_t lines = from < to ? CountLineFeeds(from, to) : 0;
    const auto find = [&](const char* at, char c) {
        return static_cast<const char*>(std::memchr(at, c, static_cast<std::size_t>(to - at)));
    };
    for (const char* at = from; at < to && (at = find(at, '\r')); ++at)
        lines += at + 1 == to || at[1] != '\n';
    return lines;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

} // namespace

bool QuotesCloseOnTheirLines(std::string_view text, char delimiter) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const auto next = [&](const char* from) {
        return static_cast<const char*>(
            std::memchr(from, '"', static_cast<std::size_t>(end - from)));
    };
    for (const char* quote = next(at); quote; quote = at < end ? next(at) : nullptr) {
        at = quote + 1;
        const bool opens = quote == text.data() || quote[-1] == delimiter || IsLineEnd(quote[-1]);
        if (!opens) continue; // a stray quote, which damages its line alone
        // The cell runs to the next quote that is not doubled, on this line.
        for (;;) {
            const char* const close = next(at);
            if (!close) return false;
            const auto inside = std::string_view(at, static_cast<std::size_t>(close - at));
            if (inside.find_first_of("\r\n") != std::string_view::npos) return false;
            at = close + 1;
            if (at == end || *at != '"') break;
            ++at; // a doubled quote
        }
    }
    return true;
}

std::size_t CountLineEnds(std::string_view text) {
    return CountLineEnds(text.data(), text.data() + text.size());
}

namespace {

// The bytes that keep a line from being plain, or that need a closer look: a quote, a line end,
// NUL and every byte of a character beyond ASCII.
constexpr std::array<bool, 256> kNotPlain = [] {
    std::array<bool, 256> notPlain{};
    for (std::size_t byte = 0x80; byte < 256; ++byte)
        notPlain[byte] = true;
    for (const char c : {'"', '\r', '\n', '\0'})
        notPlain[static_cast<unsigned char>(c)] = true;
    return notPlain;
}();

// Whether a line is plain (IsPlainLine), calling `atDelimiter(at)` for each delimiter on the
// way: one pass over its bytes.
template <typename AtDelimiter>
bool ScanPlainLine(std::string_view text, char delimiter, std::size_t cells,
                   AtDelimiter&& atDelimiter) {
    std::size_t count = 1;
    bool ascii = true; // and no NUL byte
    const char* at = text.data();
    const char* const end = at + text.size();
    // Eight bytes at a time, then the rest one by one; a delimiter is never anything else.
    for (std::uint64_t word = 0; end - at >= 8; at += 8) {
        std::memcpy(&word, at, sizeof word);
        std::uint64_t delimiters = BytesEqual(word, delimiter);
        const std::uint64_t others = ~delimiters;
        if ((BytesEqual(word, '"') | BytesEqual(word, '\r') | BytesEqual(word, '\n')) & others)
            return false;
        if (((word & kHighBits) | ZeroBytes(word)) & others) ascii = false;
        for (; delimiters != 0; delimiters = WithoutFirstMarked(delimiters)) {
            if (++count > cells) return false;
            atDelimiter(at + FirstMarked(delimiters));
        }
    }
    for (; at != end; ++at) {
        const char c = *at;
        if (c == delimiter) {
            if (++count > cells) return false;
            atDelimiter(at);
        } else if (kNotPlain[static_cast<unsigned char>(c)]) {
            if (c == '"' || c == '\r' || c == '\n') return false;
            ascii = false;
        }
    }
    return count == cells && (ascii || !FindBadByte(text));
}

} // namespace

bool IsPlainLine(std::string_view text, char delimiter, std::size_t cells) {
    return ScanPlainLine(text, delimiter, cells, [](const char*) {});
}

bool CutPlainLine(std::string_view text, char delimiter, std::size_t cells,
                  std::vector<std::string_view>& out) {
    out.resize(cells);
    std::string_view* cell = out.data();
    const char* from = text.data();
    const bool plain = ScanPlainLine(text, delimiter, cells, [&](const char* at) {
        *cell++ = std::string_view(from, static_cast<std::size_t>(at - from));
        from = at + 1;
    });
    if (plain)
        *cell = std::string_view(from, static_cast<std::size_t>(text.data() + text.size() - from));
    return plain;
}

// Each bad byte grows into three, so the search goes on after the replacement, and `at` turns
// offsets within the rest back into positions in the cell.
void MakeText(std::string& cell) {
    std::size_t at = 0;
    while (const auto bad = FindBadByte(std::string_view(cell).substr(at))) {
        const std::size_t where = at + bad->offset;
        cell.replace(where, 1, kReplacement);
        at = where + kReplacement.size();
    }
}

bool IsBlankRow(std::span<const std::string_view> fields) {
    return std::all_of(fields.begin(), fields.end(), [](std::string_view cell) {
        return std::all_of(cell.begin(), cell.end(), [](char c) { return c == ' ' || c == '\t'; });
    });
}

// The buffer grows as the reading needs it: a reader kept for short texts holds little.
CsvReader::CsvReader(char delimiter) : delimiter_(delimiter) {
    record_.fields.reserve(16);
}

// Drops the bytes before start_ and appends at least one new byte, or returns false at the end or
// on an error. The move and the resize make earlier pointers and indexes into the buffer stale;
// callers must keep distances from start_ instead. base_ grows by what start_ loses, so base_ +
// start_ still names the same byte of the input.
bool CsvReader::more(const ReadBytes& readBytes) {
    if (atEnd_) return false;
    if (start_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + start_, end_ - start_);
        base_ += start_;
        end_ -= start_;
        start_ = 0;
    }
    if (buffer_.size() - end_ < kReadSize) buffer_.resize(end_ + kReadSize);
    const long count = readBytes(buffer_.data() + end_, buffer_.size() - end_);
    if (count <= 0) {
        // An error ends the input like a normal end, so the buffered bytes are still parsed; read
        // reports the error afterwards.
        if (count < 0) readErrno_ = errno ? errno : EIO;
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<std::size_t>(count);
    return true;
}

// The first line, up to its end outside quotes, decides.
void CsvReader::chooseDelimiter(const ReadBytes& readBytes) {
    std::array<std::size_t, kDelimiters.size()> counts{};
    std::size_t at = start_;
    bool quoted = false, begun = false;
    for (;; ++at) {
        if (at == end_) {
            if (at - start_ > kMaxRecordSpan) break;
            const std::size_t offset = at - start_;
            if (!more(readBytes)) break;
            at = start_ + offset;
        }
        const char c = buffer_[at];
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (IsLineEnd(c)) {
            if (begun) break;
            continue;
        }
        begun = true;
        const std::size_t which = kDelimiters.find(c);
        if (which != std::string_view::npos) ++counts[which];
    }
    const auto most = std::max_element(counts.begin(), counts.end());
    delimiter_ = *most == 0 ? ',' : kDelimiters[static_cast<std::size_t>(most - counts.begin())];
    if (namesColumns_) delimiter_ = headerDelimiter(readBytes, delimiter_);
}

namespace {

// A line cut into cells at `delimiter`, its quotes taken off: enough to tell a header by.
std::vector<std::string> CutLine(std::string_view line, char delimiter) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
            cells.back() += c;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
        } else if (c == delimiter && !quoted) {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    return cells;
}

} // namespace

// The delimiter at which one of the first lines names the columns, the first choice tried first;
// the first choice when none does.
char CsvReader::headerDelimiter(const ReadBytes& readBytes, char firstChoice) {
    while (CountLineEnds(buffer_.data() + start_, buffer_.data() + end_) < kHeaderSearchLines &&
           end_ - start_ <= kMaxRecordSpan && more(readBytes)) {
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = start_; at < end_ && lines.size() < kHeaderSearchLines;) {
        const std::size_t end = lineEnd(at);
        lines.emplace_back(buffer_.data() + at, end - at);
        at = end + 1;
    }
    std::string order(1, firstChoice);
    for (const char c : kDelimiters)
        if (c != firstChoice) order += c;
    for (const char delimiter : order)
        for (const std::string_view line : lines)
            if (namesColumns_(CutLine(line, delimiter))) return delimiter;
    return firstChoice;
}

// Excel's first line "sep=;" names the delimiter and is no record.
void CsvReader::takeSepLine(const ReadBytes& readBytes) {
    begun_ = true;
    constexpr std::string_view kSep = "sep=";
    while (end_ - start_ < kSep.size() + 3 && more(readBytes)) {
    }
    const std::string_view start(buffer_.data() + start_, end_ - start_);
    if (!start.starts_with(kSep) || start.size() == kSep.size()) return;
    const char named = start[kSep.size()];
    const std::size_t after = start_ + kSep.size() + 1;
    if (kDelimiters.find(named) == std::string_view::npos ||
        (after < end_ && !IsLineEnd(buffer_[after])))
        return;
    if (delimiter_ == 0) delimiter_ = named;
    start_ = after < end_ ? skipLineEnd(after) : after;
    if (after == end_) ++line_;
}

// One record from start_: its cells into record_, and in `end` the byte after its line end.
CsvReader::Parse CsvReader::parse(std::size_t& end) {
    fieldCount_ = 0;
    std::size_t contentBytes = 0;
    std::size_t at = start_;
    const char* const bytes = buffer_.data();
    std::string* field = nullptr;
    const auto newField = [&] {
        // Strings from earlier records are reused to save allocations. Cells past the limit are
        // still counted, but their text is not kept.
        if (fieldCount_ < kMaxFields) {
            if (record_.fields.size() <= fieldCount_) record_.fields.emplace_back();
            field = &record_.fields[fieldCount_];
            field->clear();
        } else {
            field = nullptr;
        }
        ++fieldCount_;
    };
    const auto append = [&](std::size_t from, std::size_t to) {
        contentBytes += to - from;
        if (field) field->append(bytes + from, to - from);
    };
    const auto needMore = [&] {
        // Without this limit, one quote left open would pull the whole rest of the input into the
        // buffer.
        if (end_ - start_ <= kMaxRecordSpan) return Parse::NeedMore;
        record_.fault = RecordFault::TooLong;
        return Parse::Damaged;
    };
    for (;;) {
        newField();
        if (at < end_ && bytes[at] == '"') {
            ++at;
            for (;;) {
                const auto* quote =
                    static_cast<const char*>(std::memchr(bytes + at, '"', end_ - at));
                if (!quote) {
                    if (!atEnd_) return needMore();
                    record_.fault = RecordFault::OpenQuote;
                    return Parse::Damaged;
                }
                const auto q = static_cast<std::size_t>(quote - bytes);
                append(at, q);
                at = q + 1;
                // Until the next byte is known, this quote may be the closing one or the first
                // half of a doubled one.
                if (at == end_ && !atEnd_) return needMore();
                if (at < end_ && bytes[at] == '"') {
                    append(at, at + 1);
                    ++at;
                    continue;
                }
                break;
            }
            if (at < end_ && bytes[at] != delimiter_ && !IsLineEnd(bytes[at])) {
                record_.fault = RecordFault::StrayQuote;
                return Parse::Damaged;
            }
        } else {
            const std::size_t from = at;
            while (at < end_ && !stops_[static_cast<unsigned char>(bytes[at])])
                ++at;
            if (at < end_ && bytes[at] == '"') {
                record_.fault = RecordFault::StrayQuote;
                return Parse::Damaged;
            }
            if (at == end_ && !atEnd_) return needMore();
            append(from, at);
        }
        if (contentBytes > kMaxRecordBytes) {
            record_.fault = RecordFault::TooLong;
            return Parse::Damaged;
        }
        // Reached only at the end of the input, since the checks above ask for more bytes
        // otherwise: a last record without a line end is complete.
        if (at == end_) {
            end = at;
            return Parse::Complete;
        }
        if (bytes[at] == delimiter_) {
            ++at;
            continue;
        }
        // A line end; a carriage return may have its line feed still to come.
        if (bytes[at] == '\r' && at + 1 == end_ && !atEnd_) return needMore();
        end = at + (bytes[at] == '\r' && at + 1 < end_ && bytes[at + 1] == '\n' ? 2 : 1);
        return Parse::Complete;
    }
}

// Searches the raw record and not its cells, so that the offset found is a position in the input.
// It must run while start_ and line_ still belong to this record. The first bad byte sets the
// fault, replacing one set before, and then all kept cells are repaired.
void CsvReader::checkBytes(std::size_t end) {
    const std::string_view text(buffer_.data() + start_, end - start_);
    const auto bad = FindBadByte(text);
    if (!bad) return;
    record_.fault = text[bad->offset] == '\0' ? RecordFault::NulByte : RecordFault::NotText;
    record_.faultOffset = base_ + start_ + bad->offset;
    record_.faultLine =
        line_ + CountLineEnds(buffer_.data() + start_, buffer_.data() + start_ + bad->offset);
    for (std::size_t i = 0; i < std::min(fieldCount_, kMaxFields); ++i)
        MakeText(record_.fields[i]);
}

std::size_t CsvReader::lineEnd(std::size_t from) const {
    const auto* at = std::find_if(buffer_.data() + from, buffer_.data() + end_, IsLineEnd);
    return static_cast<std::size_t>(at - buffer_.data());
}

// Past the line end at `at`, counting the line.
std::size_t CsvReader::skipLineEnd(std::size_t at) {
    ++line_;
    if (at < end_ && buffer_[at] == '\r' && at + 1 < end_ && buffer_[at + 1] == '\n') return at + 2;
    return at + 1;
}

// A record whose quotes cannot be trusted: its first line is given as its cells, raw, and the
// reading goes on at the next line.
void CsvReader::takeFirstLine(RecordFault fault, std::size_t faultLine) {
    record_.fault = fault;
    record_.faultLine = faultLine;
    record_.offset = base_ + start_;
    record_.line = record_.lastLine = line_;
    std::size_t end = lineEnd(start_);
    const std::size_t kept = std::min(end - start_, kMaxRecordBytes);
    fieldCount_ = 0;
    std::size_t from = start_;
    for (;;) {
        const auto* stop =
            std::find(buffer_.data() + from, buffer_.data() + start_ + kept, delimiter_);
        const auto to = static_cast<std::size_t>(stop - buffer_.data());
        if (fieldCount_ < kMaxFields) {
            if (record_.fields.size() <= fieldCount_) record_.fields.emplace_back();
            record_.fields[fieldCount_].assign(buffer_.data() + from, to - from);
            MakeText(record_.fields[fieldCount_]);
        }
        ++fieldCount_;
        if (to == start_ + kept) break;
        from = to + 1;
    }
    record_.fields.resize(std::min(fieldCount_, kMaxFields));
    // line_ is not advanced for such a line until read finds its end, so it is counted once.
    pendingSkip_ = end == end_; // the line goes on beyond what was read
    if (!pendingSkip_)
        start_ = skipLineEnd(end);
    else
        start_ = end_;
}

// The record at start_ as its line, when it is one that parse would read as that line cut at
// each delimiter into the expected cells, with no fault: a line end within what was read, no
// quote, no carriage return but one before the line feed, and every byte text.
bool CsvReader::takePlainLine() {
    const char* const from = buffer_.data() + start_;
    const auto* newline =
        static_cast<const char*>(std::memchr(from, '\n', std::min(end_ - start_, kMaxRecordBytes)));
    if (!newline) return false;
    auto length = static_cast<std::size_t>(newline - from);
    if (length > 0 && from[length - 1] == '\r') --length;
    const std::string_view text(from, length);
    if (!IsPlainLine(text, delimiter_, expectedCells_)) return false;
    record_.plainLine = text;
    record_.fault = RecordFault::None;
    record_.offset = base_ + start_;
    record_.line = record_.lastLine = line_;
    ++line_;
    start_ = static_cast<std::size_t>(newline - buffer_.data()) + 1;
    return true;
}

// The whole lines from start_, about blockBytes_ of them, when each is read on its own.
bool CsvReader::takeBlock(const ReadBytes& readBytes) {
    if (quotedUntil_ > base_ + start_) return false;
    while (end_ - start_ < blockBytes_ && more(readBytes)) {
    }
    const char* const from = buffer_.data() + start_;
    const std::size_t span = std::min(end_ - start_, blockBytes_);
    const auto* last = static_cast<const char*>(memrchr(from, '\n', span));
    if (!last) return false;
    const auto size = static_cast<std::size_t>(last - from) + 1;
    if (std::memchr(from, '"', size) &&
        !QuotesCloseOnTheirLines(std::string_view(from, size), delimiter_)) {
        quotedUntil_ = base_ + start_ + size;
        return false;
    }
    record_.block = std::string_view(from, size);
    record_.plainLine = {};
    record_.fault = RecordFault::None;
    record_.offset = base_ + start_;
    record_.line = line_;
    line_ += CountLineEnds(record_.block);
    record_.lastLine = line_ - 1;
    start_ += size;
    return true;
}

std::optional<ReadProblem> CsvReader::read(const ReadBytes& readBytes, const TakeRecord& take) {
    // A reader read again reads a new input from its start, with the buffer it has.
    begun_ = !fromTextStart_;
    atEnd_ = pendingSkip_ = false;
    start_ = end_ = 0;
    base_ = quotedUntil_ = 0;
    readErrno_ = 0;
    line_ = 1;
    for (;;) {
        if (pendingSkip_) { // the rest of an overlong line
            const std::size_t end = lineEnd(start_);
            if (end == end_) {
                start_ = end_;
                if (!more(readBytes)) break;
                continue;
            }
            pendingSkip_ = false;
            start_ = skipLineEnd(end);
        }
        if (start_ == end_ && !more(readBytes)) break;
        if (!begun_) {
            takeSepLine(readBytes);
            continue;
        }
        if (delimiter_ == 0) chooseDelimiter(readBytes);
        if (!stops_[static_cast<unsigned char>(delimiter_)])
            for (const char c : {delimiter_, '\r', '\n', '"'})
                stops_[static_cast<unsigned char>(c)] = true;
        record_.block = {};
        if (blockBytes_ != 0 && expectedCells_ != 0 && takeBlock(readBytes)) {
            if (!take(record_)) return std::nullopt;
            continue;
        }
        // Empty lines hold no record.
        const char first = buffer_[start_];
        if (IsLineEnd(first)) {
            if (first == '\r' && start_ + 1 == end_ && more(readBytes)) continue;
            start_ = skipLineEnd(start_);
            continue;
        }
        if (giveLines_ && expectedCells_ != 0 && takePlainLine()) {
            if (!take(record_)) return std::nullopt;
            continue;
        }
        record_.plainLine = {};
        record_.fault = RecordFault::None;
        std::size_t end = 0;
        const Parse parsed = parse(end);
        if (parsed == Parse::NeedMore) {
            more(readBytes);
            continue;
        }
        if (parsed == Parse::Damaged) {
            // Every line the record might have spanned is read again; its first one is lost.
            if (lineEnd(start_) == end_ && !atEnd_ && end_ - start_ < kMaxRecordSpan) {
                more(readBytes);
                continue;
            }
            takeFirstLine(record_.fault, line_);
            if (!take(record_)) return std::nullopt;
            continue;
        }
        record_.line = line_;
        record_.offset = base_ + start_;
        const std::size_t lines = CountLineEnds(buffer_.data() + start_, buffer_.data() + end);
        const bool lineEnded = end > start_ && IsLineEnd(buffer_[end - 1]);
        record_.lastLine = line_ + lines - (lineEnded ? 1 : 0);
        if (fieldCount_ > kMaxFields) record_.fault = RecordFault::TooManyCells;
        if (expectedCells_ != 0 && fieldCount_ != expectedCells_ &&
            record_.lastLine > record_.line) {
            takeFirstLine(RecordFault::CellsOverLines, record_.lastLine);
            if (!take(record_)) return std::nullopt;
            continue;
        }
        record_.fields.resize(std::min(fieldCount_, kMaxFields));
        checkBytes(end);
        start_ = end;
        line_ += lines;
        if (!take(record_)) return std::nullopt;
    }
    if (readErrno_ != 0) return ReadProblem{line_, std::strerror(readErrno_)};
    return std::nullopt;
}

} // namespace kerfwise::scale
