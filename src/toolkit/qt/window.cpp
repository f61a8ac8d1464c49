// Windows on Qt: a plain top-level QWidget (not a QDialog, so Enter and Esc press nothing),
// fixed at its layout's size, with the program's list of loaded windows.
#include "toolkit/window.h"

#include "toolkit/qt/native.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/units.h"
#include "toolkit/qt/widgets.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <algorithm>
#include <stdexcept>

namespace toolkit {

using qt::toQString;
namespace {

// Loaded windows, oldest first.
std::vector<Window*>& loadedWindows() {
    static std::vector<Window*> windows;
    return windows;
}

// Closing from the frame asks the window whether it may close, then unloads it.
class TopLevel : public QWidget {
public:
    explicit TopLevel(Window& window) : window_(window) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (!window_.native()->unloading && window_.onCloseAsked && !window_.onCloseAsked()) {
            event->ignore();
            return;
        }
        event->accept();
        if (window_.native() && !window_.native()->unloading) window_.unload();
    }

private:
    Window& window_;
};

std::unique_ptr<Control> makeControl(const ControlRow& row) {
    switch (row.kind) {
    case Kind::TextBox:
        return std::make_unique<TextBox>(row);
    case Kind::Label:
        return std::make_unique<Label>(row);
    case Kind::Slider:
        return std::make_unique<Slider>(row);
    case Kind::ListBox:
        return std::make_unique<ListBox>(row);
    case Kind::PictureBox:
        return std::make_unique<PictureBox>(row);
    case Kind::OptionButton:
        return std::make_unique<OptionButton>(row);
    case Kind::Frame:
        return std::make_unique<Frame>(row);
    case Kind::Button:
        return std::make_unique<Button>(row);
    case Kind::Line:
        return std::make_unique<Line>(row);
    case Kind::Table:
        return std::make_unique<Table>(row);
    }
    return nullptr;
}

// Makes the widgets of the shown controls that have none (every one, or only `only`), each
// stacked where the layout's order puts it, then brings the room given to grown boxes and the
// window's Tab order up to date.
void makeWidgets(QWidget& window, const std::vector<std::unique_ptr<Control>>& controls,
                 const WindowLayout& layout, const Control* only) {
    std::vector<QWidget*> widgets;
    for (const auto& control : controls) {
        Native& native = *control->native();
        if (!native.widget && native.visible && (!only || only == control.get())) {
            QWidget& made = qt::makeWidget(*control, window);
            if (control->row().kind == Kind::Frame) made.lower(); // behind the controls over it
        }
        widgets.push_back(native.widget);
    }
    if (only && only->native()->widget) {
        // A widget made later than the others goes under those of the rows after its own.
        QWidget* made = only->native()->widget;
        QWidget* above = nullptr; // the first widget of the rows after its own
        for (std::size_t i = controls.size(); i-- > 0 && controls[i].get() != only;)
            if (widgets[i] && controls[i]->row().kind != Kind::Frame) above = widgets[i];
        if (above) made->stackUnder(above);
    }
    qt::makeRoomForGrownBoxes(widgets, layout.controls);
    QWidget* previous = nullptr;
    for (std::string_view name : layout.focusOrder) {
        QWidget* next = nullptr;
        for (std::size_t i = 0; i < controls.size() && !next; ++i)
            if (layout.controls[i].name == name) next = widgets[i];
        if (!next) continue;
        if (previous) QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void activate(QWidget& widget) {
    // Without a window manager nobody else activates a window, so ask for it here. (Qt's
    // offscreen platform cannot raise a window and warns when asked.)
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget.raise();
    widget.activateWindow();
}

} // namespace

Window::Window(const WindowLayout& layout) : layout_(layout), caption_(layout.caption) {
    for (const ControlRow& row : layout.controls)
        controls_.push_back(makeControl(row));
}

Window::~Window() {
    for (auto& control : controls_)
        control->detach();
    if (native_) delete native_->widget.data();
    std::erase(loadedWindows(), this);
}

void Window::setCaption(std::string_view caption) {
    caption_ = std::string(caption);
    if (loaded()) native_->widget->setWindowTitle(toQString(caption_));
}

bool Window::loaded() const {
    return native_ && native_->widget;
}

void Window::load() {
    native_ = std::make_unique<NativeWindow>();
    auto* widget = new TopLevel(*this);
    native_->widget = widget;
    widget->setObjectName(toQString(layout_.name));
    widget->setWindowTitle(toQString(caption_));
    widget->setFont(qt::fontFor(qt::kWindowFont, widget->font()));
    widget->setFixedSize(qt::pixels(layout_.clientWidth), qt::pixels(layout_.clientHeight));
    widget->setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // The widgets are made when the window is first shown (after its Load has set which
    // controls are shown), and a hidden control's when it is first shown: nothing is paid for
    // what the user does not see.
    for (auto& control : controls_) {
        control->attach(qt::makeNative(control->row()));
        control->native()->makeWidget = [this, only = control.get()] {
            if (native_ && native_->controlsMade)
                makeWidgets(*native_->widget, controls_, layout_, only);
        };
    }
    loadedWindows().push_back(this);
    if (onLoad) onLoad();
}

void Window::show(const Window* centreOver, Placement placement) {
    present(centreOver, placement, true);
}

void Window::showInactive(const Window* centreOver, Placement placement) {
    present(centreOver, placement, false);
}

void Window::present(const Window* centreOver, Placement placement, bool activating) {
    if (!loaded()) load();
    shownOver_ = centreOver;
    QWidget& widget = *native_->widget;
    const bool first = !native_->shownBefore;
    if (!native_->controlsMade) {
        makeWidgets(widget, controls_, layout_, nullptr);
        native_->controlsMade = true;
    }
    if (first) {
        QRect area = widget.screen()->availableGeometry();
        if (centreOver && centreOver->loaded())
            area = centreOver->native()->widget->frameGeometry();
        QRect frame = widget.frameGeometry();
        frame.moveCenter(area.center());
        if (placement == Placement::Beside && centreOver && centreOver->loaded()) {
            const QRect screen = widget.screen()->availableGeometry();
            constexpr int kGap = 8;
            frame.moveTop(std::max(screen.top(), area.top()));
            frame.moveLeft(area.right() + kGap);
            if (frame.right() > screen.right())
                frame.moveLeft(std::max(screen.left(), area.left() - kGap - frame.width()));
        }
        widget.move(frame.topLeft());
    }
    // Left inactive, the window tells the window manager that the user did not ask for it, so
    // that it is not given the keyboard when it is mapped; the window that had the keyboard
    // asks for it again, for a platform that activates every window shown all the same (Qt's
    // offscreen one does, after the show).
    QWidget* const wasActive = QApplication::activeWindow();
    widget.setAttribute(Qt::WA_ShowWithoutActivating, !activating);
    widget.show();
    if (activating)
        activate(widget);
    else if (wasActive && wasActive != &widget)
        activate(*wasActive);
    if (first) {
        native_->shownBefore = true;
        // The focus is marked from the start, not only once the keyboard has moved it.
        widget.setAttribute(Qt::WA_KeyboardFocusChange);
        for (std::string_view name : layout_.focusOrder) {
            QWidget* candidate = find<Control>(name).native()->widget;
            if (candidate && candidate->isVisibleTo(&widget) && candidate->isEnabled()) {
                candidate->setFocus(Qt::ActiveWindowFocusReason);
                break;
            }
        }
    }
}

void Window::unload() {
    if (!loaded()) return;
    QWidget* widget = native_->widget;
    native_->unloading = true;
    std::erase(loadedWindows(), this);
    for (auto& control : controls_)
        control->detach();
    widget->close();       // lets Qt end the program when this was the last window
    widget->deleteLater(); // a handler of one of its controls may still be running
    native_.reset();
    const bool overLoaded = shownOver_ && std::find(loadedWindows().begin(), loadedWindows().end(),
                                                    shownOver_) != loadedWindows().end();
    if (overLoaded)
        activate(*shownOver_->native()->widget);
    else if (!loadedWindows().empty())
        activate(*loadedWindows().back()->native()->widget);
}

template <typename T> T& Window::find(std::string_view name) {
    for (auto& control : controls_)
        if (control->name() == name)
            if (auto* typed = dynamic_cast<T*>(control.get())) return *typed;
    throw std::logic_error("no control " + std::string(name) + " in " + std::string(layout_.name));
}

TextBox& Window::textBox(std::string_view name) {
    return find<TextBox>(name);
}
Label& Window::label(std::string_view name) {
    return find<Label>(name);
}
Slider& Window::slider(std::string_view name) {
    return find<Slider>(name);
}
ListBox& Window::listBox(std::string_view name) {
    return find<ListBox>(name);
}
PictureBox& Window::pictureBox(std::string_view name) {
    return find<PictureBox>(name);
}
Button& Window::button(std::string_view name) {
    return find<Button>(name);
}

Table& Window::table(std::string_view name) {
    return find<Table>(name);
}

void unloadAll() {
    while (!loadedWindows().empty())
        loadedWindows().back()->unload();
}

} // namespace toolkit
