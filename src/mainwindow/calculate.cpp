// Calculate in both modes, the price of a chosen board-foot box, and what the user is told when
// a field cannot be read or a result is too large.
#include "mainwindow/frm_input.h"
#include "mainwindow/quoted_text.h"
#include "toolkit/services.h"

#include <string>

namespace kerfwise {
namespace {

constexpr std::string_view kNothingCalculated =
    "Nothing times Something is Nothing.\r\r      Have you pressed Calculate?";

} // namespace

void frmInput::cmdCalculate_Click() {
    if (blnSawlog == -1)
        calculateSawlog();
    else if (blnSawlog == 0)
        calculateLumber();
}

void frmInput::calculateSawlog() {
    txtCost.setText("");
    const auto scale = engine::SawlogScale(
        pairs_[Diameter].field.text(), pairs_[Length].field.text(), pairs_[Class].field.text(),
        pairs_[CuFt].field.text(), pairs_[Quantity].field.text());
    if (!scale) {
        // No figure of an earlier calculation stays beside the message.
        for (toolkit::TextBox* box : {&txtTotalWeight, &txtScribner, &txtInternational, &txtDoyle})
            box->setText("");
        tellUser(scale.error());
        return;
    }
    txtTotalWeight.setText(scale->totalWeight);
    txtScribner.setText(scale->scribner);
    txtInternational.setText(scale->international);
    txtDoyle.setText(scale->doyle);
}

void frmInput::calculateLumber() {
    txtCost.setText("");
    txtCostLb.setText("");
    const auto tally = engine::LumberTally(
        pairs_[Height].field.text(), pairs_[Width].field.text(), pairs_[Length].field.text(),
        pairs_[CuFt].field.text(), pairs_[Quantity].field.text(), pairs_[PriceBF].field.text());
    if (!tally) {
        for (toolkit::TextBox* box : {&txtTotalWeight, &txtDoyle})
            box->setText("");
        tellUser(tally.error());
        return;
    }
    txtTotalWeight.setText(tally->totalWeight);
    txtDoyle.setText(tally->boardFeet);
    txtCost.setText(tally->cost);
    txtCostLb.setText(tally->costPerLb);
}

void frmInput::txtDoyle_MouseUp(int, int, int, int) {
    if (blnSawlog != -1) return; // in Lumber mode the box shows actual board feet
    priceBoardFeet(txtDoyle);
}

void frmInput::txtInternational_MouseUp(int, int, int, int) {
    priceBoardFeet(txtInternational);
}

void frmInput::txtScribner_MouseUp(int, int, int, int) {
    priceBoardFeet(txtScribner);
}

void frmInput::priceBoardFeet(toolkit::TextBox& box) {
    txtCost.setText("");
    if (box.text().empty()) {
        toolkit::MsgBox(kNothingCalculated, toolkit::kOkOnly);
        return;
    }
    const auto cost = engine::CostOfScale(box.text(), pairs_[PriceBF].field.text());
    if (!cost) {
        tellUser(cost.error());
        return;
    }
    txtCost.setText(*cost);
}

void frmInput::tellUser(const engine::Failure& failure) {
    using engine::Input;
    if (failure.kind == engine::Failure::Kind::TooLarge || !failure.input) {
        toolkit::MsgBox("Too large to calculate: " + failure.step + ".", toolkit::kExclamation);
        return;
    }
    ValuePair* pair = nullptr;
    switch (*failure.input) {
    case Input::Diameter:
        pair = &pairs_[Diameter];
        break;
    case Input::Length:
        pair = &pairs_[Length];
        break;
    case Input::FormClass:
        pair = &pairs_[Class];
        break;
    case Input::CuFt:
        pair = &pairs_[CuFt];
        break;
    case Input::Quantity:
        pair = &pairs_[Quantity];
        break;
    case Input::Thickness:
        pair = &pairs_[Height];
        break;
    case Input::Width:
        pair = &pairs_[Width];
        break;
    case Input::Price:
        pair = &pairs_[PriceBF];
        break;
    case Input::BoardFeet:
        break;
    }
    const std::string caption = pair ? pair->caption.caption() : "Board Feet";
    const std::string text = quotedFieldText(failure.text);
    toolkit::MsgBox(text.empty() ? caption + " is empty. Please enter a number."
                                 : caption + ": \"" + text + "\" is not a number.",
                    toolkit::kExclamation);
    if (pair) pair->field.setFocus();
}

} // namespace kerfwise
