// The two wood types: what choosing each one shows, hides, relabels and empties, and what it
// leaves alone.
#include "kerfwise_fixture.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <utility>

using namespace kerfwise::testing;

namespace {

// The controls of one mode only: shown in Sawlog mode and hidden in Lumber mode, or the reverse.
const std::pair<const char*, bool> kModeControls[] = {
    {"thicknessCaption", false},    {"thicknessField", false},  {"thicknessSlider", false},
    {"widthCaption", false},        {"widthField", false},      {"widthSlider", false},
    {"diameterCaption", true},      {"diameterField", true},    {"diameterSlider", true},
    {"formClassCaption", true},     {"formClassField", true},   {"formClassSlider", true},
    {"doyleCaption", true},         {"actualCaption", false},   {"internationalCaption", true},
    {"internationalBox", true},     {"scribnerCaption", true},  {"scribnerBox", true},
    {"costPerPoundCaption", false}, {"costPerPoundBox", false},
};

// Shown in both modes.
const char* const kSharedControls[] = {
    "weightCaption",    "weightField",  "weightSlider",       "lengthCaption",
    "lengthField",      "lengthSlider", "quantityCaption",    "quantityField",
    "quantitySlider",   "priceCaption", "priceField",         "priceSlider",
    "boardFeetCaption", "doyleBox",     "totalWeightCaption", "totalWeightBox",
    "totalCostCaption", "totalCostBox", "woodPicture",        "woodTypeFrame",
    "sawlogOption",     "lumberOption", "calculateButton",    "exitButton",
    "dividerLine",
};

QImage shownPicture(const Program& program) {
    return qobject_cast<QLabel*>(program.widget("woodPicture"))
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
    QCOMPARE(program.input().mode(), sawlog ? kerfwise::Mode::Sawlog : kerfwise::Mode::Lumber);
    for (const auto& [name, inSawlog] : kModeControls)
        QVERIFY2(program.shown(name) == (inSawlog == sawlog), name);
    for (const char* name : kSharedControls)
        QVERIFY2(program.shown(name), name);
    QVERIFY(!program.shown("speciesList"));
    QCOMPARE(qobject_cast<QAbstractButton*>(program.widget("sawlogOption"))->isChecked(), sawlog);
    QCOMPARE(qobject_cast<QAbstractButton*>(program.widget("lumberOption"))->isChecked(), !sawlog);

    const QString price =
        sawlog ? QStringLiteral("Price/MBF ($)") : QString::fromUtf8("Price/B.F. (\u00a2)");
    QCOMPARE(program.widget("priceCaption")->property("text").toString(), price);
    QCOMPARE(program.widget("priceField")->toolTip(),
             sawlog ? QStringLiteral("Price per 1000 BF in Dollars")
                    : QStringLiteral("Price per BF in Cents"));
    QCOMPARE(program.widget("priceField")->accessibleName(), price);
    QCOMPARE(program.widget("priceSlider")->accessibleName(), price);
    QCOMPARE(program.widget("doyleBox")->accessibleName(),
             sawlog ? QStringLiteral("Doyle") : QStringLiteral("Actual"));

    const QImage picture = pictureFile(sawlog ? "Kerfwise1.bmp" : "Kerfwise2.bmp");
    QVERIFY(!picture.isNull());
    QCOMPARE(shownPicture(program), picture);

    // The species list always waits over the thickness and width rows.
    const toolkit::Rect list = program.input().window().listBox("speciesList").place();
    QCOMPARE(list.left, 4632);
    QCOMPARE(list.top, 216);
    QCOMPARE(list.width, 2076);
    QCOMPARE(list.height, 1390);
}

// Chooses a mode as the user does: with the mouse, or with an arrow key between the options.
void choose(Program& program, bool sawlog, bool byKey) {
    const char* option = sawlog ? "sawlogOption" : "lumberOption";
    if (byKey) {
        tabTo(sawlog ? "lumberOption" : "sawlogOption");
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
        click(program.widget("calculateButton"));
        click(program.widget("internationalBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("85.00"));

        choose(program, false, byKey);
        checkMode(program, false);
        for (const char* box : {"totalWeightBox", "doyleBox", "totalCostBox", "costPerPoundBox"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QCOMPARE(program.text("internationalBox"), QStringLiteral("425"));
        QCOMPARE(program.text("scribnerBox"), QStringLiteral("400"));
        QCOMPARE(program.text("thicknessField"), QStringLiteral("2\r\n"));
        QCOMPARE(program.text("widthField"), QStringLiteral("4"));
        QCOMPARE(program.text("priceField"), QStringLiteral("200\r\n"));
        QCOMPARE(program.value("priceSlider"), 200);

        choose(program, true, byKey);
        checkMode(program, true);
        for (const char* box :
             {"totalWeightBox", "doyleBox", "internationalBox", "scribnerBox", "totalCostBox"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QCOMPARE(program.text("formClassField"), QStringLiteral("78"));
        QCOMPARE(program.text("priceField"), QStringLiteral("200\r\n"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Nothing is made for the controls the window does not show; Lumber mode's get their
    // widgets when it is first chosen, in the places of the Sawlog rows they stand for, with
    // their tips, in the Tab order and following each other as a pair does.
    void lumberControlsWorkAfterTheFirstSwitch() {
        Program program;
        for (const auto& [name, inSawlog] : kModeControls)
            if (!inSawlog) QVERIFY2(!program.widget(name), name);
        QVERIFY(!program.widget("speciesList"));
        choose(program, false, true);
        checkMode(program, false);
        const std::pair<const char*, const char*> sameColumn[] = {
            {"thicknessField", "diameterField"},    {"thicknessSlider", "diameterSlider"},
            {"widthField", "lengthField"},          {"widthSlider", "lengthSlider"},
            {"costPerPoundBox", "costPerPoundBox"},
        };
        for (const auto& [name, like] : sameColumn) {
            QCOMPARE(program.widget(name)->x(), program.widget(like)->x());
            QCOMPARE(program.widget(name)->width(), program.widget(like)->width());
        }
        QCOMPARE(program.widget("thicknessField")->toolTip(),
                 QStringLiteral("One side of the rectangle"));
        QCOMPARE(program.widget("widthField")->accessibleName(), QStringLiteral("Width (Inches)"));
        QCOMPARE(program.widget("actualCaption")->property("text").toString(),
                 QStringLiteral("Actual"));

        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("thicknessSlider"));
        press(Qt::Key_Right);
        QCOMPARE(program.text("thicknessField"), QStringLiteral("3"));
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("widthSlider"));
        press(Qt::Key_PageDown);
        QCOMPARE(program.text("widthField"), QStringLiteral("8"));
        selectAllAndType(program.widget("thicknessField"), QStringLiteral("12"));
        QCOMPARE(qobject_cast<QScrollBar*>(program.widget("thicknessSlider"))->value(), 12);
        // 12 by 8 inches, 16 feet: 128 board feet, $256.00 at 200 cents, 426.67 pounds.
        click(program.widget("calculateButton"));
        QCOMPARE(program.text("doyleBox"), QStringLiteral("128.")); // pattern ###,###.##
        QCOMPARE(program.text("costPerPoundBox"), QStringLiteral(".60"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Lumber, Calculate, Sawlog, Lumber: only the cost per pound of the Lumber calculation is
    // still there.
    void theCostPerPoundOutlastsTheSwitches() {
        Program program;
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        QCOMPARE(program.text("costPerPoundBox"), QStringLiteral(".59"));
        click(program.widget("sawlogOption"));
        click(program.widget("lumberOption"));
        checkMode(program, false);
        QCOMPARE(program.text("costPerPoundBox"), QStringLiteral(".59"));
        for (const char* box : {"totalWeightBox", "doyleBox", "totalCostBox"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(ModesTest)
#include "modes_test.moc"
