// The rules of reference.h, written out plainly: no shared helper of the program, no cleverness.
#include "reference.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace kerfwise::reference {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The double nearest to [-]integer.fraction; a magnitude beyond the largest double gives an
// infinity, one too small to tell from zero gives 0.
double decimalValue(bool negative, const std::string& integer, const std::string& fraction) {
    const std::string text = "0" + integer + "." + fraction + "0";
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        const bool huge = integer.find_first_not_of('0') != std::string::npos;
        value = huge ? HUGE_VAL : 0.0;
    }
    return negative ? -value : value;
}

// A whole number as 15 significant digits and the power of ten of the first one.
struct FifteenDigits {
    bool negative = false;
    std::string digits; // exactly 15
    int exponent = 0;   // value = d.dddddddddddddd x 10^exponent
};

FifteenDigits fifteenDigits(double value) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.14e", value); // rounds the exact value, ties to even
    const std::string text = buffer;
    FifteenDigits out;
    std::size_t i = 0;
    if (text[0] == '-') {
        out.negative = true;
        i = 1;
    }
    out.digits = text.substr(i, 1) + text.substr(i + 2, 14);
    out.exponent = std::atoi(text.c_str() + text.find('e') + 1);
    return out;
}

// "123" + 1 in the last place, as digits.
std::string addOneInLastPlace(std::string digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return digits;
        }
        digits[i] = '0';
    }
    return "1" + digits;
}

std::string grouped(const std::string& integer) {
    std::string out;
    for (std::size_t i = 0; i < integer.size(); ++i) {
        if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
        out += integer[i];
    }
    return out;
}

enum class Pattern { Weight, Scribner, BoardFeet, Actual, Money };

// The display text of `value` under `pattern`, or nothing when the value is too large to show.
std::optional<std::string> shown(double value, Pattern pattern) {
    if (!std::isfinite(value)) return std::nullopt;
    const FifteenDigits number = fifteenDigits(value);
    if (number.exponent >= 15) return std::nullopt;

    // Integer and fraction digits of the 15-digit value.
    std::string integer, fraction;
    const int pointAt = number.exponent + 1; // digits before the point
    if (pointAt <= 0) {
        integer = "0";
        fraction = std::string(-pointAt, '0') + number.digits;
    } else if (pointAt >= 15) {
        integer = number.digits + std::string(pointAt - 15, '0');
    } else {
        integer = number.digits.substr(0, pointAt);
        fraction = number.digits.substr(pointAt);
    }

    // Round to the pattern's decimals on the digits, a half away from zero.
    const std::size_t decimals = (pattern == Pattern::Actual || pattern == Pattern::Money) ? 2 : 0;
    fraction += std::string(decimals + 1, '0');
    std::string kept = integer + fraction.substr(0, decimals);
    if (fraction[decimals] >= '5') kept = addOneInLastPlace(kept);
    std::string wholePart = kept.substr(0, kept.size() - decimals);
    std::string decimalPart = kept.substr(kept.size() - decimals);
    wholePart.erase(0, wholePart.find_first_not_of('0')); // all zeros: nothing left
    const bool zero = wholePart.empty() && decimalPart.find_first_not_of('0') == std::string::npos;
    const std::string sign = number.negative && !zero ? "-" : "";

    switch (pattern) {
    case Pattern::Weight:
        return sign + (wholePart.empty() ? "0" : grouped(wholePart));
    case Pattern::Scribner:
    case Pattern::BoardFeet:
        return sign + grouped(wholePart);
    case Pattern::Actual:
        while (!decimalPart.empty() && decimalPart.back() == '0')
            decimalPart.pop_back();
        if (zero) return "0.";
        return sign + grouped(wholePart) + "." + decimalPart;
    case Pattern::Money:
        return sign + grouped(wholePart) + "." + decimalPart;
    }
    return std::nullopt;
}

// `result` with no texts, stopped by `failure`.
template <typename Result> Result failed(Result result, Failure failure) {
    result.failure = std::move(failure);
    return result;
}

Failure notANumber(Field field, std::string_view text) {
    return Failure{Failure::Kind::NotANumber, field, std::string(text), {}};
}
// Reads the fields in the order given into their numbers; the first that is no number fails.
std::optional<Failure> readAll(const FieldTexts& fields,
                               std::initializer_list<std::pair<Field, double*>> wanted) {
    for (const auto& [field, number] : wanted) {
        const auto read = readNumber(fields[at(field)]);
        if (!read) return notANumber(field, fields[at(field)]);
        *number = *read;
    }
    return std::nullopt;
}

Failure tooLarge(const char* step) {
    return Failure{Failure::Kind::TooLarge, {}, {}, step};
}

// Board feet of one log counted in `unitSize` units: the count rounded, then multiplied by the
// unit size, both within 16 bits.
std::optional<int> perLog(double units, int unitSize) {
    const std::optional<int> count = roundToInt16(units);
    if (!count) return std::nullopt;
    const int boardFeet = *count * unitSize;
    if (boardFeet < -32768 || boardFeet > 32767) return std::nullopt;
    return boardFeet;
}

} // namespace

std::optional<double> readNumber(std::string_view text) {
    const std::string_view blanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);

    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;

    // Integer digits, plain or grouped by threes: 1 to 3 digits, then ",ddd" groups.
    std::string integer;
    std::size_t run = 0; // digits since the last group mark
    bool groupedInteger = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == ','); ++i) {
        if (text[i] == ',') {
            if (groupedInteger ? run != 3 : (run < 1 || run > 3)) return std::nullopt;
            groupedInteger = true;
            run = 0;
            continue;
        }
        integer += text[i];
        ++run;
    }
    if (groupedInteger && run != 3) return std::nullopt;

    std::string fraction;
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            fraction += text[i];
    }
    if (i != text.size() || (integer.empty() && fraction.empty())) return std::nullopt;

    const double value = decimalValue(negative, integer, fraction);
    if (std::isinf(value)) return std::nullopt;
    return value;
}

double leadingValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string integer, fraction;
    for (; i < text.size() && isDigit(text[i]); ++i)
        integer += text[i];
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            fraction += text[i];
    }
    if (integer.empty() && fraction.empty()) return 0;
    return decimalValue(negative, integer, fraction);
}

std::optional<int> roundToInt16(double value) {
    const double whole = std::nearbyint(value); // the default rounding: a half to even
    if (!(whole >= -32768 && whole <= 32767)) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<int> sliderValue(std::string_view fieldText) {
    return roundToInt16(leadingValue(fieldText));
}

std::optional<int> sliderValue(const Input& input, std::string_view fieldText) {
    return roundToInt16(leadingValue(fieldText) * input.perUnit);
}

std::string positionText(const Input& input, int position) {
    const int magnitude = position < 0 ? -position : position;
    std::string text = (position < 0 ? "-" : "") + std::to_string(magnitude / input.perUnit);
    int fraction = magnitude % input.perUnit;
    if (fraction == 0) return text;
    std::string digits;
    for (int unit = input.perUnit / 10; unit > 0; unit /= 10) {
        digits += static_cast<char>('0' + fraction / unit);
        fraction %= unit;
    }
    while (digits.back() == '0')
        digits.pop_back();
    return text + "." + digits;
}

ResultTexts sawlogTexts(const FieldTexts& fields) {
    ResultTexts result;
    double d = 0, l = 0, f = 0, u = 0, q = 0;
    if (auto failure = readAll(fields, {{Field::Diameter, &d},
                                        {Field::Length, &l},
                                        {Field::FormClass, &f},
                                        {Field::Weight, &u},
                                        {Field::Quantity, &q}}))
        return failed(result, *failure);

    // Weight: r = ((D / 2) / F) x 100; a = r^2 x 3.14; v = (L x a) / 144; Q x (U x v).
    const double r = ((d / 2) / f) * 100;
    const double a = (r * r) * 3.14;
    const double v = (l * a) / 144;
    const auto weight = shown(q * (u * v), Pattern::Weight);
    if (!weight) return failed(result, tooLarge("total weight"));

    // Scribner: ((L x ((0.79 x D^2 - 2 x D) - 4)) / 16) / 10 tens, rounded, x 10, x Q.
    const double tens = ((l * (((0.79 * (d * d)) - (2 * d)) - 4)) / 16) / 10;
    const auto scribnerPerLog = perLog(tens, 10);
    if (!scribnerPerLog) return failed(result, tooLarge("Scribner board feet of one log"));
    const auto scribner = shown(*scribnerPerLog * q, Pattern::Scribner);
    if (!scribner) return failed(result, tooLarge("Scribner board feet"));

    // International: ((L x ((0.796 x D^2 - 1.375 x D) - 1.23)) / 16) / 5 fives, rounded, x 5, x Q.
    const double fives = ((l * (((0.796 * (d * d)) - (1.375 * d)) - 1.23)) / 16) / 5;
    const auto internationalPerLog = perLog(fives, 5);
    if (!internationalPerLog)
        return failed(result, tooLarge("International board feet of one log"));
    const auto international = shown(*internationalPerLog * q, Pattern::BoardFeet);
    if (!international) return failed(result, tooLarge("International board feet"));

    // Doyle: Q x ((L x (D - 4)^2) / 16), not rounded before the display.
    const auto doyle = shown(q * ((l * ((d - 4) * (d - 4))) / 16), Pattern::BoardFeet);
    if (!doyle) return failed(result, tooLarge("Doyle board feet"));

    result.texts = {*weight, *doyle, *international, *scribner};
    return result;
}

ResultTexts lumberTexts(const FieldTexts& fields) {
    ResultTexts result;
    double h = 0, w = 0, l = 0, u = 0, q = 0, p = 0;
    if (auto failure = readAll(fields, {{Field::Thickness, &h},
                                        {Field::Width, &w},
                                        {Field::Length, &l},
                                        {Field::Weight, &u},
                                        {Field::Quantity, &q},
                                        {Field::Price, &p}}))
        return failed(result, *failure);

    // Weight: Q x (U x ((L x (H x W)) / 144)).
    const auto weight = shown(q * (u * ((l * (h * w)) / 144)), Pattern::Weight);
    if (!weight) return failed(result, tooLarge("total weight"));

    // Board feet: (Q x (L x (H x W))) / 12.
    const auto boardFeet = shown((q * (l * (h * w))) / 12, Pattern::Actual);
    if (!boardFeet) return failed(result, tooLarge("board feet"));

    // Cost: the price in cents times the board feet as shown, over 100.
    const auto cost = shown((p * *readNumber(*boardFeet)) / 100, Pattern::Money);
    if (!cost) return failed(result, tooLarge("total cost"));

    // Cost per pound: the cost as shown over the weight as shown; none when the weight shows 0.
    std::string perPound;
    const double weightShown = *readNumber(*weight);
    if (weightShown != 0) {
        const auto shownPerPound = shown(*readNumber(*cost) / weightShown, Pattern::Money);
        if (!shownPerPound) return failed(result, tooLarge("cost per pound"));
        perPound = *shownPerPound;
    }
    result.texts = {*weight, *boardFeet, *cost, perPound};
    return result;
}

// The named fields' texts, and the others' as the window starts.
FieldTexts withStartTexts(std::initializer_list<std::pair<Field, std::string_view>> named) {
    FieldTexts fields = startTexts();
    for (const auto& [field, text] : named)
        fields[at(field)] = text;
    return fields;
}

SawlogResult sawlogScale(const SawlogFields& named) {
    const ResultTexts shown = sawlogTexts(withStartTexts({{Field::Diameter, named.diameter},
                                                          {Field::Length, named.length},
                                                          {Field::FormClass, named.formClass},
                                                          {Field::Weight, named.weight},
                                                          {Field::Quantity, named.quantity}}));
    if (shown.failure) return {shown.failure, {}, {}, {}, {}};
    return {{}, shown.texts[0], shown.texts[3], shown.texts[2], shown.texts[1]};
}

LumberResult lumberTally(const LumberFields& named) {
    const ResultTexts shown = lumberTexts(withStartTexts({{Field::Thickness, named.thickness},
                                                          {Field::Width, named.width},
                                                          {Field::Length, named.length},
                                                          {Field::Weight, named.weight},
                                                          {Field::Quantity, named.quantity},
                                                          {Field::Price, named.price}}));
    if (shown.failure) return {shown.failure, {}, {}, {}, {}};
    return {{}, shown.texts[0], shown.texts[1], shown.texts[2], shown.texts[3]};
}

CostResult costOfScale(std::string_view boardFeet, std::string_view pricePerThousand) {
    CostResult result;
    const auto b = readNumber(boardFeet);
    if (!b) return failed(result, notANumber(Field::BoardFeet, boardFeet));
    const auto p = readNumber(pricePerThousand);
    if (!p) return failed(result, notANumber(Field::Price, pricePerThousand));
    const auto cost = shown((*b * *p) / 1000, Pattern::Money);
    if (!cost) return failed(result, tooLarge("total cost"));
    result.cost = *cost;
    return result;
}

} // namespace kerfwise::reference
