// SawlogScale and LumberTally against the floor of their own conversions: reading the field
// texts and writing four results with the standard conversions, and nothing else.
#include "bench_inputs.h"
#include "engine/engine.h"

#include <array>
#include <benchmark/benchmark.h>
#include <charconv>
#include <string>

namespace kerfwise::bench {
namespace {

double Read(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void WriteAll(const std::array<double, 4>& results) {
    std::array<char, 32> buffer{};
    for (const double result : results) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), result,
                                           std::chars_format::general, 15);
        benchmark::DoNotOptimize(written.ptr);
        benchmark::ClobberMemory();
    }
}

void SawlogScale(benchmark::State& state) {
    const auto& rows = SawlogRows();
    for (auto _ : state)
        for (const auto& row : rows)
            benchmark::DoNotOptimize(engine::SawlogScale(row.diameter, row.length, row.formClass,
                                                         row.cuFt, row.quantity));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void SawlogConversionsFloor(benchmark::State& state) {
    const auto& rows = SawlogRows();
    for (auto _ : state)
        for (const auto& row : rows) {
            for (const auto* text :
                 {&row.diameter, &row.length, &row.formClass, &row.cuFt, &row.quantity})
                benchmark::DoNotOptimize(Read(*text));
            WriteAll(row.results);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void LumberTally(benchmark::State& state) {
    const auto& rows = LumberRows();
    for (auto _ : state)
        for (const auto& row : rows)
            benchmark::DoNotOptimize(engine::LumberTally(row.thickness, row.width, row.length,
                                                         row.cuFt, row.quantity, row.price));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void LumberConversionsFloor(benchmark::State& state) {
    const auto& rows = LumberRows();
    for (auto _ : state)
        for (const auto& row : rows) {
            for (const auto* text :
                 {&row.thickness, &row.width, &row.length, &row.cuFt, &row.quantity, &row.price})
                benchmark::DoNotOptimize(Read(*text));
            WriteAll(row.results);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

} // namespace

BENCHMARK(SawlogScale);
BENCHMARK(SawlogConversionsFloor);
BENCHMARK(LumberTally);
BENCHMARK(LumberConversionsFloor);

} // namespace kerfwise::bench
