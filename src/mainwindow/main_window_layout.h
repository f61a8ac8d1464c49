// The main window's layout as data, one row per control in the order they are created: first
// the controls of its own, then the options of the modes and the caption, field and slider of
// each input, all three worked out from the rows of the engine's tables (window_grid.h).
#pragma once

#include "engine/inputs.h"
#include "engine/modes.h"
#include "mainwindow/window_grid.h"
#include "toolkit/handle.h"
#include "toolkit/layout.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace kerfwise {

// The inputs a mode shows: those its calculation reads, and the price where it prices board feet.
constexpr bool modeShows(const engine::ModeRow& mode, engine::Input input) {
    if (input == engine::Input::Price && mode.pricesBoardFeet) return true;
    for (const engine::Input read : mode.inputs)
        if (read == input) return true;
    return false;
}

namespace main_window_layout {

using engine::Output;
using engine::outputRow;
using toolkit::ControlRow;
using toolkit::Kind;
using window_grid::underGrid;

inline constexpr toolkit::Font kResultFont{toolkit::FontRole::Ui, 7.8, true};
inline constexpr toolkit::Font kListFont{toolkit::FontRole::Display, 7.8, false};
// The widest value a user types into a field: five characters, all digits.
inline constexpr std::string_view kWidestTyped = "99999";
inline constexpr std::string_view kClickForCost = "Click one of these 3 boxes to figure Total Cost";
inline constexpr std::string_view kTagCaption = "Tag (Log or Pile No.)";

// clang-format off
inline constexpr auto kOwnControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "costPerPoundBox", .place = underGrid({2664, 3600, 636, 288}), .text = "", .accessibleName = outputRow(Output::CostPerPound).caption, .widestText = "24.00", .readOnly = true},
    {.kind = Kind::ListBox, .name = "speciesList", .place = underGrid({3480, 3984, 2076, 228}), .text = "", .font = kListFont, .visible = false, .accessibleName = "Weights of species", .sorted = true},
    {.kind = Kind::TextBox, .name = "totalCostBox", .place = underGrid({4608, 3600, 1116, 288}), .text = "", .font = kResultFont, .accessibleName = outputRow(Output::Cost).caption, .widestText = "2,160,000.00", .readOnly = true},
    {.kind = Kind::TextBox, .name = "scribnerBox", .place = underGrid({2208, 3600, 828, 288}), .text = "", .font = kResultFont, .toolTip = kClickForCost, .accessibleName = outputRow(Output::Scribner).caption, .widestText = "107,500", .readOnly = true},
    {.kind = Kind::TextBox, .name = "internationalBox", .place = underGrid({1248, 3600, 828, 288}), .text = "", .font = kResultFont, .toolTip = kClickForCost, .accessibleName = outputRow(Output::International).caption, .widestText = "110,425", .readOnly = true},
    {.kind = Kind::PictureBox, .name = "woodPicture", .place = {2256, 216, 2160, 1392}, .text = "", .accessibleName = "Picture of the wood type"},
    // Doyle board feet, or the actual board feet of sawn boards: its mode names it.
    {.kind = Kind::TextBox, .name = "boardFeetBox", .place = underGrid({288, 3600, 828, 288}), .text = "", .font = kResultFont, .accessibleName = outputRow(Output::Doyle).caption, .widestText = "121,000", .readOnly = true},
    {.kind = Kind::TextBox, .name = "totalWeightBox", .place = underGrid({3480, 3600, 924, 288}), .text = "", .font = kResultFont, .accessibleName = outputRow(Output::TotalWeight).caption, .widestText = "2,162,534", .readOnly = true},
    {.kind = Kind::Frame, .name = "woodTypeFrame", .place = window_grid::besideOptions({288, 120, 1740, 1476}), .text = "Type of Wood"},
    {.kind = Kind::Button, .name = "calculateButton", .place = underGrid({5952, 3288, 828, 348}), .text = "&Calculate", .toolTip = "For Help, press here, then F1 or F12"},
    {.kind = Kind::Button, .name = "exitButton", .place = underGrid({5952, 3744, 828, 348}), .text = "E&xit", .toolTip = "Close Kerfwise!"},
    {.kind = Kind::Label, .name = "costPerPoundCaption", .place = underGrid({2688, 3384, 744, 228}), .text = outputRow(Output::CostPerPound).caption},
    {.kind = Kind::Label, .name = "totalCostCaption", .place = underGrid({4590, 3390, 975, 180}), .text = outputRow(Output::Cost).caption},
    {.kind = Kind::Label, .name = "scribnerCaption", .place = underGrid({2325, 3885, 810, 180}), .text = outputRow(Output::Scribner).caption},
    {.kind = Kind::Label, .name = "internationalCaption", .place = underGrid({1248, 3888, 948, 180}), .text = outputRow(Output::International).caption},
    {.kind = Kind::Line, .name = "dividerLine", .place = underGrid({288, 3168, 6480, 0}), .text = ""},
    {.kind = Kind::Label, .name = "doyleCaption", .place = underGrid({528, 3888, 588, 204}), .text = outputRow(Output::Doyle).caption},
    {.kind = Kind::Label, .name = "actualCaption", .place = underGrid({432, 3888, 852, 228}), .text = outputRow(Output::BoardFeet).caption},
    {.kind = Kind::Label, .name = "boardFeetCaption", .place = underGrid({312, 3384, 948, 204}), .text = "Board Feet"},
    {.kind = Kind::Label, .name = "totalWeightCaption", .place = underGrid({3480, 3390, 1050, 225}), .text = outputRow(Output::TotalWeight).caption},
    // The row of the tally, under the window as it was drawn.
    {.kind = Kind::Line, .name = "tallyLine", .place = underGrid({288, 4380, 6480, 0}), .text = ""},
    {.kind = Kind::Label, .name = "tagCaption", .place = underGrid({312, 4524, 2400, 204}), .text = kTagCaption},
    {.kind = Kind::TextBox, .name = "tagField", .place = underGrid({288, 4740, 2640, 288}), .text = "", .toolTip = "A name of your own for the line, such as a log number", .accessibleName = kTagCaption, .multiLine = false, .maxLength = 40},
    {.kind = Kind::Button, .name = "addToTallyButton", .place = underGrid({4164, 4716, 1236, 348}), .text = "Add to &Tally", .toolTip = "Keep this calculation in the tally (Insert); F1 for Help", .shortcut = toolkit::Shortcut::Insert},
    {.kind = Kind::Button, .name = "showTallyButton", .place = underGrid({5544, 4716, 1236, 348}), .text = "Show Ta&lly", .toolTip = "Open the tally of this load; F1 for Help"},
});
// clang-format on

// The names of the controls made from rows: "form_class" gives formClassCaption, formClassField
// and formClassSlider; the mode "sawlog" gives sawlogOption.
struct Name {
    std::array<char, 40> chars{};
    std::size_t size = 0;
    constexpr std::string_view view() const { return {chars.data(), size}; }
};
constexpr Name nameOf(std::string_view stem, std::string_view kind) {
    Name name;
    bool upper = false;
    auto add = [&name](char c) {
        if (name.size + 1 >= name.chars.size()) throw "a control name too long";
        name.chars[name.size++] = c;
    };
    for (const char c : stem) {
        if (c == '_') {
            upper = true;
            continue;
        }
        add(upper && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        upper = false;
    }
    for (const char c : kind)
        add(c);
    return name;
}

enum Part : std::size_t { CaptionPart, FieldPart, SliderPart, kParts };
inline constexpr std::array<std::string_view, kParts> kPartNames{"Caption", "Field", "Slider"};

inline constexpr std::size_t kModeControlsAt = kOwnControls.size();
inline constexpr std::size_t kInputControlsAt = kModeControlsAt + engine::kModeCount;
inline constexpr std::size_t kControlCount = kInputControlsAt + kParts * engine::kInputRows.size();

inline constexpr auto kNames = [] {
    std::array<Name, kControlCount> names{};
    for (std::size_t i = 0; i < engine::kModeCount; ++i)
        names[kModeControlsAt + i] = nameOf(engine::kModeRows[i].command, "Option");
    for (std::size_t i = 0; i < engine::kInputRows.size(); ++i)
        for (std::size_t part = 0; part < kParts; ++part)
            names[kInputControlsAt + kParts * i + part] =
                nameOf(engine::kInputRows[i].column, kPartNames[part]);
    return names;
}();

// The caption an input shows as the window is created: the price's is the unit of the first mode
// that has one.
constexpr std::string_view startCaption(const engine::InputRow& input) {
    if (!input.caption.empty()) return input.caption;
    for (const engine::ModeRow& mode : engine::kModeRows)
        if (mode.priceUnit) return engine::priceUnitRow(*mode.priceUnit).caption;
    return {};
}

inline constexpr auto kControls = [] {
    std::array<ControlRow, kControlCount> rows{};
    for (std::size_t i = 0; i < kOwnControls.size(); ++i)
        rows[i] = kOwnControls[i];
    for (std::size_t i = 0; i < engine::kModeCount; ++i)
        rows[kModeControlsAt + i] = {.kind = Kind::OptionButton,
                                     .name = kNames[kModeControlsAt + i].view(),
                                     .place = window_grid::optionPlace(i),
                                     .text = engine::kModeRows[i].caption,
                                     .selected = i == 0};
    const engine::ModeRow& first = engine::kModeRows.front();
    for (std::size_t i = 0; i < engine::kInputRows.size(); ++i) {
        const engine::InputRow& input = engine::kInputRows[i];
        const std::size_t at = kInputControlsAt + kParts * i;
        const bool visible = modeShows(first, input.id);
        const std::string_view caption = startCaption(input);
        rows[at + CaptionPart] = {.kind = Kind::Label,
                                  .name = kNames[at + CaptionPart].view(),
                                  .place = window_grid::captionPlace(input.cell),
                                  .text = caption,
                                  .visible = visible};
        rows[at + FieldPart] = {.kind = Kind::TextBox,
                                .name = kNames[at + FieldPart].view(),
                                .place = window_grid::fieldPlace(input.cell),
                                .text = input.startText,
                                .toolTip = input.toolTip,
                                .visible = visible,
                                .accessibleName = caption,
                                .widestText = kWidestTyped};
        rows[at + SliderPart] = {.kind = Kind::Slider,
                                 .name = kNames[at + SliderPart].view(),
                                 .place = window_grid::sliderPlace(input.cell),
                                 .text = "",
                                 .visible = visible,
                                 .accessibleName = caption,
                                 .range = {input.range.minimum, input.range.maximum,
                                           input.range.largeChange, input.range.start,
                                           static_cast<int>(input.step)}};
    }
    return rows;
}();

// The inputs' controls of one part, in the order a reader meets their cells: row by row, left
// to right.
constexpr std::array<std::string_view, engine::kInputRows.size()> byCell(Part part) {
    std::array<std::size_t, engine::kInputRows.size()> order{};
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    auto before = [](std::size_t a, std::size_t b) {
        const engine::GridCell x = engine::kInputRows[a].cell, y = engine::kInputRows[b].cell;
        return x.row != y.row ? x.row < y.row : x.column < y.column;
    };
    for (std::size_t i = 0; i < order.size(); ++i)
        for (std::size_t j = i + 1; j < order.size(); ++j)
            if (before(order[j], order[i])) std::swap(order[i], order[j]);
    std::array<std::string_view, engine::kInputRows.size()> names{};
    for (std::size_t i = 0; i < order.size(); ++i)
        names[i] = kNames[kInputControlsAt + kParts * order[i] + part].view();
    return names;
}

// The options, the sliders, the result boxes, the two buttons and the picture, then the input
// fields, the species list, the cost per pound and, last, the row of the tally.
inline constexpr auto kFocusOrder = [] {
    constexpr auto kBetween = std::to_array<std::string_view>(
        {"boardFeetBox", "internationalBox", "scribnerBox", "totalWeightBox", "totalCostBox",
         "calculateButton", "exitButton", "woodPicture"});
    constexpr auto kLast = std::to_array<std::string_view>(
        {"speciesList", "costPerPoundBox", "tagField", "addToTallyButton", "showTallyButton"});
    std::array<std::string_view,
               engine::kModeCount + 2 * engine::kInputRows.size() + kBetween.size() + kLast.size()>
        order{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < engine::kModeCount; ++i)
        order[at++] = kNames[kModeControlsAt + i].view();
    for (const std::string_view name : byCell(SliderPart))
        order[at++] = name;
    for (const std::string_view name : kBetween)
        order[at++] = name;
    for (const std::string_view name : byCell(FieldPart))
        order[at++] = name;
    for (const std::string_view name : kLast)
        order[at++] = name;
    return order;
}();

inline constexpr toolkit::WindowLayout kLayout{
    .name = "mainWindow",
    .caption = "Kerfwise!",
    .clientWidth = 7164,
    .clientHeight = 5400 + window_grid::growth(),
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace main_window_layout

// The main window and its controls as they stand when it is created.
inline const toolkit::WindowLayout& mainWindowLayout() {
    return main_window_layout::kLayout;
}

// A control of the main window, checked when the program is compiled.
template <typename T> consteval toolkit::Handle<T> mainControl(std::string_view name) {
    return toolkit::handleOf<T>(main_window_layout::kControls, name);
}

// The caption, field and slider of the input in row `row` of engine::kInputRows.
template <typename T>
constexpr toolkit::Handle<T> inputControl(std::size_t row, main_window_layout::Part part) {
    const std::size_t at =
        main_window_layout::kInputControlsAt + main_window_layout::kParts * row + part;
    return {at, main_window_layout::kNames[at].view()};
}

// The option that chooses mode number `mode` of engine::kModeRows.
constexpr toolkit::Handle<toolkit::OptionButton> modeOption(std::size_t mode) {
    const std::size_t at = main_window_layout::kModeControlsAt + mode;
    return {at, main_window_layout::kNames[at].view()};
}

} // namespace kerfwise
