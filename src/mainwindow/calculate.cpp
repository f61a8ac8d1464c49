// Calculate in both modes, the price of a chosen board-foot box, and what the user is told when
// a field cannot be read or a result is too large.
#include "mainwindow/modes.h"
#include "toolkit/services.h"

#include <string>
#include <vector>

namespace kerfwise {
namespace {

constexpr std::string_view kNothingCalculated =
    "Nothing times Something is Nothing.\r\r      Have you pressed Calculate?";

} // namespace

// The texts of every input field, as a calculation reads them; they live as long as this.
struct MainWindow::FieldTexts {
    explicit FieldTexts(const std::vector<ValuePair>& pairs) {
        stored.reserve(pairs.size());
        for (const ValuePair& pair : pairs)
            texts[pair.input] = stored.emplace_back(pair.field.text());
    }
    std::vector<std::string> stored;
    engine::InputTexts texts;
};

void MainWindow::onCalculate() {
    (this->*rowOf(mode_).calculate)();
}

void MainWindow::calculateSawlog() {
    using engine::Output;
    totalCostBox_.setText("");
    FieldTexts fields(pairs_);
    const auto scale = engine::SawlogScale(fields.texts);
    if (!scale) {
        // No figure of an earlier calculation stays beside the message.
        for (toolkit::TextBox* box :
             {&totalWeightBox_, &scribnerBox_, &internationalBox_, &doyleBox_})
            box->setText("");
        tellUser(scale.error());
        return;
    }
    totalWeightBox_.setText((*scale)[Output::TotalWeight]);
    scribnerBox_.setText((*scale)[Output::Scribner]);
    internationalBox_.setText((*scale)[Output::International]);
    doyleBox_.setText((*scale)[Output::Doyle]);
}

void MainWindow::calculateLumber() {
    using engine::Output;
    totalCostBox_.setText("");
    costPerPoundBox_.setText("");
    FieldTexts fields(pairs_);
    const auto tally = engine::LumberTally(fields.texts);
    if (!tally) {
        for (toolkit::TextBox* box : {&totalWeightBox_, &doyleBox_})
            box->setText("");
        tellUser(tally.error());
        return;
    }
    totalWeightBox_.setText((*tally)[Output::TotalWeight]);
    doyleBox_.setText((*tally)[Output::BoardFeet]);
    totalCostBox_.setText((*tally)[Output::Cost]);
    costPerPoundBox_.setText((*tally)[Output::CostPerPound]);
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
