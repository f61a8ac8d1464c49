// The on-screen part of a control and of a window: the Qt widget and the little state the
// binding keeps beside it to give the contract's event rules.
#pragma once

#include "toolkit/layout.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

namespace toolkit {

struct Native {
    QPointer<QWidget> widget;
    std::string text;              // text boxes: the text exactly as set or typed
    std::vector<std::string> rows; // list boxes: the rows in the list's order
    Rect place;                    // the place as the window set it, in its own units
    int lastChangeValue = 0;       // sliders: the value the last Change reported
    bool programSetting = false;   // a set by the program is under way: its signals are not events
    // What the binding connected to the widget's signals, cut when the control lets it go.
    // (Only these: Qt's own connections, such as the one through which the accessibility cache
    // learns that the widget is gone, must stay.)
    std::vector<QMetaObject::Connection> connections;
};

struct NativeWindow {
    QPointer<QWidget> widget;
    bool shownBefore = false;
    bool unloading = false;
};

} // namespace toolkit
