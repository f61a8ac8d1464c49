// The main window: its controls, the binding of their events, start-up and Exit.
#include "mainwindow/frm_input.h"

#include "dialog/frm_change.h"
#include "mainwindow/input_layout.h"
#include "toolkit/services.h"

namespace kerfwise {

// window_ is declared ahead of the control references in the class, so it already exists when they
// are looked up in it by name; declared below them, it would be used before it is built. The rows
// of pairs_ must stand in the order of PairIndex, CuFt = 0 to PriceBF = 7, because cuFt_ is bound
// to pairs_[CuFt], the first row.
frmInput::frmInput(frmChange& changeDialog)
    : changeDialog_(changeDialog), window_(inputLayout()), txtCostLb(window_.textBox("txtCostLb")),
      lstWeights(window_.listBox("lstWeights")), txtCost(window_.textBox("txtCost")),
      txtScribner(window_.textBox("txtScribner")),
      txtInternational(window_.textBox("txtInternational")),
      Picture1(window_.pictureBox("Picture1")), txtDoyle(window_.textBox("txtDoyle")),
      txtTotalWeight(window_.textBox("txtTotalWeight")), Option1(window_.optionButton("Option1")),
      Option2(window_.optionButton("Option2")), cmdCalculate(window_.button("cmdCalculate")),
      cmdExit(window_.button("cmdExit")), lblPriceBF(window_.label("lblPriceBF")),
      lblDoyle(window_.label("lblDoyle")), lblActual(window_.label("lblActual")),
      pairs_{{
          {window_.textBox("txtCuFt"), window_.slider("HScroll1CuFt"), window_.label("lblCuFt")},
          {window_.textBox("txtHeight"), window_.slider("HScroll2Height"),
           window_.label("lblHeight")},
          {window_.textBox("txtDiameter"), window_.slider("HScroll3Diameter"),
           window_.label("lblDiameter")},
          {window_.textBox("txtWidth"), window_.slider("HScroll4Width"), window_.label("lblWidth")},
          {window_.textBox("txtLength"), window_.slider("HScroll5Length"),
           window_.label("lblLength")},
          {window_.textBox("txtClass"), window_.slider("HScroll6Class"), window_.label("lblClass")},
          {window_.textBox("txtQuantity"), window_.slider("HScroll7Quantity"),
           window_.label("lblQuantity")},
          {window_.textBox("txtPriceBF"), window_.slider("HScroll8PriceBF"), lblPriceBF},
      }} {
    // Comes last, once the control references and pairs_ are bound. The handlers keep this
    // pointer, so the object must stay at its address for as long as events can reach them.
    bindHandlers();
}

void frmInput::bindHandlers() {
    window_.onLoad = [this] { Form_Load(); };
    cmdExit.onClick = [this] { cmdExit_Click(); };
    Option1.onClick = [this] { Option1_Click(); };
    Option2.onClick = [this] { Option2_Click(); };
    cmdCalculate.onClick = [this] { cmdCalculate_Click(); };
    cmdCalculate.onKeyDown = [this](int key, int shift) { cmdCalculate_KeyDown(key, shift); };
    txtDoyle.onMouseUp = [this](int b, int s, int x, int y) { txtDoyle_MouseUp(b, s, x, y); };
    txtInternational.onMouseUp = [this](int b, int s, int x, int y) {
        txtInternational_MouseUp(b, s, x, y);
    };
    txtScribner.onMouseUp = [this](int b, int s, int x, int y) { txtScribner_MouseUp(b, s, x, y); };
    txtDoyle.onKeyDown = [this](int key, int shift) { txtDoyle_KeyDown(key, shift); };
    txtInternational.onKeyDown = [this](int key, int shift) {
        txtInternational_KeyDown(key, shift);
    };
    txtScribner.onKeyDown = [this](int key, int shift) { txtScribner_KeyDown(key, shift); };
    // Of the eight sliders only this one gets a key handler, since F1 on it opens the species
    // list.
    cuFt_.slider.onKeyDown = [this](int key, int shift) { HScroll1CuFt_KeyDown(key, shift); };
    lstWeights.onClick = [this] { lstWeights_Click(); };
    lstWeights.onLostFocus = [this] { lstWeights_LostFocus(); };
    // pair is a reference into pairs_, so the lambdas capture the array element itself, which
    // lives as long as this object. Taken by value, it would be gone after its turn and the
    // handlers would refer to a dead copy.
    for (ValuePair& pair : pairs_) {
        // Both slider events end in the same handler, so a change and a scroll treat the pair
        // alike.
        pair.slider.onChange = [this, &pair] { slider_Change(pair); };
        pair.slider.onScroll = [this, &pair] { slider_Change(pair); };
        pair.field.onChange = [this, &pair] { field_Change(pair); };
        pair.field.onClick = [this, &pair] { field_Click(pair); };
        pair.field.onGotFocus = [this, &pair] { field_GotFocus(pair); };
    }
}

void frmInput::Show() {
    window_.show();
}

// Enters the mode of Option1 through the handler a click would run, so that blnSawlog is still
// written by the mode handlers alone.
void frmInput::Form_Load() {
    Option1_Click();
}

// The window is unloaded before End is called, so that step is not left to the shutdown.
void frmInput::cmdExit_Click() {
    window_.unload();
    toolkit::End();
}

} // namespace kerfwise
