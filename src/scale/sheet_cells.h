// The texts of a spreadsheet's cells as a load is read: a number as the shortest text that reads
// back as the number the sheet holds (not as the sheet shows it), a date as the ISO date, and the
// small codes the two workbook formats write their cells with.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kerfwise::scale {

// The shortest text that reads back as the number `stored` is ("24.5", "200", "100000"), in
// scientific notation only below 1e-6 and from 1e21 on ("1e+21"); the text as it stands when it
// is not a number.
std::string NumberText(std::string_view stored);

// A date held as a day count, as Excel holds it: "2026-03-14", "2026-03-14 10:30:00", or
// "10:30:00" for a time of no day when `timeOnly`. `from1904`: the workbook counts from 1904.
std::string SerialDateText(std::string_view stored, bool from1904, bool timeOnly);

// An OpenDocument date ("2026-03-14", "2026-03-14T10:30:00.5") and time ("PT10H30M00S") as
// SerialDateText writes them.
std::string IsoDateText(std::string_view stored);
std::string DurationText(std::string_view stored);

// Whether a number format shows a date or a time: Excel's own formats by `id`, the others by
// their `code` ("yyyy-mm-dd", "[h]:mm"). `timeOnly` tells a time of no day.
bool IsDateFormat(unsigned id, std::string_view code, bool& timeOnly);

// The column of a cell reference, from 0 ("B7" is 1); npos when it names none.
std::size_t ColumnOfReference(std::string_view reference);
// The row of a cell reference, from 1 ("B7" is 7); 0 when it names none.
std::size_t RowOfReference(std::string_view reference);

// The characters an Excel text writes as "_x000D_" put back.
void DecodeEscapes(std::string& text);

} // namespace kerfwise::scale
