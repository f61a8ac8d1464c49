// The decoder on its own: each file is read whole and a few bytes at a time, so that a byte
// order mark, a character and the first byte beyond ASCII also fall across the end of a read.
#include "scale/input_decoding.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale {
namespace {

using namespace std::string_literals;

// Feeds the decoder from strings in memory and checks the UTF-8 text it gives, the encoding it
// names and the places it reports. FileOf makes the read function, Decode reads to the end and
// then asks the decoder for its findings, and Encoded makes input in another encoding with iconv.
// A byte the encoding refuses appears in the text as 0xFF, which fileOffsetOf leads back to its
// place in the file until forgetBefore drops it. The read function refers to the test's file and
// position, so both must outlive the decoder.
struct Decoded {
    std::string text, encoding;
    bool detected = true;
    // Counts bytes of the file, not of the text: a UTF-8 byte order mark and "a" are 4 bytes,
    // though the text is 1.
    std::uint64_t fileBytes = 0;
};

// `piece` 0: as much as is asked for in each read of the file.
InputDecoder::ReadBytes FileOf(const std::string& file, std::size_t piece, std::size_t& at) {
    // The file and the position are held by reference, so a temporary string must not be passed.
    // The position must start at 0 for a new decoder.
    return [&file, piece, &at](char* buffer, std::size_t size) {
        // The smallest of what is asked for, what is left and the piece. With 5 bytes in pieces of
        // 2 the reads give 2, 2, 1 and then 0, which is the end.
        const std::size_t count = std::min({size, file.size() - at, piece ? piece : size});
        std::memcpy(buffer, file.data() + at, count);
        at += count;
        return static_cast<long>(count);
    };
}

Decoded Decode(InputDecoder& decoder) {
    Decoded decoded;
    // Smaller than the longest text among the cases (200 x 5 = 1000 bytes), so the decoder must
    // carry its state from one call to the next.
    char buffer[64];
    // The end (0) and a failure (-1) both stop the loop and look alike to the caller. The test of
    // a failing read therefore calls read itself.
    for (long count; (count = decoder.read(buffer, sizeof buffer)) > 0;)
        decoded.text.append(buffer, static_cast<std::size_t>(count));
    decoded.encoding = decoder.encoding();
    decoded.detected = decoder.detected();
    decoded.fileBytes = decoder.fileBytesRead();
    return decoded;
}

// Pieces of 1 cut every character of several bytes, pieces of 2 cut the three-byte mark, and
// pieces of 3 cut UTF-16 units in half.
constexpr std::size_t kPieces[] = {0, 1, 2, 3};

std::string Repeated(const std::string& text, std::size_t times) {
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i)
        repeated += text;
    return repeated;
}

TEST(InputDecoder, EachFileWholeAndInPieces) {
    // Text with a NUL byte needs a length or the s suffix, since a plain literal would end at the
    // NUL. Literals are split after some hex escapes because the escape would otherwise take a
    // following "a", "b" or "c" as another digit.
    const struct {
        const char* name;
        // `given` is the encoding named by the user and `encoding` the name the decoder reports,
        // which may be spelt differently: "utf8" comes back as "UTF-8". Pure ASCII without a named
        // encoding reports none.
        std::string file, given, text, encoding;
        // False as soon as an encoding is named, even where a byte order mark agrees with it. A
        // named Latin-1 also turns the three bytes of a UTF-8 mark into text instead of dropping
        // them.
        bool detected;
    } cases[] = {
        {"ASCII", "a,b\n", "", "a,b\n", "", true},
        {"ASCII with a DEL",
         "a\x7F"
         "b",
         "",
         "a\x7F"
         "b",
         "", true},
        {"nothing", "", "", "", "", true},
        {"UTF-8", "a\xC3\xA9\n", "", "a\xC3\xA9\n", "UTF-8", true},
        {"UTF-8 with a NUL byte", std::string("a\0\xC3\xA9", 4), "", std::string("a\0\xC3\xA9", 4),
         "UTF-8", true},
        {"a UTF-8 byte order mark",
         "\xEF\xBB\xBF"
         "a",
         "", "a", "UTF-8", true},
        {"a UTF-8 byte order mark, UTF-8 named",
         "\xEF\xBB\xBF"
         "a",
         "utf8", "a", "UTF-8", false},
        {"a UTF-8 byte order mark in a file named Latin-1",
         "\xEF\xBB\xBF"
         "a",
         "ISO-8859-1",
         "\xC3\xAF\xC2\xBB\xC2\xBF"
         "a",
         "ISO-8859-1", false},
        {"a UTF-16LE byte order mark",
         "\xFF\xFE"
         "a\0\xE9\0"s,
         "", "a\xC3\xA9", "UTF-16LE", true},
        {"a UTF-16BE byte order mark", "\xFE\xFF\0a\0\xE9"s, "", "a\xC3\xA9", "UTF-16BE", true},
        {"UTF-16LE named", "a\0\xE9\0"s, "utf-16le", "a\xC3\xA9", "UTF-16LE", false},
        // Beyond what is read to tell the encoding by, a read may end inside a character.
        {"UTF-16LE named, longer than the first look", Repeated("a\0,\0\xE9\0\n\0"s, 200),
         "utf-16le", Repeated("a,\xC3\xA9\n", 200), "UTF-16LE", false},
        {"two bytes that look like a byte order mark in a file named", "\xFF\xFE", "windows-1252",
         "\xC3\xBF\xC3\xBE", "WINDOWS-1252", false},
        {"UTF-8, a NUL byte, then Windows-1252", std::string("fr\xC3\xAA\0\xE9ne", 7), "",
         std::string("fr\xC3\x83\xC2\xAA\0\xC3\xA9ne", 10), "WINDOWS-1252", true},
        {"a NUL byte, then Windows-1252",
         std::string("a\0\xE9"
                     "b",
                     4),
         "",
         std::string("a\0\xC3\xA9"
                     "b",
                     5),
         "WINDOWS-1252", true},
        {"Windows-1252 detected", "a,caf\xE9\n", "", "a,caf\xC3\xA9\n", "WINDOWS-1252", true},
        {"Windows-1252 named", "\x80", "Windows-1252", "\xE2\x82\xAC", "WINDOWS-1252", false},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            std::size_t at = 0;
            InputDecoder decoder(FileOf(c.file, piece, at), c.given);
            EXPECT_TRUE(decoder.knowsEncoding());
            const Decoded decoded = Decode(decoder);
            EXPECT_EQ(decoded.text, c.text);
            EXPECT_EQ(decoded.encoding, c.encoding);
            EXPECT_EQ(decoded.detected, c.detected);
            // The whole file counts as read, a dropped byte order mark included.
            EXPECT_EQ(decoded.fileBytes, c.file.size());
        }
}

// The text in `encoding`, by iconv.
std::string Encoded(const std::string& text, const char* encoding) {
    const iconv_t converter = iconv_open(encoding, "UTF-8");
    // As much room as the UTF-8 text takes. That is enough for a one-byte encoding such as
    // ISO-8859-2, but UTF-16 would need twice as much for ASCII.
    std::string out(text.size(), '\0');
    // iconv takes a pointer to non-const text although it does not change the input.
    char* in = const_cast<char*>(text.data());
    char* to = out.data();
    std::size_t left = text.size(), room = out.size();
    EXPECT_NE(iconv(converter, &in, &left, &to, &room), static_cast<std::size_t>(-1));
    iconv_close(converter);
    // `room` is what iconv left unused: "ń" has 2 bytes in UTF-8 and 1 in ISO-8859-2, which leaves
    // 1 to cut off.
    out.resize(out.size() - room);
    return out;
}

TEST(InputDecoder, SixtyFourLettersBeyondAsciiTellOneLatinEncodingFromAnother) {
    const std::string sentence = "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzyń fig. "
                                 "Śliwa, żurawina, źrebię, ćma. "; // 23 letters beyond ASCII
    // The two sentences have 2 x 23 = 46 letters beyond ASCII and the cut one 17, together 63. The
    // "ń" added in the first case makes 64, so a change to this wording must keep the count.
    const std::string text =
        sentence + sentence + "Zażółć gęślą jaźń. Pchnąć w tę łódź jeża lub ośm skrzy";
    const struct {
        std::string text, encoding;
    } cases[] = {
        {text + "ń", "ISO-8859-2"}, // 64 letters
        {text, "WINDOWS-1252"},     // 63: too few to tell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.encoding);
        const std::string file = Encoded(c.text, "ISO-8859-2");
        std::size_t at = 0;
        InputDecoder decoder(FileOf(file, 0, at), "");
        const Decoded decoded = Decode(decoder);
        EXPECT_EQ(decoded.encoding, c.encoding);
        // The bytes are ISO-8859-2 in both cases. Read as Windows-1252 they give other letters, so
        // the text is compared in the first case alone.
        if (c.encoding == "ISO-8859-2") {
            EXPECT_EQ(decoded.text, c.text);
        }
    }
}

TEST(InputDecoder, AByteTheEncodingRefusesIsNamedByItsPlaceInTheFile) {
    const struct {
        const char* name;
        std::string file, given, text;
        // For the bytes E9 81 63 the first becomes two bytes of UTF-8, so the refused 81 is at 2
        // in the text but at 1 in the file. After a UTF-8 mark, text offset 2 is file offset 2 + 3
        // = 5. A lone surrogate has two bytes in the file and still gives one 0xFF.
        std::uint64_t textOffset, fileOffset;
    } cases[] = {
        {"UTF-8 named",
         "ab\xFF"
         "c",
         "UTF-8",
         "ab\xFF"
         "c",
         2, 2},
        {"UTF-8 after a byte order mark",
         "\xEF\xBB\xBF"
         "ab\xFF",
         "", "ab\xFF", 2, 5},
        {"Windows-1252",
         "\xE9\x81"
         "c",
         "windows-1252",
         "\xC3\xA9\xFF"
         "c",
         2, 1},
        {"UTF-16LE cut at the end",
         "\xFF\xFE"
         "a\0b"s,
         "", "a\xFF", 1, 4},
        {"UTF-16LE, a lone low surrogate first",
         "\xFF\xFE\0\xDC"
         "b\0"s,
         "",
         "\xFF"
         "b",
         0, 2},
        {"UTF-16LE, a lone low surrogate",
         "a\0\0\xDC"
         "b\0"s,
         "UTF-16LE",
         "a\xFF"
         "b",
         1, 2},
    };
    for (const auto& c : cases)
        for (const std::size_t piece : kPieces) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            std::size_t at = 0;
            InputDecoder decoder(FileOf(c.file, piece, at), c.given);
            EXPECT_EQ(Decode(decoder).text, c.text);
            EXPECT_EQ(decoder.fileOffsetOf(c.textOffset), c.fileOffset);
            // The bound itself is kept: forgetting before an offset leaves the place of that
            // offset known.
            decoder.forgetBefore(c.textOffset);
            EXPECT_EQ(decoder.fileOffsetOf(c.textOffset), c.fileOffset);
        }
}

TEST(InputDecoder, ConvertedBytesHaveNoPlaceButTheRefusedOnesUntilForgotten) {
    // Windows-1252 has no character for 0x81, so the first and the third byte are refused and "a"
    // and "b" are converted.
    const std::string file = "\x81"
                             "a\x81"
                             "b";
    std::size_t at = 0;
    InputDecoder decoder(FileOf(file, 0, at), "windows-1252");
    EXPECT_EQ(Decode(decoder).text, "\xFF"
                                    "a\xFF"
                                    "b");
    EXPECT_EQ(decoder.fileOffsetOf(0), 0u);
    EXPECT_EQ(decoder.fileOffsetOf(1), std::nullopt); // "a"
    EXPECT_EQ(decoder.fileOffsetOf(2), 2u);
    // Drops the place at 0 and keeps the one at 2, which goes with the bound of 3 below.
    decoder.forgetBefore(1);
    EXPECT_EQ(decoder.fileOffsetOf(0), std::nullopt);
    EXPECT_EQ(decoder.fileOffsetOf(2), 2u);
    decoder.forgetBefore(3);
    EXPECT_EQ(decoder.fileOffsetOf(2), std::nullopt);
}

TEST(InputDecoder, AnEncodingIconvDoesNotKnowIsRefused) {
    std::size_t at = 0;
    const std::string file = "a";
    const InputDecoder unknown(FileOf(file, 0, at), "no-such-encoding");
    EXPECT_FALSE(unknown.knowsEncoding());
    const InputDecoder known(FileOf(file, 0, at), "latin1");
    EXPECT_TRUE(known.knowsEncoding());
    // The name comes back in upper case.
    EXPECT_EQ(known.encoding(), "LATIN1");
}

TEST(InputDecoder, AReadThatFailsFailsTheReading) {
    const struct {
        std::string given, first; // the bytes read before the failure
    } cases[] = {
        {"", "ab"},
        {"windows-1252", "ab"},
        {"ISO-2022-JP", "\x1B(B"}, // an escape that gives no text
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        int calls = 0;
        // The first call gives the bytes and later ones fail with EIO. The size asked for is not
        // looked at, so the decoder must ask for at least 3 bytes, the longest of the cases.
        InputDecoder decoder(
            [&](char* buffer, std::size_t) {
                if (calls++ > 0) {
                    errno = EIO;
                    return -1L;
                }
                std::memcpy(buffer, c.first.data(), c.first.size());
                return static_cast<long>(c.first.size());
            },
            c.given);
        // What was read before the failure is not given: the reading has failed.
        char buffer[64];
        // Cleared first, so that an EIO found afterwards comes from this reading.
        errno = 0;
        EXPECT_EQ(decoder.read(buffer, sizeof buffer), -1);
        EXPECT_EQ(errno, EIO);
        // The bytes that arrived before the failure still count as read.
        EXPECT_EQ(decoder.fileBytesRead(), c.first.size());
    }
}

} // namespace
} // namespace kerfwise::scale
