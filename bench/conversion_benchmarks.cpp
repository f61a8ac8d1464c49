// The engine's text conversions against the standard conversions on the same data.
#include "bench_inputs.h"
#include "engine/engine.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>

namespace kerfwise::bench {
namespace {

void NumberToText(benchmark::State& state) {
    // Fetched before the loop, so building the list on first use is not timed.
    const auto& values = ResultValues();
    for (auto _ : state)
        for (const double value : values)
            benchmark::DoNotOptimize(engine::NumberToText(value));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void ToCharsFifteenDigits(benchmark::State& state) {
    const auto& values = ResultValues();
    std::array<char, 32> buffer{};
    for (auto _ : state)
        for (const double value : values) {
            // Fifteen significant digits turn 10.666666666666666 into 10.6666666666667. Sign,
            // point and exponent still fit easily in 32 characters.
            const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                              std::chars_format::general, 15);
            benchmark::DoNotOptimize(result.ptr);
            // Makes the compiler assume the buffer is read, so the digits must really be written.
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}

void TextToNumber(benchmark::State& state) {
    const auto& texts = NumberTexts();
    for (auto _ : state)
        for (const auto& text : texts)
            benchmark::DoNotOptimize(engine::TextToNumber(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

void FromCharsPlainDigits(benchmark::State& state) {
    const auto& texts = PlainNumberTexts();
    for (auto _ : state)
        for (const auto& text : texts) {
            // Reset for each text, since from_chars leaves the value untouched when it finds no
            // number.
            double value = 0;
            std::from_chars(text.data(), text.data() + text.size(), value);
            benchmark::DoNotOptimize(value);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

} // namespace

// The ratio report finds its medians by these function names and skips a pair when either is
// absent, so a renamed benchmark must be renamed there too.
BENCHMARK(NumberToText);
BENCHMARK(ToCharsFifteenDigits);
BENCHMARK(TextToNumber);
BENCHMARK(FromCharsPlainDigits);

} // namespace kerfwise::bench
