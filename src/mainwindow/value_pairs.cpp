// The eight field and slider pairs. The same five handlers serve every pair: a slider writes
// its value into its field, a field moves its slider, a click on a field opens the Change Value
// dialog, and a field that gets the focus takes a value waiting for it.
#include "common/module1.h"
#include "dialog/frm_change.h"
#include "mainwindow/frm_input.h"

namespace kerfwise {

// Change and Scroll alike: the field shows the slider's digits.
void frmInput::slider_Change(ValuePair& pair) {
    pair.field.setText(engine::IntToText(static_cast<std::int16_t>(pair.slider.value())));
}

// The slider follows the field's leading number, rounded. A value the slider refuses (outside
// its range or outside 16 bits) leaves the slider where it is and the field as typed.
void frmInput::field_Change(ValuePair& pair) {
    const auto position = engine::RoundToInt16(engine::LeadingValue(pair.field.text()));
    if (position) pair.slider.setValue(*position);
}

void frmInput::field_Click(ValuePair& pair) {
    Module1::strMinValue = engine::IntToText(static_cast<std::int16_t>(pair.slider.min()));
    Module1::strMaxValue = engine::IntToText(static_cast<std::int16_t>(pair.slider.max()));
    changeDialog_.Show(&window_);
}

void frmInput::field_GotFocus(ValuePair& pair) {
    if (Module1::strNewValue.empty()) return;
    pair.field.setText(Module1::strNewValue);
    Module1::strNewValue.clear();
    cmdCalculate.setFocus();
}

void frmInput::txtCuFt_GotFocus() {
    field_GotFocus(cuFt_);
}

} // namespace kerfwise
