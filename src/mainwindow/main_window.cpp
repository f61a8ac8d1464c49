// The main window: its controls, the binding of their events, start-up and Exit.
#include "mainwindow/main_window.h"

#include "dialog/change_value_dialog.h"
#include "mainwindow/input_layout.h"
#include "mainwindow/inputs.h"
#include "toolkit/services.h"

namespace kerfwise {

MainWindow::MainWindow(ChangeValueDialog& changeDialog)
    : changeDialog_(changeDialog), window_(inputLayout()),
      costPerPoundBox_(window_.textBox("costPerPoundBox")),
      speciesList_(window_.listBox("speciesList")), totalCostBox_(window_.textBox("totalCostBox")),
      scribnerBox_(window_.textBox("scribnerBox")),
      internationalBox_(window_.textBox("internationalBox")),
      woodPicture_(window_.pictureBox("woodPicture")), doyleBox_(window_.textBox("doyleBox")),
      totalWeightBox_(window_.textBox("totalWeightBox")),
      sawlogOption_(window_.optionButton("sawlogOption")),
      lumberOption_(window_.optionButton("lumberOption")),
      calculateButton_(window_.button("calculateButton")),
      exitButton_(window_.button("exitButton")), priceCaption_(window_.label("priceCaption")) {
    pairs_.reserve(kInputs.size());
    for (const InputRow& row : kInputs)
        pairs_.push_back({window_.textBox(row.field), window_.slider(row.slider),
                          window_.label(row.caption), row.input});
    bindHandlers();
}

void MainWindow::bindHandlers() {
    window_.onLoad = [this] { onModeChosen(Mode::Sawlog); };
    exitButton_.onClick = [this] { onExit(); };
    sawlogOption_.onClick = [this] { onModeChosen(Mode::Sawlog); };
    lumberOption_.onClick = [this] { onModeChosen(Mode::Lumber); };
    calculateButton_.onClick = [this] { onCalculate(); };
    calculateButton_.onKeyDown = [this](toolkit::Key key) { onCalculateKey(key); };
    for (toolkit::TextBox* box : {&doyleBox_, &internationalBox_, &scribnerBox_}) {
        box->onMouseUp = [this, box] { onBoardFeetReleased(*box); };
        box->onKeyDown = [this, box](toolkit::Key key) { onBoardFeetKey(*box, key); };
    }
    pairOf(engine::Input::CuFt).slider.onKeyDown = [this](toolkit::Key key) {
        onWeightSliderKey(key);
    };
    speciesList_.onClick = [this] { onSpeciesPicked(); };
    speciesList_.onLostFocus = [this] { speciesList_.setVisible(false); };
    for (ValuePair& pair : pairs_) {
        pair.slider.onChange = [this, &pair] { onSliderMoved(pair); };
        pair.slider.onScroll = [this, &pair] { onSliderMoved(pair); };
        pair.field.onChange = [this, &pair] { onFieldEdited(pair); };
        pair.field.onClick = [this, &pair] { onFieldClicked(pair); };
        pair.field.onGotFocus = [this, &pair] { onFieldFocused(pair); };
    }
    // The accepted value waits for the next field to get the focus.
    changeDialog_.onAccepted = [this](std::string value) { pending_.offer(std::move(value)); };
}

MainWindow::ValuePair& MainWindow::pairOf(engine::Input input) {
    for (ValuePair& pair : pairs_)
        if (pair.input == input) return pair;
    std::abort(); // every input but the board feet being priced has a pair
}

void MainWindow::show() {
    window_.show();
}

void MainWindow::onExit() {
    window_.unload();
    toolkit::quit();
}

} // namespace kerfwise
