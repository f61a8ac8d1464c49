// TextToNumber and LeadingValue: the strict and the lenient reading of a number text.
#include "decimal_run.h"
#include "engine.h"

#include <cmath>
#include <cstdint>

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

// Powers of ten, each exact in a double.
constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The text that nearly every field and display holds, read in one pass: an optional "-", then at
// most 15 digits, their integer part plain or grouped by threes with "," ("24,863"), with at most
// one point among or around them, and nothing else. Such a number is an integer that a double
// holds exactly over an exact power of ten, so the quotient is the nearest double. False for any
// other text, which the general reading takes.
bool ReadPlain(std::string_view text, double& value) {
    const char* at = text.data();
    const char* const end = at + text.size();
    const bool negative = at != end && *at == '-';
    at += negative;
    // Most cells are a few plain digits: read in a loop of their own. (Past 19 digits the sum
    // wraps, but such a text is given up below.)
    std::uint64_t digits = 0;
    const char* const first = at;
    for (unsigned digit = 0; at != end && (digit = static_cast<unsigned>(*at - '0')) < 10; ++at)
        digits = digits * 10 + digit;
    if (at == end) {
        if (at == first || at - first > 15) return false;
        const auto magnitude = static_cast<double>(digits);
        value = negative ? -magnitude : magnitude;
        return true;
    }
    // Any other text from its start again.
    at = first;
    digits = 0;
    int count = 0, fraction = 0;
    bool point = false, grouped = false;
    for (; at != end; ++at) {
        const auto digit = static_cast<unsigned>(*at - '0');
        if (digit < 10) {
            if (++count > 15) return false;
            digits = digits * 10 + digit;
            fraction += point;
        } else if (*at == '.' && !point) {
            point = true;
        } else if (*at == ',' && !point && (grouped || (count >= 1 && count <= 3))) {
            // A group of exactly three digits follows the mark: taken here whole.
            if (end - at < 4 || (count += 3) > 15) return false;
            for (int i = 1; i <= 3; ++i) {
                const auto next = static_cast<unsigned>(at[i] - '0');
                if (next >= 10) return false;
                digits = digits * 10 + next;
            }
            at += 3;
            if (at + 1 != end && static_cast<unsigned>(at[1] - '0') < 10) return false;
            grouped = true;
        } else {
            return false;
        }
    }
    if (count == 0) return false;
    const auto whole = static_cast<double>(digits);
    const double magnitude = fraction == 0 ? whole : whole / kPowersOfTen[fraction];
    value = negative ? -magnitude : magnitude;
    return true;
}

} // namespace

std::optional<double> TextToNumber(std::string_view text) {
    double value = 0;
    if (!ReadNumber(text, value)) return std::nullopt;
    return value;
}

bool ReadNumber(std::string_view text, double& value) {
    if (ReadPlain(text, value)) return true;
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsStrictBlank(text[first]))
        ++first;
    while (last > first && IsStrictBlank(text[last - 1]))
        --last;
    text = text.substr(first, last - first);
    if (text.empty()) return false;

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
    if (i != text.size() || !hasDigit) return false;

    const detail::RunValue read = detail::ReadDecimalRun(text);
    if (read.overflow) return false;
    value = read.value;
    return true;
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
