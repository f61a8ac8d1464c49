// A screen reader's view of the windows, in the process through QAccessible: on every opening
// of the Change Value dialog, of each message box and of the species list, every control of
// every window has a valid interface for that very widget, with its role and name.
#include "accessibility_checks.h"
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <utility>

using namespace kerfwise::testing;

namespace {

// Rounds in each repeating test, and for the message boxes in each data row.
constexpr int kOpenings = 50;

// Loops count from 0 and messages from 1, so opening("dialog", 0) gives "dialog, opening 1".
QString opening(const char* what, int n) {
    return QStringLiteral("%1, opening %2").arg(QLatin1String(what)).arg(n + 1);
}

// With no rows passed, checkAccessible tests only the interfaces and the child walk. The text and
// the OK button are checked here instead, the text against what the box itself reports.
void checkBox(QMessageBox* box, const QString& when) {
    checkAccessible(box, {}, when);
    // Qt gives the label that holds a message box's text this object name.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    QAccessibleInterface* text = QAccessible::queryAccessibleInterface(label);
    QCOMPARE(text->role(), QAccessible::StaticText);
    QCOMPARE(text->text(QAccessible::Name), box->text());
    QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(box->button(QMessageBox::Ok));
    QCOMPARE(ok->role(), QAccessible::Button);
    QCOMPARE(ok->text(QAccessible::Name), QStringLiteral("OK"));
}

// Checks a message box as it shows, and the window under it, then presses its OK. (It looks at
// the box before the program's watchdog can close it as unexpected.)
class BoxChecker : public QObject {
public:
    BoxChecker(QWidget* under, std::span<const AccessibleControl> underControls, QString when)
        : under_(under), underControls_(underControls), when_(std::move(when)) {}
    // Set at the first box, so one checker handles one box, and read by checkBoxOf to learn
    // whether a box came at all.
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* box = qobject_cast<QMessageBox*>(watched);
        // Installed on the application, the filter receives events of all kinds for many objects,
        // so it lets everything pass but the first Show of a message box.
        if (event->type() != QEvent::Show || !box || seen) return false;
        seen = true;
        checkBox(box, when_);
        checkAccessible(under_, underControls_, when_ + QStringLiteral(", under the box"));
        // The box is still handling its Show event, so the click is queued for the event loop. It
        // also works when the action blocks in the box's own loop, and it is dropped if the box is
        // destroyed first.
        QMetaObject::invokeMethod(
            box, [box] { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); },
            Qt::QueuedConnection);
        return false;
    }

private:
    QWidget* under_;
    // Not owned: the rows must outlive the checker. A vector made in the call to checkBoxOf does,
    // since it lasts until that call ends.
    std::span<const AccessibleControl> underControls_;
    QString when_;
};

// Runs `action`, which shows a message box, with the box checked as it shows.
void checkBoxOf(const std::function<void()>& action, QWidget* under,
                std::span<const AccessibleControl> underControls, const QString& when) {
    BoxChecker checker(under, underControls, when);
    // The filter must be in place before the action runs, because the box may open and close
    // within the action.
    qApp->installEventFilter(&checker);
    action();
    QTRY_VERIFY2(checker.seen, qPrintable(when + QStringLiteral(": no message box")));
    // Waits for the queued click to close the box, so the next round starts with no modal widget.
    // A dialog left open under the box must therefore not be modal itself.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    qApp->removeEventFilter(&checker);
}

} // namespace

// QTest runs each private slot as a test, and the slot ending in _data supplies rows to its
// namesake. Every test, and every data row, starts its own Program, so nothing carries over
// between them.
class AccessibilityTest : public WindowTest {
    Q_OBJECT

private slots:
    void changeDialogOnEveryOpening() {
        Program program;
        for (int n = 0; n < kOpenings; ++n) {
            QVERIFY(program.openChangeDialog("diameterField"));
            checkAccessible(program.dialog(), changeDialogControls(), opening("dialog", n));
            checkAccessible(program.mainWindow(), mainWindowControls(), opening("dialog", n));
            // A failure inside checkAccessible ends only that call, so the loop has to stop
            // itself.
            if (QTest::currentTestFailed()) return;
            // Closed by an accepted value and by its frame, in turn.
            if (n % 2 == 0) {
                // 30 lies between the limits 4 and 48, so OK accepts it. Even n takes this way and
                // odd n closes the frame, 25 rounds each.
                typeText(QStringLiteral("30"));
                click(program.dialogWidget("okButton"));
            } else {
                program.dialog()->close();
            }
            QTRY_VERIFY(!program.dialog());
            // Destroys at once whatever was left to deleteLater, so the main window is checked
            // after those objects are gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            checkAccessible(program.mainWindow(), mainWindowControls(),
                            opening("after the dialog", n));
        }
    }

    // The controls of Lumber mode get their widgets when that mode is first shown, with the
    // roles and names they would have had from the start.
    void everyControlOnceBothModesAreShown() {
        Program program;
        click(program.widget("lumberOption"));
        // Returning to Sawlog matters because mainWindowControls gives the captions of the
        // starting mode by default, while the Lumber widgets now exist.
        click(program.widget("sawlogOption"));
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QTRY_VERIFY(program.shown("speciesList"));
        checkAccessible(program.mainWindow(), mainWindowControls(), QStringLiteral("both modes"),
                        true);
    }

    void messageBoxesOnEveryOpening_data() {
        QTest::addColumn<QString>("how");
        // The test reads its key and target out of these texts, so a new row must keep to their
        // pattern or get its own branch.
        for (const char* how :
             {"F1 on Calculate", "F12 on Calculate", "F1 on Doyle", "F1 on International",
              "F1 on Scribner", "Doyle before Calculate", "a wrong value in the dialog"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void messageBoxesOnEveryOpening() {
        QFETCH(QString, how);
        Program program;
        const bool inDialog = how == QLatin1String("a wrong value in the dialog");
        // The dialog is opened once for all rounds, so each round relies on it staying open after
        // the box is closed.
        if (inDialog) QVERIFY(program.openChangeDialog("diameterField"));
        for (int n = 0; n < kOpenings && !QTest::currentTestFailed(); ++n) {
            const QString when = QStringLiteral("%1, opening %2").arg(how).arg(n + 1);
            if (inDialog) {
                checkBoxOf(
                    [&] {
                        typeText(QStringLiteral("x"));
                        click(program.dialogWidget("okButton"));
                    },
                    program.dialog(), changeDialogControls(), when);
                continue;
            }
            std::function<void()> action;
            if (how == QLatin1String("Doyle before Calculate")) {
                // Calculate is never pressed in this data row, so the same condition holds in
                // every round.
                action = [&] { click(program.widget("boardFeetBox")); };
            } else {
                // The test is for F12 because "F12 on Calculate" also starts with F1. That row
                // yields F12 on calculateButton, while "F1 on Scribner" matches no ending and
                // falls through to scribnerBox.
                const bool f12 = how.startsWith(QLatin1String("F12"));
                const char* target = how.endsWith(QLatin1String("Calculate")) ? "calculateButton"
                                     : how.endsWith(QLatin1String("Doyle"))   ? "boardFeetBox"
                                     : how.endsWith(QLatin1String("International"))
                                         ? "internationalBox"
                                         : "scribnerBox";
                tabTo(target);
                // f12 is copied because the action runs after this block has ended, when a
                // reference to it would dangle.
                action = [f12] { press(f12 ? Qt::Key_F12 : Qt::Key_F1); };
            }
            checkBoxOf(action, program.mainWindow(), mainWindowControls(), when);
        }
        // Fails the test for boxes beyond the ones the checkers expected.
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void speciesListOnEveryOpening() {
        Program program;
        for (int n = 0; n < kOpenings && !QTest::currentTestFailed(); ++n) {
            tabTo("weightSlider");
            press(Qt::Key_F1);
            auto* list = qobject_cast<QListWidget*>(program.widget("speciesList"));
            QTRY_VERIFY(list->isVisible());
            checkAccessible(program.mainWindow(), mainWindowControls(), opening("species list", n));
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(list);
            // The list must expose all 176 children, and the first must carry the text of the
            // first item.
            QCOMPARE(iface->childCount(), 176);
            QAccessibleInterface* first = iface->child(0);
            QVERIFY(first && first->isValid());
            QCOMPARE(first->text(QAccessible::Name), list->item(0)->text());
            // Choosing a row closes the list. With 176 rows, n from 0 to 49 picks a different row
            // each time; the remainder keeps the index in range should the list be shorter.
            clickRow(list, list->item(n % list->count())->text());
            QTRY_VERIFY(!list->isVisible());
            checkAccessible(program.mainWindow(), mainWindowControls(),
                            opening("after the list", n));
        }
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

// Supplies a main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
