// The totals on their own: the displayed texts of each column added exactly and shown with the
// column's pattern, negative sums too.
#include "scale/column_totals.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale {
namespace {

TEST(ColumnTotals, TextsAddedAndShownWithTheirPattern) {
    // A pattern of only "#" shows nothing for 0.
    const std::vector<ResultColumn> columns = {{"doyle", "###,###"}, {"cost", "##,###.00"}};
    const struct {
        const char* name;
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> totals;
        std::string error = "";
    } cases[] = {
        {"none", {}, {"", ""}}, // no row gave a text: no ".00"
        {"whole and hundredths", {{"1,200", "3.25"}, {"34", ".75"}}, {"1,234", "4.00"}},
        {"under one", {{"", ".05"}, {"", ".45"}}, {"", ".50"}},
        {"negative", {{"-1,234", "-3.25"}}, {"-1,234", "-3.25"}},
        {"negative under one", {{"-1", "-.05"}, {"1", ""}}, {"", "-.05"}},
        {"back to zero", {{"-5", "-1.10"}, {"5", "1.10"}}, {"", ".00"}},
        // Texts of more than 18 characters, whose digits may not fit in 64 bits.
        {"long",
         {{"1,234,567,890,123,456", "1,234,567,890,123.25"}, {"4", "-1,000,000,000,000.5"}},
         {"1,234,567,890,123,460", "234,567,890,122.75"}},
        {"beyond 64 bits",
         {{"9,223,372,036,854,775,808", "92,233,720,368,547,758"}},
         {"", "92,233,720,368,547,758.00"},
         "Too large to calculate: the total of doyle."},
        {"beyond 64 bits in hundredths",
         {{"1", "92,233,720,368,547,759"}},
         {"1", ""},
         "Too large to calculate: the total of cost."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnTotals totals(columns);
        for (const auto& row : c.rows)
            totals.add(row);
        std::string error;
        EXPECT_EQ(totals.texts(error), c.totals);
        EXPECT_EQ(error, c.error);
    }
}

// A row's values, as the engine writes them: a text and the units it shows.
engine::DisplayValue Value(std::string_view text, std::int64_t units, std::uint8_t decimals) {
    engine::DisplayValue value;
    std::copy(text.begin(), text.end(), value.chars.begin());
    value.size = static_cast<std::uint8_t>(text.size());
    value.units = units;
    value.decimals = decimals;
    return value;
}

TEST(ColumnTotals, ValuesAddedByTheirUnits) {
    const std::vector<ResultColumn> columns = {{"doyle", "###,###"}, {"cost", "##,###.00"}};
    ColumnTotals totals(columns);
    const std::vector<std::vector<engine::DisplayValue>> rows = {
        {Value("1,200", 1200, 0), Value("3.25", 325, 2)},
        {Value("34", 34, 0), Value(".75", 75, 2)},
        {Value("", 0, 0), Value("-.05", -5, 2)},
    };
    for (const auto& row : rows)
        totals.add(row);
    std::string error;
    EXPECT_EQ(totals.texts(error), (std::vector<std::string>{"1,234", "3.95"}));
    EXPECT_EQ(error, "");
}

} // namespace
} // namespace kerfwise::scale
