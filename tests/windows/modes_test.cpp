// The two wood types: what choosing each one shows, hides, relabels and empties, and what it
// leaves alone.
#include "kerfwise_fixture.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <utility>

using namespace kerfwise::testing;

namespace {

// The controls of one mode only: shown in Sawlog mode and hidden in Lumber mode, or the reverse.
const std::pair<const char*, bool> kModeControls[] = {
    {"lblHeight", false},       {"txtHeight", false},  {"HScroll2Height", false},
    {"lblWidth", false},        {"txtWidth", false},   {"HScroll4Width", false},
    {"lblDiameter", true},      {"txtDiameter", true}, {"HScroll3Diameter", true},
    {"lblClass", true},         {"txtClass", true},    {"HScroll6Class", true},
    {"lblDoyle", true},         {"lblActual", false},  {"lblInternational", true},
    {"txtInternational", true}, {"lblScribner", true}, {"txtScribner", true},
    {"lblCostLb", false},       {"txtCostLb", false},
};

// Shown in both modes.
const char* const kSharedControls[] = {
    "lblCuFt",        "txtCuFt",         "HScroll1CuFt", "lblLength",        "txtLength",
    "HScroll5Length", "lblQuantity",     "txtQuantity",  "HScroll7Quantity", "lblPriceBF",
    "txtPriceBF",     "HScroll8PriceBF", "lblBoardFt",   "txtDoyle",         "lblTotalWeight",
    "txtTotalWeight", "lblCost",         "txtCost",      "Picture1",         "frmFrame1",
    "Option1",        "Option2",         "cmdCalculate", "cmdExit",          "Line1",
};

QImage shownPicture(const Program& program) {
    return qobject_cast<QLabel*>(program.widget("Picture1"))
        ->pixmap()
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QImage pictureFile(const char* name) {
    const QImage file(QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                      QLatin1String(name));
    return file.convertToFormat(QImage::Format_RGB32);
}

// What the window shows of its mode.
void checkMode(Program& program, bool sawlog) {
    QCOMPARE(program.input().blnSawlog, sawlog ? -1 : 0);
    for (const auto& [name, inSawlog] : kModeControls)
        QVERIFY2(program.shown(name) == (inSawlog == sawlog), name);
    for (const char* name : kSharedControls)
        QVERIFY2(program.shown(name), name);
    QVERIFY(!program.shown("lstWeights"));
    QCOMPARE(qobject_cast<QAbstractButton*>(program.widget("Option1"))->isChecked(), sawlog);
    QCOMPARE(qobject_cast<QAbstractButton*>(program.widget("Option2"))->isChecked(), !sawlog);

    const QString price =
        sawlog ? QStringLiteral("Price/MBF ($)") : QString::fromUtf8("Price/B.F. (\u00a2)");
    QCOMPARE(program.widget("lblPriceBF")->property("text").toString(), price);
    QCOMPARE(program.widget("txtPriceBF")->toolTip(),
             sawlog ? QStringLiteral("Price per 1000 BF in Dollars")
                    : QStringLiteral("Price per BF in Cents"));
    QCOMPARE(program.widget("txtPriceBF")->accessibleName(), price);
    QCOMPARE(program.widget("HScroll8PriceBF")->accessibleName(), price);
    QCOMPARE(program.widget("txtDoyle")->accessibleName(),
             sawlog ? QStringLiteral("Doyle") : QStringLiteral("Actual"));

    const QImage picture = pictureFile(sawlog ? "Kerfwise1.bmp" : "Kerfwise2.bmp");
    QVERIFY(!picture.isNull());
    QCOMPARE(shownPicture(program), picture);

    // The species list always waits over the thickness and width rows.
    const toolkit::Rect list = program.input().window().listBox("lstWeights").place();
    QCOMPARE(list.left, 4632);
    QCOMPARE(list.top, 216);
    QCOMPARE(list.width, 2076);
    QCOMPARE(list.height, 1390);
}

// Chooses a mode as the user does: with the mouse, or with an arrow key between the options.
void choose(Program& program, bool sawlog, bool byKey) {
    const char* option = sawlog ? "Option1" : "Option2";
    if (byKey) {
        tabTo(sawlog ? "Option2" : "Option1");
        press(sawlog ? Qt::Key_Up : Qt::Key_Down);
    } else {
        click(program.widget(option));
    }
    QCOMPARE(program.focusName(), QLatin1String(option));
}

} // namespace

class ModesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void startsInSawlogMode() {
        Program program;
        checkMode(program, true);
    }

    // Lumber after a Sawlog calculation empties the weight, Doyle and cost boxes and keeps the
    // hidden International and Scribner figures; Sawlog again empties those too. No input
    // changes on the way.
    void switchingEmptiesTheModesResults_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("mouse") << false;
        QTest::newRow("arrow keys") << true;
    }
    void switchingEmptiesTheModesResults() {
        QFETCH(bool, byKey);
        Program program;
        click(program.widget("cmdCalculate"));
        click(program.widget("txtInternational"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("85.00"));

        choose(program, false, byKey);
        checkMode(program, false);
        for (const char* box : {"txtTotalWeight", "txtDoyle", "txtCost", "txtCostLb"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QCOMPARE(program.text("txtInternational"), QStringLiteral("425"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("400"));
        QCOMPARE(program.text("txtHeight"), QStringLiteral("2\r\n"));
        QCOMPARE(program.text("txtWidth"), QStringLiteral("4"));
        QCOMPARE(program.text("txtPriceBF"), QStringLiteral("200\r\n"));
        QCOMPARE(program.value("HScroll8PriceBF"), 200);

        choose(program, true, byKey);
        checkMode(program, true);
        for (const char* box :
             {"txtTotalWeight", "txtDoyle", "txtInternational", "txtScribner", "txtCost"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24"));
        QCOMPARE(program.text("txtClass"), QStringLiteral("78"));
        QCOMPARE(program.text("txtPriceBF"), QStringLiteral("200\r\n"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Lumber, Calculate, Sawlog, Lumber: only the cost per pound of the Lumber calculation is
    // still there.
    void theCostPerPoundOutlastsTheSwitches() {
        Program program;
        click(program.widget("Option2"));
        click(program.widget("cmdCalculate"));
        QCOMPARE(program.text("txtCostLb"), QStringLiteral(".59"));
        click(program.widget("Option1"));
        click(program.widget("Option2"));
        checkMode(program, false);
        QCOMPARE(program.text("txtCostLb"), QStringLiteral(".59"));
        for (const char* box : {"txtTotalWeight", "txtDoyle", "txtCost"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(ModesTest)
#include "modes_test.moc"
