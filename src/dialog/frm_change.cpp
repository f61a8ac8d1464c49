/*
 * Lays out the number-entry dialog as constant tables and exchanges its data with the main window
 * through the Module1 strings. Loading copies the minimum and maximum strings into two captions,
 * and the OK check reads its limits back from those captions. An accepted text is left in
 * strNewValue and the window unloads; a refused one clears the field and keeps the dialog open.
 */
#include "dialog/frm_change.h"

#include "common/module1.h"
#include "engine/engine.h"
#include "toolkit/services.h"

#include <array>

namespace kerfwise {
namespace {

using toolkit::ControlRow;
using toolkit::Kind;

// clang-format off
constexpr std::array<ControlRow, 8> kControls{{
    {.kind = Kind::Label, .name = "lblValidNumber", .place = {480, 240, 2892, 252}, .text = "Please enter a valid number", .font = {"MS Sans Serif", 9.6, true}},
    {.kind = Kind::Line, .name = "Line1", .place = {240, 480, 3240, 0}, .text = ""},
    {.kind = Kind::Label, .name = "lblMin", .place = {708, 660, 732, 228}, .text = "Minimum"},
    {.kind = Kind::Label, .name = "lblMax", .place = {2400, 660, 852, 252}, .text = "Maximum"},
    {.kind = Kind::Label, .name = "lblMinValue", .place = {828, 900, 492, 192}, .text = "0", .font = toolkit::kBold, .centred = true},
    {.kind = Kind::Label, .name = "lblMaxValue", .place = {2400, 900, 612, 252}, .text = "100", .font = toolkit::kBold, .centred = true},
    {.kind = Kind::TextBox, .name = "txtText1", .place = {1560, 840, 612, 288}, .text = "", .accessibleName = "Value", .multiLine = false, .maxLength = 4},
    {.kind = Kind::Button, .name = "cmdOK", .place = {1440, 1320, 852, 492}, .text = "&OK"},
}};
// clang-format on

constexpr std::array<std::string_view, 2> kFocusOrder{"txtText1", "cmdOK"};

// The names in kFocusOrder and in the constructor's lookups are those of kControls rows, so a
// renamed control has to change in all three places.
constexpr toolkit::WindowLayout kLayout{
    .name = "frmChange",
    .caption = "Change Value",
    .clientWidth = 3768,
    .clientHeight = 1944,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace

// The references bind to controls owned by window_, which is declared first and so already exists
// here. The handlers capture this, so the object must not move while they can run.
frmChange::frmChange()
    : window_(kLayout), lblMinValue(window_.label("lblMinValue")),
      lblMaxValue(window_.label("lblMaxValue")), txtText1(window_.textBox("txtText1")),
      cmdOK(window_.button("cmdOK")) {
    window_.onLoad = [this] { Form_Load(); };
    cmdOK.onClick = [this] { cmdOK_Click(); };
}

void frmChange::Show(const toolkit::Window* over) {
    window_.show(over);
}

// The range strings must be set before Show loads the window, since they are read at this point
// and not again by the OK check.
void frmChange::Form_Load() {
    lblMinValue.setCaption(Module1::strMinValue);
    lblMaxValue.setCaption(Module1::strMaxValue);
}

// Accepts only a number written exactly as the program writes numbers, within the range the
// dialog showed when it loaded.
void frmChange::cmdOK_Click() {
    const std::string typed = txtText1.text();
    const double value = engine::LeadingValue(typed);
    // The limits come from the captions because the Module1 strings follow the field clicked last
    // and can change while this modeless dialog is open. An empty caption counts as 0.
    const double low = engine::LeadingValue(lblMinValue.caption());
    const double high = engine::LeadingValue(lblMaxValue.caption());
    // The text must survive a round trip: "12" reads as 12 and is written "12", but "012" and
    // "12x" also come back as "12" and are refused, as is ".5", which comes back as "0.5".
    if (engine::NumberToText(value) != typed || low > value || value > high) {
        toolkit::MsgBox("That is not a valid number!", toolkit::kExclamation, "Error");
        txtText1.setText("");
        txtText1.setFocus();
        return;
    }
    // The text is never empty here, since NumberToText writes at least one character, so it cannot
    // be mistaken for the empty string that means nothing waits. It is stored before unloading so
    // that it is ready when an input field next gets the focus.
    Module1::strNewValue = typed;
    window_.unload();
}

} // namespace kerfwise
