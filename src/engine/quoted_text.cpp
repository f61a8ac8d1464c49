// A field's text as a message quotes it.
#include "engine.h"

#include <cstddef>

namespace kerfwise::engine {
namespace {

constexpr std::size_t kMaxCharacters = 40;

// The length of the UTF-8 character at the start of `text` and its code point; a byte that
// starts no valid character counts as one character of its own (code point 0xFFFFFFFF).
std::size_t nextCharacter(std::string_view text, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    }
    if (length == 0 || length > text.size()) {
        code = 0xFFFFFFFF;
        return 1;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            code = 0xFFFFFFFF;
            return 1;
        }
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and code points beyond Unicode are no characters either.
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kLeast[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) {
        code = 0xFFFFFFFF;
        return 1;
    }
    return length;
}

// Control characters (C0, DEL, C1), the line and paragraph separators, and whatever is no
// character: none of them shows as itself on one line.
bool printable(char32_t code) {
    return !(code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029 ||
             code == 0xFFFFFFFF);
}

} // namespace

std::string QuotedFieldText(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
    std::string out;
    std::size_t characters = 0;
    while (!text.empty()) {
        if (characters == kMaxCharacters) {
            out += "...";
            break;
        }
        char32_t code = 0;
        const std::size_t length = nextCharacter(text, code);
        if (printable(code))
            out += text.substr(0, length);
        else
            out += ' ';
        text.remove_prefix(length);
        ++characters;
    }
    return out;
}

} // namespace kerfwise::engine
