// Choosing a mode: the window shows the inputs and the results of its row in engine::kModeRows,
// names the price by the mode's unit and shows its picture. Every mode is one such row; nothing
// here names a mode.
#include "engine/inputs.h"
#include "mainwindow/inputs.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_layout.h"
#include "mainwindow/result_boxes.h"
#include "toolkit/services.h"

#include <algorithm>
#include <string>
#include <vector>

namespace kerfwise {

namespace {

// Where the species list opens: beside the weight slider, over the cells of the top two rows of
// the right-hand column.
constexpr toolkit::Rect kSpeciesListPlace{4632, 216, 0, 1390};

// The species list is offered in a mode that leaves its place free: no input of the mode stands
// in the cells it covers.
bool leavesSpeciesListPlaceFree(engine::Mode mode) {
    for (const engine::InputRow& input : engine::kInputRows)
        if (modeShows(engine::modeRow(mode), input.id) && input.cell.column == 2 &&
            input.cell.row < 2)
            return false;
    return true;
}

// The result boxes shown in a mode: its results', and the total cost where it prices board feet.
bool showsResult(const engine::ModeRow& row, engine::Output output) {
    if (output == engine::Output::Cost && row.pricesBoardFeet) return true;
    for (const engine::Output result : row.results)
        if (result == output) return true;
    return false;
}

} // namespace

bool MainWindow::offersSpeciesList() const {
    return leavesSpeciesListPlaceFree(mode_);
}

void MainWindow::onModeChosen(Mode mode) {
    const engine::ModeRow& row = engine::modeRow(mode);
    mode_ = mode;
    // The figures of the last Calculate go with its mode: there is nothing to add until the next.
    calculated_.reset();
    lastCalculateFailed_ = false;
    // A mode without a price hides the price's controls, which keep the last unit's names.
    if (row.priceUnit) {
        const engine::PriceUnitRow& price = engine::priceUnitRow(*row.priceUnit);
        ValuePair& pricePair = pairOf(engine::Input::Price);
        pricePair.caption.setCaption(price.caption);
        pricePair.field.setToolTip(price.toolTip);
    }
    // A missing or unreadable picture leaves the box empty; nothing else depends on it.
    woodPicture_.loadPicture(toolkit::programFolder() + toolkit::kPathSeparator +
                             std::string(row.picture));
    // The figures of another mode go; the cost per pound stays until a calculation replaces it.
    totalCostBox_.setText("");
    for (const engine::Output result : row.results)
        if (result != engine::Output::CostPerPound) window_[resultPlace(result).box].setText("");
    showModeControls(row);
    if (offersSpeciesList())
        speciesList_.setPlace(kSpeciesListPlace.left, kSpeciesListPlace.top,
                              kSpeciesListPlace.height);
}

void MainWindow::showModeControls(const engine::ModeRow& row) {
    // The controls of the mode left, then the mode's own: what is hidden first hands on no focus
    // to a control about to go.
    std::vector<toolkit::Control*> shown;
    for (const InputRow& input : kInputs) {
        const bool inMode = modeShows(row, input.input);
        for (toolkit::Control* control : {static_cast<toolkit::Control*>(&window_[input.caption]),
                                          static_cast<toolkit::Control*>(&window_[input.field]),
                                          static_cast<toolkit::Control*>(&window_[input.slider])}) {
            if (inMode)
                shown.push_back(control);
            else
                control->setVisible(false);
        }
    }
    for (const ResultPlace& place : kResultPlaces) {
        if (!showsResult(row, place.output)) {
            window_[place.caption].setVisible(false);
            continue;
        }
        shown.push_back(&window_[place.caption]);
        shown.push_back(&window_[place.box]);
        // A screen reader names the box by the result it shows in this mode.
        window_[place.box].setAccessibleName(engine::outputRow(place.output).caption);
    }
    for (const ResultPlace& place : kResultPlaces)
        if (std::find(shown.begin(), shown.end(), &window_[place.box]) == shown.end())
            window_[place.box].setVisible(false);
    // The heading stands over board-foot boxes, in a mode that has them.
    toolkit::Label& heading = window_[mainControl<toolkit::Label>("boardFeetCaption")];
    const bool boardFeet =
        std::any_of(row.results.begin(), row.results.end(),
                    [](engine::Output o) { return engine::outputRow(o).boardFeet; });
    if (boardFeet)
        shown.push_back(&heading);
    else
        heading.setVisible(false);
    for (toolkit::Control* control : shown)
        control->setVisible(true);
    // The price is named by the caption now shown.
    ValuePair& price = pairOf(engine::Input::Price);
    const std::string caption = price.caption.caption();
    price.field.setAccessibleName(caption);
    price.slider.setAccessibleName(caption);
}

} // namespace kerfwise
