#include "scale/input_decoding.h"

#include "scale/text_checks.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <uchardet/uchardet.h>

namespace kerfwise::scale {
namespace {

constexpr std::size_t kReadSize = 1 << 16;
// What the detection sees, from the first byte beyond ASCII on.
constexpr std::size_t kSampleSize = 1 << 16;
const auto kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string UpperCase(std::string name) {
    for (char& c : name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return name;
}

// Whether the bytes are UTF-8, NUL bytes allowed (the reader names them) and, when more is to
// come, a character cut at the end too.
bool LooksLikeUtf8(std::string_view sample, bool more) {
    std::size_t at = 0;
    while (const auto bad = FindBadByte(sample.substr(at))) {
        const std::size_t where = at + bad->offset;
        if (sample[where] != '\0') return more && sample.size() - where < 4;
        at = where + 1;
    }
    return true;
}

// The single-byte encodings of Latin letters that a detector confuses with one another when it
// sees only a few of them: "Fr\xEAne" alone is taken for Mac Central European.
constexpr std::array<std::string_view, 16> kLatinGuesses{
    "ISO-8859-1",  "ISO-8859-2",        "ISO-8859-3",   "ISO-8859-4",
    "ISO-8859-9",  "ISO-8859-10",       "ISO-8859-13",  "ISO-8859-15",
    "ISO-8859-16", "WINDOWS-1250",      "WINDOWS-1254", "WINDOWS-1257",
    "MACINTOSH",   "MAC-CENTRALEUROPE", "IBM850",       "IBM852"};
// Fewer bytes beyond ASCII than this leave the detector guessing among them.
constexpr std::size_t kFewLetters = 64;

std::string Detect(std::string_view sample) {
    const uchardet_t detector = uchardet_new();
    uchardet_handle_data(detector, sample.data(), sample.size());
    uchardet_data_end(detector);
    std::string name = UpperCase(uchardet_get_charset(detector));
    uchardet_delete(detector);
    // Spreadsheets on Western systems write Windows-1252, Latin-1's superset: among the Latin
    // encodings it is taken unless the sample holds enough letters beyond ASCII to tell.
    const auto beyondAscii =
        static_cast<std::size_t>(std::count_if(sample.begin(), sample.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0x80;
        }));
    const bool latin =
        std::find(kLatinGuesses.begin(), kLatinGuesses.end(), name) != kLatinGuesses.end();
    if (name == "ISO-8859-1" || (latin && beyondAscii < kFewLetters)) name = "WINDOWS-1252";
    return name;
}

// The bytes UTF-16 without a byte order mark is told by.
constexpr std::size_t kUtf16Sample = 512;

// UTF-16 saved without a byte order mark: most characters of a load are ASCII, so one byte of
// nearly every pair is NUL, the same one of each. Gives the encoding, or empty.
std::string Utf16WithoutMark(std::string_view start) {
    const std::size_t units = std::min(start.size(), kUtf16Sample) / 2;
    if (units < 2) return {};
    std::array<std::size_t, 2> nul{}; // at the first and the second byte of a pair
    for (std::size_t i = 0; i < 2 * units; ++i)
        nul[i % 2] += start[i] == '\0';
    if (4 * nul[1] >= 3 * units && nul[0] == 0) return "UTF-16LE";
    if (4 * nul[0] >= 3 * units && nul[1] == 0) return "UTF-16BE";
    return {};
}

} // namespace

InputDecoder::InputDecoder(ReadBytes read, std::string encoding) : read_(std::move(read)) {
    raw_.resize(kReadSize + kSampleSize);
    if (!encoding.empty()) decideEncoding(encoding, false);
}

InputDecoder::~InputDecoder() {
    if (converter_ != kNoConverter) iconv_close(converter_);
}

bool InputDecoder::fill(std::size_t wanted) {
    while (pending() < wanted && !atEnd_) {
        if (rawStart_ > 0) {
            std::memmove(raw_.data(), raw_.data() + rawStart_, pending());
            rawEnd_ -= rawStart_;
            rawStart_ = 0;
        }
        // Room for a whole read, and for what is wanted.
        if (raw_.size() < std::max(rawEnd_ + kReadSize, wanted))
            raw_.resize(std::max(rawEnd_ + kReadSize, wanted));
        const long count = read_(raw_.data() + rawEnd_, raw_.size() - rawEnd_);
        if (count > 0) rawEnd_ += static_cast<std::size_t>(count);
        if (count < 0) {
            readFailed_ = true;
            readErrno_ = errno;
            atEnd_ = true;
        } else if (count == 0) {
            atEnd_ = true;
        } else {
            fileRead_ += static_cast<std::uint64_t>(count);
        }
    }
    return pending() >= wanted;
}

void InputDecoder::consume(std::size_t count) {
    rawStart_ += count;
    fileOffset_ += count;
}

void InputDecoder::takeByteOrderMark() {
    atStart_ = false;
    fill(kUtf16Sample);
    const std::string_view start(raw_.data() + rawStart_, pending());
    const bool given = !detected_;
    if (start.starts_with("\xEF\xBB\xBF") && (mode_ != Mode::Converting)) {
        consume(3);
        passShift_ = 3;
        if (!given) decideEncoding("UTF-8", true);
    } else if (!given && start.starts_with("\xFF\xFE")) {
        consume(2);
        decideEncoding("UTF-16LE", true);
    } else if (!given && start.starts_with("\xFE\xFF")) {
        consume(2);
        decideEncoding("UTF-16BE", true);
    } else if (const std::string utf16 = given ? "" : Utf16WithoutMark(start); !utf16.empty()) {
        decideEncoding(utf16, true);
    }
}

void InputDecoder::decideEncoding(const std::string& given, bool detected) {
    const std::string name = UpperCase(given);
    detected_ = detected;
    if (name == "UTF-8" || name == "UTF8") {
        mode_ = Mode::Utf8;
        encoding_ = "UTF-8";
        return;
    }
    converter_ = iconv_open("UTF-8", name.c_str());
    if (converter_ == kNoConverter) {
        if (!detected) unknownEncoding_ = true;
        // A detected name iconv does not know: the bytes are read as UTF-8 and named when bad.
        mode_ = Mode::Utf8;
        encoding_ = "UTF-8";
        return;
    }
    mode_ = Mode::Converting;
    encoding_ = name;
    convertedFrom_ = textOffset_;
    unitSize_ = name.starts_with("UTF-16") || name.starts_with("UCS-2") ? 2 : 1;
}

void InputDecoder::decide() {
    fill(kSampleSize);
    const std::string_view sample(raw_.data() + rawStart_, std::min(pending(), kSampleSize));
    if (LooksLikeUtf8(sample, !atEnd_ || pending() > kSampleSize)) {
        decideEncoding("UTF-8", true);
        return;
    }
    // The ASCII before the first other byte helps the detection tell languages apart.
    const std::string name = Detect(head_ + std::string(sample));
    decideEncoding(name.empty() || name == "ASCII" ? "UTF-8" : name, true);
}

namespace {

// The first byte from `from` that is not ASCII, or `to`: eight bytes at a time, since the reading
// passes every byte of an ASCII load this way.
const char* FirstBeyondAscii(const char* from, const char* to) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    for (std::uint64_t word = 0; to - from >= 8; from += 8) {
        std::memcpy(&word, from, sizeof word);
        if ((word & kHighBits) != 0) break;
    }
    return std::find_if(from, to, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

long InputDecoder::read(char* buffer, std::size_t size) {
    if (atStart_) takeByteOrderMark();
    fill(1);
    if (readFailed_) {
        errno = readErrno_;
        return -1;
    }
    if (pending() == 0) return 0;
    const char* bytes = raw_.data() + rawStart_;
    std::size_t count = std::min(pending(), size);
    switch (mode_) {
    case Mode::Undecided: {
        // ASCII is the same in every encoding this reads, so the choice waits for a byte beyond.
        count = static_cast<std::size_t>(FirstBeyondAscii(bytes, bytes + count) - bytes);
        if (count == 0) {
            decide();
            return read(buffer, size);
        }
        break;
    }
    case Mode::Utf8:
        break;
    case Mode::Converting:
        return convert(buffer, size);
    }
    std::memcpy(buffer, bytes, count);
    if (mode_ == Mode::Undecided && head_.size() < kSampleSize)
        head_.append(bytes, std::min(count, kSampleSize - head_.size()));
    consume(count);
    textOffset_ += count;
    return static_cast<long>(count);
}

long InputDecoder::convert(char* buffer, std::size_t size) {
    char* out = buffer;
    std::size_t room = size;
    constexpr std::size_t kLongestCharacter = 4;
    while (room >= kLongestCharacter && (pending() > 0 || fill(1))) {
        char* in = raw_.data() + rawStart_;
        std::size_t left = pending();
        const std::size_t done = iconv(converter_, &in, &left, &out, &room);
        const int why = errno;
        consume(pending() - left);
        if (done != static_cast<std::size_t>(-1)) continue;
        if (why == E2BIG) break;
        if (why == EINVAL && !atEnd_) { // a character cut by the end of what was read
            fill(pending() + 1);
            if (pending() > left || !atEnd_) continue;
        }
        // A byte the encoding does not allow (or a character cut by the end of the file).
        badBytes_.emplace_back(textOffset_ + static_cast<std::uint64_t>(out - buffer), fileOffset_);
        *out++ = kNotInEncoding;
        --room;
        consume(std::min(unitSize_, pending()));
    }
    const auto produced = static_cast<std::size_t>(out - buffer);
    textOffset_ += produced;
    if (produced == 0 && readFailed_) {
        errno = readErrno_;
        return -1;
    }
    return static_cast<long>(produced);
}

namespace {

template <typename BadBytes>
std::optional<std::uint64_t> FileOffset(std::uint64_t offset, std::uint64_t convertedFrom,
                                        std::uint64_t passShift, const BadBytes& badBytes) {
    if (offset < convertedFrom) return offset + passShift;
    const auto at = std::find_if(badBytes.begin(), badBytes.end(),
                                 [&](const auto& bad) { return bad.first == offset; });
    if (at == badBytes.end()) return std::nullopt;
    return at->second;
}

} // namespace

std::optional<std::uint64_t> InputDecoder::fileOffsetOf(std::uint64_t offset) const {
    return FileOffset(offset, convertedFrom_, passShift_, badBytes_);
}

std::optional<std::uint64_t> FilePlaces::of(std::uint64_t offset) const {
    return FileOffset(offset, convertedFrom_, passShift_, badBytes_);
}

FilePlaces InputDecoder::placesOf(std::uint64_t from, std::uint64_t to) const {
    FilePlaces places;
    places.convertedFrom_ = convertedFrom_;
    places.passShift_ = passShift_;
    for (const auto& bad : badBytes_)
        if (bad.first >= from && bad.first < to) places.badBytes_.push_back(bad);
    return places;
}

void InputDecoder::forgetBefore(std::uint64_t offset) {
    while (!badBytes_.empty() && badBytes_.front().first < offset)
        badBytes_.pop_front();
}

} // namespace kerfwise::scale
