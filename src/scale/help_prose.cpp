/*
 * Fills lines greedily, word by word, counting width in bytes with `first` or `indent` included.
 */
#include "scale/help_prose.h"

namespace kerfwise::scale {

std::string Wrapped(std::string_view first, std::string_view indent, std::string_view text,
                    std::size_t width) {
    std::string out(first);
    std::size_t lineStart = 0;
    // False right after `first` or `indent`, so an overlong word there doesn't leave an empty line
    // above it.
    bool lineHasWord = false;
    while (!text.empty()) {
        const auto space = text.find(' ');
        const std::string_view word = text.substr(0, space);
        text = space == std::string_view::npos ? std::string_view{} : text.substr(space + 1);
        // At width 10, a six-byte line takes a three-byte word (6 + 1 + 3) but not a four-byte
        // one.
        if (lineHasWord && out.size() - lineStart + 1 + word.size() > width) {
            out += '\n';
            lineStart = out.size();
            out += indent;
            lineHasWord = false;
        }
        if (lineHasWord) out += ' ';
        out += word;
        lineHasWord = true;
    }
    return out + '\n';
}

} // namespace kerfwise::scale
