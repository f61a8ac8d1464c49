// The tally window's layout as data: a caption and a table for each row of engine::kModeRows,
// one under the other, and the column of buttons beside them.
#pragma once

#include "engine/modes.h"
#include "mainwindow/main_window_layout.h"
#include "tally/ticket.h"
#include "toolkit/handle.h"
#include "toolkit/layout.h"

#include <algorithm>
#include <array>

namespace kerfwise {
namespace tally_window_layout {

using toolkit::ControlRow;
using toolkit::Kind;
using toolkit::Shortcut;
using toolkit::Twips;

// Twips are 1440 to the inch, so the client area is 8.75 inches wide.
inline constexpr Twips kClientWidth = 12600;
inline constexpr Twips kClientHeight = 7440;
inline constexpr Twips kMargin = 240;
inline constexpr Twips kCaptionHeight = 228;
// Buttons 1200 wide from here end at 12360, which leaves kMargin free at the right of the 12600.
inline constexpr Twips kOwnControlsLeft = 11160;
inline constexpr Twips kButtonWidth = 1200;
inline constexpr Twips kButtonHeight = 348;
// The pitch runs from top to top: 444 less the height of 348 leaves 96 between two buttons.
inline constexpr Twips kButtonPitch = 444;
// The modes share 7200 twips evenly, in whole twips. More modes make every band lower, and each
// must still hold a caption and a usable table.
inline constexpr Twips kBandHeight =
    (kClientHeight - kMargin) / static_cast<Twips>(engine::kModeCount);

// Places count from 0, level with the top margin plus one caption height: place 0 is at 468 and
// place 8, the last button, at 4020. A tenth button would need kFieldsTop, which counts nine,
// moved down as well.
constexpr toolkit::Rect buttonPlace(int at) {
    return {kOwnControlsLeft, kMargin + kCaptionHeight + at * kButtonPitch, kButtonWidth,
            kButtonHeight};
}

// The ticket's fields under the buttons: a caption over each.
inline constexpr Twips kFieldsTop = kMargin + kCaptionHeight + 9 * kButtonPitch + 120;
// Holds a caption of 228 and a box of 288, with 84 left before the next caption.
inline constexpr Twips kFieldPitch = 600;
constexpr toolkit::Rect fieldCaptionPlace(int at) {
    return {kOwnControlsLeft, kFieldsTop + at * kFieldPitch, kButtonWidth, kCaptionHeight};
}
// The box starts where its caption ends. With kFieldsTop at 4584, the third box is at 4584 + 1200
// + 228 = 6012 and ends at 6300, within the client height.
constexpr toolkit::Rect ticketFieldPlace(int at) {
    return {kOwnControlsLeft, kFieldsTop + at * kFieldPitch + kCaptionHeight, kButtonWidth, 288};
}

// clang-format off
inline constexpr auto kOwnControls = std::to_array<ControlRow>({
    {.kind = Kind::Button, .name = "takeBackButton", .place = buttonPlace(0), .text = "Take &Back", .toolTip = "Put the line into the main window to change it and add it again (Enter)"},
    {.kind = Kind::Button, .name = "deleteButton", .place = buttonPlace(1), .text = "&Delete", .toolTip = "Delete the line (Delete)", .shortcut = Shortcut::Delete},
    {.kind = Kind::Button, .name = "undoButton", .place = buttonPlace(2), .text = "&Undo", .toolTip = "Undo the last add or delete (Ctrl+Z)", .shortcut = Shortcut::Undo},
    {.kind = Kind::Button, .name = "openButton", .place = buttonPlace(3), .text = "&Open...", .toolTip = "Open a tally file, or a load typed in a spreadsheet (Ctrl+O)", .shortcut = Shortcut::Open},
    {.kind = Kind::Button, .name = "saveButton", .place = buttonPlace(4), .text = "&Save", .toolTip = "Save the tally as a CSV file that kerfwise-scale reads (Ctrl+S)", .shortcut = Shortcut::Save},
    {.kind = Kind::Button, .name = "saveAsButton", .place = buttonPlace(5), .text = "Save &As...", .toolTip = "Save the tally under another name"},
    {.kind = Kind::Button, .name = "ticketButton", .place = buttonPlace(6), .text = "&Ticket PDF...", .toolTip = "Export the scale ticket of this tally as a PDF file"},
    {.kind = Kind::Button, .name = "printButton", .place = buttonPlace(7), .text = "&Print...", .toolTip = "Print the scale ticket of this tally"},
    {.kind = Kind::Button, .name = "closeButton", .place = buttonPlace(8), .text = "C&lose", .toolTip = "Close the tally; its lines stay until Kerfwise ends"},
    // What the ticket says of the load, written by the user.
    {.kind = Kind::Label, .name = "buyerCaption", .place = fieldCaptionPlace(0), .text = kerfwise::tally::kBuyerCaption},
    {.kind = Kind::TextBox, .name = "buyerField", .place = ticketFieldPlace(0), .text = "", .accessibleName = kerfwise::tally::kBuyerCaption, .multiLine = false, .maxLength = 60},
    {.kind = Kind::Label, .name = "sellerCaption", .place = fieldCaptionPlace(1), .text = kerfwise::tally::kSellerCaption},
    {.kind = Kind::TextBox, .name = "sellerField", .place = ticketFieldPlace(1), .text = "", .accessibleName = kerfwise::tally::kSellerCaption, .multiLine = false, .maxLength = 60},
    {.kind = Kind::Label, .name = "loadCaption", .place = fieldCaptionPlace(2), .text = kerfwise::tally::kLoadCaption},
    {.kind = Kind::TextBox, .name = "loadField", .place = ticketFieldPlace(2), .text = "", .accessibleName = kerfwise::tally::kLoadCaption, .multiLine = false, .maxLength = 60},
});
// clang-format on

enum Part : std::size_t { CaptionPart, TablePart, kParts };
// Indexed by Part, so the two must stay in the same order.
inline constexpr std::array<std::string_view, kParts> kPartNames{"Caption", "Table"};
// The mode controls follow the 15 own controls, caption and table in turn: mode 0 has 15 and 16,
// mode 1 has 17 and 18. kNames, kControls and modeTable() all count on this.
inline constexpr std::size_t kModeControlsAt = kOwnControls.size();
inline constexpr std::size_t kControlCount = kModeControlsAt + kParts * engine::kModeCount;

// The names put together for the mode controls need storage that lasts, because the control rows,
// focus order and handles hold only views of them. The entries of the own controls stay empty, as
// those rows carry their names themselves.
inline constexpr auto kNames = [] {
    std::array<main_window_layout::Name, kControlCount> names{};
    for (std::size_t m = 0; m < engine::kModeCount; ++m)
        for (std::size_t part = 0; part < kParts; ++part)
            names[kModeControlsAt + kParts * m + part] =
                main_window_layout::nameOf(engine::kModeRows[m].command, kPartNames[part]);
    return names;
}();

inline constexpr auto kControls = [] {
    std::array<ControlRow, kControlCount> rows{};
    // Copied first and in order, so an own control has the same index here as in kOwnControls.
    for (std::size_t i = 0; i < kOwnControls.size(); ++i)
        rows[i] = kOwnControls[i];
    for (std::size_t m = 0; m < engine::kModeCount; ++m) {
        const std::size_t at = kModeControlsAt + kParts * m;
        // The bands start half a margin down, and each table ends the other half above the next
        // caption.
        const Twips top = kMargin / 2 + static_cast<Twips>(m) * kBandHeight;
        rows[at + CaptionPart] = {.kind = Kind::Label,
                                  .name = kNames[at + CaptionPart].view(),
                                  .place = {kMargin, top, 3000, kCaptionHeight},
                                  .text = engine::kModeRows[m].caption,
                                  .font = toolkit::kBold};
        // The table starts 24 below its caption. Its height takes off 228, 24 and 120, so it ends
        // at (m + 1) * kBandHeight, and the last one stays at least kMargin above the bottom. Its
        // width of 10680 from 240 ends at 10920, a margin short of the buttons.
        rows[at + TablePart] = {.kind = Kind::Table,
                                .name = kNames[at + TablePart].view(),
                                .place = {kMargin, top + kCaptionHeight + 24,
                                          kOwnControlsLeft - 2 * kMargin,
                                          kBandHeight - kCaptionHeight - 24 - kMargin / 2},
                                .text = "",
                                .accessibleName = engine::kModeRows[m].caption};
    }
    return rows;
}();

// The tables, in the order of the modes, then the buttons and the ticket's fields.
inline constexpr auto kFocusOrder = [] {
    // Counted by the same test that fills the array below, so the order has no empty entry at its
    // end. The three labels drop out, leaving 12 of the 15 own controls.
    constexpr auto kTakingFocus =
        std::count_if(kOwnControls.begin(), kOwnControls.end(),
                      [](const ControlRow& row) { return row.kind != Kind::Label; });
    std::array<std::string_view, engine::kModeCount + kTakingFocus> order{};
    std::size_t at = 0;
    for (std::size_t m = 0; m < engine::kModeCount; ++m)
        order[at++] = kNames[kModeControlsAt + kParts * m + TablePart].view();
    // These follow in the order they are listed in kOwnControls, so moving a row there changes the
    // tab order too.
    for (const ControlRow& row : kOwnControls)
        if (row.kind != Kind::Label) order[at++] = row.name;
    return order;
}();

inline constexpr toolkit::WindowLayout kLayout{
    .name = "tallyWindow",
    .caption = "Kerfwise! Tally",
    .clientWidth = kClientWidth,
    .clientHeight = kClientHeight,
    .controls = kControls,
    .focusOrder = kFocusOrder,
};

} // namespace tally_window_layout

// Being consteval, the lookup by name is done while compiling, so the name must be a constant and
// nothing is searched for at run time.
template <typename T> consteval toolkit::Handle<T> tallyControl(std::string_view name) {
    return toolkit::handleOf<T>(tally_window_layout::kControls, name);
}

// The table of mode number `mode` of engine::kModeRows.
constexpr toolkit::Handle<toolkit::Table> modeTable(std::size_t mode) {
    // Worked out from the layout's order instead of looked up, since the window asks for it with a
    // mode number known only at run time. Mode 2 gives 15 + 2 * 2 + 1 = 20. The number must be
    // below engine::kModeCount.
    const std::size_t at = tally_window_layout::kModeControlsAt +
                           tally_window_layout::kParts * mode + tally_window_layout::TablePart;
    return {at, tally_window_layout::kNames[at].view()};
}

} // namespace kerfwise
