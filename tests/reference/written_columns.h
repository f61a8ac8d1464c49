// The columns of the files kerfwise-scale and the tally write, as the inputs and modes of
// inputs_and_modes.h give them, for the tests to judge whole files by without restating a
// column for each input and mode.
//
//   readColumns(mode)      the load columns its arithmetic reads, in that order: its inputs',
//                          but the price's where it prices board feet (a price and a rule column
//                          price a rule then).
//   resultColumns(h, m)    the result columns written after the header h's own: without a "mode"
//                          column those of m, and "cost" where m prices board feet and h names
//                          the price and the rule; with one, those of every mode whose read
//                          columns h names (but those a load may leave out), each once, in the
//                          order of resultOrder().
//   tallyColumns(l)        the header of a tally's file holding lines of the modes l: "mode"
//                          where l holds more than one, "tag", "species", the read columns of
//                          the modes of l in the order of kModes, "price" and "rule" where a
//                          line priced a rule, then resultColumns and "error".
//   modeMustBe()           what a mode cell that names no mode is told: "Mode must be sawlog or
//                          lumber.", the commands of kModes.
//   withColumnAfter(h, a, n)
//                          the header h with the column n put right after its column a, as a
//                          column the tally does not know is written after those before it.
//   lineCells(m, given)    the cells of a line of mode m under its read columns: the given texts
//                          by column, each other input's starting text (as a line read from a
//                          file that leaves an input out holds it).
//   csvRow(h, cells)       a row of a CSV file under the header h: each column's cell of cells,
//                          empty where cells names none, in quotes where it holds a comma, a
//                          quote or a line break.
#pragma once

#include "reference/inputs_and_modes.h"

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kerfwise::reference {

inline constexpr std::string_view kModeColumn = "mode";
inline constexpr std::string_view kRuleColumn = "rule";
inline constexpr std::string_view kCostColumn = "cost";
inline constexpr std::string_view kErrorColumn = "error";
inline constexpr std::string_view kTagColumn = "tag";
inline constexpr std::string_view kSpeciesColumn = "species";

std::vector<std::string> readColumns(Mode mode);
// Every mode's result columns, each once, in the order of kModes and of each mode's results;
// "cost" last where no mode has it among its own.
std::vector<std::string> resultOrder();
std::vector<std::string> resultColumns(std::span<const std::string> header, Mode mode);

// What of a tally's lines its file's columns follow.
struct TallyModes {
    std::vector<Mode> modes;  // those of its lines, in the order of kModes
    bool priced = false;      // a line priced a rule
    bool unknownMode = false; // an error line's mode cell named no mode: "mode" is written anyway
};
std::vector<std::string> tallyColumns(const TallyModes& lines);

std::string modeMustBe();

// Names joined as a CSV header writes them (none of these needs quotes).
std::string csvLine(std::span<const std::string> cells);

using Cells = std::vector<std::pair<std::string, std::string>>; // texts by column
std::vector<std::string> withColumnAfter(std::vector<std::string> header, std::string_view after,
                                         std::string_view name);
Cells lineCells(Mode mode, const Cells& given = {});
std::string csvRow(std::span<const std::string> header, const Cells& cells);

} // namespace kerfwise::reference
