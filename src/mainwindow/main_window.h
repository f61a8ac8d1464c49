// The main window: the choice of mode, the input fields with their sliders, the result boxes,
// Calculate and Exit, the picture of the wood type and the species list.
#pragma once

#include "engine/engine.h"
#include "engine/modes.h"
#include "mainwindow/pending_value.h"
#include "toolkit/window.h"

#include <span>
#include <string_view>
#include <vector>

namespace kerfwise {

class ChangeValueDialog;

using engine::Mode;

class MainWindow {
public:
    explicit MainWindow(ChangeValueDialog& changeDialog);

    // Loads the window (which starts in Sawlog mode) and shows it centred on the screen.
    void show();
    toolkit::Window& window() { return window_; }
    Mode mode() const { return mode_; }
    // The value the next input field to get the focus takes.
    PendingValue& pendingValue() { return pending_; }

private:
    // An input field and the slider beside it, kept in step by the same four handlers.
    struct ValuePair {
        toolkit::TextBox& field;
        toolkit::Slider& slider;
        toolkit::Label& caption;
        engine::Input input;
    };
    struct FieldTexts;

    void bindHandlers();
    ValuePair& pairOf(engine::Input input);

    // The user's actions.
    void onModeChosen(Mode mode);
    void onCalculate();
    void onCalculateKey(toolkit::Key key);
    void onBoardFeetReleased(toolkit::TextBox& box);
    void onBoardFeetKey(toolkit::TextBox& box, toolkit::Key key);
    void onWeightSliderKey(toolkit::Key key);
    void onSpeciesPicked();
    void onExit();
    void onSliderMoved(ValuePair& pair);
    void onFieldEdited(ValuePair& pair);
    void onFieldClicked(ValuePair& pair);
    void onFieldFocused(ValuePair& pair);

    void showModeControls(const engine::ModeRow& row);
    bool offersSpeciesList() const;
    void tellUser(const engine::Failure& failure);

    ChangeValueDialog& changeDialog_;
    toolkit::Window window_;
    Mode mode_ = Mode::Sawlog;
    PendingValue pending_;

    toolkit::TextBox& costPerPoundBox_;
    toolkit::ListBox& speciesList_;
    toolkit::TextBox& totalCostBox_;
    toolkit::TextBox& scribnerBox_;
    toolkit::TextBox& internationalBox_;
    toolkit::PictureBox& woodPicture_;
    toolkit::TextBox& boardFeetBox_; // Doyle board feet, or the actual board feet of boards
    toolkit::TextBox& totalWeightBox_;
    toolkit::Button& calculateButton_;
    toolkit::Button& exitButton_;

    std::vector<ValuePair> pairs_; // one per row of kInputs, in its order
};

} // namespace kerfwise
