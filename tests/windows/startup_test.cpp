// The main window right after start-up: its controls, its focus order, its picture, and the
// ways it ends.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <utility>

using namespace kerfwise::testing;

// Most tests act on a Program within this process. The two picture tests instead start a copied
// executable in a temporary folder, because pictures are looked for beside the program and the
// real ones must stay untouched.
class StartupTest : public WindowTest {
    Q_OBJECT

private slots:
    // Takes the inputs' expected texts, values and visibility from the reference tables and lists
    // the other controls by name. An input added to kInputs is thus covered here without a change
    // to this test.
    void opensInSawlogModeWithTheDefaults() {
        Program program;
        QCOMPARE(program.input().mode(), kerfwise::Mode::Sawlog);
        QCOMPARE(program.mainWindow()->windowTitle(), QStringLiteral("Kerfwise!"));
        QCOMPARE(program.focusName(), QStringLiteral("sawlogOption"));
        // The field's text and the slider's number are checked apart, since each could start wrong
        // on its own. Which controls show follows from the mode: thickness and width, for
        // instance, are hidden in Sawlog mode with their sliders and captions.
        for (const reference::Input& input : reference::kInputs) {
            QCOMPARE(program.text(fieldOf(input)), qstring(input.startText));
            QCOMPARE(program.value(sliderOf(input)), input.start);
            const bool shown = reference::shownIn(input.field, reference::Mode::Sawlog);
            for (const QByteArray& control : {fieldOf(input), sliderOf(input), captionOf(input)})
                QVERIFY2(program.shown(control) == shown, control);
        }
        for (const char* shown :
             {"diameterField", "formClassField", "doyleCaption", "internationalBox", "scribnerBox",
              "woodPicture", "calculateButton", "exitButton"})
            QVERIFY2(program.shown(shown), shown);
        for (const char* hidden : {"thicknessField", "widthField", "thicknessSlider", "widthSlider",
                                   "thicknessCaption", "widthCaption", "actualCaption",
                                   "costPerPoundBox", "costPerPoundCaption", "speciesList"})
            QVERIFY2(!program.shown(hidden), hidden);
        // Results stay empty until Calculate is pressed, although all the inputs already hold
        // usable values.
        for (const char* result : {"totalWeightBox", "boardFeetBox", "internationalBox",
                                   "scribnerBox", "totalCostBox", "costPerPoundBox"})
            QVERIFY2(program.text(result).isEmpty(), result);
        QCOMPARE(program.widget("priceCaption")->property("text").toString(),
                 QStringLiteral("Price/MBF ($)"));
        QVERIFY(program.input().window().pictureBox("woodPicture").hasPicture());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Everything is read after a trip to Lumber mode and back, so the texts must also be restored
    // by the switch and not merely be right at first.
    void showsItsCaptionsTipsAndNames() {
        Program program;
        // Lumber mode's controls get their widgets when that mode is first shown.
        click(program.widget("lumberOption"));
        click(program.widget("sawlogOption"));
        const reference::Mode sawlog = reference::Mode::Sawlog;
        // Each input's caption, and its field and slider announced by it; the field's tip.
        for (const reference::Input& input : reference::kInputs) {
            const QString caption = shownCaption(input, sawlog);
            QCOMPARE(program.widget(captionOf(input))->property("text").toString(), caption);
            QCOMPARE(program.widget(fieldOf(input))->accessibleName(), caption);
            QCOMPARE(program.widget(sliderOf(input))->accessibleName(), caption);
            // The price's tip depends on the mode and so comes from the mode's own entry; every
            // other input has one tip for both modes.
            QCOMPARE(program.widget(fieldOf(input))->toolTip(),
                     qstring(input.field == reference::Field::Price
                                 ? reference::modeOf(sawlog).priceToolTip
                                 : input.toolTip));
        }
        // The ampersand marks the letter that works with Alt: Alt+C for Calculate and Alt+X for
        // Exit. Moving it changes the key, and exitEndsTheProgram presses Alt+X.
        const std::pair<const char*, const char*> captions[] = {
            {"boardFeetCaption", "Board Feet"},
            {"doyleCaption", "Doyle"},
            {"internationalCaption", "International"},
            {"scribnerCaption", "Scribner"},
            {"totalWeightCaption", "Total Weight"},
            {"totalCostCaption", "Total Cost"},
            {"actualCaption", "Actual"},
            {"costPerPoundCaption", "Cost/Lb."},
            {"sawlogOption", "Sawlog"},
            {"lumberOption", "Lumber"},
            {"calculateButton", "&Calculate"},
            {"exitButton", "E&xit"},
        };
        // Reading the \"text\" property by name serves labels, radio buttons and push buttons
        // alike without a cast to each class. The group box below keeps its caption in title
        // instead and needs the cast.
        for (const auto& [name, caption] : captions)
            QCOMPARE(program.widget(name)->property("text").toString(), QString::fromUtf8(caption));
        QCOMPARE(qobject_cast<QGroupBox*>(program.widget("woodTypeFrame"))->title(),
                 QStringLiteral("Type of Wood"));
        QVERIFY(qobject_cast<QRadioButton*>(program.widget("sawlogOption"))->isChecked());
        QVERIFY(!qobject_cast<QRadioButton*>(program.widget("lumberOption"))->isChecked());

        const QString clickForCost =
            QStringLiteral("Click one of these 3 boxes to figure Total Cost");
        const std::pair<const char*, QString> tips[] = {
            {"internationalBox", clickForCost},
            {"scribnerBox", clickForCost},
            {"boardFeetBox", QString()},
            {"calculateButton", QStringLiteral("For Help, press here, then F1 or F12")},
            {"exitButton", QStringLiteral("Close Kerfwise!")},
        };
        for (const auto& [name, tip] : tips)
            QCOMPARE(program.widget(name)->toolTip(), tip);

        // Each result box is announced by the caption beside it.
        const std::pair<const char*, const char*> names[] = {
            {"boardFeetBox", "Doyle"},      {"internationalBox", "International"},
            {"scribnerBox", "Scribner"},    {"totalWeightBox", "Total Weight"},
            {"totalCostBox", "Total Cost"}, {"costPerPoundBox", "Cost/Lb."},
        };
        // The board feet box is announced as \"Doyle\" because that is the caption shown beside it
        // in Sawlog mode.
        for (const auto& [name, accessible] : names)
            QCOMPARE(program.widget(name)->accessibleName(), QString::fromUtf8(accessible));
    }

    // Tab runs through the shown controls in the window's focus order and wraps around: the
    // options, the sliders, the result boxes, the buttons and the picture, the fields, the cost
    // per pound; the inputs in the order a reader meets them.
    void tabFollowsTheFocusOrder_data() { addModeRows(); }
    // Presses Tab from the first option until the focus is back there, and compares the stops met
    // with the reference order for the row's mode. A control skipped, added or out of place all
    // show in the one comparison.
    void tabFollowsTheFocusOrder() {
        Program program;
        const reference::ModeStatement& shownMode = chooseModeOfRow(program);
        // Copied into a QByteArray by pointer and length, which guarantees the closing zero byte
        // that a plain C string needs further down.
        const QByteArray first(reference::kModes.front().option.data(),
                               static_cast<qsizetype>(reference::kModes.front().option.size()));
        tabTo(first);
        const QStringList order = tabStops(shownMode);
        QCOMPARE(program.focusName(), QString::fromLatin1(first));
        QStringList visited{program.focusName()};
        // A full round takes as many presses as there are stops. The limit of twice that ends the
        // loop if Tab never comes back to the first control; the list is then too long and the
        // comparison fails, instead of the test hanging.
        for (int presses = 0; presses < 2 * order.size(); ++presses) {
            press(Qt::Key_Tab);
            // Leaves before the name is added, so that the first control stands once in the list,
            // at its head.
            if (program.focusName() == QLatin1String(first)) break;
            visited << program.focusName();
        }
        QCOMPARE(visited, order);
        QCOMPARE(program.focusName(), QString::fromLatin1(first));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A copy of this program beside which the Sawlog picture has been removed and the Lumber
    // picture is not a picture: both modes show an empty box and work. The copy runs this same
    // test function, which then checks the window.
    void picturesMissingOrUnreadableBesideTheProgram() {
        // This branch runs in the child process, which is told apart by the variable. Its return
        // at the end is essential: without it the child would go on to make a copy and start a
        // child of its own.
        if (qEnvironmentVariableIsSet("KERFWISE_PICTURES_BROKEN")) {
            Program program;
            toolkit::PictureBox& picture = program.input().window().pictureBox("woodPicture");
            QVERIFY(!picture.hasPicture());
            // In the child this is the temporary folder holding the copy, so both loads meet the
            // missing picture and the unreadable one, and each must report failure.
            const std::string here = QCoreApplication::applicationDirPath().toStdString();
            QVERIFY(!picture.loadPicture(here + "/Kerfwise1.bmp"));
            QVERIFY(!picture.loadPicture(here + "/Kerfwise2.bmp"));
            // Calculating in both modes shows that the window works on without a picture. The
            // figures 400 and 10.67 are what the starting values give, so they change if a default
            // does.
            click(program.widget("calculateButton"));
            QCOMPARE(program.text("boardFeetBox"), QStringLiteral("400"));
            click(program.widget("lumberOption"));
            QCOMPARE(program.input().mode(), kerfwise::Mode::Lumber);
            QVERIFY(program.shown("thicknessField"));
            QVERIFY(!picture.hasPicture());
            click(program.widget("calculateButton"));
            QCOMPARE(program.text("boardFeetBox"), QStringLiteral("10.67"));
            QVERIFY(program.unexpectedBoxes().empty());
            return;
        }
        const QString here = QCoreApplication::applicationDirPath();
        QVERIFY(QFile::exists(here + "/Kerfwise1.bmp"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath("startup_test");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        // Adds the owner's right to execute to whatever rights the copy already has, so that it
        // can be started.
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));
        QVERIFY(QFile::copy(here + "/Kerfwise1.bmp", dir.filePath("Kerfwise1.bmp")));
        QVERIFY(QFile::remove(dir.filePath("Kerfwise1.bmp")));
        QFile unreadable(dir.filePath("Kerfwise2.bmp"));
        QVERIFY(unreadable.open(QIODevice::WriteOnly));
        // \"BM\" are the two letters a bitmap file begins with, but no bitmap header follows. A
        // check of the first letters alone would accept this file; it is refused when the rest is
        // read.
        unreadable.write("BM this is not a bitmap");
        // Closing writes out what is still buffered, so the child finds the whole text on disk.
        unreadable.close();

        QProcess child;
        // setProcessEnvironment replaces the child's whole environment, so it starts from a copy
        // of this one. Otherwise settings the child needs, such as those for the display, would be
        // lost.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KERFWISE_PICTURES_BROKEN", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        // The argument is the name of a test function, and QTest then runs that one alone. It must
        // match this function's name exactly, so rename both together.
        child.start(copy, {"picturesMissingOrUnreadableBesideTheProgram"});
        QVERIFY(child.waitForFinished(60000));
        // A QTest program exits with the number of failed tests, so 0 means that the child's
        // checks passed; a crash is caught by the exit status. Its output is merged into one
        // channel and becomes the message here.
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // A picture that is not a regular file (a FIFO, which would block its reader until some
    // program writes to it, a device, a folder) is never opened: its box stays empty as for a
    // missing file, and start-up and the switch to Lumber go on. Run in a copy of a small
    // program that starts the window, beside such pictures.
    void aPictureThatIsNotAFileLeavesTheBoxEmpty_data() {
        // The first two columns say what stands in place of each picture, and the third is the
        // probe's full output. The rows with one FIFO check that a bad picture for one mode leaves
        // the other mode's picture alone.
        QTest::addColumn<QString>("sawlog");
        QTest::addColumn<QString>("lumber");
        QTest::addColumn<QString>("expected");
        QTest::newRow("regular files") << "file"
                                       << "file"
                                       << "Sawlog picture: shown\nLumber picture: shown\n";
        QTest::newRow("FIFO for Sawlog") << "fifo"
                                         << "file"
                                         << "Sawlog picture: none\nLumber picture: shown\n";
        QTest::newRow("FIFO for Lumber") << "file"
                                         << "fifo"
                                         << "Sawlog picture: shown\nLumber picture: none\n";
        QTest::newRow("device") << "device"
                                << "device"
                                << "Sawlog picture: none\nLumber picture: none\n";
        QTest::newRow("folder") << "folder"
                                << "folder"
                                << "Sawlog picture: none\nLumber picture: none\n";
        // The device row uses links as well, so being a link does not decide the matter: what
        // counts is whether the link leads to a regular file.
        QTest::newRow("link to a file") << "link"
                                        << "link"
                                        << "Sawlog picture: shown\nLumber picture: shown\n";
    }
    // Builds each picture in a fresh folder by its kind, runs the probe there and compares what it
    // prints. A separate process is used so that a blocked read can be ended from outside.
    void aPictureThatIsNotAFileLeavesTheBoxEmpty() {
        QFETCH(QString, sawlog);
        QFETCH(QString, lumber);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString probe = dir.filePath(QStringLiteral("picture_probe"));
        QVERIFY(QFile::copy(QStringLiteral(KERFWISE_PICTURE_PROBE), probe));
        // This sets the rights outright, unlike adding to them: the owner may read and execute the
        // copy, and nothing more.
        QVERIFY(QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner));
        const std::pair<const char*, QString> pictures[] = {{"Kerfwise1.bmp", sawlog},
                                                            {"Kerfwise2.bmp", lumber}};
        for (const auto& [name, kind] : pictures) {
            const QString path = dir.filePath(QLatin1String(name));
            const QString original =
                QStringLiteral(KERFWISE_PICTURES_DIR "/") + QLatin1String(name);
            // The last branch takes any kind not named before it as a link to the real picture, so
            // a misspelt kind in the table would silently become \"link\". QFile::link takes the
            // target first and the new name second.
            if (kind == QLatin1String("file"))
                QVERIFY(QFile::copy(original, path));
            else if (kind == QLatin1String("fifo"))
                QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            else if (kind == QLatin1String("device"))
                QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            else if (kind == QLatin1String("folder"))
                QVERIFY(QDir(dir.path()).mkdir(QLatin1String(name)));
            else
                QVERIFY(QFile::link(original, path));
        }
        QProcess run;
        // Errors go straight to this test's own error output. Standard output is kept apart from
        // them, because it is compared to the letter below and a stray warning would spoil it.
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(probe, {});
        QVERIFY(run.waitForStarted());
        // Opening a FIFO for reading waits for a writer, and none ever comes here, so a program
        // that tries it would never finish. After ten seconds it is killed, and the second wait
        // lets it end before the QProcess is destroyed.
        if (!run.waitForFinished(10000)) {
            run.kill();
            run.waitForFinished();
            QFAIL("the program hangs on the pictures");
        }
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.exitCode(), 0);
        QCOMPARE(QString::fromLatin1(run.readAllStandardOutput()), expected);
    }

    // Exit, by mouse or by its access key, unloads the window and ends the program.
    void exitEndsTheProgram_data() {
        // The last row exits while the change dialog is open, since that window must go too and
        // not keep the program alive.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("dialogOpen");
        QTest::newRow("click") << "click" << false;
        QTest::newRow("Alt+X") << "Alt+X" << false;
        QTest::newRow("Enter on Exit") << "Enter" << false;
        QTest::newRow("click, dialog open") << "click" << true;
    }
    void exitEndsTheProgram() {
        QFETCH(QString, how);
        QFETCH(bool, dialogOpen);
        Program program;
        if (dialogOpen) {
            click(program.widget("diameterField"));
            // Waits, because the dialog may appear only after the event loop has run, not by the
            // time the click returns.
            QTRY_VERIFY(program.dialog());
        }
        if (how == QLatin1String("Alt+X")) {
            press(Qt::Key_X, Qt::AltModifier);
        } else if (how == QLatin1String("Enter")) {
            // Enter acts on the focused button, so the focus must be on Exit first. Alt+X above
            // works from wherever the focus is.
            tabTo("exitButton");
            press(Qt::Key_Return);
        } else {
            click(program.widget("exitButton"));
        }
        // The window may be deleted later by the event loop, hence the wait. The checks after it
        // count on it being gone.
        QTRY_VERIFY(!program.mainWindow());
        QVERIFY(!program.input().window().loaded());
        QVERIFY(!program.dialog());
        // Exit unloads the dialog as well as the main window. Closing from the frame, tested
        // further down, leaves an open dialog alone.
        QVERIFY(!program.change().window().loaded());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The window has no cancel button: Esc closes nothing, wherever the focus is.
    void escapePressesNothing_data() {
        // The focus is placed on each button and in a field, because a button or an editor could
        // handle Esc for itself before the window sees it.
        QTest::addColumn<QString>("focus");
        QTest::newRow("on Exit") << "exitButton";
        QTest::newRow("on Calculate") << "calculateButton";
        QTest::newRow("in a field") << "diameterField";
    }
    void escapePressesNothing() {
        QFETCH(QString, focus);
        Program program;
        tabTo(focus.toLatin1().constData());
        press(Qt::Key_Escape);
        QVERIFY(program.mainWindow());
        QCOMPARE(program.focusName(), focus);
        // An empty result shows that Esc did not press Calculate, which matters most in the row
        // where that button has the focus.
        QCOMPARE(program.text("totalWeightBox"), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Closing from the frame unloads the window only: the program goes on while the dialog is
    // open.
    void closingFromTheFrameUnloadsTheWindow_data() {
        addTwoWays("dialogOpen", "alone", "dialog open");
    }
    void closingFromTheFrameUnloadsTheWindow() {
        QFETCH(bool, dialogOpen);
        Program program;
        if (dialogOpen) {
            click(program.widget("diameterField"));
            QTRY_VERIFY(program.dialog());
        }
        // close() sends the widget a close event, as the frame's close button does, and returns
        // whether it was accepted. A refusal therefore fails at this line and not after a wait.
        QVERIFY(program.mainWindow()->close());
        QTRY_VERIFY(!program.mainWindow());
        QVERIFY(!program.input().window().loaded());
        // The dialog must be loaded exactly if it was opened: closing the main window neither
        // takes it down nor brings it up.
        QCOMPARE(program.change().window().loaded(), dialogOpen);
        QCOMPARE(program.dialog() != nullptr, dialogOpen);
        // The mode can still be read with the window gone, so the object behind the window
        // outlives it and keeps its state.
        QCOMPARE(program.input().mode(), kerfwise::Mode::Sawlog);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

// The generated main also accepts names of test functions as arguments, which the missing-pictures
// test relies on when it starts its copy.
QTEST_MAIN(StartupTest)
#include "startup_test.moc"
