// The field and slider pairs, one for each input. The same four handlers serve every pair: a slider
// writes its value into its field, a field moves its slider, a click on a field opens the Change
// Value dialog, and a field that gets the focus takes a value waiting for it.
#include "dialog/change_value_dialog.h"
#include "engine/inputs.h"
#include "mainwindow/main_window.h"

namespace kerfwise {

// Change and Scroll alike: the field shows the slider's value, in the input's units ("2.5" for
// position 25 in tenths).
void MainWindow::onSliderMoved(ValuePair& pair) {
    pair.field.setText(
        engine::NumberToText(engine::valueAt(engine::inputRow(pair.input), pair.slider.value())));
}

// The slider follows the field's leading number, rounded to its step. A value the slider refuses
// (outside its range or outside 16 bits) leaves the slider where it is and the field as typed.
void MainWindow::onFieldEdited(ValuePair& pair) {
    if (pair.input == engine::Input::Weight) pickedSpecies_.clear(); // a weight of the user's own
    const int perUnit = static_cast<int>(engine::inputRow(pair.input).step);
    const auto position = engine::RoundToInt16(engine::LeadingValue(pair.field.text()) * perUnit);
    if (position) pair.slider.setValue(*position);
}

void MainWindow::onFieldClicked(ValuePair& pair) {
    const engine::InputRow& row = engine::inputRow(pair.input);
    changeDialog_.open(
        {engine::valueAt(row, pair.slider.min()), engine::valueAt(row, pair.slider.max())},
        &window_);
}

void MainWindow::onFieldFocused(ValuePair& pair) {
    const auto value = pending_.take();
    if (!value) return;
    pair.field.setText(*value);
    calculateButton_.setFocus();
}

} // namespace kerfwise
