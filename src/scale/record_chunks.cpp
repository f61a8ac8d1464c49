#include "scale/record_chunks.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kReadSize = 1 << 16;

// Where the last record that ends in `text` ends, 0 when none does. `text` begins where a
// record does, outside any quote. A record ends at a line feed, or at a carriage return that no
// line feed follows, outside quotes; a doubled quote inside a quoted field opens and closes
// again, so counting quotes is enough.
std::size_t LastBoundary(std::string_view text) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    std::size_t boundary = 0;
    std::size_t from = 0;
    while (from < size) {
        const void* quote = std::memchr(data + from, '"', size - from);
        const std::size_t unquotedEnd =
            quote ? static_cast<std::size_t>(static_cast<const char*>(quote) - data) : size;
        // The last end of a record among the unquoted bytes; a carriage return at the very end
        // may yet be followed by a line feed.
        for (std::size_t i = unquotedEnd; i > from; --i) {
            const char c = data[i - 1];
            if (c == '\n' || (c == '\r' && i < size && data[i] != '\n')) {
                boundary = i;
                break;
            }
        }
        if (!quote) break;
        const void* closing = std::memchr(data + unquotedEnd + 1, '"', size - unquotedEnd - 1);
        if (!closing) break; // a quote open to the end of what is read
        from = static_cast<std::size_t>(static_cast<const char*>(closing) - data) + 1;
    }
    return boundary;
}

} // namespace

RecordChunks::RecordChunks(const CsvReader::ReadBytes& readBytes, std::size_t size)
    : readBytes_(readBytes), size_(size) {}

// Reads until `wanted` bytes are held or the input ends.
bool RecordChunks::fill(std::size_t wanted) {
    while (!ended_ && held_.size() - start_ < wanted) {
        if (start_ > 0) { // what is given out makes room
            held_.erase(0, start_);
            start_ = 0;
        }
        const std::size_t before = held_.size();
        held_.resize(before + kReadSize);
        const long count = readBytes_(held_.data() + before, kReadSize);
        held_.resize(before + static_cast<std::size_t>(std::max(count, 0L)));
        if (count < 0) problem_ = ReadProblem{0, std::strerror(errno)};
        if (count <= 0) ended_ = true;
    }
    return held_.size() > start_;
}

bool RecordChunks::next(Chunk& chunk) {
    // The longest chunk: past it, the reader has stopped on a record that is too long.
    const std::size_t limit = size_ + 4 * kMaxRecordBytes;
    std::size_t cut = 0;
    for (std::size_t span = size_;; span += size_) {
        if (!fill(span)) return false;
        const std::string_view held = std::string_view(held_).substr(start_);
        const bool all = held.size() <= span; // nothing more is held than the span
        if (all && ended_ && !problem_) {     // the last chunk, however it ends
            cut = held.size();
            break;
        }
        // Only whole records are given out before a failure to read.
        cut = LastBoundary(held.substr(0, std::min(span, held.size())));
        if (cut > 0 || (all && ended_)) break;
        if (span >= limit) {
            cut = std::min(span, held.size());
            break;
        }
    }
    if (cut == 0) return false;
    chunk.bytes.assign(held_, start_, cut);
    start_ += cut;
    chunk.firstLine = line_;
    line_ += static_cast<std::size_t>(std::count(chunk.bytes.begin(), chunk.bytes.end(), '\n'));
    return true;
}

} // namespace kerfwise::scale
