// Reading the program's CSV output by column name.
#pragma once

#include "run_scale.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kerfwise::scale::testing {

class Table {
public:
    explicit Table(const std::string& csv) : rows_(CsvRows(csv)) {}
    std::size_t rows() const { return rows_.empty() ? 0 : rows_.size() - 1; }
    // The cell of data row `row` (from 0; the header is not counted) under `column`.
    std::string cell(std::size_t row, const std::string& column) const {
        const auto& header = rows_.at(0);
        const auto at = std::find(header.begin(), header.end(), column);
        if (at == header.end()) {
            ADD_FAILURE() << "no column " << column;
            return {};
        }
        return rows_.at(row + 1).at(static_cast<std::size_t>(at - header.begin()));
    }
    const std::vector<std::string>& header() const { return rows_.at(0); }

private:
    std::vector<std::vector<std::string>> rows_;
};

} // namespace kerfwise::scale::testing
