#include "scale/number_cells.h"

#include <algorithm>
#include <array>

namespace kerfwise::scale {
namespace {

// The group marks that French and Swiss spreadsheets write between digits, in UTF-8.
constexpr std::array<std::string_view, 4> kGroupMarks{"\xC2\xA0", "\xE2\x80\xAF", "'",
                                                      "\xE2\x80\x99"};

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The group mark of kGroupMarks that stands at `at` between two digits, or 0.
std::size_t GroupMarkAt(std::string_view cell, std::size_t at) {
    if (at == 0 || !IsDigit(cell[at - 1])) return 0;
    for (const std::string_view mark : kGroupMarks)
        if (cell.substr(at).starts_with(mark) && at + mark.size() < cell.size() &&
            IsDigit(cell[at + mark.size()]))
            return mark.size();
    return 0;
}

} // namespace

std::string_view NumberText(std::string_view cell, bool decimalComma, std::string& scratch) {
    // Nearly every cell is plain digits: nothing to build.
    const bool marked = !HoldsNoGroupMark(cell);
    if (!marked && !decimalComma) return cell;
    scratch.clear();
    for (std::size_t at = 0; at < cell.size(); ++at) {
        if (const std::size_t mark = marked ? GroupMarkAt(cell, at) : 0) {
            scratch += decimalComma ? '.' : ',';
            at += mark - 1;
            continue;
        }
        scratch += cell[at];
    }
    if (decimalComma)
        for (char& c : scratch)
            c = c == ',' ? '.' : c == '.' ? ',' : c;
    return scratch;
}

} // namespace kerfwise::scale
