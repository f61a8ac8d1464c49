// The modes: what choosing each one shows, hides, relabels and empties, and what it
// leaves alone.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <utility>

using namespace kerfwise::testing;

namespace {

// The caption over each result box, by what it says; a mode shows those of its results.
const std::pair<const char*, const char*> kResultCaptions[] = {
    {"totalWeightCaption", "Total Weight"},
    {"doyleCaption", "Doyle"},
    {"internationalCaption", "International"},
    {"scribnerCaption", "Scribner"},
    {"actualCaption", "Actual"},
    {"totalCostCaption", "Total Cost"},
    {"costPerPoundCaption", "Cost/Lb."},
};

// Shown in every mode, with the options of all modes.
const char* const kSharedControls[] = {
    "woodPicture", "woodTypeFrame", "calculateButton", "exitButton", "dividerLine",
};
// The heading over the boxes of board feet, in a mode that shows board feet.
const char* const kBoardFeetCaptions[] = {"doyleCaption", "internationalCaption", "scribnerCaption",
                                          "actualCaption"};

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

// What the window shows of its mode: its inputs, its results under their captions, its price
// caption and picture, its option chosen.
void checkMode(Program& program, reference::Mode mode) {
    const reference::ModeStatement& shown = reference::modeOf(mode);
    QCOMPARE(static_cast<int>(program.input().mode()), static_cast<int>(mode));
    for (const reference::Input& input : reference::kInputs)
        for (const QByteArray& control : {fieldOf(input), sliderOf(input), captionOf(input)})
            QVERIFY2(program.shown(control) == reference::shownIn(input.field, mode), control);
    bool boardFeet = false;
    for (const auto& [label, caption] : kResultCaptions) {
        bool ofMode = QLatin1String(label) == QLatin1String("totalCostCaption") &&
                      reference::showsBox(shown, reference::kTotalCostBox);
        for (const reference::Result& result : shown.results)
            ofMode = ofMode || result.caption == caption;
        QVERIFY2(program.shown(label) == ofMode, label);
        for (const char* boardFeetCaption : kBoardFeetCaptions)
            boardFeet = boardFeet || (ofMode && QLatin1String(label) == boardFeetCaption);
    }
    QCOMPARE(program.shown("boardFeetCaption"), boardFeet);
    for (const std::string_view box : reference::kResultBoxes) {
        const reference::Result* result = nullptr;
        for (const reference::Result& r : shown.results)
            if (r.box == box) result = &r;
        const std::string name(box);
        QVERIFY2(program.shown(name.c_str()) == reference::showsBox(shown, box), name.c_str());
        if (result)
            QCOMPARE(program.widget(name.c_str())->accessibleName(), qstring(result->caption));
    }
    for (const char* name : kSharedControls)
        QVERIFY2(program.shown(name), name);
    for (const reference::ModeStatement& option : reference::kModes)
        QVERIFY(program.shown(std::string(option.option).c_str()));
    QVERIFY(!program.shown("speciesList"));
    for (const reference::ModeStatement& option : reference::kModes)
        QCOMPARE(qobject_cast<QAbstractButton*>(program.widget(std::string(option.option).c_str()))
                     ->isChecked(),
                 option.mode == mode);

    // A mode without a price leaves the hidden price with the last mode's names.
    if (reference::shownIn(reference::Field::Price, mode)) {
        const QString price = qstring(shown.priceCaption);
        QCOMPARE(program.widget("priceCaption")->property("text").toString(), price);
        QCOMPARE(program.widget("priceField")->toolTip(), qstring(shown.priceToolTip));
        QCOMPARE(program.widget("priceField")->accessibleName(), price);
        QCOMPARE(program.widget("priceSlider")->accessibleName(), price);
    }

    const QImage picture = pictureFile(std::string(shown.picture).c_str());
    QVERIFY(!picture.isNull());
    QCOMPARE(shownPicture(program), picture);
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

class ModesTest : public WindowTest {
    Q_OBJECT

private slots:
    void startsInSawlogMode() {
        Program program;
        checkMode(program, reference::Mode::Sawlog);
    }

    // Lumber after a Sawlog calculation empties the weight, Doyle and cost boxes and keeps the
    // hidden International and Scribner figures; Sawlog again empties those too. No input
    // changes on the way.
    void switchingEmptiesTheModesResults_data() { addTwoWays("byKey", "mouse", "arrow keys"); }
    void switchingEmptiesTheModesResults() {
        QFETCH(bool, byKey);
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("internationalBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("85.00"));

        choose(program, false, byKey);
        checkMode(program, reference::Mode::Lumber);
        for (const char* box :
             {"totalWeightBox", "boardFeetBox", "totalCostBox", "costPerPoundBox"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QCOMPARE(program.text("internationalBox"), QStringLiteral("425"));
        QCOMPARE(program.text("scribnerBox"), QStringLiteral("400"));
        QCOMPARE(program.text("thicknessField"), QStringLiteral("2\r\n"));
        QCOMPARE(program.text("widthField"), QStringLiteral("4"));
        QCOMPARE(program.text("priceField"), QStringLiteral("200\r\n"));
        QCOMPARE(program.value("priceSlider"), 200);

        choose(program, true, byKey);
        checkMode(program, reference::Mode::Sawlog);
        for (const char* box :
             {"totalWeightBox", "boardFeetBox", "internationalBox", "scribnerBox", "totalCostBox"})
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
        for (const reference::Input& input : reference::kInputs)
            if (!reference::shownIn(input.field, reference::Mode::Sawlog))
                for (const QByteArray& control :
                     {fieldOf(input), sliderOf(input), captionOf(input)})
                    QVERIFY2(!program.widget(control), control);
        for (const char* name : {"actualCaption", "costPerPoundCaption", "costPerPoundBox"})
            QVERIFY2(!program.widget(name), name);
        QVERIFY(!program.widget("speciesList"));
        choose(program, false, true);
        checkMode(program, reference::Mode::Lumber);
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

        // Tab from the Lumber option passes the options after it, then the first slider.
        const QStringList stops = tabStops(reference::modeOf(reference::Mode::Lumber));
        for (qsizetype at = stops.indexOf(QStringLiteral("lumberOption")) + 1;
             stops[at] != QStringLiteral("thicknessSlider"); ++at) {
            press(Qt::Key_Tab);
            QCOMPARE(program.focusName(), stops[at]);
        }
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
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("128.")); // pattern ###,###.##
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
        checkMode(program, reference::Mode::Lumber);
        QCOMPARE(program.text("costPerPoundBox"), QStringLiteral(".59"));
        for (const char* box : {"totalWeightBox", "boardFeetBox", "totalCostBox"})
            QVERIFY2(program.text(box).isEmpty(), box);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(ModesTest)
#include "modes_test.moc"
