// FormatValue against the rule it keeps, FormatWithPattern(NumberToText(value), pattern): the
// first eight bytes of an input are the double, a ninth chooses how far to walk from it through
// its neighbouring doubles, and the rest, when there is any, is a pattern of its own. Each
// double is written under the five display patterns and that pattern.
#include "engine/engine.h"
#include "fuzz_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>

namespace {

namespace engine = kerfwise::engine;
using kerfwise::fuzz::Require;

constexpr std::string_view kPatterns[] = {engine::kWeightPattern, engine::kScribnerPattern,
                                          engine::kBoardFeetPattern,
                                          engine::kLumberBoardFeetPattern, engine::kMoneyPattern};

void Compare(double value, std::string_view pattern) {
    const std::string fast = engine::FormatValue(value, pattern);
    const std::string rule = engine::FormatWithPattern(engine::NumberToText(value), pattern);
    Require(fast == rule, "FormatValue writes the text of FormatWithPattern(NumberToText(value))",
            {engine::NumberToText(value), pattern, fast, rule});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::array<unsigned char, sizeof(double)> bytes{};
    std::memcpy(bytes.data(), data, std::min(size, bytes.size()));
    double value = std::bit_cast<double>(bytes);
    const int steps = size > 8 ? data[8] % 16 : 0;
    const std::string_view ownPattern =
        size > 9 ? std::string_view(reinterpret_cast<const char*>(data) + 9, size - 9)
                 : std::string_view();

    for (int step = 0; step <= steps; ++step) {
        for (const std::string_view pattern : kPatterns)
            Compare(value, pattern);
        if (!ownPattern.empty()) Compare(value, ownPattern);
        value = std::nextafter(value, std::numeric_limits<double>::infinity());
    }
    return 0;
}
