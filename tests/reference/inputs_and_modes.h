// The inputs and the modes as a user meets them, written out by hand for the tests to judge the
// program by: the captions, the ranges, the starting texts, which mode shows what, and what
// Calculate shows from the starting texts. Nothing here is read from the program; a new input is
// one more row of kInputs, a new mode one more row of kModes.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kerfwise::reference {

// The inputs, as the failure messages name them; the board feet being priced last.
enum class Field {
    Thickness,
    Width,
    Quantity,
    FormClass,
    Diameter,
    Weight,
    Price,
    Length,
    BoardFeet
};
inline constexpr std::size_t kFieldCount = static_cast<std::size_t>(Field::BoardFeet);

// The fields' texts, indexed by Field.
using FieldTexts = std::array<std::string_view, kFieldCount>;
constexpr std::size_t at(Field field) {
    return static_cast<std::size_t>(field);
}

struct Failure {
    enum class Kind { NotANumber, TooLarge };
    Kind kind;
    Field field{};    // NotANumber: the field refused
    std::string text; // NotANumber: its text as it stands
    std::string step; // TooLarge: "total weight", "Scribner board feet of one log",
                      // "Scribner board feet", "International board feet of one log",
                      // "International board feet", "Doyle board feet", "board feet",
                      // "total cost", "cost per pound"
};

// What a mode's Calculate shows: a failure, or one text for each of its results, in order.
struct ResultTexts {
    std::optional<Failure> failure;
    std::vector<std::string> texts;
};
// The modes' calculations (reference.cpp), reading the fields in the order their formulas use.
ResultTexts sawlogTexts(const FieldTexts& fields);
ResultTexts lumberTexts(const FieldTexts& fields);

enum class Mode { Sawlog, Lumber };

// Where an input stands in the window's grid: row 0 at the top, column 0 on the left.
struct Cell {
    int row, column;
};

struct Input {
    Field field;
    // The window names its controls after it: "diameter" gives diameterField, diameterSlider and
    // diameterCaption.
    std::string_view name;
    std::string_view caption; // empty for the price, which each mode captions
    std::string_view toolTip; // of the field; empty for the price, which each mode sets
    // Of the slider, which steps by 1 position; perUnit positions make one unit of the input
    // (10 for an input in tenths, whose slider from 0 to 30 runs from 0 to 3).
    int min, max, largeChange, start;
    std::string_view startText; // of the field
    std::string_view column;    // its column in a load for kerfwise-scale
    Cell cell;
    int perUnit = 1;
    bool zeroAllowed = false;  // kerfwise-scale takes 0 as a value; else it must be more than 0
    bool loadsMayOmit = false; // a load may leave its column out: its rows read the start text
};

// The text a field shows for its slider at `position`: "2.5" for 25 in tenths, "3" for 30.
std::string positionText(const Input& input, int position);
// Where a field's text puts its slider: its leading value in positions, rounded half to even,
// or nothing outside 16 bits.
std::optional<int> sliderValue(const Input& input, std::string_view fieldText);

// In the order the random user of the tests draws them, which its past runs keep.
// clang-format off
inline constexpr auto kInputs = std::to_array<Input>({
    {.field = Field::Weight, .name = "weight", .caption = "Weight/C.F. (Lbs.)", .toolTip = "Average weight of green timber",
     .min = 10, .max = 75, .largeChange = 5, .start = 40, .startText = "40", .column = "weight", .cell = {3, 0}},
    {.field = Field::Thickness, .name = "thickness", .caption = "Thickness (Inches)", .toolTip = "One side of the rectangle",
     .min = 1, .max = 36, .largeChange = 4, .start = 2, .startText = "2\r\n", .column = "thickness", .cell = {0, 2}},
    {.field = Field::Diameter, .name = "diameter", .caption = "Diameter (Inches)", .toolTip = "Average diameter of small end inside bark",
     .min = 4, .max = 48, .largeChange = 4, .start = 24, .startText = "24", .column = "diameter", .cell = {2, 2}},
    {.field = Field::Width, .name = "width", .caption = "Width (Inches)", .toolTip = "Adjacent side of the rectangle",
     .min = 2, .max = 36, .largeChange = 4, .start = 4, .startText = "4", .column = "width", .cell = {1, 2}},
    {.field = Field::Length, .name = "length", .caption = "Length (Feet)", .toolTip = "You can enter numbers by clicking here",
     .min = 1, .max = 40, .largeChange = 2, .start = 16, .startText = "16", .column = "length", .cell = {3, 2}},
    {.field = Field::FormClass, .name = "formClass", .caption = "Form Class", .toolTip = "Accounts for taper (100 = no taper)",
     .min = 66, .max = 100, .largeChange = 4, .start = 78, .startText = "78", .column = "form_class", .cell = {2, 1}},
    {.field = Field::Quantity, .name = "quantity", .caption = "Quantity (Ea.)", .toolTip = "",
     .min = 1, .max = 25, .largeChange = 2, .start = 1, .startText = "1", .column = "quantity", .cell = {2, 0}},
    {.field = Field::Price, .name = "price", .caption = "", .toolTip = "",
     .min = 25, .max = 2000, .largeChange = 25, .start = 200, .startText = "200\r\n", .column = "price", .cell = {3, 1},
     .zeroAllowed = true},
});
// clang-format on

// The inputs in the order a reader meets them in the window: row by row, left to right.
inline constexpr auto kReadingOrder = [] {
    std::array<Input, kInputs.size()> inputs = kInputs;
    auto before = [](const Input& a, const Input& b) {
        return a.cell.row != b.cell.row ? a.cell.row < b.cell.row : a.cell.column < b.cell.column;
    };
    for (std::size_t i = 1; i < inputs.size(); ++i)
        for (std::size_t j = i; j > 0 && before(inputs[j], inputs[j - 1]); --j)
            std::swap(inputs[j], inputs[j - 1]);
    std::array<Field, kInputs.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = inputs[i].field;
    return order;
}();

// A result box and what it shows after Calculate from the starting texts.
struct Result {
    std::string_view box;
    std::string_view caption;     // of the box, as a screen reader names it
    std::string_view fromDefault; // empty: Calculate leaves the box empty
    std::string_view column;      // kerfwise-scale's column of it
};

struct ModeStatement {
    Mode mode;
    std::string_view caption;      // of its option button
    std::string_view command;      // kerfwise-scale's first argument for it
    std::string_view option;       // the option button's control name
    std::string_view picture;      // a file beside the program
    std::span<const Field> inputs; // the inputs it shows, in the order its arithmetic reads them
    std::string_view priceCaption, priceToolTip;
    bool pricesBoardFeet; // a mouse-up on a board-foot box prices it
    // Calculate empties the total cost, then writes these boxes (all empty when it fails); the
    // other boxes keep their texts.
    std::span<const Result> results;
    std::span<const std::string_view> emptiedOnChoice; // result boxes emptied on choosing it
    // The texts Calculate shows from the fields' texts, by the arithmetic of reference.h.
    ResultTexts (*calculate)(const FieldTexts& fields);
    std::string_view gives; // what it works out, in the words of kerfwise's help
};

inline constexpr auto kSawlogResults = std::to_array<Result>({
    {"totalWeightBox", "Total Weight", "3,303", "total_weight"},
    {"boardFeetBox", "Doyle", "400", "doyle"},
    {"internationalBox", "International", "425", "international"},
    {"scribnerBox", "Scribner", "400", "scribner"},
});
inline constexpr auto kLumberResults = std::to_array<Result>({
    {"totalWeightBox", "Total Weight", "36", "total_weight"},
    {"boardFeetBox", "Actual", "10.67", "board_feet"},
    {"totalCostBox", "Total Cost", "21.34", "cost"},
    {"costPerPoundBox", "Cost/Lb.", ".59", "cost_per_lb"},
});

inline constexpr auto kSawlogInputs =
    std::to_array<Field>({Field::Diameter, Field::Length, Field::FormClass, Field::Weight,
                          Field::Quantity, Field::Price});
inline constexpr auto kLumberInputs = std::to_array<Field>(
    {Field::Thickness, Field::Width, Field::Length, Field::Weight, Field::Quantity, Field::Price});
inline constexpr auto kSawlogEmptied = std::to_array<std::string_view>(
    {"totalWeightBox", "totalCostBox", "boardFeetBox", "internationalBox", "scribnerBox"});
inline constexpr auto kLumberEmptied =
    std::to_array<std::string_view>({"totalWeightBox", "boardFeetBox", "totalCostBox"});

inline constexpr auto kModes = std::to_array<ModeStatement>({
    {Mode::Sawlog, "Sawlog", "sawlog", "sawlogOption", "Kerfwise1.bmp", kSawlogInputs,
     "Price/MBF ($)", "Price per 1000 BF in Dollars", true, kSawlogResults, kSawlogEmptied,
     &sawlogTexts,
     "the green weight and the board feet of sawlogs by the Doyle, International 1/4-inch and "
     "Scribner Decimal C rules"},
    {Mode::Lumber, "Lumber", "lumber", "lumberOption", "Kerfwise2.bmp", kLumberInputs,
     "Price/B.F. (\u00a2)", "Price per BF in Cents", false, kLumberResults, kLumberEmptied,
     &lumberTexts, "the weight, board feet and cost of sawn lumber"},
});

// Every result box of the window, whichever mode writes it; the total cost is the one priced.
inline constexpr std::string_view kTotalCostBox = "totalCostBox";
inline constexpr auto kResultBoxes =
    std::to_array<std::string_view>({"totalWeightBox", "boardFeetBox", "internationalBox",
                                     "scribnerBox", "totalCostBox", "costPerPoundBox"});

constexpr const Input& inputOf(Field field) {
    for (const Input& input : kInputs)
        if (input.field == field) return input;
    return kInputs.front(); // not reached for a field of kInputs
}
constexpr const ModeStatement& modeOf(Mode mode) {
    for (const ModeStatement& row : kModes)
        if (row.mode == mode) return row;
    return kModes.front();
}
// The result boxes a mode shows: its results', and the total cost where it prices board feet.
constexpr bool showsBox(const ModeStatement& mode, std::string_view box) {
    if (box == kTotalCostBox && mode.pricesBoardFeet) return true;
    for (const Result& result : mode.results)
        if (result.box == box) return true;
    return false;
}
constexpr bool shownIn(Field field, Mode mode) {
    for (Field shown : modeOf(mode).inputs)
        if (shown == field) return true;
    return false;
}
// The caption a user reads for a field in a mode (the price's is the mode's).
constexpr std::string_view captionOf(Field field, Mode mode) {
    if (field == Field::BoardFeet) return "Board Feet";
    if (field == Field::Price) return modeOf(mode).priceCaption;
    return inputOf(field).caption;
}
// The fields' texts as the window starts.
constexpr FieldTexts startTexts() {
    FieldTexts texts{};
    for (const Input& input : kInputs)
        texts[at(input.field)] = input.startText;
    return texts;
}

} // namespace kerfwise::reference
