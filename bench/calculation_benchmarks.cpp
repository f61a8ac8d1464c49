// SawlogScale and LumberTally against the floor of their own conversions: reading the field
// texts and writing four results with the standard conversions, and nothing else.
#include "bench_inputs.h"
#include "engine/engine.h"
#include "engine/modes.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <string>
#include <vector>

namespace kerfwise::bench {
namespace {

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void WriteAll(const std::vector<double>& results) {
    std::array<char, 32> buffer{};
    for (const double result : results) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), result,
                                           std::chars_format::general, 15);
        benchmark::DoNotOptimize(written.ptr);
        benchmark::ClobberMemory();
    }
}

// A mode's calculation over its rows.
void Calculation(benchmark::State& state, engine::Mode mode) {
    const auto& rows = CalculationRows(mode);
    const auto calculate = engine::modeRow(mode).calculate;
    for (auto _ : state)
        for (const auto& row : rows)
            benchmark::DoNotOptimize(calculate(row.texts()));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

// The same rows' field texts read and their results written with the standard conversions.
void ConversionsFloor(benchmark::State& state, engine::Mode mode) {
    const auto& rows = CalculationRows(mode);
    const auto inputs = engine::modeRow(mode).inputs;
    for (auto _ : state)
        for (const auto& row : rows) {
            for (const engine::Input input : inputs)
                benchmark::DoNotOptimize(Read(row.fields[static_cast<std::size_t>(input)]));
            WriteAll(row.results);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void SawlogScale(benchmark::State& state) {
    Calculation(state, engine::Mode::Sawlog);
}
void SawlogConversionsFloor(benchmark::State& state) {
    ConversionsFloor(state, engine::Mode::Sawlog);
}
void LumberTally(benchmark::State& state) {
    Calculation(state, engine::Mode::Lumber);
}
void LumberConversionsFloor(benchmark::State& state) {
    ConversionsFloor(state, engine::Mode::Lumber);
}

} // namespace

BENCHMARK(SawlogScale);
BENCHMARK(SawlogConversionsFloor);
BENCHMARK(LumberTally);
BENCHMARK(LumberConversionsFloor);

} // namespace kerfwise::bench
