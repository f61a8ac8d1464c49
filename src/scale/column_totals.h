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

    // What a calculated row adds to one column: nothing for an empty text, its displayed value
    // in the column's units, or too much to count.
    struct Addend {
        enum class Kind : unsigned char { Empty, Units, TooLarge };
        Kind kind = Kind::Empty;
        std::int64_t units = 0;
    };

    // A calculated row's addends, one per column, from its texts as they are displayed,
    // appended to `out`. Changes nothing here, so that many threads may work them out at once.
    void addends(const std::vector<std::string>& texts, std::vector<Addend>& out) const;
    // Adds a row's addends, one per column, in the order of the rows.
    void add(const Addend* row);
    // Both at once.
    void add(const std::vector<std::string>& texts);
    std::size_t columns() const { return sums_.size(); }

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
