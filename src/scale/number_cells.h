// A cell of the input as the number text the engine reads: the decimal comma of a European
// spreadsheet and the group marks of a French or Swiss one brought to the engine's own.
#pragma once

#include <string>
#include <string_view>

namespace kerfwise::scale {

// The text the engine reads for `cell`: "24,5" as "24.5" and "1.000,5" as "1,000.5" when
// `decimalComma` (the decimal comma and the group point change places); a no-break space
// (U+00A0, U+202F) or an apostrophe (' or U+2019) between digits as the group mark ','
// ("1 250,00" as "1,250.00", "1'250.00" as "1,250.00"). The cell itself when nothing changes;
// otherwise the text is built in `scratch`.
std::string_view NumberText(std::string_view cell, bool decimalComma, std::string& scratch);

// Whether NumberText gives a cell back as it stands without a decimal comma: it holds no byte
// that begins a group mark. Nearly every cell, told here without a call.
inline bool HoldsNoGroupMark(std::string_view cell) {
    for (const char c : cell)
        if (c == '\'' || c == '\xC2' || c == '\xE2') return false;
    return true;
}

} // namespace kerfwise::scale
