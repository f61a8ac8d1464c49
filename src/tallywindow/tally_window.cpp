/*
 * Ties the tally, its tables, the journal on disk and the main window together. Button handlers
 * change only tally_; it calls onChange(), which brings the caption, journal and tables up to date
 * before the handler goes on. models_, tables_ and engine::kModeRows share one index, the mode
 * number m. Whatever would lose unsaved lines goes through mayLoseLines() first. Saving doesn't
 * pass through onChange(), so saveTo() updates the journal and caption itself.
 */
#include "tallywindow/tally_window.h"

#include "engine/modes.h"
#include "mainwindow/main_window.h"
#include "tally/tally_file.h"
#include "tally/today.h"
#include "tallywindow/tally_window_layout.h"
#include "toolkit/files.h"
#include "toolkit/services.h"
#include "toolkit/ticket.h"

#include <string>

namespace kerfwise {
namespace {

constexpr std::string_view kTallyFiles = "Tally files (*.csv);;All files (*)";
constexpr std::string_view kSuggestedName = "tally.csv";
constexpr std::string_view kTicketFiles = "PDF files (*.pdf);;All files (*)";
constexpr std::string_view kSuggestedTicket = "ticket.pdf";
constexpr std::string_view kNoLines =
    "The tally has no lines yet.\r\r      Add the batches of the load from the main window first.";

// With no slash, npos + 1 wraps to 0 and the whole path is returned; "loads/may.csv" gives
// "may.csv".
std::string fileName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

} // namespace

// The models exist from here on, while the tables get theirs in onLoad, so lines can be held and
// totalled with the window not loaded.
TallyWindow::TallyWindow(MainWindow& main) : main_(main), window_(tally_window_layout::kLayout) {
    for (std::size_t m = 0; m < engine::kModeCount; ++m) {
        models_.push_back(std::make_unique<ModeTable>(tally_, engine::kModeRows[m].mode));
        tables_.push_back(&window_[modeTable(m)]);
    }
    bindHandlers();
}

void TallyWindow::bindHandlers() {
    tally_.onChange = [this](TallyLines::Change change, std::size_t index) {
        onChange(change, index);
    };
    window_.onLoad = [this] {
        for (std::size_t m = 0; m < tables_.size(); ++m) {
            tables_[m]->setModel(models_[m].get());
            tables_[m]->setAccessibleName(std::string(engine::kModeRows[m].caption) +
                                          " lines of the tally");
        }
    };
    for (std::size_t m = 0; m < tables_.size(); ++m) {
        // Clicking a button can take the focus from the table, so the last table to have it is
        // remembered for currentMode().
        tables_[m]->onGotFocus = [this, m] { lastMode_ = m; };
        tables_[m]->onActivate = [this] { onTakeBack(); };
    }
    window_[tallyControl<toolkit::Button>("takeBackButton")].onClick = [this] { onTakeBack(); };
    window_[tallyControl<toolkit::Button>("deleteButton")].onClick = [this] { onDelete(); };
    window_[tallyControl<toolkit::Button>("undoButton")].onClick = [this] { onUndo(); };
    window_[tallyControl<toolkit::Button>("openButton")].onClick = [this] { onOpen(); };
    window_[tallyControl<toolkit::Button>("saveButton")].onClick = [this] { save(); };
    window_[tallyControl<toolkit::Button>("saveAsButton")].onClick = [this] { saveAs(); };
    window_[tallyControl<toolkit::Button>("ticketButton")].onClick = [this] { onExportTicket(); };
    window_[tallyControl<toolkit::Button>("printButton")].onClick = [this] { onPrintTicket(); };
    window_[tallyControl<toolkit::Button>("closeButton")].onClick = [this] { window_.unload(); };
    // While the main window is loaded Kerfwise goes on and the lines stay in tally_, so closing
    // this window needs no question.
    window_.onCloseAsked = [this] {
        return main_.window().loaded() || mayLoseLines("Kerfwise closes");
    };
}

void TallyWindow::showCaption() {
    std::string caption(tally_window_layout::kLayout.caption);
    // With a file and unsaved changes the caption reads "Kerfwise! Tally - may.csv *".
    if (!path_.empty()) caption += " - " + fileName(path_);
    if (tally_.unsaved()) caption += " *";
    window_.setCaption(caption);
}

// The lines are lost when Kerfwise ends: at Exit, or when the last of the two windows closes.
bool TallyWindow::mayEndKerfwise() {
    return mayLoseLines("Kerfwise closes");
}

bool TallyWindow::mayCloseMainWindow() {
    // If the tally window is still loaded Kerfwise doesn't end with the main window, and the
    // question waits until this one closes.
    return window_.loaded() || mayLoseLines("Kerfwise closes");
}

bool TallyWindow::mayLoseLines(std::string_view when) {
    // An empty tally never asks, even when deleting its last line has marked it unsaved.
    if (!tally_.unsaved() || tally_.empty()) return true;
    switch (toolkit::askYesNoCancel("The tally has lines that are not saved.\r\r      Save them "
                                    "before " +
                                    std::string(when) + "?")) {
    case toolkit::Answer::Yes:
        // A failed save, or a file choice cancelled, gives false and so stops whatever was about
        // to lose the lines.
        return save();
    case toolkit::Answer::No:
        journal_.remove(); // the user gives the lines up
        return true;
    case toolkit::Answer::Cancel:
        break;
    }
    return false;
}

void TallyWindow::onOpen() {
    if (!mayLoseLines("another tally is opened")) return;
    // The question has been asked already, so open() is told not to ask it again.
    if (const auto path = toolkit::chooseFileToOpen("Open Tally", kTallyFiles)) open(*path, false);
}

bool TallyWindow::open(const std::string& path, bool ask) {
    if (ask && !mayLoseLines("another tally is opened")) return false;
    tally::OpenedTally opened = tally::ReadTallyFile(path);
    // Only a problem with no lines at all is a failure. Ten good lines before a bad one are opened
    // and the problem is told afterwards; an empty file without a problem opens as an empty tally.
    if (opened.lines.empty() && !opened.problem.empty()) {
        toolkit::showMessage("The tally could not be opened.\r\r      " + opened.problem,
                             toolkit::MessageIcon::Warning);
        return false;
    }
    // The path is set before replace(), whose change redraws the caption from it.
    path_ = path;
    tally_.replace(std::move(opened.lines), std::move(opened.kept), false);
    show();
    if (!opened.problem.empty())
        toolkit::showMessage("Only the lines before this could be read:\r\r      " + opened.problem,
                             toolkit::MessageIcon::Warning);
    return true;
}

bool TallyWindow::save() {
    return path_.empty() ? saveAs() : saveTo(path_);
}

bool TallyWindow::saveAs() {
    const auto path = toolkit::chooseFileToSave("Save Tally As", kTallyFiles,
                                                path_.empty() ? kSuggestedName : path_);
    // No path means the user cancelled, which counts as not saved.
    return path && saveTo(*path);
}

bool TallyWindow::saveTo(const std::string& path) {
    if (const auto failure =
            toolkit::writeWholeFile(path, tally::TallyFileText(tally_.lines(), tally_.kept()))) {
        toolkit::showMessage("The tally could not be saved as " + path + ":\r\r      " + *failure +
                                 ".\r\rA file that was there is as it was.",
                             toolkit::MessageIcon::Warning);
        return false;
    }
    // Reached only when the file is written: after a failure the path, the unsaved mark and the
    // journal are all as before.
    path_ = path;
    tally_.markSaved();
    journal_.remove();
    showCaption();
    return true;
}

tally::TicketPage TallyWindow::ticket() {
    const tally::TicketFields fields{window_[tallyControl<toolkit::TextBox>("buyerField")].text(),
                                     window_[tallyControl<toolkit::TextBox>("sellerField")].text(),
                                     window_[tallyControl<toolkit::TextBox>("loadField")].text()};
    // The fields and the date are read at each call, so a ticket shows what stands there when it
    // is exported or printed.
    return tally::MakeTicket(tally_.lines(), fields, tally::Today());
}

void TallyWindow::onExportTicket() {
    if (tally_.empty()) return toolkit::showMessage(kNoLines);
    const auto path = toolkit::chooseFileToSave("Export Ticket", kTicketFiles, kSuggestedTicket);
    if (!path) return;
    std::string why;
    if (!toolkit::writeTicketPdf(ticket(), *path, why))
        toolkit::showMessage("The ticket could not be written as " + *path + ":\r\r      " + why,
                             toolkit::MessageIcon::Warning);
}

void TallyWindow::onPrintTicket() {
    if (tally_.empty()) return toolkit::showMessage(kNoLines);
    toolkit::printTicket(ticket(), &window_);
}

void TallyWindow::offerLeftBehind() {
    auto left = journal_.leftBehind();
    if (!left) return;
    const std::size_t count = left->lines.lines.size();
    const std::string prompt =
        "Kerfwise ended before the tally was saved.\r\r      Take back its " +
        std::to_string(count) + (count == 1 ? " line?" : " lines?");
    switch (toolkit::askYesNoCancel(prompt)) {
    case toolkit::Answer::Yes: {
        // Taken in, the lines are this run's journal now.
        const bool putOffBefore = left->path != journal_.path();
        // Passing true marks the lines unsaved, so onChange() keeps them in the journal instead of
        // removing it.
        tally_.replace(std::move(left->lines.lines), std::move(left->lines.kept), true);
        if (putOffBefore) journal_.discard(*left);
        show();
        break;
    }
    case toolkit::Answer::No:
        journal_.discard(*left);
        break;
    case toolkit::Answer::Cancel: // asked again at the next start
        journal_.putOff(*left);
        break;
    }
}

void TallyWindow::add(tally::Line line) {
    // Shown first, so that its table is there to take the cursor to the line; the user goes
    // on at the main window.
    if (!window_.loaded()) window_.showInactive(&main_.window(), toolkit::Placement::Beside);
    tally_.add(std::move(line));
}

void TallyWindow::show() {
    window_.show(&main_.window(), toolkit::Placement::Beside);
}

void TallyWindow::onChange(TallyLines::Change change, std::size_t index) {
    showCaption();
    // An add, delete or undo always leaves the tally unsaved, so the journal is removed here only
    // when a file has been opened.
    if (tally_.unsaved())
        journal_.keep(tally_, change, index);
    else
        journal_.remove();
    // A line deleted or put back shifts the index of those after it, so every model reloads. An
    // add shifts none, and lineAdded() passes over a line of another mode.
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
                // The row is searched for because a sorted table may have put the line anywhere.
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
    // The total row and a row out of range give no line, and nothing happens.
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
    // The models have reloaded by the time this returns, so lineCount() below is the new count.
    // Deleting row 3 of rows 0 to 3 leaves three lines, and min(3, 2) puts the cursor on row 2,
    // not on the total.
    tally_.remove(*line);
    // The cursor stays where it was: on the line after, or on the last.
    if (models_[m]->lineCount() > 0)
        tables_[m]->setCurrentRow(std::min(row, models_[m]->lineCount() - 1));
    // Delete may have been clicked, so the focus goes back to the table for the next key.
    tables_[m]->setFocus();
}

void TallyWindow::onUndo() {
    // With nothing to undo the result is false and no change is told, so it can be ignored.
    tally_.undo();
}

} // namespace kerfwise
