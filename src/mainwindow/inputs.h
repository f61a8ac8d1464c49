// The eight inputs of the main window, one row each: the field the user types into, the slider
// beside it, the caption above them and the engine input the field feeds. The layout gives each
// control its place, range, small and large change and starting text; everything else (the pair
// wiring, the naming of a failing field, the tests) reads the inputs from this table.
#pragma once

#include "engine/engine.h"

#include <array>
#include <string_view>

namespace kerfwise {

struct InputRow {
    std::string_view field;
    std::string_view slider;
    std::string_view caption;
    engine::Input input;
};

// In the order the random user of the tests draws them; the order means nothing else.
inline constexpr auto kInputs = std::to_array<InputRow>({
    {"weightField", "weightSlider", "weightCaption", engine::Input::CuFt},
    {"thicknessField", "thicknessSlider", "thicknessCaption", engine::Input::Thickness},
    {"diameterField", "diameterSlider", "diameterCaption", engine::Input::Diameter},
    {"widthField", "widthSlider", "widthCaption", engine::Input::Width},
    {"lengthField", "lengthSlider", "lengthCaption", engine::Input::Length},
    {"formClassField", "formClassSlider", "formClassCaption", engine::Input::FormClass},
    {"quantityField", "quantitySlider", "quantityCaption", engine::Input::Quantity},
    {"priceField", "priceSlider", "priceCaption", engine::Input::Price},
});

// The row of an engine input; every input but the board feet being priced has one.
constexpr const InputRow* inputRow(engine::Input input) {
    for (const InputRow& row : kInputs)
        if (row.input == input) return &row;
    return nullptr;
}

} // namespace kerfwise
