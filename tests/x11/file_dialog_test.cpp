// The tally's Save As and Open through the real file dialog on a real X server: the name typed
// key by key into the dialog's field (its completer showing what matches, as it does for a
// user), then Enter.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QFile>
#include <QFileDialog>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace kerfwise::testing;

namespace {

// Runs `action`, which opens a file dialog; types `path` into it where the focus stands and
// presses Enter. False when no dialog appeared.
bool typeIntoFileDialog(const std::function<void()>& action, const QString& path) {
    bool typed = false;
    QTimer typist;
    typist.setInterval(50);
    QObject::connect(&typist, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (typed || !dialog || !dialog->isVisible() || !QApplication::focusWidget() ||
            !dialog->isAncestorOf(QApplication::focusWidget()))
            return;
        typed = true;
        for (const QChar c : path) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QTest::qWait(5);
        }
        QTest::qWait(200); // the completer's popup shows what matches
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter over an open popup closes it; the second reaches the dialog.
        if (QApplication::activeModalWidget() == dialog && dialog->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    typist.start();
    action();
    return typed;
}

} // namespace

class FileDialogTest : public WindowTest {
    Q_OBJECT

private slots:
    // Ctrl+S asks for a name in the real dialog; typed and entered, the tally is saved there,
    // and Ctrl+O through the dialog opens it again with its lines.
    void saveAsAndOpenByTypingTheName() {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("typed load.csv"));
        {
            Program program;
            click(program.widget("calculateButton"));
            selectAllAndType(program.widget("tagField"), QStringLiteral("log 1"));
            click(program.widget("addToTallyButton"));
            program.tally().show();
            QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
            QVERIFY(typeIntoFileDialog([] { press(Qt::Key_S, Qt::ControlModifier); }, path));
            QTRY_COMPARE(program.tallyWindow()->windowTitle(),
                         QStringLiteral("Kerfwise! Tally - typed load.csv"));
            QVERIFY(QFile::exists(path));
            QVERIFY(program.unexpectedBoxes().empty());
        }
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QVERIFY(typeIntoFileDialog([] { press(Qt::Key_O, Qt::ControlModifier); }, path));
        auto* sawlog = qobject_cast<QTableView*>(program.tallyWidget("sawlogTable"));
        QVERIFY(sawlog);
        QTRY_COMPARE(sawlog->model()->rowCount(), 2);
        QCOMPARE(sawlog->model()->index(0, 0).data().toString(), QStringLiteral("log 1"));
        QCOMPARE(sawlog->model()->index(1, 0).data().toString(), QStringLiteral("total (1 row)"));
        QCOMPARE(program.tallyWindow()->windowTitle(),
                 QStringLiteral("Kerfwise! Tally - typed load.csv"));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
