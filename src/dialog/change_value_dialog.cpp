/*
 * Runs a small dialog that takes one number within a range. Opening it stores the range on offer
 * and shows the window; loading copies that range into the one displayed and checked. OK then
 * either hands the typed text to onAccepted and unloads the window, or reports an error and waits
 * for another try. The rows, the focus order and the constructor's handles refer to controls by
 * name, so a renamed control has to change in each of them.
 */
#include "dialog/change_value_dialog.h"

#include "engine/engine.h"
#include "toolkit/handle.h"
#include "toolkit/services.h"

#include <array>
#include <cstdint>

namespace kerfwise {
namespace {

using toolkit::ControlRow;
using toolkit::Kind;

// clang-format off
constexpr auto kControls = std::to_array<ControlRow>({
    {.kind = Kind::Label, .name = "promptCaption", .place = {480, 240, 2892, 252}, .text = "Please enter a valid number", .font = {toolkit::FontRole::Ui, 9.6, true}},
    {.kind = Kind::Line, .name = "dividerLine", .place = {240, 480, 3240, 0}, .text = ""},
    {.kind = Kind::Label, .name = "minimumCaption", .place = {708, 660, 732, 228}, .text = "Minimum"},
    {.kind = Kind::Label, .name = "maximumCaption", .place = {2400, 660, 852, 252}, .text = "Maximum"},
    {.kind = Kind::Label, .name = "minimumValue", .place = {828, 900, 492, 192}, .text = "0", .font = toolkit::kBold, .centred = true},
    {.kind = Kind::Label, .name = "maximumValue", .place = {2400, 900, 612, 252}, .text = "100", .font = toolkit::kBold, .centred = true},
    {.kind = Kind::TextBox, .name = "valueField", .place = {1560, 840, 612, 288}, .text = "", .accessibleName = "Value", .multiLine = false, .maxLength = 4},
    {.kind = Kind::Button, .name = "okButton", .place = {1440, 1320, 852, 492}, .text = "&OK"},
});
// clang-format on

constexpr auto kFocusOrder = std::to_array<std::string_view>({"valueField", "okButton"});

constexpr toolkit::WindowLayout kLayout{
    .name = "changeValueDialog",
    .caption = "Change Value",
    .clientWidth = 3768,
    .clientHeight = 1944,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace

// A control of the dialog, checked when the program is compiled.
template <typename T> consteval toolkit::Handle<T> dialogControl(std::string_view name) {
    return toolkit::handleOf<T>(kControls, name);
}

// window_ is declared first, so it exists when the references to its controls are bound. The
// callbacks hold this, so the object must stay where it was built.
ChangeValueDialog::ChangeValueDialog()
    : window_(kLayout), minimumValue_(window_[dialogControl<toolkit::Label>("minimumValue")]),
      maximumValue_(window_[dialogControl<toolkit::Label>("maximumValue")]),
      valueField_(window_[dialogControl<toolkit::TextBox>("valueField")]),
      okButton_(window_[dialogControl<toolkit::Button>("okButton")]) {
    window_.onLoad = [this] { onLoaded(); };
    okButton_.onClick = [this] { onOk(); };
}

void ChangeValueDialog::open(Range range, const toolkit::Window* over) {
    // Stored before show, because loading the window runs onLoaded, which reads it; if the window
    // is already loaded, range_ keeps its earlier value.
    offered_ = range;
    window_.show(over);
}

void ChangeValueDialog::onLoaded() {
    range_ = offered_;
    minimumValue_.setCaption(engine::NumberToText(range_.min));
    maximumValue_.setCaption(engine::NumberToText(range_.max));
}

// Accepts only a number written exactly as the program writes numbers, within the range the
// dialog showed when it loaded.
void ChangeValueDialog::onOk() {
    const std::string typed = valueField_.text();
    const double value = engine::LeadingValue(typed);
    // Writing the value back and comparing catches what the lenient reading lets through: "5x" and
    // "05" both read as 5, which is written "5", so both are refused. An empty field reads as 0
    // and is refused too, since "0" is not empty.
    if (engine::NumberToText(value) != typed || range_.min > value || value > range_.max) {
        toolkit::showMessage("That is not a valid number!", toolkit::MessageIcon::Warning, "Error");
        valueField_.setText("");
        valueField_.setFocus();
        return;
    }
    // The value waits before the dialog closes: the field that gets the focus back takes it.
    if (onAccepted) onAccepted(typed);
    window_.unload();
}

} // namespace kerfwise
