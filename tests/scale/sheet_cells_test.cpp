// A spreadsheet cell's value as the load reads it, on its own: numbers, dates, times, number
// formats, cell references and the escapes of Excel's texts.
#include "scale/sheet_cells.h"

#include <gtest/gtest.h>
#include <string>

namespace kerfwise::scale {
namespace {

// Shortest is judged by the double: "2.4500000000000002" is the same double as 2.45, while
// "0.30000000000000004" is not that of 0.3 and keeps its digits. The exponent form shows at 1e21
// and at 1e-7, not at 1E20 or 0.000001. A text that is not wholly a number, such as "12abc", comes
// back as stored.
TEST(ScaleSheetCells, ANumberIsTheShortestTextThatReadsBackAsIt) {
    const struct {
        std::string stored, text;
    } cases[] = {
        {"24.5", "24.5"},
        {"200", "200"},
        {"200.0", "200"},
        {"2.4500000000000002", "2.45"},
        {"0.30000000000000004", "0.30000000000000004"},
        {"24.500000000000000001", "24.5"},
        {"1.25E3", "1250"},
        {"1E-3", "0.001"},
        {"+7", "7"},
        {"-0.5", "-0.5"},
        {"100000", "100000"},
        {"1E20", "100000000000000000000"},
        {"1e21", "1e+21"},
        {"-1e21", "-1e+21"},
        {"0.000001", "0.000001"},
        {"1e-7", "1e-07"},
        {"0", "0"},
        {"-0", "-0"},
        {"1e300", "1e+300"},
        {"", ""},
        {"vingt", "vingt"},
        {"12abc", "12abc"},
        {"inf", "inf"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(NumberText(each.stored), each.text) << each.stored;
}

// The whole part counts days and the fraction is the time: 0.4375 of 24 hours is 10.5, so 10:30.
// The 1904 count starts 1462 days later, which makes 44633 there the same day as 46095. A
// time-only format still shows the date when there are whole days. Past either end, as with
// 2958466 or -1, the stored text comes back.
TEST(ScaleSheetCells, ADayCountIsTheDateItStandsFor) {
    const struct {
        std::string stored;
        bool from1904, timeOnly;
        std::string text;
    } cases[] = {
        {"46095", false, false, "2026-03-14"},
        {"46095.4375", false, false, "2026-03-14 10:30:00"},
        {"46095.4375", false, true, "2026-03-14 10:30:00"},
        {"1", false, false, "1900-01-01"},
        {"59", false, false, "1900-02-28"},
        {"60", false, false, "1900-02-29"}, // the day Excel counts that never was
        {"61", false, false, "1900-03-01"},
        {"0", true, false, "1904-01-01"},
        {"44633", true, false, "2026-03-14"},
        {"0.5", false, true, "12:00:00"},
        {"0.9999", false, true, "23:59:51"},
        {"60.5", false, false, "1900-02-29 12:00:00"},
        {"0.999999999", false, false, "1900-01-01"}, // rounded to the next day
        {"2958465", false, false, "9999-12-31"},
        {"2958466", false, false, "2958466"},
        {"-1", false, false, "-1"},
        {"soon", false, false, "soon"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(SerialDateText(each.stored, each.from1904, each.timeOnly), each.text)
            << each.stored;
}

TEST(ScaleSheetCells, OpenDocumentDatesAndTimes) {
    EXPECT_EQ(IsoDateText("2026-03-14"), "2026-03-14");
    EXPECT_EQ(IsoDateText("2026-03-14T10:30:00"), "2026-03-14 10:30:00");
    EXPECT_EQ(IsoDateText("2026-03-14T10:30:00.5"), "2026-03-14 10:30:00");
    EXPECT_EQ(IsoDateText("2026-03-14T00:00:00"), "2026-03-14");
    EXPECT_EQ(DurationText("PT10H30M00S"), "10:30:00");
    EXPECT_EQ(DurationText("PT10H30M00.6S"), "10:30:01");
    EXPECT_EQ(DurationText("P1DT2H"), "26:00:00");
    EXPECT_EQ(DurationText("PT45S"), "00:00:45");
    EXPECT_EQ(DurationText("P1M"), "P1M"); // a month is no fixed time
    EXPECT_EQ(DurationText("PTxH"), "PTxH");
    EXPECT_EQ(DurationText("10:30"), "10:30");
}

// With an empty code the id decides; the custom formats, here under 164, are told by their code.
// Letters in quotes or in a bracketed colour do not count, though "days" and [Red] both hold a d,
// while [h] is a time. An m is a month in "mmm" and minutes beside an h.
TEST(ScaleSheetCells, ANumberFormatTellsADateOrATime) {
    const struct {
        unsigned id;
        std::string code;
        bool date, timeOnly;
    } cases[] = {
        {0, "", false, false},
        {2, "", false, false},
        {14, "", true, false},
        {22, "", true, false},
        {18, "", true, true},
        {21, "", true, true},
        {45, "", true, true},
        {47, "", true, true},
        {49, "", false, false},
        {164, "DD/MM/YYYY", true, false},
        {164, "yyyy\\-mm\\-dd", true, false},
        {164, "[h]:mm", true, true},
        {164, "h:mm AM/PM", true, true},
        {164, "mmm", true, false},
        {164, "0.00", false, false},
        {164, "#,##0.00\\ \"$\"", false, false},
        {164, "\"days\" 0", false, false},
        {164, "[Red]0.0", false, false},
        {164, "General", false, false},
        {164, "0.00E+00", false, false},
        {164, "[$-409]General", false, false},
    };
    for (const auto& each : cases) {
        // Starts as the opposite of what is expected, so a function that leaves it unset fails.
        bool timeOnly = !each.timeOnly;
        EXPECT_EQ(IsDateFormat(each.id, each.code, timeOnly), each.date)
            << each.id << " " << each.code;
        if (each.date) {
            EXPECT_EQ(timeOnly, each.timeOnly) << each.id << " " << each.code;
        }
    }
}

TEST(ScaleSheetCells, ExcelsOwnFormatsAreDatesAndTimesFromEdgeToEdge) {
    // Excel's built-in number formats: 14-17 and 22 dates, 18-21 times, 27-36 and 50-58 East
    // Asian dates, 45-47 times; 13, 23-26, 37-44, 48 and 49 (text) are not dates.
    const struct {
        unsigned from, to;
        bool date, timeOnly;
    } ranges[] = {{0, 13, false, false},  {14, 17, true, false},  {18, 21, true, true},
                  {22, 22, true, false},  {23, 26, false, false}, {27, 36, true, false},
                  {37, 44, false, false}, {45, 47, true, true},   {48, 49, false, false},
                  {50, 58, true, false},  {59, 163, false, false}};
    // The ranges join without a gap from 0 to 163, just below the first custom id, and both ends
    // of each are tested.
    for (const auto& range : ranges)
        for (unsigned id = range.from; id <= range.to; ++id) {
            bool timeOnly = !range.timeOnly;
            EXPECT_EQ(IsDateFormat(id, "", timeOnly), range.date) << id;
            if (range.date) {
                EXPECT_EQ(timeOnly, range.timeOnly) << id;
            }
        }
}

// Letters count in base 26 with A as 1, less one at the end: AA is 26 + 1 - 1 = 26, and XFD is 24
// * 676 + 6 * 26 + 4 - 1 = 16383. Columns start from 0, so npos stands for none; rows start from
// 1, so 0 does.
TEST(ScaleSheetCells, ACellReferenceGivesItsColumnAndRow) {
    EXPECT_EQ(ColumnOfReference("A1"), 0u);
    EXPECT_EQ(ColumnOfReference("B7"), 1u);
    EXPECT_EQ(ColumnOfReference("Z3"), 25u);
    EXPECT_EQ(ColumnOfReference("AA3"), 26u);
    EXPECT_EQ(ColumnOfReference("XFD1048576"), 16383u);
    EXPECT_EQ(ColumnOfReference("b2"), 1u);
    EXPECT_EQ(ColumnOfReference("12"), std::string_view::npos);
    EXPECT_EQ(ColumnOfReference("ABCDE1"), std::string_view::npos);
    EXPECT_EQ(ColumnOfReference("ZZZZ1"), 475253u); // four letters are read, five are not
    EXPECT_EQ(ColumnOfReference("A"), 0u);
    EXPECT_EQ(RowOfReference("A0"), 0u);
    EXPECT_EQ(RowOfReference("1"), 1u);
    EXPECT_EQ(RowOfReference("B7"), 7u);
    EXPECT_EQ(RowOfReference("XFD1048576"), 1048576u);
    EXPECT_EQ(RowOfReference("B"), 0u);
    EXPECT_EQ(RowOfReference("B7x"), 0u);
}

// An escape is _x, four hex digits and a closing underscore. _x005F_ gives an underscore that does
// not begin another escape, so "a_x005F_x0041_" ends as "a_x0041_" and not as "aA". Halves of
// surrogate pairs, D800 to DFFF, are no characters alone and stay as stored. The codes 7F and 80,
// 7FF and 800 lie where UTF-8 grows by a byte.
TEST(ScaleSheetCells, TheEscapesOfExcelsTextsArePutBack) {
    const struct {
        std::string stored, text;
    } cases[] = {
        {"two_x000D_\nlines", "two\r\nlines"},
        {"_x0041__x00E9__x20AC_", "A\u00E9\u20AC"},
        {"a_x005F_x0041_", "a_x0041_"},
        {"snake_case_x", "snake_case_x"},
        {"_x00G1_", "_x00G1_"},
        {"_xD800_", "_xD800_"},
        {"end _x004", "end _x004"},
        {"end _x0041", "end _x0041"},
        {"_x0041_", "A"},
        {"_x007F_", "\x7F"},
        {"_x0080_", "\u0080"},
        {"_x07FF_", "\u07FF"},
        {"_x0800_", "\u0800"},
        {"_xD7FF_", "\uD7FF"},
        {"_xDFFF_", "_xDFFF_"},
        {"_xE000_", "\uE000"},
        {"_xFFFF_", "\uFFFF"},
        {"_x0041Z", "_x0041Z"},
        {"__x0041_", "_A"},
    };
    for (const auto& each : cases) {
        // DecodeEscapes works in place, so it is given a copy of the stored text.
        std::string text = each.stored;
        DecodeEscapes(text);
        EXPECT_EQ(text, each.text) << each.stored;
    }
}

} // namespace
} // namespace kerfwise::scale
