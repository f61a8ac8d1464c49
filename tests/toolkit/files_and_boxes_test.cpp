// The toolkit's services outside its windows: writing a file whole or not at all, the folder
// the program keeps its state in, and the modal boxes.
#include "kerfwise_fixture.h"
#include "toolkit/files.h"
#include "toolkit/services.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace kerfwise::testing;

namespace {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

// Sets an environment variable for as long as it lives, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment() {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

// Runs `action`, which shows a modal box; `answer` is called with it once it is shown.
void whileABoxIsShown(const std::function<void()>& action,
                      const std::function<void(QMessageBox&)>& answer) {
    bool answered = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible() || answered) return;
        answered = true;
        answer(*box);
    });
    timer.start();
    action();
    QVERIFY(answered);
}

} // namespace

class FilesAndBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // A file is written whole, over the one that was there.
    void aFileIsWrittenWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("tally.csv"));
        QVERIFY(!toolkit::writeWholeFile(path.toStdString(), "old\r\n"));
        QVERIFY(!toolkit::writeWholeFile(path.toStdString(), "Tag,Species\r\nlog 1,Ash\r\n"));
        QCOMPARE(contentOf(path), QByteArray("Tag,Species\r\nlog 1,Ash\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"tally.csv"});
    }

    // A file that cannot be written says why; one cut short on the way leaves the file that
    // was there as it was, and nothing beside it.
    void aFileThatCannotBeWrittenWholeSaysWhyAndLeavesTheOld() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("no folder/tally.csv"));
        const auto refused = toolkit::writeWholeFile(missing.toStdString(), "x");
        QVERIFY(refused && !refused->empty());
        QVERIFY(!QFile::exists(missing));

        const QString path = dir.filePath(QStringLiteral("tally.csv"));
        QVERIFY(!toolkit::writeWholeFile(path.toStdString(), "old\r\n"));
        // Files of this process may grow to 1 KiB only: the write of 64 KiB fails part way.
        rlimit before{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &before), 0);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = before;
        small.rlim_cur = 1024;
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        const auto cutShort =
            toolkit::writeWholeFile(path.toStdString(), std::string(64 * 1024, 'x'));
        setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(cutShort && !cutShort->empty());
        QCOMPARE(contentOf(path), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"tally.csv"});
    }

    // The state folder is $XDG_STATE_HOME's, or ~/.local/state's where that is unset or not
    // an absolute path; it is made where missing.
    void theStateFolderIsTheXdgOne() {
        QTemporaryDir home, state;
        const QByteArray homePath = home.path().toUtf8();
        ScopedEnvironment homeSet("HOME", &homePath);
        const QString underHome = home.path() + QStringLiteral("/.local/state/kerfwise");
        {
            const QByteArray statePath = state.path().toUtf8();
            ScopedEnvironment set("XDG_STATE_HOME", &statePath);
            QCOMPARE(QString::fromStdString(toolkit::stateFolder()),
                     state.path() + QStringLiteral("/kerfwise"));
            QVERIFY(QDir(state.path() + QStringLiteral("/kerfwise")).exists());
        }
        {
            const QByteArray relative("relative/state");
            ScopedEnvironment set("XDG_STATE_HOME", &relative);
            QCOMPARE(QString::fromStdString(toolkit::stateFolder()), underHome);
        }
        {
            ScopedEnvironment unset("XDG_STATE_HOME", nullptr);
            QCOMPARE(QString::fromStdString(toolkit::stateFolder()), underHome);
        }
        QVERIFY(QDir(underHome).exists());
    }

    // A question's three answers, and Esc answers Cancel; Enter answers Yes.
    void aQuestionHasThreeAnswers() {
        const auto answer = [](QMessageBox::StandardButton button) {
            toolkit::Answer given = toolkit::Answer::Yes;
            whileABoxIsShown([&] { given = toolkit::askYesNoCancel("Save them?"); },
                             [button](QMessageBox& box) {
                                 QCOMPARE(box.windowTitle(), QStringLiteral("Kerfwise"));
                                 QCOMPARE(box.text(), QStringLiteral("Save them?"));
                                 box.button(button)->click();
                             });
            return given;
        };
        QCOMPARE(answer(QMessageBox::Yes), toolkit::Answer::Yes);
        QCOMPARE(answer(QMessageBox::No), toolkit::Answer::No);
        QCOMPARE(answer(QMessageBox::Cancel), toolkit::Answer::Cancel);
        const auto byKey = [](Qt::Key key) {
            toolkit::Answer given = toolkit::Answer::No;
            whileABoxIsShown([&] { given = toolkit::askYesNoCancel("Save?", "Tally"); },
                             [key](QMessageBox& box) {
                                 QCOMPARE(box.windowTitle(), QStringLiteral("Tally"));
                                 QTest::keyClick(&box, key);
                             });
            return given;
        };
        QCOMPARE(byKey(Qt::Key_Escape), toolkit::Answer::Cancel);
        QCOMPARE(byKey(Qt::Key_Return), toolkit::Answer::Yes);
    }

    // A message's lines are shown as written, one screen line each; a line wider than the
    // screen is broken to fit it.
    void aMessageLineWiderThanTheScreenIsBroken() {
        const QString word = QStringLiteral("lumber ");
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        const auto shownFor = [&](const QString& line) {
            bool wrapped = true;
            int width = 0;
            whileABoxIsShown(
                [&] { toolkit::showMessage(line.toStdString()); },
                [&](QMessageBox& box) {
                    QApplication::processEvents();
                    wrapped = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->wordWrap();
                    width = box.width();
                    box.button(QMessageBox::Ok)->click();
                });
            return std::pair{wrapped, width};
        };
        // Wider than Qt's own limit of 500 pixels, narrower than the screen: one line.
        const auto [wrappedShort, shortWidth] = shownFor(word.repeated(20));
        QVERIFY(!wrappedShort);
        QVERIFY(shortWidth > 500);
        const auto [wrappedLong, longWidth] = shownFor(word.repeated(2000));
        QVERIFY(wrappedLong);
        QVERIFY(longWidth <= screenWidth);
    }
};

QTEST_MAIN(FilesAndBoxesTest)
#include "files_and_boxes_test.moc"
