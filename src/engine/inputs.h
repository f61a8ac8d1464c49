// The input fields, one row each: everything the program says about an input is here, and the
// window's layout, its Tab order, the accessible names, the failure messages and the columns of
// kerfwise-scale all read it. Adding an input is one row here and its use in a calculation.
#pragma once

#include "engine.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace kerfwise::engine {

// The values a field's slider can take, the step of a click beside its thumb, and where it
// starts, all counted in the input's steps (Step): a slider in tenths from 0 to 30 runs from 0
// to 3.
struct SliderRange {
    int minimum = 0;
    int maximum = 0;
    int largeChange = 1;
    int start = 0;
};

// Where an input stands in the window's grid of inputs: each cell holds a caption over a field
// with its slider beside it. The cells of rows 0 and 1 left of column 2 hold the choice of wood
// type and its picture.
struct GridCell {
    int row = 0;
    int column = 0;
};

// How finely an input's slider moves: by whole units, tenths or hundredths. The field shows the
// slider's value in units ("2.5"); typed values need not fall on a step.
enum class Step { Whole = 1, Tenths = 10, Hundredths = 100 };

struct InputRow {
    Input id;
    // The label over the field, its accessible name and how messages name it. Empty for the
    // price, which its mode's price unit names (kPriceUnitRows).
    std::string_view caption;
    std::string_view toolTip; // of the field; the price's comes with its unit
    SliderRange range;
    std::string_view startText; // the field's text at start, as the slider's digits or not
    GridCell cell;              // the modes that show it are those whose rows read it (modes.h)
    // kerfwise-scale's column; a header may also give the caption, or one of the aliases.
    std::string_view column;
    std::span<const std::string_view> aliases;
    // What a load's cell holds, for kerfwise-scale's manual page: "small end inside the bark,
    // inches". None for the price, which its unit says.
    std::string_view loadNote;
    // A load may leave the column out, and every row then reads startText: an input added after
    // loads were written keeps them readable.
    bool loadsMayOmit = false;
    Step step = Step::Whole;
    // kerfwise-scale's range check takes 0 as a value (a price, an allowance); else a value
    // must be more than 0. Less than 0 is refused either way.
    bool zeroAllowed = false;
};

// The value, in the input's units, of a slider position.  valueAt(row, 25) == 2.5 in tenths.
constexpr double valueAt(const InputRow& row, int position) {
    return static_cast<double>(position) / static_cast<int>(row.step);
}

namespace input_aliases {
using std::string_view_literals::operator""sv;
inline constexpr auto kDiameter = std::to_array({"dia"sv, "sed"sv, "small_end_diameter"sv});
inline constexpr auto kLength = std::to_array({"len"sv, "length_ft"sv});
inline constexpr auto kFormClass = std::to_array({"fc"sv});
inline constexpr auto kWeight =
    std::to_array({"cuft"sv, "weight_per_cubic_foot"sv, "lbs_per_cuft"sv});
inline constexpr auto kQuantity =
    std::to_array({"qty"sv, "count"sv, "pieces"sv, "logs"sv, "boards"sv});
inline constexpr auto kThickness = std::to_array({"thick"sv});
} // namespace input_aliases

// In the order a reader of the window meets them and the tests draw them; the Tab order and
// the grid come from each row's cell, never from this order.
// clang-format off
inline constexpr auto kInputRows = std::to_array<InputRow>({
    {.id = Input::Weight, .caption = "Weight/C.F. (Lbs.)", .toolTip = "Average weight of green timber",
     .range = {10, 75, 5, 40}, .startText = "40", .cell = {3, 0},
     .column = "weight", .aliases = input_aliases::kWeight, .loadNote = "pounds per cubic foot"},
    {.id = Input::Thickness, .caption = "Thickness (Inches)", .toolTip = "One side of the rectangle",
     .range = {1, 36, 4, 2}, .startText = "2\r\n", .cell = {0, 2},
     .column = "thickness", .aliases = input_aliases::kThickness, .loadNote = "inches"},
    {.id = Input::Diameter, .caption = "Diameter (Inches)", .toolTip = "Average diameter of small end inside bark",
     .range = {4, 48, 4, 24}, .startText = "24", .cell = {2, 2},
     .column = "diameter", .aliases = input_aliases::kDiameter, .loadNote = "small end inside the bark, inches"},
    {.id = Input::Width, .caption = "Width (Inches)", .toolTip = "Adjacent side of the rectangle",
     .range = {2, 36, 4, 4}, .startText = "4", .cell = {1, 2},
     .column = "width", .aliases = {}, .loadNote = "inches"},
    {.id = Input::Length, .caption = "Length (Feet)", .toolTip = "You can enter numbers by clicking here",
     .range = {1, 40, 2, 16}, .startText = "16", .cell = {3, 2},
     .column = "length", .aliases = input_aliases::kLength, .loadNote = "feet"},
    {.id = Input::FormClass, .caption = "Form Class", .toolTip = "Accounts for taper (100 = no taper)",
     .range = {66, 100, 4, 78}, .startText = "78", .cell = {2, 1},
     .column = "form_class", .aliases = input_aliases::kFormClass, .loadNote = "percent, 100 for no taper"},
    {.id = Input::Quantity, .caption = "Quantity (Ea.)", .toolTip = {},
     .range = {1, 25, 2, 1}, .startText = "1", .cell = {2, 0},
     .column = "quantity", .aliases = input_aliases::kQuantity, .loadNote = "pieces of that size"},
    {.id = Input::Price, .caption = {}, .toolTip = {},
     .range = {25, 2000, 25, 200}, .startText = "200\r\n", .cell = {3, 1},
     .column = "price", .aliases = {}, .loadNote = {}, .zeroAllowed = true},
});
// clang-format on

namespace detail {
// Where each input field's row stands in kInputRows; the build fails unless every field has
// exactly one row.
consteval std::array<std::size_t, kFieldCount> InputRowPlaces() {
    std::array<std::size_t, kFieldCount> places{};
    std::array<bool, kFieldCount> seen{};
    for (std::size_t at = 0; at < kInputRows.size(); ++at) {
        const auto field = static_cast<std::size_t>(kInputRows[at].id);
        if (field >= kFieldCount || seen[field]) throw "an input row for each field, once";
        seen[field] = true;
        places[field] = at;
    }
    return places;
}
inline constexpr auto kInputRowPlaces = InputRowPlaces();
} // namespace detail

// The row of an input field (any Input but BoardFeet, which is no field).
constexpr const InputRow& inputRow(Input id) {
    return kInputRows[detail::kInputRowPlaces[static_cast<std::size_t>(id)]];
}

} // namespace kerfwise::engine
