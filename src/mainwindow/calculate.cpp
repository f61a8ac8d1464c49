// Calculate in both modes, the price of a chosen board-foot box, and what the user is told when
// a field cannot be read or a result is too large.
#include "mainwindow/modes.h"
#include "toolkit/services.h"

#include <string>

namespace kerfwise {
namespace {

constexpr std::string_view kNothingCalculated =
    "Nothing times Something is Nothing.\r\r      Have you pressed Calculate?";

} // namespace

void MainWindow::onCalculate() {
    (this->*rowOf(mode_).calculate)();
}

void MainWindow::calculateSawlog() {
    using engine::Input;
    totalCostBox_.setText("");
    const auto scale = engine::SawlogScale(
        pairOf(Input::Diameter).field.text(), pairOf(Input::Length).field.text(),
        pairOf(Input::FormClass).field.text(), pairOf(Input::CuFt).field.text(),
        pairOf(Input::Quantity).field.text());
    if (!scale) {
        // No figure of an earlier calculation stays beside the message.
        for (toolkit::TextBox* box :
             {&totalWeightBox_, &scribnerBox_, &internationalBox_, &doyleBox_})
            box->setText("");
        tellUser(scale.error());
        return;
    }
    totalWeightBox_.setText(scale->totalWeight);
    scribnerBox_.setText(scale->scribner);
    internationalBox_.setText(scale->international);
    doyleBox_.setText(scale->doyle);
}

void MainWindow::calculateLumber() {
    using engine::Input;
    totalCostBox_.setText("");
    costPerPoundBox_.setText("");
    const auto tally = engine::LumberTally(
        pairOf(Input::Thickness).field.text(), pairOf(Input::Width).field.text(),
        pairOf(Input::Length).field.text(), pairOf(Input::CuFt).field.text(),
        pairOf(Input::Quantity).field.text(), pairOf(Input::Price).field.text());
    if (!tally) {
        for (toolkit::TextBox* box : {&totalWeightBox_, &doyleBox_})
            box->setText("");
        tellUser(tally.error());
        return;
    }
    totalWeightBox_.setText(tally->totalWeight);
    doyleBox_.setText(tally->boardFeet);
    totalCostBox_.setText(tally->cost);
    costPerPoundBox_.setText(tally->costPerLb);
}

void MainWindow::onBoardFeetReleased(toolkit::TextBox& box) {
    // In Lumber mode the first box shows actual board feet, which have no price of their own.
    if (&box == &doyleBox_ && !rowOf(mode_).pricesFirstBox) return;
    totalCostBox_.setText("");
    if (box.text().empty()) {
        toolkit::showMessage(kNothingCalculated);
        return;
    }
    const auto cost = engine::CostOfScale(box.text(), pairOf(engine::Input::Price).field.text());
    if (!cost) {
        tellUser(cost.error());
        return;
    }
    totalCostBox_.setText(*cost);
}

void MainWindow::tellUser(const engine::Failure& failure) {
    toolkit::showMessage(engine::FailureMessage(failure, rowOf(mode_).priceUnit),
                         toolkit::MessageIcon::Warning);
    if (failure.kind != engine::Failure::Kind::NotANumber || !failure.input) return;
    if (failure.input != engine::Input::BoardFeet) pairOf(*failure.input).field.setFocus();
}

} // namespace kerfwise
