// NumberToText on any double (the first eight bytes of the input, zeros for the missing ones):
// in the plain range it writes the double rounded to 15 significant digits as a plain number
// text that TextToNumber reads back; beyond it, a text that TextToNumber does not read, and
// "inf", "-inf" or "nan" for a double that is not finite.
#include "engine/engine.h"
#include "fuzz_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

using kerfwise::engine::NumberToText;
using kerfwise::engine::TextToNumber;
using kerfwise::fuzz::Require;

std::string Written(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The double rounded to 15 significant decimal digits, by way of std::to_chars.
double RoundedToFifteenDigits(double value) {
    char buffer[40];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
    double rounded = 0;
    std::from_chars(buffer, end, rounded);
    return rounded;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// An optional "-", then "0" or digits without a leading zero, then, only for a fraction, "."
// and digits of which the last is not "0"; at most 15 digits from the first that is not "0".
bool IsPlainNumberText(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    const std::size_t point = text.find('.');
    const std::string_view integer = text.substr(0, point);
    if (integer.empty() || !std::all_of(integer.begin(), integer.end(), IsDigit)) return false;
    if (integer.size() > 1 && integer.front() == '0') return false;
    if (point != std::string_view::npos) {
        const std::string_view fraction = text.substr(point + 1);
        if (fraction.empty() || !std::all_of(fraction.begin(), fraction.end(), IsDigit))
            return false;
        if (fraction.back() == '0') return false;
    }
    const std::size_t firstSignificant = text.find_first_of("123456789");
    if (firstSignificant == std::string_view::npos) return text == "0";
    const std::string_view significant = text.substr(firstSignificant);
    const auto digits = significant.size() - (significant.find('.') != std::string_view::npos);
    return digits <= 15;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<unsigned char, sizeof(double)> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    const double value = std::bit_cast<double>(bytes);

    const std::string text = NumberToText(value);
    const std::optional<double> read = TextToNumber(text);
    if (value == 0) {
        Require(text == "0", "both zeros are written 0", {text});
        return 0;
    }
    if (std::isnan(value)) {
        Require(text == "nan", "NaN, whatever its sign bit, is written nan", {text});
        return 0;
    }
    if (std::isinf(value)) {
        Require(text == (value < 0 ? "-inf" : "inf"), "an infinity is written inf or -inf", {text});
        return 0;
    }
    const double rounded = RoundedToFifteenDigits(value);
    const double magnitude = std::fabs(rounded);
    if (magnitude < 1e-4 || magnitude >= 1e15) {
        Require(!read, "beyond the plain range the text is not one that TextToNumber reads",
                {text, Written(value)});
        return 0;
    }
    Require(IsPlainNumberText(text), "the text is a plain number text", {text, Written(value)});
    Require((text.front() == '-') == (value < 0), "a negative value, and only one, has a \"-\"",
            {text, Written(value)});
    Require(read.has_value() && *read == rounded,
            "TextToNumber reads back the value rounded to 15 significant digits",
            {text, Written(value), Written(rounded)});
    return 0;
}
