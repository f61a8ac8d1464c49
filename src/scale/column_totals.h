// The total row of a load: each result column's displayed values added exactly, then shown with
// the column's pattern.
#pragma once

#include "scale/load_columns.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kerfwise::scale {

class ColumnTotals {
public:
    explicit ColumnTotals(const std::vector<ResultColumn>& columns);

    // Adds a calculated row's texts, one per column, as they are displayed.
    void add(const std::vector<std::string>& texts);

    // The total texts, one per column, and in `error` the message when a total is too large to
    // count. The cost per pound of lumber is not a sum: it is the total cost over the total
    // weight, both as shown, the way each row's is worked out.
    std::vector<std::string> texts(std::string& error) const;

private:
    struct Sum {
        std::string_view name;
        std::string_view pattern;
        int decimals;
        std::int64_t units = 0; // in hundredths when the pattern shows two decimals
        bool overflowed = false;
    };
    std::vector<Sum> sums_;
};

} // namespace kerfwise::scale
