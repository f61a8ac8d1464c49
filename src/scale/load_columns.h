// The columns of a load: which input each header name is, and the result columns written after
// the input's own.
#pragma once

#include "engine/engine.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kerfwise::scale {

// A load is of logs or of boards, worked out as the window's mode of that name.
using LoadKind = engine::Mode;

// A column the program writes, and the pattern its texts are shown in.
struct ResultColumn {
    std::string_view name;
    std::string_view pattern;
};

// How the cells of a row are read.
struct CellReading {
    bool decimalComma = false; // "24,5" is 24.5 (and "1.000" is 1000)
    bool rangeCheck = true; // a size, weight or quantity of 0 or less, or a negative price, fails
    bool commaHint = false; // a number that fails on a comma suggests --decimal-comma
};

// Where each input of a load stands in its records, found from the header.
struct LoadColumns {
    LoadKind kind = LoadKind::Sawlog;
    std::size_t width = 0;           // fields of the header, and so of every record
    std::vector<std::size_t> inputs; // position of each input, in the order its mode reads them;
                                     // `width` for one the load leaves out
    std::optional<std::size_t> price, rule; // board feet priced by a rule: when both are there
    std::vector<ResultColumn> results;
    // The columns written again, in their order: all but those the program writes itself, which
    // an output of its own fed back to it holds and which are worked out afresh.
    std::vector<std::size_t> passed;
    bool ownOutput = false; // the header had columns the program writes
    CellReading reading;

    // A column that names each row's mode by its command ("sawlog", "lumber"), where the header
    // has one: each row is then worked out by the columns of its mode in `modes`, and a row that
    // leaves it empty in `kind`, the command line's. `results` are then those of every mode, in
    // the order of the results' rows.
    std::optional<std::size_t> mode;
    std::vector<LoadColumns> modes; // by engine::Mode
    // For a mode's columns: why the header cannot give its rows (the columns it lacks), and
    // where each of its results stands among the results of the whole header.
    std::string unusable;
    std::vector<std::size_t> placed;
};

// The header's names matched to the columns of the inputs that `kind`'s calculation reads,
// ignoring case, blanks, "_" and "-", or to the captions the window shows them under, with or
// without the unit; other names are passed through. A "mode" column makes the header that of
// every mode, each of whose rows reads the columns of its own (LoadColumns::mode). Gives the reason
// when the header cannot be used: every input missing (with the header name nearest to it), for
// each mode with a mode column, or a name given twice.
std::variant<LoadColumns, std::string> MatchHeader(LoadKind kind,
                                                   const std::vector<std::string>& names);

// The cells a record must hold for its row to be worked out: up to the last column any mode's
// calculation reads (an input, the price, the rule, the mode). A shorter record that holds them
// all is read with the cells it lacks empty, as a spreadsheet leaves an empty note at a row's end.
std::size_t CellsNeeded(const LoadColumns& columns);

// By the place of each field: whether any mode's calculation reads it as a number (an input, the
// price).
std::vector<bool> NumberColumns(const LoadColumns& columns);

// A header name as it is matched: ASCII letters in lower case, blanks, "_" and "-" left out.
std::string HeaderKey(std::string_view name);

// The mode a row is worked out in: the one its mode cell names, ignoring case and blanks around
// it, or `columns.kind` where the cell is empty; nothing where it names none.
std::optional<engine::Mode> RowMode(const LoadColumns& columns,
                                    std::span<const std::string_view> fields);
std::optional<engine::Mode> RowMode(const LoadColumns& columns,
                                    const std::vector<std::string>& fields);

// The column that says which rule's board feet a price applies to, where a mode prices them.
inline constexpr std::string_view kRuleColumn = "rule";

// The name of the column that names each row's mode.
inline constexpr std::string_view kModeColumn = "mode";

// The name of the column that says why a row could not be calculated.
inline constexpr std::string_view kErrorColumn = "error";

} // namespace kerfwise::scale
