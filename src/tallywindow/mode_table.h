// The table of one mode's lines in the tally window: a column for the tag, each result (and the
// rule and its cost where priced), each input the mode reads (and the price where it prices a
// rule) and the species. The figures a buyer reads come first, in view without scrolling. Its
// rows: the lines of the mode in the order added or sorted, and their total last.
#pragma once

#include "engine/engine.h"
#include "tally/totals.h"
#include "tallywindow/tally_lines.h"
#include "toolkit/table_model.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kerfwise {

class ModeTable : public toolkit::TableModel {
public:
    ModeTable(const TallyLines& tally, engine::Mode mode);

    engine::Mode mode() const { return mode_; }
    // The index in the tally of the line a row shows; none for the total row.
    std::optional<std::size_t> lineAt(int row) const;
    int lineCount() const { return static_cast<int>(rows_.size()); }

    // The tally added its last line, or changed otherwise.
    void lineAdded();
    void reload();

    int rowCount() const override;
    int columnCount() const override;
    std::string header(int column) const override;
    std::string text(int row, int column) const override;
    bool standsApart(int row) const override;
    bool rightAligned(int column) const override;
    void sortBy(int column, bool ascending) override;

    struct Column {
        enum class Kind { Tag, Input, Species, Result, Rule } kind;
        engine::Input input = engine::Input::Diameter;
        engine::Output output = engine::Output::TotalWeight;
    };

private:
    std::string cell(const tally::Line& line, const Column& column) const;
    std::string totalCell(const Column& column) const;
    bool before(std::size_t a, std::size_t b) const;
    void sortRows();
    void updateTotals();

    const TallyLines& tally_;
    engine::Mode mode_;
    std::vector<Column> columns_;
    std::vector<std::size_t> rows_; // the tally's index of each line shown, in the order shown
    std::optional<int> sortColumn_;
    bool ascending_ = true;
    tally::RunningTotals running_;    // the totals of the mode's lines, a line added at a time
    std::vector<std::string> totals_; // the total row's cells
};

} // namespace kerfwise
