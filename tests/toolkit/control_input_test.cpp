// What each kind of control makes of the user's mouse, keys and drags, through the toolkit's
// own events: which events are raised, and what the control itself does with the input.
#include "kerfwise_fixture.h"
#include "toolkit/window.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QUrl>
#include <memory>

using namespace kerfwise::testing;
using toolkit::ControlRow;
using toolkit::Kind;

namespace {

// One control of each kind that takes the focus, and a label that does not.
// clang-format off
constexpr auto kControls = std::to_array<ControlRow>({
    {.kind = Kind::TextBox, .name = "input", .place = {120, 120, 900, 288}, .text = "12"},
    {.kind = Kind::TextBox, .name = "single", .place = {120, 500, 900, 288}, .text = "ab", .multiLine = false, .maxLength = 6},
    {.kind = Kind::TextBox, .name = "result", .place = {120, 880, 900, 288}, .text = "340", .readOnly = true},
    {.kind = Kind::Slider, .name = "slider", .place = {1200, 120, 1800, 276}, .text = "", .range = {1, 40, 4, 16}},
    {.kind = Kind::OptionButton, .name = "optionA", .place = {1200, 500, 1200, 276}, .text = "&Alpha", .selected = true},
    {.kind = Kind::OptionButton, .name = "optionB", .place = {1200, 800, 1200, 276}, .text = "&Beta"},
    {.kind = Kind::ListBox, .name = "list", .place = {1200, 1200, 1800, 900}, .text = ""},
    {.kind = Kind::PictureBox, .name = "picture", .place = {3200, 120, 900, 900}, .text = ""},
    {.kind = Kind::Button, .name = "button", .place = {3200, 1200, 900, 348}, .text = "&Go", .shortcut = toolkit::Shortcut::Insert},
    {.kind = Kind::Label, .name = "label", .place = {120, 1300, 900, 228}, .text = "Caption"},
    {.kind = Kind::TextBox, .name = "resultTwin", .place = {120, 1700, 900, 288}, .text = "340"},
});
// clang-format on
constexpr auto kFocusOrder = std::to_array<std::string_view>(
    {"input", "single", "result", "slider", "optionA", "optionB", "list", "picture", "button"});
constexpr toolkit::WindowLayout kLayout{.name = "inputTestWindow",
                                        .caption = "Input",
                                        .clientWidth = 4400,
                                        .clientHeight = 2400,
                                        .controls = kControls,
                                        .focusOrder = kFocusOrder};

// A shown window whose controls write each event they raise into one log.
struct InputWindow {
    toolkit::Window window{kLayout};
    QStringList log;

    InputWindow() {
        for (const ControlRow& row : kControls) {
            if (row.kind == Kind::Label) continue;
            const QString name = QString::fromLatin1(row.name.data(), row.name.size());
            toolkit::Control& control = controlOf(row);
            control.onGotFocus = [this, name] { log << name + QStringLiteral(" got focus"); };
            control.onLostFocus = [this, name] { log << name + QStringLiteral(" lost focus"); };
            control.onMouseUp = [this, name] { log << name + QStringLiteral(" mouse up"); };
            control.onClick = [this, name] { log << name + QStringLiteral(" click"); };
        }
        window.textBox("input").onChange = [this] { log << QStringLiteral("input change"); };
        window.textBox("single").onChange = [this] { log << QStringLiteral("single change"); };
        window.show();
        QWidget* shown = widget("input")->window();
        QVERIFY(QTest::qWaitForWindowActive(shown));
        QTRY_VERIFY(window.textBox("input").hasFocus());
        log.clear();
    }
    ~InputWindow() { window.unload(); }

    toolkit::Control& controlOf(const ControlRow& row) {
        const auto index = static_cast<std::size_t>(&row - kControls.data());
        return window[toolkit::Handle<toolkit::Control>{index, row.name}];
    }
    QWidget* widget(const char* name) const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("inputTestWindow"))
                return w->findChild<QWidget*>(QString::fromLatin1(name));
        return nullptr;
    }
};

// Where a mouse event for a control lands: inside a scroll area, its viewport.
QWidget* mouseTarget(QWidget* widget) {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) return area->viewport();
    return widget;
}

} // namespace

class ControlInputTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // A right click opens no menu on any control; every button's release raises MouseUp, and
    // only a left click inside a text box raises its Click.
    void aRightClickOpensNoMenu_data() {
        QTest::addColumn<QByteArray>("control");
        for (const char* name : {"input", "single", "result", "slider", "list", "picture"})
            QTest::newRow(name) << QByteArray(name);
    }
    void aRightClickOpensNoMenu() {
        QFETCH(QByteArray, control);
        InputWindow w;
        // Through the window, as the platform delivers it: a release of the right button then
        // also asks for the control's menu.
        QWidget* target = mouseTarget(w.widget(control.constData()));
        QWidget* window = target->window();
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {},
                          target->mapTo(window, target->rect().center()));
        QTest::qWait(50);
        QWidget* menu = QApplication::activePopupWidget();
        if (menu) menu->close();
        QVERIFY(!menu);
        QVERIFY(w.log.contains(QString::fromLatin1(control) + QStringLiteral(" mouse up")));
        QVERIFY(!w.log.contains(QString::fromLatin1(control) + QStringLiteral(" click")));
    }

    // Of a left click, a text box raises Click only when released over it.
    void aTextBoxIsClickedByALeftButtonReleasedOverIt() {
        InputWindow w;
        for (const char* name : {"input", "single", "result"}) {
            QWidget* target = mouseTarget(w.widget(name));
            QTest::mouseClick(target, Qt::LeftButton);
            QTest::mousePress(target, Qt::LeftButton);
            QTest::mouseRelease(target, Qt::LeftButton, {}, {target->width() + 20, 4});
            QTest::mouseClick(target, Qt::MiddleButton);
        }
        w.log.removeIf([](const QString& e) { return e.endsWith(QStringLiteral("focus")); });
        QCOMPARE(w.log, (QStringList{"input mouse up", "input click", "input mouse up",
                                     "input mouse up", "single mouse up", "single click",
                                     "single mouse up", "single mouse up", "result mouse up",
                                     "result click", "result mouse up", "result mouse up"}));
    }

    // A menu that pops up over the window takes the focus for a while; the control it comes
    // back to raises neither LostFocus nor GotFocus for that.
    void aPopupRaisesNoFocusEvents() {
        InputWindow w;
        QMenu menu(w.widget("input")->window());
        menu.addAction(QStringLiteral("Anything"));
        // What the offscreen platform cannot do for a popup, it says.
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
        QTest::ignoreMessage(QtWarningMsg, "This plugin does not support grabbing the keyboard");
        menu.popup(w.widget("input")->mapToGlobal(QPoint(4, 4)));
        QTRY_VERIFY(QApplication::activePopupWidget() == &menu);
        menu.close();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QTRY_VERIFY(w.window.textBox("input").hasFocus());
        QCOMPARE(w.log, QStringList());
    }

    // A line edit takes a drag that carries text, inserting it as typed; a drag of anything
    // else is refused from the moment it enters, and leaves the text as it was.
    void aLineEditTakesOnlyADragOfText() {
        InputWindow w;
        QWidget* single = w.widget("single");
        const QPoint at = single->rect().center();
        const auto drag = [&](QMimeData& data) {
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(single, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(single, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(single, &drop);
            return std::array{enter.isAccepted(), move.isAccepted(), drop.isAccepted()};
        };
        QMimeData link;
        link.setUrls({QUrl(QStringLiteral("file:///tmp/a.txt"))});
        QCOMPARE(drag(link), (std::array{false, false, false}));
        QCOMPARE(w.window.textBox("single").text(), std::string("ab"));
        QMimeData text;
        text.setText(QStringLiteral("7"));
        QCOMPARE(drag(text), (std::array{true, true, true}));
        QCOMPARE(w.window.textBox("single").text().size(), std::size_t{3});
        QVERIFY(w.window.textBox("single").text().find('7') != std::string::npos);
    }

    // A text box keeps Enter and Esc to itself: its window never sees them, whether the box
    // takes line breaks or not.
    void enterAndEscStayInATextBox() {
        InputWindow w;
        QWidget* window = w.widget("input")->window();
        struct KeysReaching : QObject {
            QList<int> keys;
            bool eventFilter(QObject*, QEvent* event) override {
                const auto* key = static_cast<QKeyEvent*>(event);
                if (event->type() == QEvent::KeyPress && key->key() != Qt::Key_Control)
                    keys << key->key();
                return false;
            }
        } reaching;
        window->installEventFilter(&reaching);
        for (const char* name : {"single", "result"}) {
            w.widget(name)->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(w.widget(name)->hasFocus());
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
                QTest::keyClick(w.widget(name), key);
        }
        // Nor the keys a slider or a single-line box acts on itself: the arrows, a paste.
        w.window.slider("slider").setFocus();
        QTRY_VERIFY(w.window.slider("slider").hasFocus());
        QTest::keyClick(w.widget("slider"), Qt::Key_Right);
        QTest::keyClick(w.widget("slider"), Qt::Key_Left);
        QTest::keyClick(w.widget("slider"), Qt::Key_Left);
        QCOMPARE(w.window.slider("slider").value(), 15);
        QGuiApplication::clipboard()->setText(QStringLiteral("9"));
        w.window.textBox("single").setFocus();
        QTRY_VERIFY(w.window.textBox("single").hasFocus());
        QTest::keyClick(w.widget("single"), Qt::Key_End);
        QTest::keyClick(w.widget("single"), Qt::Key_V, Qt::ControlModifier);
        window->removeEventFilter(&reaching);
        QCOMPARE(reaching.keys, QList<int>{});
        QCOMPARE(w.window.textBox("single").text(), std::string("ab9"));
        w.window.textBox("single").setText("ab");
        QCOMPARE(w.window.textBox("result").text(), std::string("340"));
    }

    // A box the focus has left shows neither a caret nor the frame of a focused box: it looks
    // as it did before the focus came.
    void aBoxTheFocusLeftLooksAsBefore() {
        QApplication::setCursorFlashTime(0); // a caret that blinks would come and go
        InputWindow w;
        w.window.button("button").setFocus();
        QTRY_VERIFY(w.window.button("button").hasFocus());
        for (const char* name : {"input", "single", "result"}) {
            QWidget* box = w.widget(name);
            const QImage before = box->grab().toImage();
            w.window.textBox(name).setFocus();
            QTRY_VERIFY(box->hasFocus());
            QVERIFY2(box->grab().toImage() != before, name);
            w.window.button("button").setFocus();
            QTRY_VERIFY(!box->hasFocus());
            QVERIFY2(box->grab().toImage() == before, name);
        }
    }

    // A handler that unloads the window from a button's Click hears nothing more from it.
    void aControlOfAnUnloadedWindowRaisesNothingMore() {
        InputWindow w;
        w.window.button("button").onClick = [&w] {
            w.log << QStringLiteral("button click");
            w.window.unload();
        };
        QTest::mouseClick(w.widget("button"), Qt::LeftButton);
        w.log.removeIf([](const QString& e) { return e.endsWith(QStringLiteral("focus")); });
        QCOMPARE(w.log, (QStringList{"button click"}));
        QVERIFY(!w.window.loaded());
    }

    // A Change handler may rewrite the text while the user undoes an edit: the Change comes
    // once Qt has finished the undo, and the text is the handler's.
    void aChangeHandlerMayRewriteTheTextOfAnUndo() {
        InputWindow w;
        toolkit::TextBox& input = w.window.textBox("input");
        bool rewrite = false;
        input.onChange = [&] {
            w.log << QString::fromStdString(input.text());
            if (rewrite) input.setText("0");
        };
        QWidget* box = w.widget("input");
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, QStringLiteral("345"));
        QCOMPARE(input.text(), std::string("12345"));
        rewrite = true;
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(input.text(), std::string("0"));
        QCOMPARE(w.log, (QStringList{"123", "1234", "12345", "12", "0"}));
        rewrite = false; // typing goes on after the handler's text
        QTest::keyClicks(box, QStringLiteral("7"));
        QCOMPARE(QString::fromStdString(input.text()), QStringLiteral("07"));
    }

    // A result box looks exactly as an input field of its size with its text does: frame, text
    // and background; focused, its frame is the input field's focused frame.
    void aResultBoxLooksAsAnInputField() {
        QApplication::setCursorFlashTime(0);
        InputWindow w;
        QWidget* result = w.widget("result");
        QWidget* twin = w.widget("resultTwin");
        QCOMPARE(result->size(), twin->size());
        w.window.button("button").setFocus();
        QTRY_VERIFY(w.window.button("button").hasFocus());
        QCOMPARE(result->grab().toImage(), twin->grab().toImage());
        // The frame is the outermost two pixels; inside, a focused input field shows its caret.
        const auto frameOf = [](QWidget* box) {
            QImage image = box->grab().toImage();
            QPainter painter(&image);
            painter.fillRect(image.rect().adjusted(2, 2, -2, -2), Qt::black);
            return image;
        };
        w.window.textBox("result").setFocus();
        QTRY_VERIFY(result->hasFocus());
        const QImage focusedResult = frameOf(result);
        w.window.textBox("resultTwin").setFocus();
        QTRY_VERIFY(twin->hasFocus());
        QCOMPARE(focusedResult, frameOf(twin));
        QVERIFY(focusedResult != frameOf(result));
        // The focus is marked on the outline itself, its rounded corners left out.
        const auto edges = [](const QImage& image) {
            QList<QRgb> pixels;
            for (int x = 2; x < image.width() - 2; ++x)
                pixels << image.pixel(x, 0) << image.pixel(x, image.height() - 1);
            for (int y = 2; y < image.height() - 2; ++y)
                pixels << image.pixel(0, y) << image.pixel(image.width() - 1, y);
            return pixels;
        };
        QVERIFY(edges(focusedResult) != edges(frameOf(result)));
    }

    // A result box's text is laid out as an input field's is when it is too long for one line:
    // broken anywhere, even where it has a space, the rest under the first line, out of sight.
    void aLongResultBreaksAsAnInputFieldDoes() {
        InputWindow w;
        w.window.button("button").setFocus();
        QTRY_VERIFY(w.window.button("button").hasFocus());
        for (const char* text :
             {"123456789012345678901234567890", "12 3456789012345678901234567"}) {
            for (const char* name : {"result", "resultTwin"})
                w.window.textBox(name).setText(text);
            QCOMPARE(w.widget("result")->grab().toImage(),
                     w.widget("resultTwin")->grab().toImage());
        }
        // Broken anywhere, not after the first word: the first line is full.
        const QImage image = w.widget("result")->grab().toImage();
        int inkedColumns = 0;
        for (int x = 2; x < image.width() - 2; ++x) {
            bool inked = false;
            for (int y = 2; y < image.height() - 2 && !inked; ++y)
                inked = qGray(image.pixel(x, y)) < 128;
            inkedColumns += inked;
        }
        QVERIFY2(inkedColumns > image.width() / 2, qPrintable(QString::number(inkedColumns)));
    }

    // The user selects a result box's text with the mouse where it is drawn: dragged over its
    // last figures, they are selected; Shift and a click extend that; a double click selects
    // the whole result.
    void aResultIsSelectedByTheMouseWhereItIsDrawn() {
        InputWindow w;
        auto* result = qobject_cast<QLineEdit*>(w.widget("result"));
        QVERIFY(result);
        const QFontMetricsF metrics(result->font());
        const int y = result->height() / 2;
        // The text "340" ends 2 pixels inside the box's right edge (its frame and margin).
        const auto before = [&](const char* rest) {
            return QPoint(
                qRound(result->width() - 2 - metrics.horizontalAdvance(QString::fromLatin1(rest))),
                y);
        };
        const QPoint end(result->width() - 2, y);
        QTest::mousePress(result, Qt::LeftButton, {}, end);
        QMouseEvent move(QEvent::MouseMove, before("40"), result->mapToGlobal(before("40")),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(result, &move);
        QTest::mouseRelease(result, Qt::LeftButton, {}, before("40"));
        QCOMPARE(result->selectedText(), QStringLiteral("40"));
        QTest::mouseClick(result, Qt::LeftButton, Qt::ShiftModifier, before("340"));
        QCOMPARE(result->selectedText(), QStringLiteral("340"));
        QTest::mouseClick(result, Qt::LeftButton, {}, before("0"));
        QVERIFY(!result->hasSelectedText());
        QCOMPARE(result->cursorPosition(), 2);
        QWidget* window = result->window();
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                           result->mapTo(window, before("0")));
        QCOMPARE(result->selectedText(), QStringLiteral("340"));
    }

    // Shift and a click extend the selection from the cursor, where the program left it (after
    // the result's end) or where the keys put it, as in an input field.
    void shiftAndAClickSelectFromTheCursorOfAResult() {
        InputWindow w;
        auto* result = qobject_cast<QLineEdit*>(w.widget("result"));
        const QFontMetricsF metrics(result->font());
        const int y = result->height() / 2;
        // The text "340" ends 2 pixels inside the box's right edge (its frame and margin).
        const auto before = [&](const char* rest) {
            return QPoint(
                qRound(result->width() - 2 - metrics.horizontalAdvance(QString::fromLatin1(rest))),
                y);
        };
        QTest::mouseClick(result, Qt::LeftButton, Qt::ShiftModifier, before("40"));
        QCOMPARE(result->selectedText(), QStringLiteral("40"));
        QTest::keyClick(result, Qt::Key_Home);
        QTest::keyClick(result, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(result->selectedText(), QStringLiteral("3"));
        QTest::mouseClick(result, Qt::LeftButton, Qt::ShiftModifier, before("0"));
        QCOMPARE(result->selectedText(), QStringLiteral("34"));
    }

    // The pointer over an input field is the text I-beam.
    void thePointerOverAnInputFieldIsAnIBeam() {
        InputWindow w;
        for (const char* name : {"input", "single"})
            QCOMPARE(mouseTarget(w.widget(name))->cursor().shape(), Qt::IBeamCursor);
    }

    // A double click selects the whole result, however many words it has, wherever it lands.
    void aDoubleClickSelectsAResultOfSeveralWordsWhole() {
        InputWindow w;
        w.window.textBox("result").setText("1,352 bf");
        auto* result = qobject_cast<QLineEdit*>(w.widget("result"));
        QWidget* window = result->window();
        const int y = result->height() / 2;
        for (int x : {result->width() - 4, result->width() / 2}) {
            result->deselect();
            QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {},
                               result->mapTo(window, QPoint(x, y)));
            QCOMPARE(result->selectedText(), QStringLiteral("1,352 bf"));
        }
    }

    // A focused slider or picture box is marked; unfocused, it looks as Qt's own widget does.
    void aSliderAndAPictureBoxAreMarkedOnlyWhenFocused() {
        InputWindow w;
        QWidget* slider = w.widget("slider");
        QScrollBar plainBar(Qt::Horizontal, slider->window());
        plainBar.setRange(1, 40);
        plainBar.setPageStep(4);
        plainBar.setValue(16);
        plainBar.setGeometry(slider->geometry().translated(0, 600));
        QLabel plainLabel(slider->window());
        QWidget* picture = w.widget("picture");
        plainLabel.setFrameStyle(QFrame::Panel | QFrame::Sunken);
        plainLabel.setGeometry(picture->geometry().translated(0, 600));
        plainBar.show();
        plainLabel.show();
        for (auto [marked, plain] : {std::pair<QWidget*, QWidget*>{slider, &plainBar},
                                     std::pair<QWidget*, QWidget*>{picture, &plainLabel}}) {
            QCOMPARE(marked->grab().toImage(), plain->grab().toImage());
            marked->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(marked->hasFocus());
            QVERIFY(marked->grab().toImage() != plain->grab().toImage());
            w.window.button("button").setFocus();
            QTRY_VERIFY(!marked->hasFocus());
        }
    }

    // The mark is drawn in the window's own highlight colour, for a focus that came by a click
    // too.
    void aSliderAndAPictureBoxAreMarkedInTheWindowsHighlightColour() {
        InputWindow w;
        QWidget* window = w.widget("slider")->window();
        QPalette palette = window->palette();
        palette.setColor(QPalette::Highlight, QColor(255, 0, 0));
        window->setPalette(palette);
        const auto reddish = [](QWidget* widget) {
            const QImage image = widget->grab().toImage();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    count += pixel.red() - pixel.green() > 40 && pixel.red() - pixel.blue() > 40;
                }
            return count;
        };
        for (const char* name : {"slider", "picture"}) {
            QWidget* marked = w.widget(name);
            QCOMPARE(reddish(marked), 0);
            QTest::mouseClick(marked, Qt::LeftButton);
            QTRY_VERIFY2(marked->hasFocus(), name);
            // All round its edges, but for the rounded corners.
            QVERIFY2(reddish(marked) >= 2 * (marked->width() + marked->height()) - 20, name);
            QTest::mouseClick(w.widget("button"), Qt::LeftButton);
            QTRY_VERIFY(!marked->hasFocus());
        }
    }

    // A picture smaller than its box stands in the box's top left corner, inside its frame.
    void aSmallPictureStandsAtTheTopLeft() {
        InputWindow w;
        QTemporaryDir folder;
        QImage red(10, 10, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        const QString path = folder.filePath(QStringLiteral("red.bmp"));
        QVERIFY(red.save(path));
        QVERIFY(w.window.pictureBox("picture").loadPicture(path.toStdString()));
        w.window.button("button").setFocus(); // no focus mark over the picture
        QTRY_VERIFY(!w.widget("picture")->hasFocus());
        const QImage shown = w.widget("picture")->grab().toImage();
        QCOMPARE(shown.size(), QSize(60, 60));
        // The frame is one pixel wide: the picture covers pixels 1 to 10 each way.
        for (QPoint at : {QPoint(1, 1), QPoint(10, 10), QPoint(1, 10), QPoint(10, 1)})
            QCOMPARE(shown.pixelColor(at), QColor(255, 0, 0));
        for (QPoint at : {QPoint(11, 1), QPoint(1, 11), QPoint(1, 30), QPoint(30, 30)})
            QVERIFY(shown.pixelColor(at) != QColor(255, 0, 0));
    }

    // A result box shows a selection, and the palette's text colour, as an input field does.
    void aResultShowsItsSelectionAsAnInputFieldDoes() {
        InputWindow w;
        QPalette palette = w.widget("result")->window()->palette();
        palette.setColor(QPalette::Text, QColor(160, 20, 20));
        w.widget("result")->setPalette(palette);
        w.widget("resultTwin")->setPalette(palette);
        qobject_cast<QLineEdit*>(w.widget("result"))->setSelection(1, 2);
        auto* twin = qobject_cast<QPlainTextEdit*>(w.widget("resultTwin"));
        QTextCursor cursor = twin->textCursor();
        cursor.setPosition(1);
        cursor.setPosition(3, QTextCursor::KeepAnchor);
        twin->setTextCursor(cursor);
        QCOMPARE(w.widget("result")->grab().toImage(), twin->grab().toImage());
    }

    // A list raises Click only when the user's key or click selects another row.
    void aListIsClickedOnlyWhenTheSelectionMoves() {
        InputWindow w;
        w.window.listBox("list").addItem("ash");
        w.window.listBox("list").addItem("birch");
        QWidget* list = w.widget("list");
        clickRow(list, QStringLiteral("ash"));
        clickRow(list, QStringLiteral("ash"));
        QTest::keyClick(list, Qt::Key_Up); // already the first row
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down); // already the last row
        w.log.removeIf([](const QString& e) { return !e.endsWith(QStringLiteral(" click")); });
        QCOMPARE(w.log, (QStringList{"list click", "list click"}));
        QCOMPARE(w.window.listBox("list").text(), std::string("birch"));
    }

    // A button's access key clicks it once and gives it the focus; its shortcut clicks it from
    // anywhere in the window, but not while it is hidden.
    void aButtonsKeysClickItOnlyWhileItIsShown() {
        InputWindow w;
        QWidget* window = w.widget("button")->window();
        QTest::keyClick(window, Qt::Key_G, Qt::AltModifier);
        QTRY_VERIFY(w.window.button("button").hasFocus());
        w.window.textBox("input").setFocus();
        QTRY_VERIFY(w.window.textBox("input").hasFocus());
        QTest::keyClick(w.widget("input"), Qt::Key_Insert);
        w.window.button("button").setVisible(false);
        QTest::keyClick(w.widget("input"), Qt::Key_Insert);
        w.window.button("button").setVisible(true);
        w.log.removeIf([](const QString& e) { return !e.endsWith(QStringLiteral(" click")); });
        QCOMPARE(w.log, (QStringList{"button click", "button click"}));
    }
};

QTEST_MAIN(ControlInputTest)
#include "control_input_test.moc"
