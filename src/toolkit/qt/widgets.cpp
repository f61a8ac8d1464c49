#include "toolkit/qt/widgets.h"

#include "toolkit/qt/bound_widget.h"
#include "toolkit/qt/native.h"
#include "toolkit/qt/picture_files.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/qt/slider_value.h"
#include "toolkit/qt/table_view.h"
#include "toolkit/text_lines.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace toolkit::qt {
namespace {

// Fusion marks the focus of line edits, buttons and option buttons only; the other controls
// that take the focus are marked here as Fusion marks them.
void paintFocusRect(QWidget& widget, const QRect& rect) {
    QPainter painter(&widget);
    QStyleOptionFocusRect option;
    option.initFrom(&widget);
    option.rect = rect;
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    option.backgroundColor = widget.palette().color(QPalette::Window);
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, &widget);
}

// A control that Fusion leaves unmarked, marked with the focus rectangle over `area`.
template <typename W, QRect (QWidget::*area)() const> class FocusMarked : public Bound<W> {
public:
    using Bound<W>::Bound;

protected:
    void paintEvent(QPaintEvent* event) override {
        Bound<W>::paintEvent(event);
        if (this->hasFocus()) paintFocusRect(*this, (this->*area)());
    }
};

// Raises a text box's Change when the user's edit made its text differ from the program's copy.
void reportTyped(Control& control, std::string typed) {
    Native* native = control.native();
    if (!native || native->programSetting || typed == native->text) return;
    native->text = std::move(typed);
    raiseEvent(static_cast<TextBox&>(control).onChange);
}

// The text that a paste or a drop brings, or an empty one. Only plain text counts: Qt would
// also take the links of a URL list as text, and its paste into a QPlainTextEdit reads the first
// format of a clipboard that has none (nothing owns it, or its owner has quit) and crashes.
QString pastedText(const QMimeData* source) {
    if (!source) return {};
    const QStringList formats = source->formats();
    const bool plain = std::any_of(formats.begin(), formats.end(), [](const QString& format) {
        return format.startsWith(QLatin1String("text/plain"));
    });
    return plain ? source->text() : QString();
}

const QMimeData* clipboardData(QClipboard::Mode mode) {
    return QGuiApplication::clipboard()->mimeData(mode);
}

// A text box's text lies this far inside its frame, and the frame is this wide.
constexpr qreal kBoxMargin = 1;
constexpr int kBoxFrame = 1;

// The frame a focused text box draws, read-only too: a focused line edit's.
void paintFocusedBoxFrame(QWidget& box) {
    QPainter painter(&box);
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.state |= QStyle::State_HasFocus;
    option.lineWidth = kBoxFrame;
    box.style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &painter, &box);
}

// An input field: a multi-line, right-aligned box one line high. Its text keeps carriage return
// and line feed pairs, and Enter adds such a pair and presses no button, which is what forces
// QPlainTextEdit (and its five widgets) on it: a line edit takes no line break.
class TextEdit : public Bound<QPlainTextEdit> {
public:
    using Bound::Bound;

    // Raises Change when the user has made the text differ from the program's copy of it.
    void reportEdit() {
        if (!attached(control_, this) || editingKey_) return;
        reportTyped(control_, fromEditorLines(toPlainText().toStdString()));
    }

protected:
    bool clicksOnRelease() const override { return true; }
    // A focused box, read-only too, draws its frame as a focused line edit. (The frame is
    // painted by the box itself, its text by the viewport inside it.)
    bool event(QEvent* event) override {
        const bool handled = Bound::event(event);
        if (event->type() == QEvent::Paint && hasFocus()) paintFocusedBoxFrame(*this);
        return handled;
    }
    // Every way text arrives (Ctrl+V, Shift+Insert, a middle click with the primary selection,
    // a drop) comes through these two; Qt then inserts the text as its own paste does.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return !pastedText(source).isEmpty();
    }
    void insertFromMimeData(const QMimeData* source) override {
        const QString text = pastedText(source);
        if (text.isEmpty()) return;
        QMimeData plain;
        plain.setText(text);
        Bound::insertFromMimeData(&plain);
    }
    // Qt announces some edits before it has finished them: an undo or a redo puts the cursor
    // back where the undone text was only after its textChanged. A Change handler that rewrote
    // the text meanwhile would leave Qt placing the cursor in a text that is gone, so the edit
    // a key makes is reported once Qt is done with it.
    void afterKeyDown(QKeyEvent* event) override {
        QPointer<TextEdit> self(this);
        editingKey_ = true;
        Bound::afterKeyDown(event);
        if (!self) return;
        editingKey_ = false;
        reportEdit();
    }

private:
    bool editingKey_ = false;
};

// A result box: read-only, so it never takes a line break, and a line edit (one widget) holds
// it. It looks exactly as an input field does: the frame of a text box, and its text laid out
// and drawn where a one-line text document puts it (at fractions of a pixel, which a line edit's
// own drawing would round). The user selects its text with the mouse where it is drawn, and
// copies it.
class ResultBox : public Bound<QLineEdit> {
public:
    explicit ResultBox(Control& control, QWidget* parent) : Bound(control, parent) {
        setReadOnly(true);
    }

protected:
    bool clicksOnRelease() const override { return true; }
    // A text box keeps its selection when the focus leaves it; a line edit would drop it.
    void focusOutEvent(QFocusEvent* event) override {
        const int start = selectionStart();
        const auto length = static_cast<int>(selectedText().size());
        QPointer<ResultBox> self(this);
        Bound::focusOutEvent(event);
        if (self && start >= 0 && !hasSelectedText()) setSelection(start, length);
    }
    void afterKeyDown(QKeyEvent* event) override {
        Bound::afterKeyDown(event);
        // A line edit reports Enter and Esc to its window; a text box does nothing with them.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Escape)
            event->accept();
    }
    void paintEvent(QPaintEvent*) override {
        // The frame first, marked when focused; then what a text box's viewport draws inside it.
        {
            QPainter painter(this);
            QStyleOptionFrame frame;
            frame.initFrom(this);
            frame.frameShape = QFrame::StyledPanel;
            frame.state |= QStyle::State_Sunken;
            frame.lineWidth = kBoxFrame;
            frame.midLineWidth = 0;
            style()->drawControl(QStyle::CE_ShapedFrame, &frame, &painter, this);
        }
        if (hasFocus()) paintFocusedBoxFrame(*this);
        QPainter painter(this);
        const QRect inside = rect().adjusted(kBoxFrame, kBoxFrame, -kBoxFrame, -kBoxFrame);
        painter.fillRect(inside, palette().brush(QPalette::Base));

        QTextLayout layout(text(), font(), this);
        layOut(layout);
        QList<QTextLayout::FormatRange> selections;
        if (hasSelectedText()) {
            QTextLayout::FormatRange selected;
            selected.start = selectionStart();
            selected.length = static_cast<int>(selectedText().size());
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections << selected;
        }
        painter.setPen(palette().color(QPalette::Text));
        painter.setClipRect(inside);
        layout.draw(&painter, {kTextLeft, kTextLeft}, selections);
    }
    // The line edit's own drawing, which would place the text elsewhere, is not used: the
    // mouse selects by the layout drawn.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return Bound::mousePressEvent(event);
        const int at = positionAt(event->position().x());
        anchor_ = event->modifiers() & Qt::ShiftModifier ? selectionAnchor() : at;
        if (at == anchor_) {
            deselect();
            setCursorPosition(at);
        } else {
            setSelection(anchor_, at - anchor_);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return Bound::mouseMoveEvent(event);
        const int at = positionAt(event->position().x());
        setSelection(anchor_, at - anchor_);
    }
    // A double click selects the whole result.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return Bound::mouseDoubleClickEvent(event);
        selectAll();
    }

private:
    // The text starts this far inside the box, across and down.
    static constexpr qreal kTextLeft = kBoxFrame + kBoxMargin;

    // Lines as wide as the inside of the frame, right-aligned, broken anywhere; the first one
    // shows.
    void layOut(QTextLayout& layout) const {
        QTextOption option(Qt::AlignRight);
        option.setWrapMode(QTextOption::WrapAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        qreal top = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width() - 2 * kTextLeft);
            line.setPosition({0, top});
            top += line.height();
        }
        layout.endLayout();
    }
    // Where Shift and a click extend the selection from: its end away from the cursor, or the
    // cursor where nothing is selected (as a line edit's own Shift and arrow keys leave them).
    int selectionAnchor() const {
        if (!hasSelectedText()) return cursorPosition();
        return cursorPosition() == selectionStart() ? selectionEnd() : selectionStart();
    }
    int positionAt(qreal x) const {
        QTextLayout layout(text(), font(), this);
        layOut(layout);
        return layout.lineCount() > 0 ? layout.lineAt(0).xToCursor(x - kTextLeft) : 0;
    }

    int anchor_ = 0; // where the selection the mouse is making starts
};

// A line edit pastes (by key, middle click or drop) only a text, inserted as typed text is.
// (Qt's own paste of an empty clipboard would delete the selected text.)
class LineEdit : public Bound<QLineEdit> {
public:
    using Bound::Bound;

protected:
    bool clicksOnRelease() const override { return true; }
    void afterKeyDown(QKeyEvent* event) override {
        if (event->matches(QKeySequence::Paste)) {
            insertPasted(clipboardData(QClipboard::Clipboard));
            event->accept();
            return;
        }
        // A line edit reports Enter and Esc to its window, where a dialog would take them as
        // accept or reject; here they do nothing.
        Bound::afterKeyDown(event);
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
            event->key() == Qt::Key_Escape)
            event->accept();
    }
    void widgetMouseRelease(QMouseEvent* event) override {
        if (event->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection()) {
            insertPasted(clipboardData(QClipboard::Selection));
            event->accept();
            return;
        }
        Bound::widgetMouseRelease(event);
    }
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (pastedText(event->mimeData()).isEmpty()) return event->ignore();
        Bound::dragEnterEvent(event);
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (pastedText(event->mimeData()).isEmpty()) return event->ignore();
        Bound::dragMoveEvent(event);
    }
    void dropEvent(QDropEvent* event) override {
        if (pastedText(event->mimeData()).isEmpty()) return event->ignore();
        Bound::dropEvent(event);
    }

private:
    void insertPasted(const QMimeData* source) {
        const QString text = pastedText(source);
        if (text.isEmpty() || isReadOnly()) return;
        insert(text);
    }
};

// Qt's scroll bars invert their keys for the sake of vertical bars, which moves a horizontal one
// against Left and Right; here Left steps down and Right steps up.
class ScrollBar : public FocusMarked<QScrollBar, &QWidget::rect> {
public:
    using FocusMarked::FocusMarked;

protected:
    void afterKeyDown(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
            triggerAction(event->key() == Qt::Key_Right ? SliderSingleStepAdd
                                                        : SliderSingleStepSub);
            event->accept();
            return;
        }
        FocusMarked::afterKeyDown(event);
    }
};

// Raises Click when the user's mouse press or key has changed the selected row, after the list
// has finished handling it, so that a handler may empty the list.
class ListWidget : public Bound<QListWidget> {
public:
    using Bound::Bound;

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int before = selectedRow();
        QPointer<ListWidget> self(this);
        QListWidget::mousePressEvent(event);
        if (self) raiseClickIfChanged(before);
    }
    void afterKeyDown(QKeyEvent* event) override {
        const int before = selectedRow();
        QPointer<ListWidget> self(this);
        Bound::afterKeyDown(event);
        if (self) raiseClickIfChanged(before);
    }

private:
    int selectedRow() const {
        const auto selected = selectedItems();
        return selected.isEmpty() ? -1 : row(selected.front());
    }
    void raiseClickIfChanged(int before) {
        const int after = selectedRow();
        if (after >= 0 && after != before) raiseEvent(control_.onClick);
    }
};

using PictureLabel = FocusMarked<QLabel, &QWidget::contentsRect>;

// Every option button keeps its place in the window's focus order. (Qt takes the other buttons
// of a group out of the Tab chain whenever one of them gets the focus.)
class RadioButton : public Bound<QRadioButton> {
public:
    using Bound::Bound;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QPointer<RadioButton> self(this);
        Bound::focusInEvent(event);
        if (!self || !parentWidget()) return;
        for (auto* option : parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            option->setFocusPolicy(Qt::StrongFocus);
    }
};

// Enter presses a focused button (there is no default button), and an access key clicks at
// once rather than after Qt's animation delay.
class PushButton : public Bound<QPushButton> {
public:
    using Bound::Bound;

protected:
    void afterKeyDown(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        Bound::afterKeyDown(event);
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            setFocus(Qt::ShortcutFocusReason);
            click();
            return true;
        }
        return Bound::event(event);
    }
};

QKeySequence sequenceOf(Shortcut shortcut) {
    switch (shortcut) {
    case Shortcut::Insert:
        return QKeySequence(Qt::Key_Insert);
    case Shortcut::Delete:
        return QKeySequence(QKeySequence::Delete);
    case Shortcut::Save:
        return QKeySequence(QKeySequence::Save);
    case Shortcut::Open:
        return QKeySequence(QKeySequence::Open);
    case Shortcut::Undo:
        return QKeySequence(QKeySequence::Undo);
    case Shortcut::None:
        break;
    }
    return {};
}

// The shortcut belongs to the window, so that it works wherever the focus is; a control that
// takes the key for itself (a text box takes Delete) still gets it first.
void addShortcut(QPushButton& button, Native& native, Control& control, Shortcut shortcut,
                 QWidget& window) {
    auto* key = new QShortcut(sequenceOf(shortcut), &window);
    key->setContext(Qt::WindowShortcut);
    native.connections.push_back(
        QObject::connect(key, &QShortcut::activated, &button, [&button, &control] {
            if (button.isVisible() && button.isEnabled()) raiseEvent(control.onClick);
        }));
}

void setUpTextEdit(TextEdit& edit, Native& native, const ControlRow& row) {
    edit.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Anywhere, not at word boundaries first: Qt takes time growing with the square of a long
    // unbroken run's length to find that it has none, and a user may paste any text.
    edit.setWordWrapMode(QTextOption::WrapAnywhere);
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit.setTabChangesFocus(true);
    edit.document()->setDocumentMargin(kBoxMargin);
    QTextOption option = edit.document()->defaultTextOption();
    option.setAlignment(Qt::AlignRight);
    edit.document()->setDefaultTextOption(option);
    edit.setPlainText(toQString(toEditorLines(native.text)));
    edit.setReadOnly(row.readOnly);
    edit.setFocusPolicy(Qt::StrongFocus);
    edit.viewport()->setCursor(row.readOnly ? Qt::ArrowCursor : Qt::IBeamCursor);
    native.connections.push_back(QObject::connect(&edit, &QPlainTextEdit::textChanged, &edit,
                                                  [&edit] { edit.reportEdit(); }));
}

void setUpLineEdit(LineEdit& edit, Native& native, Control& control, const ControlRow& row) {
    if (row.maxLength > 0) edit.setMaxLength(row.maxLength);
    edit.setText(toQString(native.text));
    edit.setReadOnly(row.readOnly);
    native.connections.push_back(
        QObject::connect(&edit, &QLineEdit::textChanged, &edit, [&control](const QString& text) {
            reportTyped(control, text.toStdString());
        }));
}

void setUpScrollBar(ScrollBar& bar, Native& native, Control& control, const ControlRow& row) {
    speakValueInUnits(bar, row.range.perUnit);
    bar.setOrientation(Qt::Horizontal);
    bar.setRange(row.range.min, row.range.max);
    bar.setSingleStep(1);
    bar.setPageStep(row.range.largeChange);
    bar.setValue(native.value);
    bar.setFocusPolicy(Qt::StrongFocus); // Qt's scroll bars take no focus by default
    auto& slider = static_cast<Slider&>(control);
    // While the thumb is dragged the value follows it and Scroll is raised; Change comes for
    // every other move and once at the end of a drag.
    auto& connections = native.connections;
    connections.push_back(QObject::connect(&bar, &QScrollBar::valueChanged, &bar,
                                           [&native, &slider, &bar](int value) {
                                               if (native.programSetting) return;
                                               if (bar.isSliderDown()) {
                                                   raiseEvent(slider.onScroll);
                                                   return;
                                               }
                                               native.lastChangeValue = value;
                                               raiseEvent(slider.onChange);
                                           }));
    connections.push_back(
        QObject::connect(&bar, &QScrollBar::sliderReleased, &bar, [&native, &slider, &bar] {
            if (bar.value() == native.lastChangeValue) return;
            native.lastChangeValue = bar.value();
            raiseEvent(slider.onChange);
        }));
}

QWidget* newWidget(Control& control, Native& native, QWidget& parent) {
    const ControlRow& row = control.row();
    switch (row.kind) {
    case Kind::TextBox: {
        if (row.multiLine && row.readOnly) {
            auto* box = new ResultBox(control, &parent);
            box->setText(toQString(native.text));
            return box;
        }
        if (row.multiLine) {
            auto* edit = new TextEdit(control, &parent);
            setUpTextEdit(*edit, native, row);
            return edit;
        }
        auto* edit = new LineEdit(control, &parent);
        setUpLineEdit(*edit, native, control, row);
        return edit;
    }
    case Kind::Label: {
        auto* label = new QLabel(&parent);
        label->setTextFormat(Qt::PlainText);
        label->setText(toQString(native.text));
        label->setAlignment((row.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        return label;
    }
    case Kind::Slider: {
        auto* bar = new ScrollBar(control, &parent);
        setUpScrollBar(*bar, native, control, row);
        return bar;
    }
    case Kind::ListBox: {
        auto* list = new ListWidget(control, &parent);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setFocusPolicy(Qt::StrongFocus);
        for (const std::string& text : native.rows)
            list->addItem(toQString(text));
        return list;
    }
    case Kind::PictureBox: {
        auto* picture = new PictureLabel(control, &parent);
        picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        picture->setFocusPolicy(Qt::StrongFocus);
        if (!native.picture.isNull())
            picture->setPixmap(
                sharpestFor(native.picture, native.picturePath, picture->devicePixelRatioF()));
        return picture;
    }
    case Kind::OptionButton: {
        auto* option = new RadioButton(control, toQString(row.text), &parent);
        option->setChecked(row.selected);
        native.connections.push_back(
            QObject::connect(option, &QRadioButton::toggled, option, [&native, &control](bool on) {
                if (on && !native.programSetting) raiseEvent(control.onClick);
            }));
        return option;
    }
    case Kind::Frame: {
        auto* frame = new QGroupBox(toQString(row.text), &parent);
        frame->setFocusPolicy(Qt::NoFocus);
        return frame;
    }
    case Kind::Button: {
        auto* button = new PushButton(control, toQString(row.text), &parent);
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::StrongFocus);
        native.connections.push_back(QObject::connect(button, &QPushButton::clicked, button,
                                                      [&control] { raiseEvent(control.onClick); }));
        if (row.shortcut != Shortcut::None)
            addShortcut(*button, native, control, row.shortcut, parent);
        return button;
    }
    case Kind::Table:
        return newTableView(static_cast<Table&>(control), native, parent);
    case Kind::Line: {
        auto* line = new QFrame(&parent);
        line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        return line;
    }
    }
    return nullptr;
}

} // namespace

void fitToCaption(QWidget& widget, const Rect& place, bool centred) {
    QRect wanted = pixelRect(place);
    const int extra = widget.sizeHint().width() - wanted.width();
    if (extra > 0) {
        wanted.setWidth(wanted.width() + extra);
        if (centred) wanted.translate(-extra / 2, 0);
    }
    // A label's place is often taller than its line and reaches into the box under it; it
    // takes the height of its text, so that nothing lies over that box.
    if (qobject_cast<QLabel*>(&widget))
        wanted.setHeight(std::min(wanted.height(), widget.sizeHint().height()));
    widget.setGeometry(wanted);
}

QFont fontFor(const Font& font, const QFont& windowDefault) {
    if (font.role == FontRole::Default) return windowDefault;
    QFont qfont = windowDefault;
    // Liberation Serif has the metrics of the serif face the layout was drawn with, and
    // Liberation Sans is the nearest to its sans face; the system's own faces stand in for them
    // where they are not installed.
    const bool serif = font.role == FontRole::Display;
    qfont.setFamilies(
        serif ? QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("Serif")}
              : QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
    qfont.setStyleHint(serif ? QFont::Serif : QFont::SansSerif);
    qfont.setPointSizeF(font.points);
    qfont.setBold(font.bold);
    return qfont;
}

void fitToText(QWidget& widget, std::string_view widest) {
    if (widest.empty() ||
        (!qobject_cast<QPlainTextEdit*>(&widget) && !dynamic_cast<ResultBox*>(&widget)))
        return;
    // The text on one line, inside the margins and the frame, with room for an input field's
    // cursor after it (a result box keeps the same width).
    constexpr int kCursorWidth = 1;
    const int needed =
        static_cast<int>(std::ceil(
            QFontMetricsF(widget.font()).horizontalAdvance(toQString(widest)) + 2 * kBoxMargin)) +
        2 * kBoxFrame + kCursorWidth;
    if (needed > widget.width()) widget.resize(needed, widget.height());
}

void makeRoomForGrownBoxes(std::span<QWidget* const> widgets, std::span<const ControlRow> rows) {
    for (std::size_t box = 0; box < rows.size(); ++box) {
        if (rows[box].kind != Kind::TextBox || !widgets[box]) continue;
        const QRect grown = widgets[box]->geometry();
        const QRect place = pixelRect(rows[box].place);
        if (grown.width() <= place.width()) continue;
        for (std::size_t other = 0; other < rows.size(); ++other) {
            if (rows[other].kind != Kind::Slider || !widgets[other]) continue;
            QWidget& slider = *widgets[other];
            const QRect at = slider.geometry();
            if (!at.intersects(grown) || at.left() < place.left()) continue;
            // The slider keeps the gap the layout left between the two, and its right end.
            const int gap = std::max(0, at.left() - (place.left() + place.width()));
            const int left = grown.left() + grown.width() + gap;
            slider.setGeometry(left, at.top(), at.left() + at.width() - left, at.height());
        }
    }
}

std::unique_ptr<Native> makeNative(const ControlRow& row) {
    auto native = std::make_unique<Native>();
    native->text = std::string(row.text);
    native->place = row.place;
    native->visible = row.visible;
    native->value = row.range.value;
    native->lastChangeValue = row.range.value;
    native->toolTip = std::string(row.toolTip);
    native->accessibleName = std::string(row.accessibleName);
    return native;
}

QWidget& makeWidget(Control& control, QWidget& parent) {
    Native& native = *control.native();
    const ControlRow& row = control.row();
    native.programSetting = true; // the values it starts with raise no event
    QWidget* widget = newWidget(control, native, parent);
    native.programSetting = false;
    widget->setObjectName(toQString(row.name));
    widget->setFont(fontFor(row.font, parent.font()));
    QRect place = pixelRect(native.place);
    if (row.kind == Kind::Line) place = {place.left(), place.top() - 1, place.width(), 2};
    widget->setGeometry(place);
    if (row.kind == Kind::Label || row.kind == Kind::OptionButton)
        fitToCaption(*widget, row.place, row.centred);
    fitToText(*widget, row.widestText);
    if (!native.toolTip.empty()) widget->setToolTip(toQString(native.toolTip));
    if (!native.accessibleName.empty()) widget->setAccessibleName(toQString(native.accessibleName));
    if (row.kind == Kind::Label || row.kind == Kind::Line) widget->setFocusPolicy(Qt::NoFocus);
    widget->setVisible(native.visible);
    native.widget = widget;
    return *widget;
}

} // namespace toolkit::qt
