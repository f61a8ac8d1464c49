// The two wood types: each option puts the window into its mode.
#include "mainwindow/frm_input.h"
#include "toolkit/services.h"

#include <string>

namespace kerfwise {
namespace {

// The controls that belong to one mode only; every other control stands in both.
struct ModeControl {
    std::string_view name;
    bool sawlog; // shown in Sawlog mode, hidden in Lumber mode; the reverse when false
};

constexpr ModeControl kModeControls[] = {
    {"lblHeight", false},       {"txtHeight", false},  {"HScroll2Height", false},
    {"lblWidth", false},        {"txtWidth", false},   {"HScroll4Width", false},
    {"lblDiameter", true},      {"txtDiameter", true}, {"HScroll3Diameter", true},
    {"lblClass", true},         {"txtClass", true},    {"HScroll6Class", true},
    {"lblDoyle", true},         {"lblActual", false},  {"lblInternational", true},
    {"txtInternational", true}, {"lblScribner", true}, {"txtScribner", true},
    {"lblCostLb", false},       {"txtCostLb", false},
};

} // namespace

void frmInput::Option1_Click() {
    blnSawlog = -1;
    lblPriceBF.setCaption("Price/MBF ($)");
    // The price is in dollars per thousand board feet, as its caption says.
    pairs_[PriceBF].field.setToolTip("Price per 1000 BF in Dollars");
    loadPicture("Kerfwise1.bmp");
    for (toolkit::TextBox* box :
         {&txtTotalWeight, &txtCost, &txtDoyle, &txtInternational, &txtScribner})
        box->setText("");
    showModeControls(true);
    lstWeights.setPlace(4632, 216, 1390);
}

void frmInput::Option2_Click() {
    blnSawlog = 0;
    loadPicture("Kerfwise2.bmp");
    lblPriceBF.setCaption("Price/B.F. (" + toolkit::Chr(162) + ")");
    pairs_[PriceBF].field.setToolTip("Price per BF in Cents");
    for (toolkit::TextBox* box : {&txtTotalWeight, &txtDoyle, &txtCost})
        box->setText("");
    showModeControls(false);
}

void frmInput::showModeControls(bool sawlog) {
    for (const ModeControl& row : kModeControls)
        window_.control(row.name).setVisible(row.sawlog == sawlog);
    // A screen reader names the first result box and the price by the captions now shown.
    txtDoyle.setAccessibleName(sawlog ? "Doyle" : "Actual");
    const std::string price = lblPriceBF.caption();
    pairs_[PriceBF].field.setAccessibleName(price);
    pairs_[PriceBF].slider.setAccessibleName(price);
}

void frmInput::loadPicture(const char* fileName) {
    // A missing or unreadable picture leaves the box empty; nothing else depends on it.
    Picture1.loadPicture(toolkit::AppPath() + toolkit::kPathSeparator + fileName);
}

} // namespace kerfwise
