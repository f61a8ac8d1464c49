// A tally's file: the CSV kerfwise-scale writes for the tally's rows, and such a file (or one
// typed in a spreadsheet, in any encoding and with any delimiter kerfwise-scale reads) read back
// into lines by kerfwise-scale's own reader, column matching and row work.
//
// The columns: "mode" when the tally holds both modes (so kerfwise-scale works each row in its
// own) or an error line whose mode cell named none, "tag", "species", the inputs of the modes
// present in the order their rows read them, "price" and "rule" where a rule was priced, then the
// result columns kerfwise-scale writes after those (with a mode column, those of every mode whose
// columns they hold, a line of it or not) and "error", and a total row per mode present.
#pragma once

#include "scale/csv_reader.h"
#include "tally/line.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kerfwise::tally {

inline constexpr std::string_view kTagColumn = "tag";
inline constexpr std::string_view kSpeciesColumn = "species";

// A column of an opened file that the tally does not know, such as a clerk's notes: each line
// keeps its cell under it (Line::kept), and saving writes it back under the same name, after the
// columns that stood before it in the file, as far as the tally writes those before its results.
struct KeptColumn {
    std::string name;
    std::vector<std::string> after; // the header keys of the file's columns before it
};

// The whole file of a tally, UTF-8 with lines ending in a line feed. An error line is written
// with its fault in the error column and what of its cells the columns hold.
std::string TallyFileText(std::span<const Line> lines, std::span<const KeptColumn> kept = {});

struct OpenedTally {
    // Every row, in the file's order: each worked out afresh, or an error line naming its line
    // and fault. The total rows kerfwise-scale writes are not lines.
    std::vector<Line> lines;
    std::vector<KeptColumn> kept; // in the file's order
    // Why the file could not be read, or not to its end (the lines before are kept); empty when
    // it was read whole.
    std::string problem;
    std::string encoding; // as it was read: "UTF-8", "WINDOWS-1252"...
};

// Reads a tally through `read`, as kerfwise-scale reads a load: the encoding and the delimiter
// found in the file, the header matched to the columns of the mode whose columns it has (each
// row's own with a "mode" column).
OpenedTally ReadTally(const scale::CsvReader::ReadBytes& read);
OpenedTally ReadTallyText(std::string_view text);
// "cannot open tally.csv: No such file or directory" when it cannot be opened.
OpenedTally ReadTallyFile(const std::string& path);

} // namespace kerfwise::tally
