// Kerfwise's scaling and costing engine: the conversions between field texts and numbers, and
// the three calculations of the main window. Standard C++ only; nothing here touches a window.
//
// Every number of the program lives in a window as text. Each calculation reads the field texts
// afresh, computes in doubles in a fixed order and gives back display texts, so the functions
// here take and give std::string and keep no state. Beneath each one lies the same calculation
// on numbers, which kerfwise-scale calls with the numbers it reads from its cells, so that the
// window and the load tool share one arithmetic.
//
// The decimal point is always "." and the group mark ",", whatever the user's regional settings.
//
// Two tables go with this header: inputs.h, one row per input field (caption, range, place in
// the window, column of kerfwise-scale), and modes.h, one row per mode (the inputs its
// calculation reads, its results, its price unit), per result (caption, column, pattern) and per
// price unit. The window and kerfwise-scale read everything they say about an input, a result
// or a mode from those rows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace kerfwise::engine {

// ---------------------------------------------------------------------------------------------
// Failures
// ---------------------------------------------------------------------------------------------

// The inputs a calculation reads, so that a failure can say which one it could not use. Each
// input field of the window is one row of kInputRows (inputs.h), which says everything else
// about it: its caption, range, place and column name.
enum class Input {
    Diameter,  // small-end diameter, inches
    Length,    // log or board length, feet
    FormClass, // taper allowance, percent
    Weight,    // green weight of a cubic foot, pounds
    Quantity,  // logs or boards
    Thickness, // board thickness, inches
    Width,     // board width, inches
    Price,     // dollars per thousand board feet (sawlogs) or cents per board foot (lumber)
    BoardFeet, // the board-foot box being priced; not a field, so not a row of kInputRows
};

// The number of input fields: every Input before BoardFeet.
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Input::BoardFeet);

// The results a calculation shows, each one row of kOutputRows (modes.h): caption, column,
// pattern.
enum class Output {
    TotalWeight,   // green weight of the batch, pounds
    Doyle,         // board feet by the Doyle rule
    International, // board feet by the International 1/4-inch rule
    Scribner,      // board feet by the Scribner Decimal C rule
    BoardFeet,     // actual board feet of sawn boards
    Cost,          // the priced board feet
    CostPerPound,  // the cost over the weight
};

inline constexpr std::size_t kOutputCount = static_cast<std::size_t>(Output::CostPerPound) + 1;

// Texts indexed by an enumeration: the field texts a calculation reads (InputTexts) and the
// display texts it gives (OutputTexts). An entry never set is the empty text.
template <typename Id, std::size_t Count, typename Text> class TextsById {
public:
    TextsById() = default;
    TextsById(std::initializer_list<std::pair<Id, Text>> entries) {
        for (const auto& [id, text] : entries)
            (*this)[id] = text;
    }
    Text& operator[](Id id) { return texts_[static_cast<std::size_t>(id)]; }
    const Text& operator[](Id id) const { return texts_[static_cast<std::size_t>(id)]; }
    bool operator==(const TextsById&) const = default;

private:
    std::array<Text, Count> texts_{};
};

// The texts of the input fields, e.g. {{Input::Diameter, "24"}, {Input::Length, "16"}}; a field
// not given holds its starting text, as in a window just opened (so a calculation given the
// fields of an older caller still reads a field added since). They are views, so the texts they
// look at must outlive the calculation's call.
class InputTexts : public TextsById<Input, kFieldCount, std::string_view> {
public:
    InputTexts();
    InputTexts(std::initializer_list<std::pair<Input, std::string_view>> entries);
};
using OutputTexts = TextsById<Output, kOutputCount, std::string>;

// The numbers of the input fields, as the calculations on numbers take them; a field not given
// holds the number of its starting text.
class InputNumbers : public TextsById<Input, kFieldCount, double> {
public:
    InputNumbers();
    InputNumbers(std::initializer_list<std::pair<Input, double>> entries);
};

// A display text written in place, and the value it shows in whole units of its pattern's last
// decimal: board feet under "###,###", cents under "##,###.00". The empty text shows 0.
struct DisplayValue {
    std::array<char, 31> chars{}; // the longest text of a value below 1e15 needs 23
    std::uint8_t size = 0;
    std::uint8_t decimals = 0; // of the pattern
    std::int64_t units = 0;

    std::string_view text() const { return {chars.data(), size}; }
    bool operator==(const DisplayValue& other) const {
        return text() == other.text() && units == other.units && decimals == other.decimals;
    }
};

// The display values of a calculation on numbers; an entry never set is the empty text.
using OutputValues = TextsById<Output, kOutputCount, DisplayValue>;

// Why a calculation gave no texts.
struct Failure {
    enum class Kind {
        NotANumber, // `input` holds `text`, which TextToNumber does not accept
        TooLarge,   // a step's result left the range the program can count or show
    };
    Kind kind;
    std::optional<Input> input; // set for NotANumber
    std::string text;           // NotANumber: the input's text as it stands
    std::string step;           // TooLarge: what could not be counted, e.g. "Scribner board feet"
};

// The calculations below fail with NotANumber for the first of their texts, in the order their
// mode's row lists its inputs (modes.h), that TextToNumber refuses. They fail with TooLarge when a
// per-log count leaves the 16-bit range ("Scribner board feet of one log") or when a result is not
// finite (an overflow, a division by zero or an invalid operation on its way) or reaches 1e15,
// beyond what the display patterns spell ("total weight", "Scribner board feet", "International
// board feet", "Doyle board feet", "board feet", "total cost", "cost per pound"). Negative numbers
// are numbers: the formulas run on them and their results show a "-".

// Either the display texts of a calculation or the failure that stopped it. No exception
// leaves the engine.
template <typename T> class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    Result(Failure failure) : state_(std::move(failure)) {}

    explicit operator bool() const { return std::holds_alternative<T>(state_); }
    const T& operator*() const { return std::get<T>(state_); }
    const T* operator->() const { return &std::get<T>(state_); }
    const Failure& error() const { return std::get<Failure>(state_); }

private:
    std::variant<T, Failure> state_;
};

// ---------------------------------------------------------------------------------------------
// Number texts
// ---------------------------------------------------------------------------------------------

// Strict reading of a whole text. Blanks, tabs, carriage returns and line feeds around the
// number are passed over; the number is an optional "-", integer digits either plain or grouped
// by threes with "," (a first group of one to three digits, then groups of exactly three), then
// optionally "." and fraction digits; a bare leading or trailing point is accepted. Gives the
// double nearest to the decimal value; a value too small to tell from zero gives 0.
//   TextToNumber("2,160,000.00") == 2160000;  TextToNumber(".17") == 0.17;
//   TextToNumber("200\r\n") == 200.
// Fails (gives nothing) on the empty text, blanks only, "24a", "+1", "1e5", "$5", "1,00", "."
// and anything else that is not such a number, and on a value beyond the largest double.
std::optional<double> TextToNumber(std::string_view text);
// The same reading into `value`, false where TextToNumber gives nothing: for a loop that reads
// millions of cells, since the optional comes back through memory.
bool ReadNumber(std::string_view text, double& value);

// Lenient reading of the start of a text: blanks, tabs and line feeds are passed over, then the
// longest beginning that spells a number (optional "+" or "-", digits with at most one ".",
// at least one digit). Gives 0 when the text does not begin with a number, so also for a
// carriage return first. Never fails; digits beyond the largest double give an infinity, which
// RoundToInt16 refuses.
//   LeadingValue("24a") == 24;  LeadingValue("1,234") == 1;  LeadingValue("abc") == 0.
double LeadingValue(std::string_view text);

// Shortest text of a double rounded to 15 significant digits, in plain positional form with no
// trailing zeros and no point for a whole number; both zeros give "0". Magnitudes that round to
// 1e15 and more, or below 1e-4, are written in exponent form ("1e+15", "1.5e-05"), which
// TextToNumber does not read; infinities and NaN give "inf", "-inf" and "nan". Never fails.
//   NumberToText(10.666666666666666) == "10.6666666666667";  NumberToText(0.5) == "0.5".
std::string NumberToText(double value);

// The decimal digits of a 16-bit integer, "-" before a negative one.  IntToText(4300) == "4300".
std::string IntToText(std::int16_t value);

// Nearest whole number, an exact half to the even neighbour; fails (gives nothing) when that
// lies outside -32768 to 32767.  RoundToInt16(8.5) == 8;  RoundToInt16(32767.5) fails.
std::optional<std::int16_t> RoundToInt16(double value);

// The five display patterns of the program.
inline constexpr std::string_view kWeightPattern = "###,##0";     // total weight
inline constexpr std::string_view kScribnerPattern = "#,###,###"; // Scribner board feet
inline constexpr std::string_view kBoardFeetPattern = "###,###";  // International, Doyle
inline constexpr std::string_view kLumberBoardFeetPattern = "###,###.##";
inline constexpr std::string_view kMoneyPattern = "##,###.00"; // costs

// Rounds the decimal value that a number text spells (on its digits, never through a double;
// an exact half goes away from zero) to the pattern's decimals, then writes it grouped by
// threes. "0" positions are always written, "#" positions only when needed, so a value that
// rounds to zero gives the empty text under "###,###", "0" under "###,##0" and "0." under
// "###,###.##" (never a bare point); it has no "-". The integer part grows past the pattern's
// positions as needed.
//   FormatWithPattern("999.6", "###,###") == "1,000";  FormatWithPattern("0.085", "##,###.00")
//   == ".09";  FormatWithPattern("4", "###,###.##") == "4.".
// Callers pass number texts as NumberToText writes them, exponent form included, and the
// patterns above. Never fails: the leading number of any other text is formatted.
std::string FormatWithPattern(std::string_view numberText, std::string_view pattern);

// FormatWithPattern(NumberToText(value), pattern), the same text for every double and pattern,
// written straight from the double's binary value for the patterns of at most two decimals, as
// all five are. The calculations show their results through it.
//   FormatValue(10.666666666666666, "###,###.##") == "10.67";  FormatValue(0.085, "##,###.00")
//   == ".09", as the number text "0.085" rounds.
std::string FormatValue(double value, std::string_view pattern);

// FormatValue's text written into `shown`, with the value it shows in whole units beside it,
// for a value of magnitude below 1e15 under one of the five patterns above; false, and `shown`
// left as it was, for any other value or pattern.
//   FormatValue(1234.567, kMoneyPattern, shown): "1,234.57", 123457 units of 2 decimals.
bool FormatValue(double value, std::string_view pattern, DisplayValue& shown);

// The value a display text of the engine shows, as TextToNumber reads that text: the nearest
// double to its units over 10^decimals.
double ShownValue(const DisplayValue& shown);

// ---------------------------------------------------------------------------------------------
// Sawlog scaling
// ---------------------------------------------------------------------------------------------

// Board feet of one log by Scribner Decimal C, rounded to tens (halves to even) in 16 bits.
// Fails when the count leaves the 16-bit range.  ScribnerPerLog(24, 16) == 400.
std::optional<std::int16_t> ScribnerPerLog(double diameter, double length);

// Board feet of one log by International 1/4-inch, rounded to fives in 16 bits.
// InternationalPerLog(24, 16) == 425.
std::optional<std::int16_t> InternationalPerLog(double diameter, double length);

// The batch's green weight and its board feet by the three rules, from the field texts of the
// diameter, length, form class, weight and quantity; it gives TotalWeight ("###,##0"), Scribner
// ("#,###,###"), International and Doyle ("###,###"). The per-log counts are rounded before the
// quantity multiplies them.
//   SawlogScale({{Input::Diameter, "24"}, {Input::Length, "16"}, {Input::FormClass, "78"},
//                {Input::Weight, "40"}, {Input::Quantity, "1"}})
//   gives 3,303 / 400 / 425 / 400.
Result<OutputTexts> SawlogScale(const InputTexts& texts);

// The same calculation on the numbers of the fields, which the one above reads from their texts
// and kerfwise-scale from its cells: one arithmetic for both. Its results are written into
// `shown` (the other entries left as they are), or it gives the failure, only ever TooLarge.
std::optional<Failure> SawlogScale(const InputNumbers& numbers, OutputValues& shown);

// ---------------------------------------------------------------------------------------------
// Lumber tally
// ---------------------------------------------------------------------------------------------

// Weight, actual board feet, cost and cost per pound of a batch of equal boards, from the
// field texts of the thickness, width, length, weight, quantity and price (cents per board
// foot). It gives TotalWeight ("###,##0"), BoardFeet ("###,###.##"), Cost ("##,###.00", from
// the board-foot text as shown) and CostPerPound ("##,###.00", from the cost and weight texts
// as shown; empty when the weight shows "0").
//   LumberTally({{Input::Thickness, "2\r\n"}, {Input::Width, "4"}, {Input::Length, "16"},
//                {Input::Weight, "40"}, {Input::Quantity, "1"}, {Input::Price, "200\r\n"}})
//   gives 36 / 10.67 / 21.34 / .59.
Result<OutputTexts> LumberTally(const InputTexts& texts);

// The same on the numbers of the fields, the cost from the board feet as shown and the cost per
// pound from the cost and weight as shown, into `shown` as SawlogScale does (a cost per pound
// of no weight as the empty text). It fails only with TooLarge.
std::optional<Failure> LumberTally(const InputNumbers& numbers, OutputValues& shown);

// ---------------------------------------------------------------------------------------------
// Cost of a chosen scale
// ---------------------------------------------------------------------------------------------

// The board feet shown in a box priced per thousand board feet, as "##,###.00". Fails like
// the calculations above, naming Input::BoardFeet or Input::Price.
//   CostOfScale("1,210", "200") == "242.00";  CostOfScale("5", "100") == ".50".
Result<std::string> CostOfScale(std::string_view boardFeet, std::string_view pricePerThousand);

// The same on the board feet as shown (ShownValue) and the price; fails only with TooLarge.
//   CostOfScale(1210, 200) shows "242.00".
Result<DisplayValue> CostOfScale(double boardFeet, double pricePerThousand);
// The same written into `shown`, or the failure, `shown` left as it was: for a loop over many
// rows, since a Result comes back through memory.
std::optional<Failure> CostOfScale(double boardFeet, double pricePerThousand, DisplayValue& shown);

// ---------------------------------------------------------------------------------------------
// What the user is told
// ---------------------------------------------------------------------------------------------

// What the user is pricing: round logs by the log rules, or sawn boards. Each mode is one row of
// modeRows() (modes.h).
enum class Mode { Sawlog, Lumber };

inline constexpr std::size_t kModeCount = static_cast<std::size_t>(Mode::Lumber) + 1;

// The price field holds dollars per thousand board feet in Sawlog mode and cents per board foot
// in Lumber mode, and its caption says which (kPriceUnitRows, modes.h). A mode that reads no
// price has no price unit.
enum class PriceUnit { DollarsPerThousand, CentsPerBoardFoot };

// The caption under which the window shows an input, in UTF-8, as its row gives it:
//   Caption(Input::Weight, ...) == "Weight/C.F. (Lbs.)";
//   Caption(Input::Price, PriceUnit::CentsPerBoardFoot) == "Price/B.F. (\u00a2)";
//   Caption(Input::BoardFeet, ...) == "Board Feet";
//   Caption(Input::Price, std::nullopt) == "" (a mode without a price shows none).
std::string_view Caption(Input input, std::optional<PriceUnit> priceUnit);

// The warning for a failed calculation, naming the input by its caption and quoting its text on
// one line, trimmed, with control characters blanked and cut after 40 characters ("..."):
//   Diameter (Inches): "24a" is not a number.
//   Quantity (Ea.) is empty. Please enter a number.     (blanks only count as empty)
//   Too large to calculate: total weight.
std::string FailureMessage(const Failure& failure, std::optional<PriceUnit> priceUnit);

// A field's text as a message quotes it: one line of at most 40 characters, the surrounding
// blanks (space, tab, line breaks) trimmed, every non-printing character (C0, DEL, C1, the line
// and paragraph separators, a byte that begins no UTF-8 character) shown as a blank, and a longer
// text cut after its 40th character, never inside one, with "..." added. Empty when the text held
// nothing but blanks:
//   QuotedFieldText(" 24a\r\n") == "24a";  QuotedFieldText("24\x7f" "5") == "24 5".
std::string QuotedFieldText(std::string_view text);

} // namespace kerfwise::engine
