// Pasting into the text boxes on a real X server, whatever the clipboard holds: Ctrl+V,
// Shift+Insert, a middle click with the primary selection, and a drop. Where there is no text
// nothing changes and nothing is said; a text is taken as if typed where it lands.
#include "clipboard_states.h"
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

using namespace kerfwise::testing;

namespace {

enum class Way { CtrlV, ShiftInsert, MiddleClick, Drop };

const char* nameOf(Way way) {
    switch (way) {
    case Way::CtrlV:
        return "Ctrl+V";
    case Way::ShiftInsert:
        return "Shift+Insert";
    case Way::MiddleClick:
        return "middle click";
    case Way::Drop:
        return "drop";
    }
    return "";
}

// What a drop from another program carries in each state.
QMimeData* dropped(ClipboardState state) {
    auto* data = new QMimeData;
    switch (state) {
    case ClipboardState::NoOwner:
    case ClipboardState::OwnerQuit:
        break; // no format at all
    case ClipboardState::ImageOnly:
        data->setData(QStringLiteral("image/png"), QByteArrayLiteral("\x89PNG\r\n\x1a\n"));
        break;
    case ClipboardState::UrlOnly:
        data->setUrls({QUrl(QStringLiteral("file:///usr/share/doc/kerfwise/README.md"))});
        break;
    case ClipboardState::Text:
        data->setText(QStringLiteral("7"));
        break;
    }
    return data;
}

void drop(QWidget* target, QPoint at, ClipboardState state) {
    std::unique_ptr<QMimeData> data(dropped(state));
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent event(at, Qt::CopyAction, data.get(), Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class PasteTest : public WindowTest {
    Q_OBJECT

private slots:
    // The main window's diameter field holds "24" and the dialog's entry "30"; the keys paste
    // over all of it (Ctrl+A first), a middle click and a drop land at its left end.
    void pasteTakesOnlyText_data() {
        QTest::addColumn<bool>("inDialog");
        QTest::addColumn<int>("way");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("expected");
        for (bool inDialog : {false, true})
            for (Way way : {Way::CtrlV, Way::ShiftInsert, Way::MiddleClick, Way::Drop})
                for (ClipboardState state : kClipboardStates) {
                    const bool keys = way == Way::CtrlV || way == Way::ShiftInsert;
                    QString expected = inDialog ? QStringLiteral("30") : QStringLiteral("24");
                    if (state == ClipboardState::Text)
                        expected = keys ? QStringLiteral("7") : QStringLiteral("7") + expected;
                    QTest::addRow("%s, %s, %s", inDialog ? "dialog's entry" : "main field",
                                  nameOf(way), nameOf(state))
                        << inDialog << static_cast<int>(way) << static_cast<int>(state) << expected;
                }
    }
    void pasteTakesOnlyText() {
        QFETCH(bool, inDialog);
        QFETCH(int, way);
        QFETCH(int, state);
        QFETCH(QString, expected);
        Program program;
        ClipboardOwner owner;
        QWidget* field = program.widget("diameterField");
        toolkit::TextBox* box = &program.input().window().textBox("diameterField");
        if (inDialog) {
            QVERIFY(program.openChangeDialog("diameterField"));
            field = program.dialogWidget("valueField");
            box = &program.change().window().textBox("valueField");
            typeText(QStringLiteral("30"));
            QCOMPARE(box->text(), std::string("30"));
        } else {
            tabTo("diameterField"); // a click would open the dialog
        }
        QWidget* area = field;
        if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(field))
            area = scrollArea->viewport();
        const QPoint leftEnd(2, area->height() / 2);

        const auto how = static_cast<Way>(way);
        const auto mode = how == Way::MiddleClick ? QClipboard::Selection : QClipboard::Clipboard;
        if (how != Way::Drop)
            QVERIFY(owner.set(mode, static_cast<ClipboardState>(state), QStringLiteral("7")));
        switch (how) {
        case Way::CtrlV:
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            press(Qt::Key_A, Qt::ControlModifier);
            press(Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::MiddleClick:
            QTest::mouseClick(area, Qt::MiddleButton, Qt::NoModifier, leftEnd);
            break;
        case Way::Drop:
            drop(area, leftEnd, static_cast<ClipboardState>(state));
            break;
        }
        QTest::qWait(20);
        QCOMPARE(QString::fromStdString(box->text()), expected);
        QCOMPARE(field->property(inDialog ? "text" : "plainText").toString(), expected);
        if (!inDialog) QCOMPARE(program.value("diameterSlider"), expected == "7" ? 7 : 24);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Text selected with the mouse in an entry becomes the primary selection, as on any X11
    // desktop; the left button's release pastes nothing.
    void textSelectedByTheMouseIsThePrimarySelection() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        QWidget* entry = program.dialogWidget("valueField");
        typeText(QStringLiteral("30"));
        QGuiApplication::clipboard()->setText(QStringLiteral("5"), QClipboard::Selection);
        const int y = entry->height() / 2;
        QTest::mousePress(entry, Qt::LeftButton, {}, {2, y});
        QMouseEvent drag(QEvent::MouseMove, QPointF(entry->width() - 2, y),
                         entry->mapToGlobal(QPointF(entry->width() - 2, y)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(entry, &drag);
        QTest::mouseRelease(entry, Qt::LeftButton, {}, {entry->width() - 2, y});
        QCOMPARE(program.change().window().textBox("valueField").text(), std::string("30"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(QClipboard::Selection),
                     QStringLiteral("30"));
    }
};

QTEST_MAIN(PasteTest)
#include "paste_test.moc"
