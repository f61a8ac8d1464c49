// What a random user can do in the two windows, drawn from a seed, and its readable form.
//
// The actions are clicks with every button on the shown input fields (a left one opens the
// Change Value dialog), on the sliders' arrows, troughs and thumbs, thumb drags (with a key on
// the way), the wheel, typed and pasted texts of every kind, keys (F1, F12, Esc with Shift and
// Ctrl, Enter, Tab, arrows, editing keys such as Ctrl+Z) to whatever has the focus after Tab-ing
// or clicking to a control, the dialog's entry, OK and frame close, species picks, mode
// switches, Calculate by click, Enter and Alt+C, mouse-ups with every button on the board-foot
// boxes, now and then Exit or a frame close of the main window (the program is then started
// again).
#pragma once

#include "mainwindow/main_window_layout.h"
#include "reference/inputs_and_modes.h"
#include "stated_controls.h"

#include <QKeyCombination>
#include <QString>
#include <array>
#include <span>
#include <string_view>
#include <vector>

namespace kerfwise::testing::random_user {

using reference::kInputs;
inline constexpr std::array<const char*, 3> kBoardFootBoxes{"boardFeetBox", "internationalBox",
                                                            "scribnerBox"};
// The main window's controls that take the focus, in its Tab order.
inline std::span<const std::string_view> focusable() {
    return kerfwise::mainWindowLayout().focusOrder;
}

enum class Kind {
    ClickField,  // a: which shown field, b, c: where in it (thousandths of its width, height),
                 // d: 0 a click, 1 a double click, 2 the right button, 3 the middle one
    ClickSlider, // a: which shown slider, b: the part, d: the button as for ClickField
    DragThumb,   // a: which shown slider, b: pixels to the right (negative: left), c: pixels
                 // down at the end, d: a key of kKeysWhileDragging pressed half way, or 0
    Type,        // text, key by key to the focus; a: Tab first to that field of kInputs, or -1,
                 // c: select all first
    Key,         // a: which key of kKeys, b: with Shift
    Wheel,       // a: which shown pair, b: its field rather than its slider, c: notches
    Paste,       // text through the clipboard, as Type; b: select all first
    PasteKey,    // a paste key or a middle click with the clipboard in any state: paste_actions.h
    DialogType,  // text into the dialog's entry; b: 0 click in it, 1 click and select all, 2 as is
    DialogOk,    // b: 0 click, 1 Alt+O, 2 Tab to OK and Space
    DialogClose, // the dialog's frame close
    Focus,       // a: which shown control, b: 0 Tab to it, 1 click it
    HelpKey,     // a: F1, F12 or Esc, b: Shift and Ctrl bits
    SpeciesPick, // F1 (c: Shift and Ctrl bits) on the weight slider, then a: which row or key,
                 // b: 0 click, 1 arrow key
    Mode,        // a: which mode of reference::kModes, from 1
    Calculate,   // a: 0 click, 1 Tab to it and Enter, 2 Alt+C
    MouseUp,     // a: which board-foot box, b: which button
    Tab,         // b: with Shift
    Exit,        // a: 0 click, 1 Alt+X
    CloseMain,   // the main window's frame close
};

struct Action {
    Kind kind;
    int a = 0;
    int b = 0;
    int c = 0;
    int d = 0;
    QString text;
};

// Keys besides the typed text, editing shortcuts included (never Alt+X).
inline constexpr std::array<QKeyCombination, 20> kKeys{
    Qt::Key_Return,
    Qt::Key_Enter,
    Qt::Key_Backspace,
    Qt::Key_Delete,
    Qt::Key_Left,
    Qt::Key_Right,
    Qt::Key_Up,
    Qt::Key_Down,
    Qt::Key_Home,
    Qt::Key_End,
    Qt::Key_PageUp,
    Qt::Key_PageDown,
    Qt::Key_Space,
    Qt::Key_Insert,
    Qt::ControlModifier | Qt::Key_Z,
    Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_Z,
    Qt::ControlModifier | Qt::Key_X,
    Qt::ControlModifier | Qt::Key_C,
    Qt::ControlModifier | Qt::Key_Backspace,
    Qt::ControlModifier | Qt::Key_Delete,
};

// Keys a user may press while holding a slider's thumb.
inline constexpr std::array<Qt::Key, 6> kKeysWhileDragging{
    Qt::Key_Tab, Qt::Key_Left, Qt::Key_PageUp, Qt::Key_F1, Qt::Key_Escape, Qt::Key_Return};

// The first `count` actions a user makes from `seed`; the same list on every platform.
std::vector<Action> drawRun(unsigned seed, int count);

// A text as it can be read in one line: control characters escaped, long runs of digits
// counted.
QString readable(const QString& text);

} // namespace kerfwise::testing::random_user
