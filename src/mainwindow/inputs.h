// The eight inputs of the main window, one row each: the field the user types into, the slider
// beside it, the caption above them and the engine input the field feeds. The layout gives each
// control its place, range, small and large change and starting text; everything else (the pair
// wiring, the naming of a failing field, the tests) reads the inputs from this table.
#pragma once

#include "engine/engine.h"
#include "mainwindow/main_window_layout.h"
#include "toolkit/controls.h"

#include <array>
#include <string_view>

namespace kerfwise {

struct InputRow {
    toolkit::Handle<toolkit::TextBox> field;
    toolkit::Handle<toolkit::Slider> slider;
    toolkit::Handle<toolkit::Label> caption;
    engine::Input input;
};

consteval auto field(std::string_view name) {
    return mainControl<toolkit::TextBox>(name);
}
consteval auto slider(std::string_view name) {
    return mainControl<toolkit::Slider>(name);
}
consteval auto caption(std::string_view name) {
    return mainControl<toolkit::Label>(name);
}

// In the order the random user of the tests draws them; the order means nothing else.
inline constexpr auto kInputs = std::to_array<InputRow>({
    {field("weightField"), slider("weightSlider"), caption("weightCaption"), engine::Input::Weight},
    {field("thicknessField"), slider("thicknessSlider"), caption("thicknessCaption"),
     engine::Input::Thickness},
    {field("diameterField"), slider("diameterSlider"), caption("diameterCaption"),
     engine::Input::Diameter},
    {field("widthField"), slider("widthSlider"), caption("widthCaption"), engine::Input::Width},
    {field("lengthField"), slider("lengthSlider"), caption("lengthCaption"), engine::Input::Length},
    {field("formClassField"), slider("formClassSlider"), caption("formClassCaption"),
     engine::Input::FormClass},
    {field("quantityField"), slider("quantitySlider"), caption("quantityCaption"),
     engine::Input::Quantity},
    {field("priceField"), slider("priceSlider"), caption("priceCaption"), engine::Input::Price},
});

} // namespace kerfwise
