// The on-screen part of a control and of a window: the Qt widget and the little state the
// binding keeps beside it to give the contract's event rules.
#pragma once

#include "toolkit/layout.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

namespace toolkit {

class TableModel;

// A control's widget is made only when the control is first shown: until then (and for what a
// widget does not keep the way the contract needs) its state lives here, and the widget is made
// from it.
struct Native {
    QPointer<QWidget> widget;      // none until the control is first shown
    std::string text;              // text boxes: the text exactly as set or typed; labels: caption
    std::vector<std::string> rows; // list boxes: the rows in the list's order
    Rect place;                    // the place as the window set it, in its own units
    bool visible = false;          // while no widget is made: whether the control is shown
    int value = 0;                 // sliders, while no widget is made: the value
    int lastChangeValue = 0;       // sliders: the value the last Change reported
    std::string toolTip;
    std::string accessibleName;
    TableModel* model = nullptr; // tables
    int currentRow = -1;         // tables, while no widget is made
    QPixmap picture;             // picture boxes: the picture loaded, at its own size
    QString picturePath;         // and the file it came from (a sharper twin may lie beside it)
    bool programSetting = false; // a set by the program is under way: its signals are not events
    std::function<void()> makeWidget; // makes the widget once the window shows its controls
    // What the binding connected to the widget's signals, cut when the control lets it go.
    // (Only these: Qt's own connections, such as the one through which the accessibility cache
    // learns that the widget is gone, must stay.)
    std::vector<QMetaObject::Connection> connections;
};

struct NativeWindow {
    QPointer<QWidget> widget;
    bool shownBefore = false;
    bool controlsMade = false; // the widgets of the shown controls are made
    bool unloading = false;
};

} // namespace toolkit
