// Calculate in every mode, the price of a chosen board-foot box, and what the user is told when
// a field cannot be read or a result is too large.
#include "mainwindow/main_window.h"
#include "mainwindow/result_boxes.h"
#include "toolkit/services.h"

#include <algorithm>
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

// The mode's calculation: the total cost goes, and each of its results is written, or emptied
// when the calculation fails, so that no figure of an earlier one stays beside the message.
void MainWindow::onCalculate() {
    const engine::ModeRow& row = engine::modeRow(mode_);
    totalCostBox_.setText("");
    const FieldTexts fields(pairs_);
    const auto results = row.calculate(fields.texts);
    for (const engine::Output output : row.results)
        window_[resultPlace(output).box].setText(results ? (*results)[output] : "");
    if (!results) {
        calculated_.reset();
        lastCalculateFailed_ = true;
        tellUser(results.error());
        return;
    }
    keepCalculated(fields, *results);
}

// The line Add to Tally hands on: the texts of the fields the mode read, as they were read, and
// its results; the species where the weight still is the one picked from the list.
void MainWindow::keepCalculated(const FieldTexts& fields, const engine::OutputTexts& results) {
    const engine::ModeRow& row = engine::modeRow(mode_);
    tally::Line line;
    line.mode = mode_;
    for (const engine::Input input : row.inputs)
        line.input(input) = std::string(fields.texts[input]);
    line.results = results;
    if (std::find(row.inputs.begin(), row.inputs.end(), engine::Input::Weight) != row.inputs.end())
        line.species = pickedSpecies_;
    calculated_ = std::move(line);
    lastCalculateFailed_ = false;
}

// A rule priced after Calculate: its cost, the rule and the price it was priced at join the
// line; a failed pricing takes an earlier one back out.
void MainWindow::keepPricedRule(const toolkit::TextBox& box, const std::string& cost) {
    if (!calculated_) return;
    tally::Line& line = *calculated_;
    line.rule.clear();
    line.results[engine::Output::Cost].clear();
    line.input(engine::Input::Price).clear();
    if (cost.empty()) return;
    for (const engine::Output output : engine::modeRow(mode_).results)
        if (engine::outputRow(output).boardFeet && &window_[resultPlace(output).box] == &box)
            line.rule = engine::outputRow(output).column;
    if (line.rule.empty()) return;
    line.results[engine::Output::Cost] = cost;
    line.input(engine::Input::Price) = pairOf(engine::Input::Price).field.text();
}

void MainWindow::onBoardFeetReleased(toolkit::TextBox& box) {
    // A mode that prices no board feet shows figures of its own there (Lumber's actual board
    // feet), which have no price.
    if (!engine::modeRow(mode_).pricesBoardFeet) return;
    totalCostBox_.setText("");
    if (box.text().empty()) {
        toolkit::showMessage(kNothingCalculated);
        return;
    }
    const auto cost = engine::CostOfScale(box.text(), pairOf(engine::Input::Price).field.text());
    keepPricedRule(box, cost ? *cost : std::string());
    if (!cost) {
        tellUser(cost.error());
        return;
    }
    totalCostBox_.setText(*cost);
}

void MainWindow::tellUser(const engine::Failure& failure) {
    toolkit::showMessage(engine::FailureMessage(failure, engine::modeRow(mode_).priceUnit),
                         toolkit::MessageIcon::Warning);
    if (failure.kind != engine::Failure::Kind::NotANumber || !failure.input) return;
    if (failure.input != engine::Input::BoardFeet) pairOf(*failure.input).field.setFocus();
}

} // namespace kerfwise
