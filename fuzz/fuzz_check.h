// What the fuzz targets share: stopping with a readable report when a property does not hold,
// so that libFuzzer keeps the input as a finding.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string_view>

namespace kerfwise::fuzz {

// Writes a text in double quotes, with the bytes that are not printable as \xNN.
inline void PrintQuoted(std::string_view text) {
    std::fputc('"', stderr);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02x", byte);
    }
    std::fputc('"', stderr);
}

// Aborts with `what` and the texts involved unless `holds`.
inline void Require(bool holds, std::string_view what,
                    std::initializer_list<std::string_view> texts = {}) {
    if (holds) return;
    std::fprintf(stderr, "\nProperty failed: %.*s\n", static_cast<int>(what.size()), what.data());
    for (const std::string_view text : texts) {
        std::fputs("  ", stderr);
        PrintQuoted(text);
        std::fputc('\n', stderr);
    }
    std::abort();
}

} // namespace kerfwise::fuzz
