/*
 * Finds the first place where a text stops being UTF-8 or holds a NUL, and gives its offset and a
 * reason, or nothing for a sound text. A quick pass skips plain text in words of eight bytes; a
 * second loop goes on from there, one character at a time.
 */
#include "scale/text_checks.h"

#include <cstdint>
#include <cstring>

namespace kerfwise::scale {
namespace {

constexpr std::string_view kNotUtf8 = "the text is not UTF-8";
constexpr std::string_view kNul = "a NUL byte stands in the text";

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<BadByte> FindBadByte(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t at = 0;
    // Eight bytes at a time while they are ASCII and none is NUL, as nearly all are.
    constexpr std::uint64_t kHighBits = 0x8080808080808080, kLowBits = 0x0101010101010101;
    for (std::uint64_t word = 0; at + 8 <= size; at += 8) {
        std::memcpy(&word, bytes + at, 8);
        // The second test finds a zero byte: 0x00 less 0x01 sets the high bit, while 0x41 gives
        // 0x40. `at` stays on this word, so the loop below finds the exact byte.
        if ((word & kHighBits) != 0 || ((word - kLowBits) & ~word & kHighBits) != 0) break;
    }
    while (at < size) {
        const unsigned char lead = bytes[at];
        if (lead >= 0x01 && lead < 0x80) {
            ++at;
            continue;
        }
        if (lead == 0) return BadByte{at, kNul};
        // The ranges of the second byte that keep a sequence well formed (Unicode table 3-7).
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // These limits refuse overlong forms after E0 and F0, surrogates after ED, and values
            // above U+10FFFF after F4.
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return BadByte{at, kNotUtf8};
        }
        // The size is tested before the byte is read. A sequence cut short is reported at its lead
        // byte: for E2 82 at the end, at E2.
        if (at + 1 >= size || bytes[at + 1] < low || bytes[at + 1] > high)
            return BadByte{at, kNotUtf8};
        for (std::size_t i = 2; i < length; ++i)
            if (at + i >= size || !IsContinuation(bytes[at + i])) return BadByte{at, kNotUtf8};
        at += length;
    }
    return std::nullopt;
}

} // namespace kerfwise::scale
