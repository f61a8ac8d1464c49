// TextToNumber and LeadingValue on any bytes, against the number rules read afresh here with
// std::from_chars: the strict reading gives exactly the value that the digits spell and refuses
// every other shape, the lenient reading takes the longest number at the start of the text.
#include "engine/engine.h"
#include "fuzz_check.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using kerfwise::engine::LeadingValue;
using kerfwise::engine::TextToNumber;
using kerfwise::fuzz::Require;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool AllDigits(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsDigit);
}

std::string Written(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// What a run of an optional "-", digits and at most one "." (at least one digit) comes to: the
// nearest double, 0 when it is too small to tell from zero, nothing beyond the largest double.
std::optional<double> ReadRun(std::string_view run) {
    double value = 0;
    const auto [end, error] =
        std::from_chars(run.data(), run.data() + run.size(), value, std::chars_format::fixed);
    Require(end == run.data() + run.size(), "from_chars reads the whole run", {run});
    if (error == std::errc{}) return value;
    Require(error == std::errc::result_out_of_range, "from_chars takes the run", {run});
    const std::string_view integer = run.substr(0, run.find('.'));
    if (integer.find_first_of("123456789") != std::string_view::npos) return std::nullopt;
    return 0.0;
}

std::vector<std::string_view> SplitAtMarks(std::string_view integer) {
    std::vector<std::string_view> groups;
    for (std::size_t start = 0;;) {
        const std::size_t mark = integer.find(',', start);
        groups.push_back(
            integer.substr(start, mark == std::string_view::npos ? mark : mark - start));
        if (mark == std::string_view::npos) return groups;
        start = mark + 1;
    }
}

// The run of a text that is a number between blanks, tabs, carriage returns and line feeds: an
// optional "-", integer digits plain or grouped by threes, optionally "." and fraction digits,
// at least one digit. The run keeps the sign, the digits and the point, not the group marks.
std::optional<std::string> StrictRun(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    std::string_view number = text.substr(first, text.find_last_not_of(kBlanks) + 1 - first);

    std::string run;
    if (number.front() == '-') {
        run += '-';
        number.remove_prefix(1);
    }
    const std::size_t point = number.find('.');
    const std::string_view integer = number.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : number.substr(point + 1);
    if (!AllDigits(fraction)) return std::nullopt;

    const std::vector<std::string_view> groups = SplitAtMarks(integer);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (!AllDigits(groups[g])) return std::nullopt;
        const bool wellSized =
            groups.size() == 1 ||
            (g == 0 ? !groups[g].empty() && groups[g].size() <= 3 : groups[g].size() == 3);
        if (!wellSized) return std::nullopt;
        run += groups[g];
    }
    if (integer.empty() && fraction.empty()) return std::nullopt;
    if (point != std::string_view::npos) {
        run += '.';
        run += fraction;
    }
    return run;
}

// Blanks, tabs and line feeds, an optional sign, then the longest run of digits with at most
// one point; 0 without a digit, an infinity beyond the largest double.
double ExpectedLeadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    bool point = false;
    bool digit = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i]))
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            break;
    }
    if (!digit) return 0;
    const double magnitude =
        ReadRun(text.substr(start, i - start)).value_or(std::numeric_limits<double>::infinity());
    return negative ? -magnitude : magnitude;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::optional<double> read = TextToNumber(text);
    const std::optional<std::string> run = StrictRun(text);
    const std::optional<double> expected = run ? ReadRun(*run) : std::nullopt;
    if (!run) {
        Require(!read, "TextToNumber refuses a text that is not a number", {text});
    } else if (!expected) {
        Require(!read, "TextToNumber refuses a value beyond the largest double", {text});
    } else {
        Require(read.has_value(), "TextToNumber reads a number", {text});
        Require(*read == *expected, "TextToNumber gives the value that the digits spell",
                {text, Written(*read), Written(*expected)});
    }

    const double leading = LeadingValue(text);
    const double expectedLeading = ExpectedLeadingValue(text);
    Require(leading == expectedLeading, "LeadingValue reads the number at the start",
            {text, Written(leading), Written(expectedLeading)});

    // On a plain number, without group marks and with no carriage return before it, the
    // lenient reading agrees with the strict one.
    const std::string_view before = text.substr(0, text.find_first_not_of(" \t\r\n"));
    if (read && text.find(',') == std::string_view::npos &&
        before.find('\r') == std::string_view::npos)
        Require(leading == *read, "LeadingValue agrees with TextToNumber on a plain number",
                {text, Written(leading), Written(*read)});
    return 0;
}
