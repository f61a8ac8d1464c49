// Every Qt widget of a window is wrapped in Bound<>, which turns Qt's events into the
// contract's: GotFocus and LostFocus after the widget has taken or lost the focus, KeyDown
// before the widget acts on the key (which it then still does), MouseUp for every button (no
// context menu takes the right button), and Click for a left click on a text box.
#pragma once

#include "toolkit/controls.h"
#include "toolkit/qt/keycodes.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/units.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>

namespace toolkit::qt {

template <typename F, typename... Args> void raiseEvent(const F& handler, Args... args) {
    if (handler) handler(args...);
}

// A widget raises events only while it is its control's on-screen part: once its window is
// unloaded, whatever Qt still delivers to it on the way out reaches no handler.
inline bool attached(const Control& control, const QWidget* widget) {
    return control.native() && control.native()->widget == widget;
}

template <typename Base> class Bound : public Base {
public:
    template <typename... Args>
    explicit Bound(Control& control, Args&&... args)
        : Base(std::forward<Args>(args)...), control_(control) {
        // No menu: the right button's release is the control's MouseUp, as the others' are.
        Base::setContextMenuPolicy(Qt::NoContextMenu);
    }

protected:
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        if (event->reason() != Qt::PopupFocusReason && attached(control_, this))
            raiseEvent(control_.onGotFocus);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (event->reason() != Qt::PopupFocusReason && attached(control_, this))
            raiseEvent(control_.onLostFocus);
    }
    void keyPressEvent(QKeyEvent* event) override {
        QPointer<Base> self(this);
        if (attached(control_, this)) raiseEvent(control_.onKeyDown, keyOf(*event));
        if (self && attached(control_, this) && self->isVisible()) afterKeyDown(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPointer<Base> self(this);
        const QPoint at = event->position().toPoint();
        const bool inside = Base::rect().contains(at);
        widgetMouseRelease(event);
        if (!self || !attached(control_, this)) return;
        raiseEvent(control_.onMouseUp);
        if (self && attached(control_, this) && clicksOnRelease() && inside &&
            event->button() == Qt::LeftButton)
            raiseEvent(control_.onClick);
    }

    // What the widget itself does with a key; a subclass may add to it.
    virtual void afterKeyDown(QKeyEvent* event) { Base::keyPressEvent(event); }
    // What the widget itself does when a mouse button is released; a subclass may replace it.
    virtual void widgetMouseRelease(QMouseEvent* event) { Base::mouseReleaseEvent(event); }
    // Text boxes raise Click on a left click; other kinds raise it from their own signals.
    virtual bool clicksOnRelease() const { return false; }

    Control& control_;
};

} // namespace toolkit::qt
