/*
 * Turns the text a spreadsheet stores for a cell into the text a person would read, and cell
 * references into column and row numbers. The functions keep no state between calls. Numbers,
 * dates and durations share one strict number reader, and stored text they cannot read comes back
 * as it stands. The test of a cell's number format also yields the time-only flag that the
 * conversion of serial dates takes.
 */
#include "scale/sheet_cells.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace kerfwise::scale {
namespace {

constexpr long kSecondsOfDay = 24 * 60 * 60;

// True only if the whole text is one number. The leading plus is skipped because std::from_chars
// refuses it. It does accept "inf" and "nan", so callers must check the value's range themselves.
bool ReadNumber(std::string_view text, double& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    if (first != last && *first == '+') ++first;
    const auto read = std::from_chars(first, last, value);
    return read.ec == std::errc() && read.ptr == last && first != last;
}

// The civil date of a count of days from 1970-01-01 (proleptic Gregorian).
void CivilFromDays(long long days, long long& year, unsigned& month, unsigned& day) {
    // Counts from 0000-03-01 instead, so that a leap day falls at the end of its year. Day 0
    // becomes 719468: era 4, year 369 of it, day 306 of that year, which comes out as 1970-01-01.
    days += 719468;
    // Division truncates toward zero; the subtraction makes it round down for negative days,
    // keeping dayOfEra within 0 to 146096.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months are numbered from March as 0, where each run of five has 153 days. January and
    // February come out as 10 and 11 and belong to the next civil year, hence the 1 added to the
    // year below.
    const unsigned shifted = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    month = shifted < 10 ? shifted + 3 : shifted - 9;
    year = static_cast<long long>(yearOfEra) + era * 400 + (month <= 2);
}

// Hours are not wrapped at 24, which durations rely on: 90000 seconds give "25:00:00".
std::string TimeText(long long seconds) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02lld:%02lld:%02lld", seconds / 3600,
                  seconds / 60 % 60, seconds % 60);
    return text.data();
}

} // namespace

std::string NumberText(std::string_view stored) {
    double value = 0;
    if (!ReadNumber(stored, value) || !std::isfinite(value)) return std::string(stored);
    // Written out in full as a person writes it, "100000" rather than "1e+05", but for a
    // number so large or small that its zeros would hide it.
    const double size = std::fabs(value);
    const auto form = size == 0 || (size >= 1e-6 && size < 1e21) ? std::chars_format::fixed
                                                                 : std::chars_format::scientific;
    std::array<char, 48> text{};
    // Without a precision, to_chars writes the fewest digits that read back as the same double, so
    // a stored 0.10000000000000001 becomes "0.1". The limits on the fixed form keep it well within
    // the buffer.
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value, form);
    return std::string(text.data(), written.ptr);
}

// The whole part of the serial is the day and the fraction the time of day: 45000.5 gives
// "2023-03-15 12:00:00". The range test is written negated so that a NaN fails it too.
std::string SerialDateText(std::string_view stored, bool from1904, bool timeOnly) {
    double serial = 0;
    // Beyond the year 9999 no spreadsheet shows a date.
    if (!ReadNumber(stored, serial) || !(serial >= 0 && serial < 2958466))
        return NumberText(stored);
    // Rounded to seconds before the split, so that a fraction just short of midnight carries into
    // the next day instead of showing 60 seconds.
    auto seconds = static_cast<long long>(std::llround(serial * kSecondsOfDay));
    long long days = seconds / kSecondsOfDay;
    seconds %= kSecondsOfDay;
    if (timeOnly && days == 0) return TimeText(seconds);
    // Day 1 is 1900-01-01, and Excel counts a 29 February 1900 that never was as day 60.
    std::string date = "1900-02-29";
    // 25569 is the serial of 1970-01-01 in the 1900 system. The 1904 system starts 1462 days
    // later. Serials below 60 come before the false leap day and need one more: 1 becomes 2, and 2
    // - 25569 is 1900-01-01.
    if (from1904 || days != 60) {
        if (from1904)
            days += 1462;
        else if (days < 61)
            ++days;
        long long year = 0;
        unsigned month = 0, day = 0;
        CivilFromDays(days - 25569, year, month, day);
        std::array<char, 48> text{};
        std::snprintf(text.data(), text.size(), "%04lld-%02u-%02u", year, month, day);
        date = text.data();
    }
    // Appended a piece at a time: GCC 12 at -O3 warns, wrongly, of an overlapping copy in
    // " " + TimeText(...).
    if (seconds != 0) date.append(1, ' ').append(TimeText(seconds));
    return date;
}

std::string IsoDateText(std::string_view stored) {
    // The fraction of a second goes first, or the midnight test below would not match:
    // "2024-05-01T00:00:00.000" becomes "2024-05-01".
    std::string text(stored.substr(0, stored.find('.')));
    if (const auto at = text.find('T'); at != std::string::npos) {
        text[at] = ' ';
        if (text.ends_with(" 00:00:00")) text.resize(at);
    }
    return text;
}

// Days are folded into the hours: "P1DT2H" gives "26:00:00". Years, weeks and whatever else does
// not parse return the stored text.
std::string DurationText(std::string_view stored) {
    // PnDTnHnMn.nS, as a number of seconds.
    if (!stored.starts_with("P")) return std::string(stored);
    double seconds = 0, part = 0;
    bool inTime = false;
    std::size_t at = 1;
    while (at < stored.size()) {
        if (stored[at] == 'T') {
            inTime = true;
            ++at;
            continue;
        }
        const std::size_t end = stored.find_first_of("DHMS", at);
        if (end == std::string_view::npos || !ReadNumber(stored.substr(at, end - at), part))
            return std::string(stored);
        const char unit = stored[end];
        // An M before the T means months, which have no fixed length. The NaN spreads through the
        // sum, and the one test after the loop then returns the stored text.
        seconds += part * (unit == 'D'             ? kSecondsOfDay
                           : unit == 'H'           ? 3600
                           : unit == 'M' && inTime ? 60
                           : unit == 'S' && inTime ? 1
                                                   : std::nan(""));
        at = end + 1;
    }
    if (!std::isfinite(seconds) || seconds < 0) return std::string(stored);
    return TimeText(std::llround(seconds));
}

// For the ids listed here the id alone decides and `code` is not read; for others the letters of
// `code` do. `timeOnly` is set either way.
bool IsDateFormat(unsigned id, std::string_view code, bool& timeOnly) {
    timeOnly = (id >= 18 && id <= 21) || (id >= 45 && id <= 47);
    // 49 is the text format.
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    // The letters outside quoted text, escapes and [colour] brackets; [h] [m] [s] are times.
    bool day = false, time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Setting this bit lowers a letter's case; the punctuation is compared unchanged.
        const char c = static_cast<char>(code[i] | 0x20);
        if (code[i] == '"') {
            i = code.find('"', i + 1);
            if (i == std::string_view::npos) break;
        } else if (code[i] == '\\' || code[i] == '_' || code[i] == '*') {
            // The character after one of these is literal or a filler, so the d in "\d" is no day.
            ++i;
        } else if (code[i] == '[') {
            const std::size_t end = code.find(']', i);
            const std::string_view inside = code.substr(i + 1, end - i - 1);
            time = time || inside.find_first_not_of("hHmMsS") == std::string_view::npos;
            if (end == std::string_view::npos) break;
            i = end;
        } else if (c == 'y' || c == 'd' || c == 'm') {
            day = true; // an 'm' is a month, or minutes beside an hour: a date or time either way
        } else if (c == 'h' || c == 's') {
            time = true;
        }
    }
    // `day` cannot be used here, since an m sets it even for minutes: "mm:ss" is a time only,
    // "d.m. h:mm" is not.
    timeOnly = time && code.find_first_of("yYdD") == std::string_view::npos;
    return day || time;
}

// From 0, reading letters as base 26 with digits 1 to 26: "AB12" is 1 * 26 + 2 = 28, so column 27.
// npos means no leading letter or more than four.
std::size_t ColumnOfReference(std::string_view reference) {
    std::size_t column = 0, letters = 0;
    for (const char c : reference) {
        const char upper = static_cast<char>(c & ~0x20);
        if (upper < 'A' || upper > 'Z') break;
        column = column * 26 + static_cast<std::size_t>(upper - 'A' + 1);
        if (++letters > 4) return std::string_view::npos;
    }
    return letters == 0 ? std::string_view::npos : column - 1;
}

// From 1, as written; 0 means no row. The digits must run to the end, so "B7" gives 7 but "B7:C9"
// gives 0.
std::size_t RowOfReference(std::string_view reference) {
    const std::size_t digits = reference.find_first_of("0123456789");
    std::size_t row = 0;
    if (digits == std::string_view::npos) return 0;
    const auto read =
        std::from_chars(reference.data() + digits, reference.data() + reference.size(), row);
    return read.ec == std::errc() && read.ptr == reference.data() + reference.size() ? row : 0;
}

// Replaces each _xHHHH_ by that character in UTF-8: "_x20AC_" becomes the bytes E2 82 AC.
void DecodeEscapes(std::string& text) {
    std::size_t at = text.find("_x");
    if (at == std::string::npos) return;
    std::string decoded(text, 0, at);
    while (at < text.size()) {
        unsigned code = 0;
        const char* digits = text.data() + at + 2;
        // The length is tested before the closing underscore and the four digits are read.
        // Surrogates stay as written, as UTF-8 cannot encode them alone.
        if (text.compare(at, 2, "_x") == 0 && at + 7 <= text.size() && text[at + 6] == '_' &&
            std::from_chars(digits, digits + 4, code, 16).ptr == digits + 4 &&
            !(code >= 0xD800 && code <= 0xDFFF)) {
            if (code < 0x80) {
                decoded += static_cast<char>(code);
            } else if (code < 0x800) {
                decoded += static_cast<char>(0xC0 | code >> 6);
                decoded += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                decoded += static_cast<char>(0xE0 | code >> 12);
                decoded += static_cast<char>(0x80 | (code >> 6 & 0x3F));
                decoded += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Skips the closing underscore too, so an escaped underscore shields what follows:
            // "_x005F_x0041_" becomes the literal "_x0041_", not "_A".
            at += 7;
        } else {
            decoded += text[at++];
        }
    }
    text = std::move(decoded);
}

} // namespace kerfwise::scale
