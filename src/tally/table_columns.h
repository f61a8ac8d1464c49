// The columns a table of a mode's lines shows, with their captions, and each line's text under
// them: the tally window and the scale ticket both show a tally this way.
#pragma once

#include "tally/line.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::tally {

inline constexpr std::string_view kTagCaption = "Tag";
inline constexpr std::string_view kSpeciesCaption = "Species";
inline constexpr std::string_view kRuleCaption = "Rule";

struct TableColumn {
    enum class Kind { Tag, Species, Input, Rule, Result };
    Kind kind;
    engine::Input input = engine::Input::Diameter; // for Kind::Input
    engine::Output output = engine::Output::Doyle; // for Kind::Result
    std::string caption; // as the window names it: "Diameter (Inches)", "Scribner"
};

// Tag, species, the mode's inputs in the order its calculation reads them (the price and the
// rule where a line of it priced one), then ShownResults.
std::vector<TableColumn> TableColumns(std::span<const Line> lines, engine::Mode mode);

// A line's text under a column: an input as a message quotes it (one line, trimmed), the rule by
// its result's caption ("Doyle"), a result as it was shown. An error line shows no results.
std::string CellText(const Line& line, const TableColumn& column);

} // namespace kerfwise::tally
