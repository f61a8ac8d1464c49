// The windows on a real desktop, where a window manager decides which window is active: the
// first Add to Tally shows the tally window, and the user goes on at the main window.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QProcess>
#include <QTableView>

using namespace kerfwise::testing;

namespace {

// A property of an X window as xprop prints it.
QString xprop(const QString& window, const char* property) {
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"),
                {QStringLiteral("-id"), window, QString::fromLatin1(property)});
    if (!xprop.waitForFinished(10000)) return QStringLiteral("xprop did not finish");
    return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// The time of the user's last action in a window, which the window manager reads when it maps
// the window: 0 says the user did not ask for it. Qt may keep it on a window of its own.
QString userTimeOf(const QWidget* window) {
    QString id = QString::number(window->winId());
    const QString timeWindow = xprop(id, "_NET_WM_USER_TIME_WINDOW");
    if (timeWindow.contains(QLatin1String("window id # ")))
        id = timeWindow.section(QStringLiteral("window id # "), 1).trimmed();
    return xprop(id, "_NET_WM_USER_TIME");
}

} // namespace

class DesktopTest : public WindowTest {
    Q_OBJECT

private slots:
    // The tally window, shown by the first line added, does not take the keyboard: the main
    // window stays active, with the focus on Add to Tally, once the window manager has done.
    void theFirstLineAddedLeavesTheKeyboardWithTheMainWindow() {
        Program program;
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QTRY_VERIFY(program.tallyWindow());
        QVERIFY(QTest::qWaitForWindowExposed(program.tallyWindow()));
        QTest::qWait(500); // what the window manager does with the new window, it does by now
        QCOMPARE(QApplication::activeWindow(), program.mainWindow());
        QCOMPARE(program.focusName(), QStringLiteral("addToTallyButton"));
        // Told so, a window manager that gives every new window the keyboard leaves it alone.
        QCOMPARE(userTimeOf(program.tallyWindow()),
                 QStringLiteral("_NET_WM_USER_TIME(CARDINAL) = 0"));
        auto* sawlog = qobject_cast<QTableView*>(program.tallyWidget("sawlogTable"));
        QVERIFY(sawlog);
        QCOMPARE(sawlog->currentIndex().row(), 0);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
