// The bytes of a load as UTF-8, whatever the file was saved in: UTF-8 with or without a byte
// order mark and UTF-16 with one are read as they are; any other encoding is detected
// (uchardet) when the first byte beyond ASCII comes, or named by the user, and converted with
// iconv. A byte the encoding does not allow reaches the reader as a byte that is never UTF-8,
// and its place in the file can be asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <iconv.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::scale {

// Where some bytes of the UTF-8 text stand in the file, kept for a thread that tells of them
// after the decoder has gone on.
class FilePlaces {
public:
    // As InputDecoder::fileOffsetOf, for an offset of the bytes they were taken for.
    std::optional<std::uint64_t> of(std::uint64_t offset) const;

private:
    friend class InputDecoder;
    std::uint64_t convertedFrom_ = UINT64_MAX, passShift_ = 0;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> badBytes_; // text offset, file offset
};

class InputDecoder {
public:
    // Reads up to `size` bytes into `buffer`: the count read, 0 at the end, -1 on an error
    // (with errno set).
    using ReadBytes = std::function<long(char* buffer, std::size_t size)>;

    // `encoding` empty: detect it. Otherwise the iconv name of the file's encoding.
    InputDecoder(ReadBytes read, std::string encoding);
    ~InputDecoder();
    InputDecoder(const InputDecoder&) = delete;
    InputDecoder& operator=(const InputDecoder&) = delete;

    // False when iconv does not know the encoding given.
    bool knowsEncoding() const { return !unknownEncoding_; }

    // The next UTF-8 bytes, as ReadBytes gives them.
    long read(char* buffer, std::size_t size);

    // The encoding the text is read in ("UTF-8", "UTF-16LE", "WINDOWS-1252"...); empty while
    // every byte so far was ASCII and nothing had to be chosen.
    const std::string& encoding() const { return encoding_; }
    // Whether the encoding was found in the file rather than named by the user.
    bool detected() const { return detected_; }
    // The bytes of the file read so far.
    std::uint64_t fileBytesRead() const { return fileRead_; }

    // Where in the file the byte at `offset` of the UTF-8 text stands, for a byte the encoding
    // did not allow; nothing when that is not known. Places before `forgetBefore` are dropped.
    std::optional<std::uint64_t> fileOffsetOf(std::uint64_t offset) const;
    void forgetBefore(std::uint64_t offset);
    // The places of the text's bytes from `from` to before `to`.
    FilePlaces placesOf(std::uint64_t from, std::uint64_t to) const;

private:
    enum class Mode { Undecided, Utf8, Converting };

    bool fill(std::size_t wanted); // at least `wanted` bytes ahead unless the file ends first
    std::size_t pending() const { return rawEnd_ - rawStart_; }
    void takeByteOrderMark();
    void decide();
    void decideEncoding(const std::string& name, bool detected);
    long convert(char* buffer, std::size_t size);
    void consume(std::size_t count);

    ReadBytes read_;
    Mode mode_ = Mode::Undecided;
    std::string encoding_;
    bool detected_ = true;
    bool unknownEncoding_ = false;
    iconv_t converter_ = reinterpret_cast<iconv_t>(-1);

    std::string head_;      // the first bytes given out, which the detection sees too
    std::vector<char> raw_; // bytes read but not yet given out, from rawStart_ to rawEnd_
    std::size_t rawStart_ = 0, rawEnd_ = 0;
    bool atEnd_ = false;
    bool readFailed_ = false;
    int readErrno_ = 0;
    bool atStart_ = true;
    std::uint64_t fileOffset_ = 0; // of raw_[rawStart_] in the file
    std::uint64_t fileRead_ = 0;   // bytes read from the file
    std::uint64_t textOffset_ = 0; // UTF-8 bytes given out
    std::uint64_t passShift_ = 0;  // what a byte order mark moves the bytes passed as they are
    std::uint64_t convertedFrom_ = UINT64_MAX; // the text offset where conversion began
    std::size_t unitSize_ = 1;                 // bytes skipped for a byte the encoding refuses
    std::deque<std::pair<std::uint64_t, std::uint64_t>> badBytes_; // text offset, file offset
};

// A UTF-8 byte order mark, which the text keeps at its start and a header's first name loses.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The byte that stands for one the encoding does not allow: it is never part of UTF-8.
inline constexpr char kNotInEncoding = '\xFF';

} // namespace kerfwise::scale
