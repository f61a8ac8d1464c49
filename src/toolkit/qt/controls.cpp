// The contract's controls, carried out on their Qt widgets.
#include "toolkit/controls.h"

#include "toolkit/list_order.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/table_view.h"
#include "toolkit/qt/units.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/text_lines.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextCursor>
#include <algorithm>

namespace toolkit {

using qt::toQString;
namespace {

// Null when the control is unloaded, has no widget yet, or has a widget that is not a W, so
// callers test the result instead of the loaded state.
template <typename W> W* widgetOf(const Control& control) {
    Native* native = control.native();
    return native ? qobject_cast<W*>(native->widget.data()) : nullptr;
}

// Runs a set by the program: the widget's own signals are not user events meanwhile.
template <typename F> void programSet(Native& native, F&& set) {
    // Putting back the earlier value, not false, lets sets nest: an inner set that ends inside an
    // outer one leaves the flag true.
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
    // The connections are cut before Native is destroyed, so none of them can call in afterwards.
    // A second detach finds no Native and does nothing, which lets the destructor call it
    // regardless.
    if (native_)
        for (const QMetaObject::Connection& connection : native_->connections)
            QObject::disconnect(connection);
    native_.reset();
}

void Control::setVisible(bool visible) {
    Native* n = native();
    if (!n) return;
    if (auto* w = widgetOf<QWidget>(*this)) return w->setVisible(visible);
    // Without a widget the wish is kept in Native, where visible() reads it back.
    n->visible = visible;
    if (visible && n->makeWidget) n->makeWidget(); // first shown: its widget is made now
}
bool Control::visible() const {
    // isHidden tells the widget's own state, so a control can count as visible while its window is
    // not on screen.
    if (auto* w = widgetOf<QWidget>(*this)) return !w->isHidden();
    return native() && native()->visible;
}
void Control::setFocus() {
    if (auto* w = widgetOf<QWidget>(*this)) w->setFocus(Qt::OtherFocusReason);
}
bool Control::hasFocus() const {
    auto* w = widgetOf<QWidget>(*this);
    return w && w->hasFocus();
}
void Control::setAccessibleName(std::string_view name) {
    if (native()) native()->accessibleName = std::string(name);
    if (auto* w = widgetOf<QWidget>(*this)) w->setAccessibleName(toQString(name));
}

// Read from Native and not from the widget, whose text went through toEditorLines; the caller gets
// back exactly what setText was given.
std::string TextBox::text() const {
    return native() ? native()->text : std::string();
}

void TextBox::setText(std::string_view text) {
    Native* n = native();
    // Also ends recursion: a handler that sets the same text again from onChange returns here,
    // since the new text is stored before the event.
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
    // Raised after programSet has put the flag back, and also when no widget exists yet.
    if (onChange) onChange();
}

void TextBox::setToolTip(std::string_view tip) {
    if (native()) native()->toolTip = std::string(tip);
    if (auto* w = widgetOf<QWidget>(*this)) w->setToolTip(toQString(tip));
}

void Table::setModel(TableModel* model) {
    Native* n = native();
    if (!n) return;
    n->model = model;
    if (n->widget) qt::setTableModel(*n->widget, model);
}
int Table::currentRow() const {
    Native* n = native();
    if (!n) return -1;
    // The widget's cursor counts once there is a widget; before that, the row last stored is
    // given.
    return n->widget ? qt::tableRow(*n->widget) : n->currentRow;
}
void Table::setCurrentRow(int row) {
    Native* n = native();
    if (!n) return;
    n->currentRow = row;
    if (n->widget) programSet(*n, [&] { qt::setTableRow(*n->widget, row); });
}

void OptionButton::select() {
    Native* n = native();
    if (!n) return;
    programSet(*n, [&] {
        if (auto* option = widgetOf<QRadioButton>(*this)) option->setChecked(true);
    });
}

std::string Label::caption() const {
    return native() ? native()->text : std::string();
}
void Label::setCaption(std::string_view caption) {
    if (native()) native()->text = std::string(caption);
    auto* label = widgetOf<QLabel>(*this);
    if (!label) return;
    label->setText(toQString(caption));
    // Fitted from the layout's place, not the label's present one, so one caption's fit does not
    // build on the last.
    qt::fitToCaption(*label, row().place, row().centred);
}

int Slider::value() const {
    if (auto* bar = widgetOf<QScrollBar>(*this)) return bar->value();
    return native() ? native()->value : row().range.value;
}

// With a range of 0 to 100, setting 101 gives false and changes nothing; setting the value already
// held gives true without an onChange.
bool Slider::setValue(int value) {
    if (!native() || value < min() || value > max()) return false; // Qt would clamp silently
    if (value == this->value()) return true;
    // Stored only after the comparison above: with no scroll bar, value() reads this very field
    // and would always match.
    native()->value = value;
    if (auto* bar = widgetOf<QScrollBar>(*this))
        programSet(*native(), [&] { bar->setValue(value); });
    // Recorded before the handler runs. If onChange sets 7 during a set to 5, the 7 stays;
    // recording afterwards would put the 5 back.
    native()->lastChangeValue = value;
    if (onChange) onChange();
    return true;
}

void ListBox::addItem(std::string_view text) {
    if (!native()) return;
    auto* list = widgetOf<QListWidget>(*this);
    auto& rows = native()->rows;
    auto at = rows.end();
    // upper_bound places a row after its equivalents: with "Alder" and "Oak" present, "oak" goes
    // to index 2, so rows differing only in case keep the order they were added.
    if (row().sorted) at = std::upper_bound(rows.begin(), rows.end(), text, listOrderLess);
    // Taken before the insert, which invalidates the iterator. The widget gets the same index, so
    // both lists stay in step.
    const int index = static_cast<int>(at - rows.begin());
    rows.insert(at, std::string(text));
    if (list) programSet(*native(), [&] { list->insertItem(index, toQString(text)); });
}

void ListBox::clear() {
    if (!native()) return;
    native()->rows.clear();
    if (auto* list = widgetOf<QListWidget>(*this)) programSet(*native(), [&] { list->clear(); });
}

int ListBox::count() const {
    return native() ? static_cast<int>(native()->rows.size()) : 0;
}

std::string ListBox::item(int index) const {
    if (!native() || index < 0 || index >= count()) return {};
    return native()->rows[static_cast<std::size_t>(index)];
}

// The selection lives in the widget alone, so without one the answer is empty. The selected row's
// number is looked up in Native's rows, which relies on both having the same order.
std::string ListBox::text() const {
    auto* list = widgetOf<QListWidget>(*this);
    if (!list) return {};
    const auto selected = list->selectedItems();
    return selected.isEmpty() ? std::string() : item(list->row(selected.front()));
}

void ListBox::setPlace(Twips left, Twips top, Twips height) {
    if (!native()) return;
    Rect& place = native()->place;
    // The width stays as it was; only the other three change.
    place = {left, top, place.width, height};
    if (auto* list = widgetOf<QListWidget>(*this)) list->setGeometry(qt::pixelRect(place));
}

Rect ListBox::place() const {
    return native() ? native()->place : row().place;
}

bool PictureBox::loadPicture(const std::string& path) {
    Native* n = native();
    if (!n) return false;
    n->picturePath = toQString(path);
    // A failed read replaces the earlier picture with a null one, so the box is emptied and
    // hasPicture turns false.
    n->picture = qt::readPicture(n->picturePath);
    if (auto* label = widgetOf<QLabel>(*this))
        label->setPixmap(qt::sharpestFor(n->picture, n->picturePath, label->devicePixelRatioF()));
    return !n->picture.isNull();
}

bool PictureBox::hasPicture() const {
    return native() && !native()->picture.isNull();
}

} // namespace toolkit
