// A random batch of rows through the command line, each row's texts judged by the independent
// reference model in tests/reference/. The seed is printed; KERFWISE_SEED replays one.
#include "random_seed.h"
#include "reference/inputs_and_modes.h"
#include "reference/reference.h"
#include "table_cells.h"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

namespace ref = kerfwise::reference;

constexpr std::size_t kRows = 10'000;

// Field texts as a user's load might hold them: mostly whole numbers within the sliders'
// ranges, some fractions, grouped or padded texts, values far outside the ranges and texts that
// are not numbers.
class Texts {
public:
    // The standard fixes the engine's numbers but leaves those of uniform_int_distribution to the
    // library, so a seed is sure to give the same texts again with the same standard library.
    explicit Texts(unsigned seed) : random_(seed) {}

    // One draw from 0 to 99 settles the shape of the text, each test below taking the next band:
    // 70 in 100 are whole numbers, 10 have a fraction, and the last 3 come from the table. A kind
    // of 82 passes the first two tests and becomes a bare fraction such as ".7". The whole number
    // is drawn first, whether it is used or not.
    std::string number(int low, int high) {
        const int kind = pick(100);
        const int whole = low + pick(high - low + 1);
        if (kind < 70) return std::to_string(whole);
        // The fraction goes on after the range is applied, so a high of 60 can give "60.5", just
        // past it.
        if (kind < 80) return std::to_string(whole) + "." + std::to_string(pick(100));
        if (kind < 84) return "." + std::to_string(1 + pick(99));
        if (kind < 88) return " " + std::to_string(whole) + "\r\n";
        if (kind < 91) return std::to_string(1 + pick(9)) + "," + std::to_string(100 + pick(900));
        if (kind < 94) return std::to_string(pick(100000)) + "." + std::to_string(pick(1000));
        if (kind < 96) return "-" + std::to_string(whole);
        if (kind < 97) return "0";
        static const char* const kNotNumbers[] = {"", "  ", "24a", "x", "1,00", "+5", ".", "1e3"};
        return kNotNumbers[pick(8)];
    }
    std::string rule() {
        static const char* const kRules[] = {"", "doyle", "international", "scribner", "Doyle"};
        return kRules[pick(5)];
    }
    // Gives 0 to count - 1, so count must be at least 1, and a pick from a table must pass its
    // number of entries.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

private:
    // Every pick moves it on, so one draw more or fewer can change all the texts that follow for a
    // given seed.
    std::mt19937 random_;
};

// Quotes a text only when a comma, a quote or a line break would split it: "1,234" goes out within
// quotes, and " 24\r\n" keeps its line break inside one cell. A quote within is doubled.
std::string CsvCell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (const char c : text)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::string CsvLine(const std::vector<std::string>& cells) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + CsvCell(cells[i]);
    return line + "\n";
}

// A mode that prices board feet takes a rule column too, naming the result to price.
class ScaleReferenceBatch : public ::testing::TestWithParam<ref::Mode> {};

TEST_P(ScaleReferenceBatch, EveryRowShowsTheReferenceTexts) {
    const ref::ModeStatement& mode = ref::modeOf(GetParam());
    const unsigned seed = ::kerfwise::RandomSeed();
    SCOPED_TRACE(::testing::Message() << "KERFWISE_SEED=" << seed);
    Texts texts(seed);
    std::string header;
    for (const ref::Field field : mode.inputs)
        header += (header.empty() ? "" : ",") + std::string(ref::inputOf(field).column);
    if (mode.pricesBoardFeet) header += ",rule";
    std::vector<std::vector<std::string>> rows;
    std::string load = header + "\n";
    for (std::size_t i = 0; i < kRows; ++i) {
        std::vector<std::string> row;
        for (const ref::Field field : mode.inputs)
            row.push_back(texts.number(ref::inputOf(field).min, ref::inputOf(field).max));
        if (mode.pricesBoardFeet) row.push_back(texts.rule());
        rows.push_back(row);
        load += CsvLine(row);
    }
    const ScaleRun run =
        RunScale({"--no-total", "--no-range-check", std::string(mode.command)}, load);
    // Any other status goes on to the row checks, since a batch with texts that are not numbers is
    // bound to have rows that fail.
    ASSERT_NE(run.status, 2) << run.err;
    const Table table(run.out);
    // Rows are matched by their index from here on, so one missing or added would set the wrong
    // texts side by side.
    ASSERT_EQ(table.rows(), kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i + 1 << ": " << CsvLine(row));
        ref::FieldTexts fields = ref::startTexts();
        for (std::size_t at = 0; at < mode.inputs.size(); ++at)
            fields[ref::at(mode.inputs[at])] = row[at];
        const ref::ResultTexts expected = mode.calculate(fields);
        // Both stay empty unless something below sets them, so a row that calculates and has an
        // empty rule is held to have no cost and no error.
        std::string cost, error;
        if (expected.failure) {
            error = ref::failureMessage(*expected.failure, mode.mode);
        } else if (mode.pricesBoardFeet && !row.back().empty()) {
            // The rule names a result by its column, in any case.
            std::string rule = row.back();
            for (char& c : rule)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            for (std::size_t r = 0; r < mode.results.size(); ++r) {
                // A result with no text has nothing to price, so the cost stays empty without an
                // error.
                if (mode.results[r].column != rule || expected.texts[r].empty()) continue;
                const ref::CostResult priced =
                    ref::costOfScale(expected.texts[r], fields[ref::at(ref::Field::Price)]);
                if (priced.failure)
                    error = ref::failureMessage(*priced.failure, mode.mode);
                else
                    cost = priced.cost;
            }
        }
        ASSERT_EQ(table.cell(i, "error"), error);
        // Where board feet are priced, the error may come from the price after the results were
        // calculated, so blank results are asked for only in the other modes.
        if (!error.empty() && !mode.pricesBoardFeet) {
            // A failed calculation writes no figure.
            for (const ref::Result& result : mode.results)
                ASSERT_EQ(table.cell(i, std::string(result.column)), "");
            continue;
        }
        if (!error.empty()) continue;
        for (std::size_t r = 0; r < mode.results.size(); ++r)
            ASSERT_EQ(table.cell(i, std::string(mode.results[r].column)), expected.texts[r])
                << mode.results[r].column;
        if (mode.pricesBoardFeet) {
            ASSERT_EQ(table.cell(i, "cost"), cost);
        }
    }
}

// GoogleTest makes one test for each entry of kModes and needs their names to be unique and of
// letters, digits and underscores, so each command has to meet that.
INSTANTIATE_TEST_SUITE_P(EveryMode, ScaleReferenceBatch, ::testing::ValuesIn([] {
                             std::vector<ref::Mode> modes;
                             for (const ref::ModeStatement& mode : ref::kModes)
                                 modes.push_back(mode.mode);
                             return modes;
                         }()),
                         [](const auto& info) {
                             return std::string(ref::modeOf(info.param).command);
                         });

} // namespace
} // namespace kerfwise::scale::testing
