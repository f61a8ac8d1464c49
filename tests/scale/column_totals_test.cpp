// The totals on their own: the displayed texts of each column added exactly and shown with the
// column's pattern, negative sums too.
#include "scale/column_totals.h"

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
    } cases[] = {
        {"none", {}, {"", ""}}, // no row gave a text: no ".00"
        {"whole and hundredths", {{"1,200", "3.25"}, {"34", ".75"}}, {"1,234", "4.00"}},
        {"under one", {{"", ".05"}, {"", ".45"}}, {"", ".50"}},
        {"negative", {{"-1,234", "-3.25"}}, {"-1,234", "-3.25"}},
        {"negative under one", {{"-1", "-.05"}, {"1", ""}}, {"", "-.05"}},
        {"back to zero", {{"-5", "-1.10"}, {"5", "1.10"}}, {"", ".00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ColumnTotals totals(columns);
        for (const auto& row : c.rows)
            totals.add(row);
        std::string error;
        EXPECT_EQ(totals.texts(error), c.totals);
        EXPECT_EQ(error, "");
    }
}

} // namespace
} // namespace kerfwise::scale
