// The main window: the choice of mode, the input fields with their sliders, the result boxes,
// Calculate and Exit, the picture of the wood type, the species list and the row that adds a
// calculation to the tally.
#pragma once

#include "engine/engine.h"
#include "engine/modes.h"
#include "mainwindow/pending_value.h"
#include "tally/line.h"
#include "toolkit/window.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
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

    // Add to Tally hands on the line of the last Calculate; Show Tally asks to see the tally.
    std::function<void(tally::Line)> addLine;
    std::function<void()> showTally;
    // Asked before Exit ends Kerfwise, and before the window is closed from its frame: false
    // keeps it going.
    std::function<bool()> mayEnd;
    std::function<bool()> mayClose;
    // Fills the window from a line of the tally, to be changed and added again: its mode, the
    // texts of its fields and its tag. The results wait for the next Calculate.
    void takeBack(const tally::Line& line);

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
    void onAddToTally();
    void onTallyButtonKey(toolkit::Key key);

    void showModeControls(const engine::ModeRow& row);
    bool offersSpeciesList() const;
    void tellUser(const engine::Failure& failure);
    void keepCalculated(const FieldTexts& fields, const engine::OutputTexts& results);
    void keepPricedRule(const toolkit::TextBox& box, const std::string& cost);

    ChangeValueDialog& changeDialog_;
    toolkit::Window window_;
    Mode mode_ = Mode::Sawlog;
    PendingValue pending_;
    // The line the last Calculate worked out (with the cost of a rule priced since); none before
    // a Calculate in this mode, and none after one that failed.
    std::optional<tally::Line> calculated_;
    bool lastCalculateFailed_ = false;
    std::string pickedSpecies_; // the species whose weight the weight field holds, if any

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
    toolkit::TextBox& tagField_;
    toolkit::Button& addToTallyButton_;
    toolkit::Button& showTallyButton_;

    std::vector<ValuePair> pairs_; // one per row of kInputs, in its order
};

} // namespace kerfwise
