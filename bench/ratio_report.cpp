// Runs the benchmarks and prints each engine figure as a ratio against its baseline, both
// measured in this run, so that the figures do not depend on the machine.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 15;

// The console report, keeping the median time of each benchmark as well.
class MedianKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    const std::map<std::string, double>& medians() const { return medians_; }

private:
    std::map<std::string, double> medians_;
};

struct Pair {
    const char* engine;
    const char* baseline;
    double goal; // the largest ratio that is acceptable
};

constexpr Pair kPairs[] = {
    {"NumberToText", "ToCharsFifteenDigits", 1.5},
    {"TextToNumber", "FromCharsPlainDigits", 2.0},
    {"SawlogScale", "SawlogConversionsFloor", 3.0},
    {"LumberTally", "LumberConversionsFloor", 3.0},
};

} // namespace

int main(int argc, char** argv) {
    // Repeated runs, interleaved at random so that a drift of the clock speed spreads over both
    // sides of each pair. Flags given on the command line come later and win.
    const std::string repetitions = "--benchmark_repetitions=" + std::to_string(kRepetitions);
    std::vector<char*> args = {argv[0], const_cast<char*>(repetitions.c_str()),
                               const_cast<char*>("--benchmark_report_aggregates_only=true"),
                               const_cast<char*>("--benchmark_enable_random_interleaving=true")};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

    MedianKeeper reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::printf("\nRatio of medians over %d repetitions (engine / baseline):\n", kRepetitions);
    bool allMet = true;
    for (const Pair& pair : kPairs) {
        const auto engine = reporter.medians().find(pair.engine);
        const auto baseline = reporter.medians().find(pair.baseline);
        if (engine == reporter.medians().end() || baseline == reporter.medians().end()) continue;
        const double ratio = engine->second / baseline->second;
        const bool met = ratio <= pair.goal;
        allMet = allMet && met;
        std::printf("  %-14s / %-24s %5.2f  (goal <= %.1f) %s\n", pair.engine, pair.baseline, ratio,
                    pair.goal, met ? "met" : "MISSED");
    }
    return allMet ? 0 : 2;
}
