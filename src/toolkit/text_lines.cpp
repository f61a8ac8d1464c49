/*
 * Rewrites line ends in a single pass over the bytes and copies the rest of the text as it stands.
 */
#include "toolkit/text_lines.h"

namespace toolkit {

std::string toEditorLines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Takes "\r\n" as one break, so "a\r\nb" does not gain an empty line between its two.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string fromEditorLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string promptLines(std::string_view prompt) {
    return toEditorLines(prompt);
}

} // namespace toolkit
