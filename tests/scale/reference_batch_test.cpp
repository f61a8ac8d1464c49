// A random batch of rows through the command line, each row's texts judged by the independent
// reference model in tests/reference/. The seed is printed; KERFWISE_SEED replays one.
#include "random_seed.h"
#include "reference/reference.h"
#include "table_cells.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {
namespace {

namespace ref = kerfwise::reference;

constexpr std::size_t kRows = 10'000;

// The captions the window names its inputs by, as the user reads them.
std::string Caption(ref::Field field, bool lumber) {
    switch (field) {
    case ref::Field::Diameter:
        return "Diameter (Inches)";
    case ref::Field::Length:
        return "Length (Feet)";
    case ref::Field::FormClass:
        return "Form Class";
    case ref::Field::CuFt:
        return "Weight/C.F. (Lbs.)";
    case ref::Field::Quantity:
        return "Quantity (Ea.)";
    case ref::Field::Thickness:
        return "Thickness (Inches)";
    case ref::Field::Width:
        return "Width (Inches)";
    case ref::Field::Price:
        return lumber ? "Price/B.F. (\u00a2)" : "Price/MBF ($)";
    case ref::Field::BoardFeet:
        break;
    }
    return "Board Feet";
}

// The message for a failure; the texts this batch refuses are short and plain, so quoting one
// only trims its blanks.
std::string Message(const ref::Failure& failure, bool lumber) {
    if (failure.kind == ref::Failure::Kind::TooLarge)
        return "Too large to calculate: " + failure.step + ".";
    const auto first = failure.text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return Caption(failure.field, lumber) + " is empty. Please enter a number.";
    const auto last = failure.text.find_last_not_of(" \t\r\n");
    return Caption(failure.field, lumber) + ": \"" + failure.text.substr(first, last - first + 1) +
           "\" is not a number.";
}

// Field texts as a user's load might hold them: mostly whole numbers within the sliders'
// ranges, some fractions, grouped or padded texts, values far outside the ranges and texts that
// are not numbers.
class Texts {
public:
    explicit Texts(unsigned seed) : random_(seed) {}

    std::string number(int low, int high) {
        const int kind = pick(100);
        const int whole = low + pick(high - low + 1);
        if (kind < 70) return std::to_string(whole);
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
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }

private:
    std::mt19937 random_;
};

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

TEST(ScaleReferenceBatch, EverySawlogRowShowsTheReferenceTexts) {
    const unsigned seed = ::kerfwise::RandomSeed();
    SCOPED_TRACE(::testing::Message() << "KERFWISE_SEED=" << seed);
    Texts texts(seed);
    std::vector<std::vector<std::string>> rows;
    std::string load = "diameter,length,form_class,weight,quantity,price,rule\n";
    for (std::size_t i = 0; i < kRows; ++i) {
        rows.push_back({texts.number(4, 48), texts.number(1, 40), texts.number(66, 100),
                        texts.number(10, 75), texts.number(1, 25), texts.number(25, 2000),
                        texts.rule()});
        load += CsvLine(rows.back());
    }
    const ScaleRun run = RunScale({"--no-total", "--no-range-check", "sawlog"}, load);
    ASSERT_NE(run.status, 2) << run.err;
    const Table table(run.out);
    ASSERT_EQ(table.rows(), kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i + 1 << ": " << CsvLine(row));
        const ref::SawlogResult expected =
            ref::sawlogScale({row[0], row[1], row[2], row[3], row[4]});
        std::string cost, error;
        if (expected.failure) {
            error = Message(*expected.failure, false);
        } else if (!row[6].empty()) {
            const std::string rule = row[6] == "Doyle" ? "doyle" : row[6];
            const std::string& boardFeet = rule == "doyle"           ? expected.doyle
                                           : rule == "international" ? expected.international
                                                                     : expected.scribner;
            if (!boardFeet.empty()) {
                const ref::CostResult priced = ref::costOfScale(boardFeet, row[5]);
                if (priced.failure)
                    error = Message(*priced.failure, false);
                else
                    cost = priced.cost;
            }
        }
        ASSERT_EQ(table.cell(i, "error"), error);
        if (!error.empty()) continue;
        ASSERT_EQ(table.cell(i, "total_weight"), expected.totalWeight);
        ASSERT_EQ(table.cell(i, "doyle"), expected.doyle);
        ASSERT_EQ(table.cell(i, "international"), expected.international);
        ASSERT_EQ(table.cell(i, "scribner"), expected.scribner);
        ASSERT_EQ(table.cell(i, "cost"), cost);
    }
}

TEST(ScaleReferenceBatch, EveryLumberRowShowsTheReferenceTexts) {
    const unsigned seed = ::kerfwise::RandomSeed();
    SCOPED_TRACE(::testing::Message() << "KERFWISE_SEED=" << seed);
    Texts texts(seed);
    std::vector<std::vector<std::string>> rows;
    std::string load = "thickness,width,length,weight,quantity,price\n";
    for (std::size_t i = 0; i < kRows; ++i) {
        rows.push_back({texts.number(1, 36), texts.number(2, 36), texts.number(1, 40),
                        texts.number(10, 75), texts.number(1, 25), texts.number(25, 2000)});
        load += CsvLine(rows.back());
    }
    const ScaleRun run = RunScale({"--no-total", "--no-range-check", "lumber"}, load);
    ASSERT_NE(run.status, 2) << run.err;
    const Table table(run.out);
    ASSERT_EQ(table.rows(), kRows);
    for (std::size_t i = 0; i < kRows; ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i + 1 << ": " << CsvLine(row));
        const ref::LumberResult expected =
            ref::lumberTally({row[0], row[1], row[2], row[3], row[4], row[5]});
        ASSERT_EQ(table.cell(i, "error"), expected.failure ? Message(*expected.failure, true) : "");
        ASSERT_EQ(table.cell(i, "total_weight"), expected.totalWeight);
        ASSERT_EQ(table.cell(i, "board_feet"), expected.boardFeet);
        ASSERT_EQ(table.cell(i, "cost"), expected.cost);
        ASSERT_EQ(table.cell(i, "cost_per_lb"), expected.costPerLb);
    }
}

} // namespace
} // namespace kerfwise::scale::testing
