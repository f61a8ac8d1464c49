// The species weight list: F1 on the weight slider opens it where its place is free (Sawlog
// mode), and a pick puts the species' weight into the weight field.
#include "mainwindow/main_window.h"
#include "mainwindow/species_rows.h"

namespace kerfwise {

void MainWindow::onWeightSliderKey(toolkit::Key key) {
    if (key == toolkit::Key::F1) {
        if (!offersSpeciesList()) return;
        speciesList_.clear();
        for (std::string_view row : kSpeciesRows)
            speciesList_.addItem(row);
        speciesList_.setVisible(true);
        speciesList_.setFocus();
    } else if (key == toolkit::Key::Escape) {
        speciesList_.setVisible(false);
    }
}

void MainWindow::onSpeciesPicked() {
    const std::string row = speciesList_.text();
    pending_.offer(row.size() > 2 ? row.substr(row.size() - 2) : row); // the weight
    onFieldFocused(pairOf(engine::Input::Weight));
    // The name is what stands before the separator of full stops, commas or blanks.
    const std::size_t nameEnd = row.size() > 2 ? row.find_last_not_of(".,- ", row.size() - 3) : 0;
    pickedSpecies_ =
        row.size() > 2 && nameEnd != std::string::npos ? row.substr(0, nameEnd + 1) : std::string();
    speciesList_.setVisible(false);
    speciesList_.clear();
}

} // namespace kerfwise
