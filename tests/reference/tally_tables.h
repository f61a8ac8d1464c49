// The tally's tables as the window and the scale ticket show them, from the inputs and modes of
// inputs_and_modes.h: a new input or mode needs no new line here.
//
//   windowColumns(mode)   the columns of a mode's table in the tally window: "Tag", each result,
//                         "Rule" and "Total Cost" where the mode prices board feet, each input in
//                         the order its arithmetic reads them (the price last), "Species".
//   ticketColumns(mode)   the ticket's: "Tag", "Species", the inputs, "Rule", the results, and
//                         "Total Cost" where the mode prices board feet.
//   rowOf(columns, batch) a batch's texts under either: its tag, the results its fields give, the
//                         rule's caption and the cost where it priced one, each field's text as
//                         shown (without the CR and LF at its end), no price where a mode that
//                         prices board feet priced none, and no species.
//   totalRow(columns, label, totals)
//                         the total row under columns: its label under "Tag", each total under
//                         its result's column (Total Cost is "cost"), the others empty.
#pragma once

#include "reference/inputs_and_modes.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kerfwise::reference {

struct TableColumn {
    std::string caption;
    std::string_view key; // an input's, a result's load column, "cost", "rule", "tag", "species"
};
std::vector<TableColumn> windowColumns(Mode mode);
std::vector<TableColumn> ticketColumns(Mode mode);

// A batch as the window adds it to the tally.
struct Batch {
    Mode mode;
    std::string tag;
    std::vector<std::pair<Field, std::string_view>> fields; // the others as the window starts
    std::string_view priced;                                // the result column priced, if any
};
// The result texts Calculate gives for a batch, under their load columns, and "cost" where it
// priced a result.
std::vector<std::pair<std::string_view, std::string>> resultsOf(const Batch& batch);
std::vector<std::string> rowOf(const std::vector<TableColumn>& columns, const Batch& batch);

std::vector<std::string>
totalRow(const std::vector<TableColumn>& columns, std::string_view label,
         std::initializer_list<std::pair<std::string_view, std::string_view>> totals);

std::vector<std::string> captionsOf(const std::vector<TableColumn>& columns);

} // namespace kerfwise::reference
