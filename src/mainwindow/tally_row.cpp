// The row of the tally: Add to Tally (its button or Insert) hands on the line of the last
// Calculate with the tag typed beside it; a line taken back from the tally fills the window.
#include "mainwindow/help_texts.h"
#include "mainwindow/inputs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "toolkit/services.h"

namespace kerfwise {
namespace {

constexpr std::string_view kNothingToAdd =
    "There is nothing to add to the tally yet.\r\r      Press Calculate first, then Add to Tally.";
constexpr std::string_view kCalculateFailed =
    "The last Calculate gave no figures, so there is nothing to add.\r\r"
    "      Put right the field it named, and press Calculate again.";

} // namespace

void MainWindow::onAddToTally() {
    if (!calculated_) {
        toolkit::showMessage(lastCalculateFailed_ ? kCalculateFailed : kNothingToAdd);
        return;
    }
    tally::Line line = *calculated_;
    line.tag = tagField_.text();
    if (addLine) addLine(std::move(line));
}

void MainWindow::onTallyButtonKey(toolkit::Key key) {
    if (key != toolkit::Key::F1) return;
    const MessageText help = tallyHelp();
    toolkit::showMessage(help.prompt, help.icon, help.title);
}

void MainWindow::takeBack(const tally::Line& line) {
    for (std::size_t i = 0; i < engine::modeRows().size(); ++i)
        if (engine::modeRows()[i].mode == line.mode) window_[modeOption(i)].select();
    for (const engine::Input input : engine::modeRow(line.mode).inputs)
        if (!line.input(input).empty()) pairOf(input).field.setText(line.input(input));
    if (!line.input(engine::Input::Price).empty())
        pairOf(engine::Input::Price).field.setText(line.input(engine::Input::Price));
    tagField_.setText(line.tag);
    // The mode's controls, and none of the figures of the last Calculate: they wait for the next.
    onModeChosen(line.mode);
    pickedSpecies_ = line.species;
    window_.show();
    calculateButton_.setFocus();
}

} // namespace kerfwise
