// TextToNumber and LeadingValue: the strict and the lenient reading of a number text.
#include "decimal_run.h"
#include "engine.h"

#include <cmath>

namespace kerfwise::engine {

using detail::IsDigit;

namespace {

bool IsStrictBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Past the digits of an integer part grouped by threes ("2,160,000"), or at `i` again when the
// digits there are not grouped that way. `i` is where the first group begins.
std::size_t SkipGroupedInteger(std::string_view text, std::size_t i) {
    const std::size_t start = i;
    while (i < text.size() && IsDigit(text[i]))
        ++i;
    const std::size_t firstGroup = i - start;
    if (i == text.size() || text[i] != ',') return i; // plain digits, possibly none
    if (firstGroup < 1 || firstGroup > 3) return start;
    while (i < text.size() && text[i] == ',') {
        if (text.size() - i < 4 || !IsDigit(text[i + 1]) || !IsDigit(text[i + 2]) ||
            !IsDigit(text[i + 3]))
            return start;
        i += 4;
    }
    // A fourth digit after the last group means that group is not one of three.
    if (i < text.size() && IsDigit(text[i])) return start;
    return i;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsStrictBlank(text[first]))
        ++first;
    while (last > first && IsStrictBlank(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
    if (text.empty()) return std::nullopt;

    std::size_t i = text.front() == '-' ? 1 : 0;
    const std::size_t integerStart = i;
    i = SkipGroupedInteger(text, i);
    bool hasDigit = i > integerStart;
    if (i < text.size() && text[i] == '.') {
        ++i;
        const std::size_t fractionStart = i;
        while (i < text.size() && IsDigit(text[i]))
            ++i;
        hasDigit = hasDigit || i > fractionStart;
    }
    if (i != text.size() || !hasDigit) return std::nullopt;

    const detail::RunValue read = detail::ReadDecimalRun(text);
    if (read.overflow) return std::nullopt;
    return read.value;
}

double LeadingValue(std::string_view text) {
    std::size_t i = text.find_first_not_of(" \t\n");
    if (i == std::string_view::npos) return 0;

    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t runStart = i;
    bool hasPoint = false;
    bool hasDigit = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            hasDigit = true;
        } else if (text[i] == '.' && !hasPoint) {
            hasPoint = true;
        } else {
            break;
        }
    }
    if (!hasDigit) return 0;

    // The run is read without its sign, since from_chars takes no "+".
    const detail::RunValue read = detail::ReadDecimalRun(text.substr(runStart, i - runStart));
    const double magnitude = read.overflow ? HUGE_VAL : read.value;
    return negative ? -magnitude : magnitude;
}

} // namespace kerfwise::engine
