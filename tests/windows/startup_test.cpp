// The main window right after start-up, and the two ways it ends.
#include "kerfwise_fixture.h"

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

    void exitClosesTheWindow() {
        Program program;
        click(program.widget("cmdExit"));
        QTRY_VERIFY(!program.mainWindow());
    }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
