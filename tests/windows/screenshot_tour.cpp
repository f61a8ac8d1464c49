// Not a test: takes the screenshots of the README and the metainfo, and one of each Tab stop,
// from the X server the program runs on (`import -window root`). Run by tools/screenshots.sh.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QDir>
#include <QProcess>

using namespace kerfwise::testing;

namespace {

// Captures the whole X display, so anything else visible on it is in the picture too. The file
// goes to KERFWISE_SHOTS_DIR, or to the current directory when that is unset. QProcess::execute
// blocks until `import` has ended and gives a negative status when it cannot be started, so that
// fails here as well. The failing check returns from this helper only; the calling slot goes on to
// its next step.
void shoot(const QString& name) {
    QTest::qWait(150); // let the window manager and the X server finish drawing
    const QString dir = qEnvironmentVariable("KERFWISE_SHOTS_DIR", QStringLiteral("."));
    QDir().mkpath(dir);
    const int status = QProcess::execute(QStringLiteral("import"),
                                         {QStringLiteral("-window"), QStringLiteral("root"),
                                          dir + QLatin1Char('/') + name + QStringLiteral(".png")});
    QVERIFY2(status == 0, qPrintable(name));
}

} // namespace

class ScreenshotTour : public WindowTest {
    Q_OBJECT

private slots:
    void modes() {
        Program program;
        click(program.widget("calculateButton"));
        shoot(QStringLiteral("sawlog"));
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        shoot(QStringLiteral("lumber"));
    }

    // The dialog with 47.5 typed, and the field that then shows it (the slider first at 48,
    // where 47.5 rounds to, so that the field keeps the text).
    void dialogAfter47point5() {
        Program program;
        for (const char* entry : {"48", "47.5"}) {
            QVERIFY(program.openChangeDialog("diameterField"));
            typeText(QString::fromLatin1(entry));
            // Has to come before the click on OK, which closes the dialog.
            if (QLatin1String(entry) == QLatin1String("47.5")) shoot(QStringLiteral("dialog-47.5"));
            click(program.dialogWidget("okButton"));
            QTRY_VERIFY(!program.dialog());
            QTRY_COMPARE(program.text("diameterField"), QString::fromLatin1(entry));
        }
        shoot(QStringLiteral("diameter-47.5"));
    }

    void speciesList() {
        Program program;
        tabTo("weightSlider");
        press(Qt::Key_F1);
        QTRY_VERIFY(program.shown("speciesList"));
        shoot(QStringLiteral("species-list"));
    }

    void generalHelp() {
        Program program;
        tabTo("calculateButton");
        // The picture is taken in the inspector because expectBox calls it while the box is still
        // open and clicks the answer right after it. Once expectBox returns, the box has been
        // answered.
        const auto seen = program.expectBox([] { press(Qt::Key_F1); },
                                            [](QMessageBox& box) {
                                                QVERIFY(QTest::qWaitForWindowExposed(&box));
                                                shoot(QStringLiteral("general-help"));
                                            });
        QVERIFY(seen);
    }

    // A load of three sawlog batches, one priced by Scribner, and two lumber batches.
    void tally() {
        Program program;
        const char* const sawlogs[][2] = {{"24", "log 1"}, {"20", "log 2"}, {"28", "log 3"}};
        for (const auto& [diameter, tag] : sawlogs) {
            // Sets the text on the toolkit's text box directly, without going through the change
            // dialog.
            program.input().window().textBox("diameterField").setText(diameter);
            click(program.widget("calculateButton"));
            if (QLatin1String(tag) == QLatin1String("log 2")) click(program.widget("scribnerBox"));
            // Replaces whatever the tag field holds, so a tag from the round before cannot run
            // into this one.
            selectAllAndType(program.widget("tagField"), QString::fromLatin1(tag));
            click(program.widget("addToTallyButton"));
        }
        click(program.widget("lumberOption"));
        const char* const boards[][2] = {{"4", "2x4 oak"}, {"6", "2x6 oak"}};
        for (const auto& [width, tag] : boards) {
            program.input().window().textBox("widthField").setText(width);
            click(program.widget("calculateButton"));
            selectAllAndType(program.widget("tagField"), QString::fromLatin1(tag));
            click(program.widget("addToTallyButton"));
        }
        shoot(QStringLiteral("tally-beside"));
        // The tally window is opened only after the "tally-beside" picture, which must show the
        // main window without it.
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        shoot(QStringLiteral("tally"));
    }

    void tabStops_data() { addTwoWays("lumber", "sawlog", "lumber"); }
    // Takes one picture for each Tab stop in a full round of the window. In Lumber mode the round
    // is first brought to sawlogOption; in Sawlog mode it starts wherever the new window has put
    // the focus.
    void tabStops() {
        QFETCH(bool, lumber);
        Program program;
        if (lumber) {
            click(program.widget("lumberOption"));
            tabTo("sawlogOption");
        }
        // The round ends when Tab arrives at sawlogOption, and 30 stops are the limit should it
        // never do so. The number is padded to two digits so that the files sort in Tab order: the
        // first Lumber picture is tab-lumber-00-sawlogOption.png.
        for (int stop = 0; stop < 30; ++stop) {
            const QString name = program.focusName();
            shoot(QStringLiteral("tab-%1-%2-%3")
                      .arg(QLatin1String(lumber ? "lumber" : "sawlog"))
                      .arg(stop, 2, 10, QLatin1Char('0'))
                      .arg(name));
            press(Qt::Key_Tab);
            // Tested after the key press, not at the top of the loop: the Lumber round starts on
            // sawlogOption and would otherwise end before its first picture.
            if (program.focusName() == QLatin1String("sawlogOption")) break;
        }
    }
};

QTEST_MAIN(ScreenshotTour)
#include "screenshot_tour.moc"
