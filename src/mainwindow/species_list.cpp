// The species weight list: F1 on the weight slider opens it in Sawlog mode, and a pick puts
// the species' weight into the weight field.
#include "common/module1.h"
#include "mainwindow/frm_input.h"
#include "mainwindow/species_rows.h"
#include "toolkit/keys.h"

namespace kerfwise {

void frmInput::HScroll1CuFt_KeyDown(int keyCode, int) {
    if (keyCode == toolkit::kKeyF1) {
        if (blnSawlog == 0) return;
        lstWeights.clear();
        for (std::string_view row : kSpeciesRows)
            lstWeights.addItem(row);
        lstWeights.setVisible(true);
        lstWeights.setFocus();
    } else if (keyCode == toolkit::kKeyEscape) {
        lstWeights.setVisible(false);
    }
}

void frmInput::lstWeights_Click() {
    const std::string row = lstWeights.text();
    Module1::strNewValue = row.size() > 2 ? row.substr(row.size() - 2) : row; // the weight
    txtCuFt_GotFocus();
    lstWeights.setVisible(false);
    lstWeights.clear();
}

void frmInput::lstWeights_LostFocus() {
    lstWeights.setVisible(false);
}

} // namespace kerfwise
