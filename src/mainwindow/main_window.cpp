// The main window: its controls, the binding of their events, start-up and Exit.
#include "mainwindow/main_window.h"

#include "dialog/change_value_dialog.h"
#include "mainwindow/inputs.h"
#include "mainwindow/main_window_layout.h"
#include "toolkit/services.h"

#include <cstdlib>
#include <utility>

namespace kerfwise {

// Members are built in the order the class declares them, so window_ must stay declared above the
// control references: each of them is looked up in it here.
MainWindow::MainWindow(ChangeValueDialog& changeDialog)
    : changeDialog_(changeDialog), window_(mainWindowLayout()),
      costPerPoundBox_(window_[mainControl<toolkit::TextBox>("costPerPoundBox")]),
      speciesList_(window_[mainControl<toolkit::ListBox>("speciesList")]),
      totalCostBox_(window_[mainControl<toolkit::TextBox>("totalCostBox")]),
      scribnerBox_(window_[mainControl<toolkit::TextBox>("scribnerBox")]),
      internationalBox_(window_[mainControl<toolkit::TextBox>("internationalBox")]),
      woodPicture_(window_[mainControl<toolkit::PictureBox>("woodPicture")]),
      boardFeetBox_(window_[mainControl<toolkit::TextBox>("boardFeetBox")]),
      totalWeightBox_(window_[mainControl<toolkit::TextBox>("totalWeightBox")]),
      calculateButton_(window_[mainControl<toolkit::Button>("calculateButton")]),
      exitButton_(window_[mainControl<toolkit::Button>("exitButton")]),
      tagField_(window_[mainControl<toolkit::TextBox>("tagField")]),
      addToTallyButton_(window_[mainControl<toolkit::Button>("addToTallyButton")]),
      showTallyButton_(window_[mainControl<toolkit::Button>("showTallyButton")]) {
    // The full size is reserved up front, so the pairs are not moved while the vector fills.
    pairs_.reserve(kInputs.size());
    for (const InputRow& row : kInputs)
        pairs_.push_back(
            {window_[row.field], window_[row.slider], window_[row.caption], row.input});
    // Must come after the loop: the handlers keep the addresses of the pairs, and pairOf would
    // abort while pairs_ is still empty. Adding a pair later could move them all and leave those
    // addresses dangling.
    bindHandlers();
}

// The handlers hold this, so the MainWindow must stay where it was built for as long as they can
// be called.
void MainWindow::bindHandlers() {
    // The window opens in the first mode, whose option is the one selected in the layout.
    window_.onLoad = [this] { onModeChosen(engine::modeRows().front().mode); };
    exitButton_.onClick = [this] { onExit(); };
    // With no mayClose set, the window may close.
    window_.onCloseAsked = [this] { return !mayClose || mayClose(); };
    for (std::size_t i = 0; i < engine::modeRows().size(); ++i)
        window_[modeOption(i)].onClick = [this, mode = engine::modeRows()[i].mode] {
            onModeChosen(mode);
        };
    calculateButton_.onClick = [this] { onCalculate(); };
    calculateButton_.onKeyDown = [this](toolkit::Key key) { onCalculateKey(key); };
    // Each handler copies the pointer, not the loop variable, so it still knows its own box after
    // the loop ends.
    for (toolkit::TextBox* box : {&boardFeetBox_, &internationalBox_, &scribnerBox_}) {
        box->onMouseUp = [this, box] { onBoardFeetReleased(*box); };
        box->onKeyDown = [this, box](toolkit::Key key) { onBoardFeetKey(*box, key); };
    }
    pairOf(engine::Input::Weight).slider.onKeyDown = [this](toolkit::Key key) {
        onWeightSliderKey(key);
    };
    addToTallyButton_.onClick = [this] { onAddToTally(); };
    // showTally is tested at the click and not here, so it can be set after the window is built.
    showTallyButton_.onClick = [this] {
        if (showTally) showTally();
    };
    for (toolkit::Button* button : {&addToTallyButton_, &showTallyButton_})
        button->onKeyDown = [this](toolkit::Key key) { onTallyButtonKey(key); };
    speciesList_.onClick = [this] { onSpeciesPicked(); };
    // Hides the list however the focus leaves it, whether or not a species was picked.
    speciesList_.onLostFocus = [this] { speciesList_.setVisible(false); };
    for (ValuePair& pair : pairs_) {
        // Change and scroll events share one handler, so it can run more than once for a single
        // movement.
        pair.slider.onChange = [this, &pair] { onSliderMoved(pair); };
        pair.slider.onScroll = [this, &pair] { onSliderMoved(pair); };
        pair.field.onChange = [this, &pair] { onFieldEdited(pair); };
        pair.field.onClick = [this, &pair] { onFieldClicked(pair); };
        pair.field.onGotFocus = [this, &pair] { onFieldFocused(pair); };
    }
    // The accepted value waits for the next field to get the focus.
    changeDialog_.onAccepted = [this](std::string value) { pending_.offer(std::move(value)); };
}

// Searches by input and not by index, so callers need not know the order of the rows. BoardFeet
// has no pair and would end the program, which is why tellUser rules it out before calling.
MainWindow::ValuePair& MainWindow::pairOf(engine::Input input) {
    for (ValuePair& pair : pairs_)
        if (pair.input == input) return pair;
    std::abort(); // every input but the board feet being priced has a pair
}

void MainWindow::show() {
    window_.show();
}

void MainWindow::onExit() {
    // An unset mayEnd counts as consent; a false answer returns before anything is closed.
    if (mayEnd && !mayEnd()) return;
    toolkit::quit(); // closes every window, this one with the others
}

} // namespace kerfwise
