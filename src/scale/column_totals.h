// The total row of a load: each result column's displayed values added exactly, in the whole units
// they are displayed in, then shown with the column's pattern.
#pragma once

#include "engine/engine.h"
#include "scale/load_columns.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kerfwise::scale {

// Sums of runs of rows, which no run of 64-bit units can leave; a GCC and Clang extension.
__extension__ typedef __int128 WideUnits;

class ColumnTotals {
public:
    explicit ColumnTotals(const std::vector<ResultColumn>& columns);

    // What a run of calculated rows adds to each column: worked out apart from the run before
    // it, so that many threads may work out runs at once, and added in the order of the runs
    // with the same result as adding their rows one by one.
    class Part {
    public:
        // Adds a calculated row's values, one per column, in the units they are displayed in.
        void add(const ColumnTotals& totals, std::span<const engine::DisplayValue> values);
        // Adds a calculated row's texts, one per column, as they are displayed.
        void add(const ColumnTotals& totals, const std::vector<std::string>& texts);
        void clear() { columns_.clear(); }

    private:
        friend class ColumnTotals;
        void addUnits(std::size_t column, std::int64_t units);
        // A column's sum stops at the first row whose text cannot be counted, or where the sum
        // leaves 64 bits; so the run keeps the lowest and highest of its running sums.
        struct Column {
            bool given = false; // a row showed a text in the column
            bool tooLarge = false;
            WideUnits sum = 0, lowest = 0, highest = 0;
        };
        std::vector<Column> columns_;
    };
    void add(const Part& part);
    // Both at once, for a calculated row given by its values or by its texts.
    void add(std::span<const engine::DisplayValue> values);
    void add(const std::vector<std::string>& texts);

    // The total texts, one per column (empty where no row showed one), and in `error` the message
    // when a total is too large to count. The cost per pound of lumber is not a sum: it is the
    // total cost over the total weight, both as shown, the way each row's is worked out.
    std::vector<std::string> texts(std::string& error) const;

private:
    struct Sum {
        std::string_view name;
        std::string_view pattern;
        int decimals;
        std::int64_t units = 0; // in hundredths when the pattern shows two decimals
        bool given = false;     // a row showed a text in the column; none leaves the total empty
        bool overflowed = false;
    };
    std::vector<Sum> sums_;
};

} // namespace kerfwise::scale
