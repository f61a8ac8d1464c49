// The contract's controls, carried out on their Qt widgets.
#include "toolkit/controls.h"

#include "toolkit/list_order.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/units.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/text_lines.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

namespace toolkit {

using qt::toQString;
namespace {

template <typename W> W* widgetOf(const Control& control) {
    Native* native = control.native();
    return native ? qobject_cast<W*>(native->widget.data()) : nullptr;
}

// Runs a set by the program: the widget's own signals are not user events meanwhile.
template <typename F> void programSet(Native& native, F&& set) {
    const bool outer = native.programSetting;
    native.programSetting = true;
    set();
    native.programSetting = outer;
}

} // namespace

Control::Control(const ControlRow& row) : row_(row) {}
Control::~Control() {
    detach();
}

void Control::attach(std::unique_ptr<Native> native) {
    native_ = std::move(native);
}

void Control::detach() {
    if (native_)
        for (const QMetaObject::Connection& connection : native_->connections)
            QObject::disconnect(connection);
    native_.reset();
}

void Control::setVisible(bool visible) {
    if (auto* w = widgetOf<QWidget>(*this)) w->setVisible(visible);
}
bool Control::visible() const {
    auto* w = widgetOf<QWidget>(*this);
    return w && !w->isHidden();
}
void Control::setFocus() {
    if (auto* w = widgetOf<QWidget>(*this)) w->setFocus(Qt::OtherFocusReason);
}
bool Control::hasFocus() const {
    auto* w = widgetOf<QWidget>(*this);
    return w && w->hasFocus();
}
void Control::setAccessibleName(std::string_view name) {
    if (auto* w = widgetOf<QWidget>(*this)) w->setAccessibleName(toQString(name));
}

std::string TextBox::text() const {
    return native() ? native()->text : std::string();
}

void TextBox::setText(std::string_view text) {
    Native* n = native();
    if (!n || n->text == text) return;
    n->text = std::string(text);
    programSet(*n, [&] {
        if (auto* edit = widgetOf<QPlainTextEdit>(*this)) {
            edit->setPlainText(toQString(toEditorLines(text)));
            // Qt puts the cursor at the start; a user typing on goes on after the text shown.
            if (edit->hasFocus()) edit->moveCursor(QTextCursor::EndOfBlock);
        } else if (auto* line = widgetOf<QLineEdit>(*this))
            line->setText(toQString(text));
    });
    if (onChange) onChange();
}

void TextBox::setToolTip(std::string_view tip) {
    if (auto* w = widgetOf<QWidget>(*this)) w->setToolTip(toQString(tip));
}

std::string Label::caption() const {
    auto* label = widgetOf<QLabel>(*this);
    return label ? label->text().toStdString() : std::string();
}
void Label::setCaption(std::string_view caption) {
    auto* label = widgetOf<QLabel>(*this);
    if (!label) return;
    label->setText(toQString(caption));
    qt::fitToCaption(*label, row().place, row().centred);
}

int Slider::value() const {
    auto* bar = widgetOf<QScrollBar>(*this);
    return bar ? bar->value() : row().range.value;
}

bool Slider::setValue(int value) {
    auto* bar = widgetOf<QScrollBar>(*this);
    if (!bar || value < min() || value > max()) return false; // Qt would clamp silently
    if (value == bar->value()) return true;
    programSet(*native(), [&] { bar->setValue(value); });
    native()->lastChangeValue = value;
    if (onChange) onChange();
    return true;
}

void ListBox::addItem(std::string_view text) {
    auto* list = widgetOf<QListWidget>(*this);
    if (!list) return;
    auto& rows = native()->rows;
    auto at = rows.end();
    if (row().sorted) at = std::upper_bound(rows.begin(), rows.end(), text, listOrderLess);
    const int index = static_cast<int>(at - rows.begin());
    rows.insert(at, std::string(text));
    programSet(*native(), [&] { list->insertItem(index, toQString(text)); });
}

void ListBox::clear() {
    auto* list = widgetOf<QListWidget>(*this);
    if (!list) return;
    native()->rows.clear();
    programSet(*native(), [&] { list->clear(); });
}

int ListBox::count() const {
    return native() ? static_cast<int>(native()->rows.size()) : 0;
}

std::string ListBox::item(int index) const {
    if (!native() || index < 0 || index >= count()) return {};
    return native()->rows[static_cast<std::size_t>(index)];
}

std::string ListBox::text() const {
    auto* list = widgetOf<QListWidget>(*this);
    if (!list) return {};
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? std::string() : item(list->row(selected.front()));
}

void ListBox::setPlace(Twips left, Twips top, Twips height) {
    auto* list = widgetOf<QListWidget>(*this);
    if (!list) return;
    Rect& place = native()->place;
    place = {left, top, place.width, height};
    list->setGeometry(qt::pixelRect(place));
}

Rect ListBox::place() const {
    return native() ? native()->place : row().place;
}

bool PictureBox::loadPicture(const std::string& path) {
    auto* label = widgetOf<QLabel>(*this);
    if (!label) return false;
    const QPixmap picture = qt::readPicture(toQString(path));
    label->setPixmap(qt::sharpestFor(picture, toQString(path), label->devicePixelRatioF()));
    return !picture.isNull();
}

bool PictureBox::hasPicture() const {
    auto* label = widgetOf<QLabel>(*this);
    return label && !label->pixmap().isNull();
}

} // namespace toolkit
