// Where the main window's controls stand, worked out from the rows of the inputs and the modes:
// each input's cell in the grid of inputs gives the places of its caption, field and slider;
// the options of the modes stand one under the other in their frame; what lies under the grid
// moves down by the rows and the options the tables add. Places are in units of 1/1440 inch
// (twips), as the toolkit takes them; the fonts' real widths then widen fields and captions.
#pragma once

#include "engine/inputs.h"
#include "engine/modes.h"
#include "toolkit/layout.h"

#include <algorithm>

namespace kerfwise::window_grid {

using toolkit::Rect;
using toolkit::Twips;

// The rows of inputs the window was drawn with, and its options.
inline constexpr int kDrawnRows = 4;
inline constexpr int kDrawnModes = 2;

// The rows beside the picture (0 and 1), then the rows under it.
inline constexpr int kRowsBesidePicture = 2;
inline constexpr Twips kFirstRowTop = 432;
inline constexpr Twips kRowPitchBesidePicture = 696;
inline constexpr Twips kFirstRowUnderPictureTop = 1968;
inline constexpr Twips kRowPitch = 648;
inline constexpr Twips kCaptionAbove = 240; // a caption's top over its field's
inline constexpr Twips kCaptionIndent = 24; // a caption's left past its slider's
inline constexpr Twips kFieldHeight = 288;
inline constexpr Twips kSliderHeight = 276;

// The columns of the grid: a field, then its slider to the right.
struct Column {
    Twips fieldLeft, fieldWidth, sliderLeft, sliderWidth;
};
inline constexpr std::array<Column, 3> kColumns{{
    {288, 300, 672, 1356},
    {2184, 492, 2760, 1644},
    {4632, 300, 5016, 1764},
}};

// The options of the modes, one under the other.
inline constexpr Twips kOptionLeft = 768;
inline constexpr Twips kFirstOptionTop = 600;
inline constexpr Twips kOptionPitch = 432;
inline constexpr Twips kOptionWidth = 900;
inline constexpr Twips kOptionHeight = 228;

constexpr int rowCount() {
    int rows = kDrawnRows;
    for (const engine::InputRow& input : engine::kInputRows)
        rows = std::max(rows, input.cell.row + 1);
    return rows;
}

// How far a mode beyond the drawn two pushes down the frame of options and what is under it.
constexpr Twips optionsGrowth() {
    return static_cast<Twips>(
               std::max<int>(0, static_cast<int>(engine::kModeCount) - kDrawnModes)) *
           kOptionPitch;
}

// How far the controls under the grid move down: by the options and the rows the tables add.
constexpr Twips growth() {
    return optionsGrowth() + (rowCount() - kDrawnRows) * kRowPitch;
}

constexpr Twips rowTop(int row) {
    if (row < kRowsBesidePicture) return kFirstRowTop + row * kRowPitchBesidePicture;
    return kFirstRowUnderPictureTop + optionsGrowth() + (row - kRowsBesidePicture) * kRowPitch;
}

constexpr Rect fieldPlace(engine::GridCell cell) {
    const Column& column = kColumns[static_cast<std::size_t>(cell.column)];
    return {column.fieldLeft, rowTop(cell.row), column.fieldWidth, kFieldHeight};
}
constexpr Rect sliderPlace(engine::GridCell cell) {
    const Column& column = kColumns[static_cast<std::size_t>(cell.column)];
    return {column.sliderLeft, rowTop(cell.row), column.sliderWidth, kSliderHeight};
}
// As wide as the slider; the label then takes its text's height, and its width where longer.
constexpr Rect captionPlace(engine::GridCell cell) {
    const Rect slider = sliderPlace(cell);
    return {slider.left + kCaptionIndent, slider.top - kCaptionAbove, slider.width, kCaptionAbove};
}

constexpr Rect optionPlace(std::size_t mode) {
    return {kOptionLeft, kFirstOptionTop + static_cast<Twips>(mode) * kOptionPitch, kOptionWidth,
            kOptionHeight};
}

// A control drawn under the grid, moved down as the grid grows.
constexpr Rect underGrid(Rect drawn) {
    drawn.top += growth();
    return drawn;
}
// A control drawn beside the options, grown as they grow.
constexpr Rect besideOptions(Rect drawn) {
    drawn.height += optionsGrowth();
    return drawn;
}

} // namespace kerfwise::window_grid
