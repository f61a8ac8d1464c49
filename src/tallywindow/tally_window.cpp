#include "tallywindow/tally_window.h"

#include "engine/modes.h"
#include "mainwindow/main_window.h"
#include "tallywindow/tally_window_layout.h"
#include "toolkit/services.h"

#include <string>

namespace kerfwise {

TallyWindow::TallyWindow(MainWindow& main) : main_(main), window_(tally_window_layout::kLayout) {
    for (std::size_t m = 0; m < engine::kModeCount; ++m) {
        models_.push_back(std::make_unique<ModeTable>(tally_, engine::kModeRows[m].mode));
        tables_.push_back(&window_[modeTable(m)]);
    }
    bindHandlers();
}

void TallyWindow::bindHandlers() {
    main_.addLine = [this](tally::Line line) { add(std::move(line)); };
    main_.showTally = [this] { show(); };
    tally_.onChange = [this](TallyLines::Change change) { onChange(change); };
    window_.onLoad = [this] {
        for (std::size_t m = 0; m < tables_.size(); ++m) {
            tables_[m]->setModel(models_[m].get());
            tables_[m]->setAccessibleName(std::string(engine::kModeRows[m].caption) +
                                          " lines of the tally");
        }
    };
    for (std::size_t m = 0; m < tables_.size(); ++m) {
        tables_[m]->onGotFocus = [this, m] { lastMode_ = m; };
        tables_[m]->onActivate = [this] { onTakeBack(); };
    }
    window_[tallyControl<toolkit::Button>("takeBackButton")].onClick = [this] { onTakeBack(); };
    window_[tallyControl<toolkit::Button>("deleteButton")].onClick = [this] { onDelete(); };
    window_[tallyControl<toolkit::Button>("undoButton")].onClick = [this] { onUndo(); };
    window_[tallyControl<toolkit::Button>("closeButton")].onClick = [this] { window_.unload(); };
}

void TallyWindow::add(tally::Line line) {
    tally_.add(std::move(line));
    if (!window_.loaded()) {
        window_.show(&main_.window(), toolkit::Placement::Beside);
        main_.window().show(); // the user goes on at the main window
    }
}

void TallyWindow::show() {
    window_.show(&main_.window(), toolkit::Placement::Beside);
}

void TallyWindow::onChange(TallyLines::Change change) {
    for (const auto& model : models_) {
        if (change == TallyLines::Change::Added)
            model->lineAdded();
        else
            model->reload();
    }
    if (change == TallyLines::Change::Added) {
        // The cursor goes to the line just added, in its table.
        const tally::Line& added = tally_.lines().back();
        for (std::size_t m = 0; m < models_.size(); ++m)
            if (models_[m]->mode() == added.mode) {
                for (int row = 0; row < models_[m]->lineCount(); ++row)
                    if (models_[m]->lineAt(row) == tally_.lines().size() - 1)
                        tables_[m]->setCurrentRow(row);
                lastMode_ = m;
            }
    }
}

std::size_t TallyWindow::currentMode() const {
    for (std::size_t m = 0; m < tables_.size(); ++m)
        if (tables_[m]->hasFocus()) return m;
    return lastMode_;
}

void TallyWindow::onTakeBack() {
    const std::size_t m = currentMode();
    const auto line = models_[m]->lineAt(tables_[m]->currentRow());
    if (!line) return;
    if (!tally_.lines()[*line].error.empty()) {
        toolkit::showMessage("This line could not be read, so it cannot be taken back.\r\r      " +
                             tally_.lines()[*line].error);
        return;
    }
    main_.takeBack(tally_.lines()[*line]);
}

void TallyWindow::onDelete() {
    const std::size_t m = currentMode();
    const int row = tables_[m]->currentRow();
    const auto line = models_[m]->lineAt(row);
    if (!line) return;
    tally_.remove(*line);
    // The cursor stays where it was: on the line after, or on the last.
    if (models_[m]->lineCount() > 0)
        tables_[m]->setCurrentRow(std::min(row, models_[m]->lineCount() - 1));
    tables_[m]->setFocus();
}

void TallyWindow::onUndo() {
    tally_.undo();
}

} // namespace kerfwise
