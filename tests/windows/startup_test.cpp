// The main window right after start-up: its controls, its focus order, its picture, and the
// ways it ends.
#include "kerfwise_fixture.h"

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

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void opensInSawlogModeWithTheDefaults() {
        Program program;
        QCOMPARE(program.input().blnSawlog, -1);
        QCOMPARE(program.mainWindow()->windowTitle(), QStringLiteral("Kerfwise!"));
        QCOMPARE(program.mainWindow()->size(), QSize(478, 306));
        QCOMPARE(program.focusName(), QStringLiteral("Option1"));
        struct Field {
            const char* name;
            const char* text;
            const char* slider;
            int value;
        };
        const Field fields[] = {
            {"txtCuFt", "40", "HScroll1CuFt", 40},
            {"txtDiameter", "24", "HScroll3Diameter", 24},
            {"txtLength", "16", "HScroll5Length", 16},
            {"txtClass", "78", "HScroll6Class", 78},
            {"txtQuantity", "1", "HScroll7Quantity", 1},
            {"txtPriceBF", "200\r\n", "HScroll8PriceBF", 200},
            {"txtHeight", "2\r\n", "HScroll2Height", 2},
            {"txtWidth", "4", "HScroll4Width", 4},
        };
        for (const Field& f : fields) {
            QCOMPARE(program.text(f.name), QString::fromLatin1(f.text));
            QCOMPARE(program.value(f.slider), f.value);
        }
        for (const char* shown : {"txtDiameter", "txtClass", "lblDoyle", "txtInternational",
                                  "txtScribner", "Picture1", "cmdCalculate", "cmdExit"})
            QVERIFY2(program.shown(shown), shown);
        for (const char* hidden :
             {"txtHeight", "txtWidth", "HScroll2Height", "HScroll4Width", "lblHeight", "lblWidth",
              "lblActual", "txtCostLb", "lblCostLb", "lstWeights"})
            QVERIFY2(!program.shown(hidden), hidden);
        for (const char* result : {"txtTotalWeight", "txtDoyle", "txtInternational", "txtScribner",
                                   "txtCost", "txtCostLb"})
            QVERIFY2(program.text(result).isEmpty(), result);
        QCOMPARE(program.widget("lblPriceBF")->property("text").toString(),
                 QStringLiteral("Price/MBF ($)"));
        QVERIFY(program.input().window().pictureBox("Picture1").hasPicture());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void showsItsCaptionsTipsAndNames() {
        Program program;
        const std::pair<const char*, const char*> captions[] = {
            {"lblCuFt", "Weight/C.F. (Lbs.)"},
            {"lblQuantity", "Quantity (Ea.)"},
            {"lblClass", "Form Class"},
            {"lblDiameter", "Diameter (Inches)"},
            {"lblLength", "Length (Feet)"},
            {"lblPriceBF", "Price/MBF ($)"},
            {"lblBoardFt", "Board Feet"},
            {"lblDoyle", "Doyle"},
            {"lblInternational", "International"},
            {"lblScribner", "Scribner"},
            {"lblTotalWeight", "Total Weight"},
            {"lblCost", "Total Cost"},
            {"lblHeight", "Thickness (Inches)"},
            {"lblWidth", "Width (Inches)"},
            {"lblActual", "Actual"},
            {"lblCostLb", "Cost/Lb."},
            {"Option1", "Sawlog"},
            {"Option2", "Lumber"},
            {"cmdCalculate", "&Calculate"},
            {"cmdExit", "E&xit"},
        };
        for (const auto& [name, caption] : captions)
            QCOMPARE(program.widget(name)->property("text").toString(), QString::fromUtf8(caption));
        QCOMPARE(qobject_cast<QGroupBox*>(program.widget("frmFrame1"))->title(),
                 QStringLiteral("Type of Wood"));
        QVERIFY(qobject_cast<QRadioButton*>(program.widget("Option1"))->isChecked());
        QVERIFY(!qobject_cast<QRadioButton*>(program.widget("Option2"))->isChecked());

        const QString clickForCost =
            QStringLiteral("Click one of these 3 boxes to figure Total Cost");
        const std::pair<const char*, QString> tips[] = {
            {"txtCuFt", QStringLiteral("Average weight of green timber")},
            {"txtClass", QStringLiteral("Accounts for taper (100 = no taper)")},
            {"txtDiameter", QStringLiteral("Average diameter of small end inside bark")},
            {"txtLength", QStringLiteral("You can enter numbers by clicking here")},
            {"txtHeight", QStringLiteral("One side of the rectangle")},
            {"txtWidth", QStringLiteral("Adjacent side of the rectangle")},
            {"txtPriceBF", QStringLiteral("Price per 1000 BF in Dollars")},
            {"txtInternational", clickForCost},
            {"txtScribner", clickForCost},
            {"txtDoyle", QString()},
            {"cmdCalculate", QStringLiteral("For Help, press here, then F1 or F12")},
            {"cmdExit", QStringLiteral("Close Kerfwise!")},
        };
        for (const auto& [name, tip] : tips)
            QCOMPARE(program.widget(name)->toolTip(), tip);

        // Each field, its slider and each result box are announced by the caption beside them.
        const std::pair<const char*, const char*> names[] = {
            {"txtCuFt", "Weight/C.F. (Lbs.)"},
            {"HScroll1CuFt", "Weight/C.F. (Lbs.)"},
            {"txtHeight", "Thickness (Inches)"},
            {"HScroll2Height", "Thickness (Inches)"},
            {"txtDiameter", "Diameter (Inches)"},
            {"HScroll3Diameter", "Diameter (Inches)"},
            {"txtWidth", "Width (Inches)"},
            {"HScroll4Width", "Width (Inches)"},
            {"txtLength", "Length (Feet)"},
            {"HScroll5Length", "Length (Feet)"},
            {"txtClass", "Form Class"},
            {"HScroll6Class", "Form Class"},
            {"txtQuantity", "Quantity (Ea.)"},
            {"HScroll7Quantity", "Quantity (Ea.)"},
            {"txtPriceBF", "Price/MBF ($)"},
            {"HScroll8PriceBF", "Price/MBF ($)"},
            {"txtDoyle", "Doyle"},
            {"txtInternational", "International"},
            {"txtScribner", "Scribner"},
            {"txtTotalWeight", "Total Weight"},
            {"txtCost", "Total Cost"},
            {"txtCostLb", "Cost/Lb."},
        };
        for (const auto& [name, accessible] : names)
            QCOMPARE(program.widget(name)->accessibleName(), QString::fromUtf8(accessible));
    }

    // Tab runs through the shown controls in the window's focus order and wraps around.
    void tabFollowsTheFocusOrder_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Sawlog") << false
                                << QStringList{
                                       "Option1",          "Option2",          "HScroll7Quantity",
                                       "HScroll6Class",    "HScroll3Diameter", "HScroll1CuFt",
                                       "HScroll8PriceBF",  "HScroll5Length",   "txtDoyle",
                                       "txtInternational", "txtScribner",      "txtTotalWeight",
                                       "txtCost",          "cmdCalculate",     "cmdExit",
                                       "Picture1",         "txtQuantity",      "txtClass",
                                       "txtDiameter",      "txtCuFt",          "txtPriceBF",
                                       "txtLength"};
        QTest::newRow("Lumber") << true
                                << QStringList{
                                       "Option1",         "Option2",          "HScroll2Height",
                                       "HScroll4Width",   "HScroll7Quantity", "HScroll1CuFt",
                                       "HScroll8PriceBF", "HScroll5Length",   "txtDoyle",
                                       "txtTotalWeight",  "txtCost",          "cmdCalculate",
                                       "cmdExit",         "Picture1",         "txtHeight",
                                       "txtWidth",        "txtQuantity",      "txtCuFt",
                                       "txtPriceBF",      "txtLength",        "txtCostLb"};
    }
    void tabFollowsTheFocusOrder() {
        QFETCH(bool, lumber);
        QFETCH(QStringList, order);
        Program program;
        if (lumber) {
            click(program.widget("Option2"));
            QCOMPARE(program.input().blnSawlog, 0);
            tabTo("Option1");
        }
        QCOMPARE(program.focusName(), QStringLiteral("Option1"));
        QStringList visited{program.focusName()};
        for (int presses = 0; presses < 2 * order.size(); ++presses) {
            press(Qt::Key_Tab);
            if (program.focusName() == QLatin1String("Option1")) break;
            visited << program.focusName();
        }
        QCOMPARE(visited, order);
        QCOMPARE(program.focusName(), QStringLiteral("Option1"));
        QCOMPARE(program.input().blnSawlog, lumber ? 0 : -1);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A copy of this program beside which the Sawlog picture has been removed and the Lumber
    // picture is not a picture: both modes show an empty box and work. The copy runs this same
    // test function, which then checks the window.
    void picturesMissingOrUnreadableBesideTheProgram() {
        if (qEnvironmentVariableIsSet("KERFWISE_PICTURES_BROKEN")) {
            Program program;
            toolkit::PictureBox& picture = program.input().window().pictureBox("Picture1");
            QVERIFY(!picture.hasPicture());
            const std::string here = QCoreApplication::applicationDirPath().toStdString();
            QVERIFY(!picture.loadPicture(here + "/Kerfwise1.bmp"));
            QVERIFY(!picture.loadPicture(here + "/Kerfwise2.bmp"));
            click(program.widget("cmdCalculate"));
            QCOMPARE(program.text("txtDoyle"), QStringLiteral("400"));
            click(program.widget("Option2"));
            QCOMPARE(program.input().blnSawlog, 0);
            QVERIFY(program.shown("txtHeight"));
            QVERIFY(!picture.hasPicture());
            click(program.widget("cmdCalculate"));
            QCOMPARE(program.text("txtDoyle"), QStringLiteral("10.67"));
            QVERIFY(program.unexpectedBoxes().empty());
            return;
        }
        const QString here = QCoreApplication::applicationDirPath();
        QVERIFY(QFile::exists(here + "/Kerfwise1.bmp"));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString copy = dir.filePath("startup_test");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QVERIFY(QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner));
        QVERIFY(QFile::copy(here + "/Kerfwise1.bmp", dir.filePath("Kerfwise1.bmp")));
        QVERIFY(QFile::remove(dir.filePath("Kerfwise1.bmp")));
        QFile unreadable(dir.filePath("Kerfwise2.bmp"));
        QVERIFY(unreadable.open(QIODevice::WriteOnly));
        unreadable.write("BM this is not a bitmap");
        unreadable.close();

        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KERFWISE_PICTURES_BROKEN", "1");
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(copy, {"picturesMissingOrUnreadableBesideTheProgram"});
        QVERIFY(child.waitForFinished(60000));
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 child.readAll().constData());
    }

    // A picture that is not a regular file (a FIFO, which would block its reader until some
    // program writes to it, a device, a folder) is never opened: its box stays empty as for a
    // missing file, and start-up and the switch to Lumber go on. Run in a copy of a small
    // program that starts the window, beside such pictures.
    void aPictureThatIsNotAFileLeavesTheBoxEmpty_data() {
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
        QTest::newRow("link to a file") << "link"
                                        << "link"
                                        << "Sawlog picture: shown\nLumber picture: shown\n";
    }
    void aPictureThatIsNotAFileLeavesTheBoxEmpty() {
        QFETCH(QString, sawlog);
        QFETCH(QString, lumber);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString probe = dir.filePath(QStringLiteral("picture_probe"));
        QVERIFY(QFile::copy(QStringLiteral(KERFWISE_PICTURE_PROBE), probe));
        QVERIFY(QFile::setPermissions(probe, QFile::ReadOwner | QFile::ExeOwner));
        const std::pair<const char*, QString> pictures[] = {{"Kerfwise1.bmp", sawlog},
                                                            {"Kerfwise2.bmp", lumber}};
        for (const auto& [name, kind] : pictures) {
            const QString path = dir.filePath(QLatin1String(name));
            const QString original =
                QStringLiteral(KERFWISE_PICTURES_DIR "/") + QLatin1String(name);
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
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(probe, {});
        QVERIFY(run.waitForStarted());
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
            click(program.widget("txtDiameter"));
            QTRY_VERIFY(program.dialog());
        }
        if (how == QLatin1String("Alt+X")) {
            press(Qt::Key_X, Qt::AltModifier);
        } else if (how == QLatin1String("Enter")) {
            tabTo("cmdExit");
            press(Qt::Key_Return);
        } else {
            click(program.widget("cmdExit"));
        }
        QTRY_VERIFY(!program.mainWindow());
        QVERIFY(!program.input().window().loaded());
        QVERIFY(!program.dialog());
        QVERIFY(!program.change().window().loaded());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The window has no cancel button: Esc closes nothing, wherever the focus is.
    void escapePressesNothing_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on Exit") << "cmdExit";
        QTest::newRow("on Calculate") << "cmdCalculate";
        QTest::newRow("in a field") << "txtDiameter";
    }
    void escapePressesNothing() {
        QFETCH(QString, focus);
        Program program;
        tabTo(focus.toLatin1().constData());
        press(Qt::Key_Escape);
        QVERIFY(program.mainWindow());
        QCOMPARE(program.focusName(), focus);
        QCOMPARE(program.text("txtTotalWeight"), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Closing from the frame unloads the window only: the program goes on while the dialog is
    // open.
    void closingFromTheFrameUnloadsTheWindow_data() {
        QTest::addColumn<bool>("dialogOpen");
        QTest::newRow("alone") << false;
        QTest::newRow("dialog open") << true;
    }
    void closingFromTheFrameUnloadsTheWindow() {
        QFETCH(bool, dialogOpen);
        Program program;
        if (dialogOpen) {
            click(program.widget("txtDiameter"));
            QTRY_VERIFY(program.dialog());
        }
        QVERIFY(program.mainWindow()->close());
        QTRY_VERIFY(!program.mainWindow());
        QVERIFY(!program.input().window().loaded());
        QCOMPARE(program.change().window().loaded(), dialogOpen);
        QCOMPARE(program.dialog() != nullptr, dialogOpen);
        QCOMPARE(program.input().blnSawlog, -1);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
