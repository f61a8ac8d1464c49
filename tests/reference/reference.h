// An independent statement of Kerfwise's arithmetic and of its texts, for tests to judge the
// program by. It calls nothing of the program: every rule is written out again here, plainly,
// so that a reader can check it line by line against the formulas.
//
// Interface
//   readNumber(text)     the strict reading of a whole field text (blanks, tabs, CR and LF around
//                        it; "-", digits plain or grouped by threes, "." and digits); nothing
//                        when the text is no such number or lies beyond the largest double.
//   leadingValue(text)   the lenient reading of the start of a text (blanks, tabs and LF first;
//                        "+" or "-", digits with at most one "."); 0 when no number begins it.
//   roundToInt16(value)  nearest whole number, an exact half to the even neighbour; nothing
//                        outside -32768 to 32767.
//   sliderValue(text)    where a field's text puts its slider: roundToInt16(leadingValue(text)).
//   sawlogScale(fields)  the four texts of Sawlog mode's Calculate, or its failure.
//   lumberTally(fields)  the four texts of Lumber mode's Calculate, or its failure.
//   costOfScale(b, p)    the cost of the board feet shown in a box at a price per thousand.
//
// How a result is shown: the double is rounded to 15 significant digits (an exact tie to the
// even digit); from 1e15 on, or when it is not finite, the step is too large. The 15 digits are
// then rounded to the pattern's decimals, an exact half away from zero, and grouped by threes:
//   "###,##0"     whole, always one digit: 0, 3,303
//   "#,###,###"   whole, no digit for zero: "" , 107,500          (Scribner)
//   "###,###"     the same                                         (International, Doyle)
//   "###,###.##"  two decimals, trailing zeros and a leading zero dropped, the point always
//                 written; zero shows "0.": 10.67, 4., .17, 0.
//   "##,###.00"   two decimals always, no digit before the point below one: 21.34, .59, .00
// A value that rounds to zero has no "-"; a negative one has "-" before its digits (-.17).
//
// Failures: a calculation reads its fields in the order of its arguments and names the first one
// that readNumber refuses, with that field's text as it stands. With every field a number, it
// names the first step whose result is too large, in the order the results are worked out; a
// per-log count outside 16 bits, or its product with 10 or 5, is too large too ("Scribner board
// feet of one log").
#pragma once

#include "reference/inputs_and_modes.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kerfwise::reference {

std::optional<double> readNumber(std::string_view text);
double leadingValue(std::string_view text);
std::optional<int> roundToInt16(double value);
std::optional<int> sliderValue(std::string_view fieldText);

// The named fields' texts, and the others' as the window starts.
FieldTexts withStartTexts(std::initializer_list<std::pair<Field, std::string_view>> named);

// The texts of the fields that Sawlog mode's Calculate reads; the others as they start.
struct SawlogFields {
    std::string_view diameter, length, formClass, weight, quantity;
};
struct SawlogResult {
    std::optional<Failure> failure; // when set, the texts are empty
    std::string totalWeight, scribner, international, doyle;
};
SawlogResult sawlogScale(const SawlogFields& fields);

struct LumberFields {
    std::string_view thickness, width, length, weight, quantity, price;
};
struct LumberResult {
    std::optional<Failure> failure;
    std::string totalWeight, boardFeet, cost;
    std::string costPerLb; // empty when the weight shows 0
};
LumberResult lumberTally(const LumberFields& fields);

// The words a failure is told in, by Calculate and by kerfwise-scale alike: "Too large to
// calculate: total weight.", "Diameter (Inches) is empty. Please enter a number.", "Diameter
// (Inches): \"24a\" is not a number.", the field named by its caption in `mode` and its text
// quoted without the blanks, tabs, CRs and LFs around it.
std::string failureMessage(const Failure& failure, Mode mode);
// Whether `message` tells `failure`: it is failureMessage, or, for a text that is not plain
// (printable ASCII, at most 20 characters once trimmed), which the program quotes shortened and
// on one line, it begins and ends as failureMessage does around the quoted text.
bool tellsFailure(std::string_view message, const Failure& failure, Mode mode);

struct CostResult {
    std::optional<Failure> failure;
    std::string cost;
};
CostResult costOfScale(std::string_view boardFeet, std::string_view pricePerThousand);

} // namespace kerfwise::reference
