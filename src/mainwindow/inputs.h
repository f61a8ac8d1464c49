// The input fields of the main window, one for each row of engine::kInputRows, in its order: the
// field the user types into, the slider beside it and the caption above them. The pair wiring,
// the calculations and the naming of a failing field read the inputs from here.
#pragma once

#include "engine/inputs.h"
#include "mainwindow/main_window_layout.h"
#include "toolkit/controls.h"

#include <array>

namespace kerfwise {

struct InputRow {
    toolkit::Handle<toolkit::TextBox> field;
    toolkit::Handle<toolkit::Slider> slider;
    toolkit::Handle<toolkit::Label> caption;
    engine::Input input;
};

inline constexpr auto kInputs = [] {
    using main_window_layout::Part;
    std::array<InputRow, engine::kInputRows.size()> inputs{};
    for (std::size_t i = 0; i < inputs.size(); ++i)
        inputs[i] = {inputControl<toolkit::TextBox>(i, Part::FieldPart),
                     inputControl<toolkit::Slider>(i, Part::SliderPart),
                     inputControl<toolkit::Label>(i, Part::CaptionPart), engine::kInputRows[i].id};
    return inputs;
}();

} // namespace kerfwise
