/*
 * Totals result columns in whole units of each column's last decimal, so that adding rows brings
 * in no rounding. Rows, given as display values or as texts, are first gathered in a Part, which
 * reads the column set from the totals but doesn't change them; adding the Part to the totals then
 * checks the 64-bit range and merges. Asking for the texts turns the sums back into the columns'
 * patterns, except that the cost per pound is worked out from two other totals. Columns are
 * matched by position throughout, so each row must follow the order given to the constructor.
 */
#include "scale/column_totals.h"

#include "engine/engine.h"

#include <algorithm>
#include <limits>

namespace kerfwise::scale {
namespace {

// The pattern "0.00" has size 4 and its point at 1, which gives 4 - 1 - 1 = 2.
int Decimals(std::string_view pattern) {
    const auto point = pattern.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - point - 1);
}

// The value a display text shows, in units of 10^-decimals: digits and group marks, an optional
// "-", a point and at most `decimals` digits, as FormatWithPattern writes them. False when the
// units do not fit in 64 bits.
bool DisplayedUnits(std::string_view text, int decimals, std::int64_t& units) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.remove_prefix(1);
    // Up to 18 digits, those padded included, fit in 64 bits: nearly every text is counted
    // without a check on each digit.
    if (text.size() + static_cast<std::size_t>(decimals) <= 18) {
        std::int64_t value = 0;
        int fraction = -1;
        for (const char c : text) {
            // A character below '0' wraps to a large unsigned number, so one comparison rejects
            // everything but digits.
            const auto digit = static_cast<unsigned>(c - '0');
            if (digit < 10) {
                value = value * 10 + digit;
                fraction += fraction >= 0;
            } else if (c == '.') {
                fraction = 0;
            }
        }
        // Pads to the column's decimals: "1,234.5" with 2 decimals gives 12345, then 123450.
        for (int i = std::max(fraction, 0); i < decimals; ++i)
            value *= 10;
        units = negative ? -value : value;
        return true;
    }
    std::int64_t value = 0;
    int fraction = -1; // digits after the point; -1 before it
    for (const char c : text) {
        if (c == '.') {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9') continue; // a group mark
        if (fraction >= 0) ++fraction;
        // The digits build up as a positive magnitude, so the negation at the end can't overflow.
        if (__builtin_mul_overflow(value, 10, &value) ||
            __builtin_add_overflow(value, c - '0', &value))
            return false;
    }
    for (int i = std::max(fraction, 0); i < decimals; ++i)
        if (__builtin_mul_overflow(value, 10, &value)) return false;
    units = negative ? -value : value;
    return true;
}

// The number text of a count of 10^-decimals units: no trailing zeros, no point when whole.
std::string NumberText(std::int64_t units, int decimals) {
    const bool negative = units < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // Leaves at least one digit before the point: 5 units with 2 decimals become "005", then
    // "0.05".
    if (digits.size() <= static_cast<std::size_t>(decimals))
        digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
    std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    std::string fraction = digits.substr(text.size());
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return negative && text != "0" ? "-" + text : text;
}

} // namespace

ColumnTotals::ColumnTotals(const std::vector<ResultColumn>& columns) {
    for (const ResultColumn& column : columns)
        sums_.push_back({column.name, column.pattern, Decimals(column.pattern)});
}

// Besides the sum, this keeps the lowest and highest values it passed through, which the merge
// needs for its range check. Once a column is too large, its sum no longer matters.
void ColumnTotals::Part::addUnits(std::size_t at, std::int64_t units) {
    Column& column = columns_[at];
    if (column.tooLarge) return;
    column.sum += units;
    column.lowest = std::min(column.lowest, column.sum);
    column.highest = std::max(column.highest, column.sum);
}

void ColumnTotals::Part::add(const ColumnTotals& totals,
                             std::span<const engine::DisplayValue> values) {
    if (columns_.size() != totals.sums_.size()) columns_.resize(totals.sums_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        columns_[i].given = columns_[i].given || values[i].size > 0;
        addUnits(i, values[i].units);
    }
}

void ColumnTotals::Part::add(const ColumnTotals& totals, const std::vector<std::string>& texts) {
    if (columns_.size() != totals.sums_.size()) columns_.resize(totals.sums_.size());
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        std::int64_t units = 0;
        // An empty text adds nothing and doesn't mark the column as given.
        if (texts[i].empty()) continue;
        columns_[i].given = true;
        if (!DisplayedUnits(texts[i], totals.sums_[i].decimals, units))
            columns_[i].tooLarge = true;
        else
            addUnits(i, units);
    }
}

// Overflow is judged as if the rows were added one by one: with the total 5 below the limit, a
// part that adds 10 and then takes 10 away still overflows, although its sum is 0. An overflowed
// column stays so.
void ColumnTotals::add(const Part& part) {
    for (std::size_t i = 0; i < part.columns_.size(); ++i) {
        Sum& sum = sums_[i];
        const Part::Column& column = part.columns_[i];
        sum.given = sum.given || column.given;
        if (sum.overflowed) continue;
        constexpr WideUnits kLeast = std::numeric_limits<std::int64_t>::min();
        constexpr WideUnits kMost = std::numeric_limits<std::int64_t>::max();
        if (column.tooLarge || sum.units + column.lowest < kLeast ||
            sum.units + column.highest > kMost) {
            sum.overflowed = true;
            continue;
        }
        sum.units = static_cast<std::int64_t>(sum.units + column.sum);
    }
}

void ColumnTotals::add(std::span<const engine::DisplayValue> values) {
    Part part;
    part.add(*this, values);
    add(part);
}

void ColumnTotals::add(const std::vector<std::string>& texts) {
    Part part;
    part.add(*this, texts);
    add(part);
}

// A column that overflowed or was never given yields an empty text, keeping the positions aligned.
// Only the first overflow is reported, and an error already in the string is kept.
std::vector<std::string> ColumnTotals::texts(std::string& error) const {
    std::vector<std::string> out;
    for (const Sum& sum : sums_) {
        if (sum.overflowed) {
            if (error.empty())
                error = "Too large to calculate: the total of " + std::string(sum.name) + ".";
            out.emplace_back();
            continue;
        }
        if (!sum.given) {
            out.emplace_back();
            continue;
        }
        out.push_back(engine::FormatWithPattern(NumberText(sum.units, sum.decimals), sum.pattern));
    }
    // Gives the number of columns when the name isn't found.
    const auto at = [&](std::string_view name) {
        return std::find_if(sums_.begin(), sums_.end(),
                            [&](const Sum& s) { return s.name == name; }) -
               sums_.begin();
    };
    const auto perPound = static_cast<std::size_t>(at("cost_per_lb"));
    if (perPound < sums_.size()) {
        const auto weight = engine::TextToNumber(out[static_cast<std::size_t>(at("total_weight"))]);
        const auto cost = engine::TextToNumber(out[static_cast<std::size_t>(at("cost"))]);
        // Summing the rows' ratios would be wrong: costs 10 and 20 for weights 5 and 20 give 2 and
        // 1, but the whole costs 30 / 25 = 1.2 per pound. The text stays empty without both
        // numbers or with a zero weight.
        out[perPound].clear();
        if (weight && cost && *weight != 0)
            out[perPound] = engine::FormatWithPattern(engine::NumberToText(*cost / *weight),
                                                      engine::kMoneyPattern);
    }
    return out;
}

} // namespace kerfwise::scale
