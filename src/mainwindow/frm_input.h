// The main window: the choice of wood type, the eight input fields with their sliders, the
// result boxes, Calculate and Exit, the picture of the wood type and the species list.
#pragma once

#include "engine/engine.h"
#include "toolkit/window.h"

#include <array>
#include <cstdint>

namespace kerfwise {

class frmChange;

class frmInput {
public:
    explicit frmInput(frmChange& changeDialog);

    // Loads the window (raising Form_Load) and shows it centred on the screen.
    void Show();
    toolkit::Window& window() { return window_; }

    // -1 in Sawlog mode, 0 in Lumber mode; written only by the two mode handlers.
    std::int16_t blnSawlog = 0;

    // The window's own events and its buttons.
    void Form_Load();
    void cmdExit_Click();
    void Option1_Click();
    void Option2_Click();
    void cmdCalculate_Click();
    void cmdCalculate_KeyDown(int keyCode, int shift);

    // The board-foot boxes: a mouse-up prices the rule, F1 explains it.
    void txtDoyle_MouseUp(int button, int shift, int x, int y);
    void txtInternational_MouseUp(int button, int shift, int x, int y);
    void txtScribner_MouseUp(int button, int shift, int x, int y);
    void txtDoyle_KeyDown(int keyCode, int shift);
    void txtInternational_KeyDown(int keyCode, int shift);
    void txtScribner_KeyDown(int keyCode, int shift);

    // The species list, opened with F1 on the weight slider.
    void HScroll1CuFt_KeyDown(int keyCode, int shift);
    void lstWeights_Click();
    void lstWeights_LostFocus();
    void txtCuFt_GotFocus();

private:
    // An input field and the slider beside it, kept in step by the same five handlers.
    struct ValuePair {
        toolkit::TextBox& field;
        toolkit::Slider& slider;
        toolkit::Label& caption;
    };
    enum PairIndex { CuFt, Height, Diameter, Width, Length, Class, Quantity, PriceBF };

    void bindHandlers();
    void slider_Change(ValuePair& pair);
    void field_Change(ValuePair& pair);
    void field_Click(ValuePair& pair);
    void field_GotFocus(ValuePair& pair);

    void showModeControls(bool sawlog);
    void loadPicture(const char* fileName);
    void calculateSawlog();
    void calculateLumber();
    void priceBoardFeet(toolkit::TextBox& box);
    void tellUser(const engine::Failure& failure);

    frmChange& changeDialog_;
    toolkit::Window window_;

    toolkit::TextBox& txtCostLb;
    toolkit::ListBox& lstWeights;
    toolkit::TextBox& txtCost;
    toolkit::TextBox& txtScribner;
    toolkit::TextBox& txtInternational;
    toolkit::PictureBox& Picture1;
    toolkit::TextBox& txtDoyle;
    toolkit::TextBox& txtTotalWeight;
    toolkit::OptionButton& Option1;
    toolkit::OptionButton& Option2;
    toolkit::Button& cmdCalculate;
    toolkit::Button& cmdExit;
    toolkit::Label& lblPriceBF;
    toolkit::Label& lblDoyle;
    toolkit::Label& lblActual;

    std::array<ValuePair, 8> pairs_;
    ValuePair& cuFt_ = pairs_[CuFt];
};

} // namespace kerfwise
