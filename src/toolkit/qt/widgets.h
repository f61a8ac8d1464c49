#pragma once

#include "toolkit/controls.h"

#include <QFont>
#include <QWidget>
#include <memory>
#include <span>
#include <string_view>

namespace toolkit::qt {

// The on-screen part of a control, with the starting values of its row and no widget yet.
std::unique_ptr<Native> makeNative(const ControlRow& row);

// Makes the control's widget inside `parent` from the state its on-screen part holds. Giving it
// that state raises no event.
QWidget& makeWidget(Control& control, QWidget& parent);

// A label or option button whose caption needs more room than its place gives (the platform's
// fonts are wider than the ones the layout was drawn for) grows to fit it: to the right, or
// to both sides when centred. It never shrinks below its place.
void fitToCaption(QWidget& widget, const Rect& place, bool centred);

// The windows' default font, which every control without a font of its own uses.
inline constexpr Font kWindowFont{FontRole::Ui, 8, false};

// The Ui role maps to Liberation Sans, Display to Liberation Serif; where they are missing, to
// the platform's sans-serif and serif fonts.
QFont fontFor(const Font& font, const QFont& windowDefault);

// A text box too narrow for the widest text it must show grows to the right to fit it, as a
// caption does.
void fitToText(QWidget& widget, std::string_view widest);

// A slider beside a text box that has grown over it gives up that room: it starts after the box,
// as far from it as the layout placed it, and keeps its right end. `widgets` are the window's
// controls in the order of `rows` (null where a control has no widget yet). Running it again
// changes nothing.
void makeRoomForGrownBoxes(std::span<QWidget* const> widgets, std::span<const ControlRow> rows);

} // namespace toolkit::qt
