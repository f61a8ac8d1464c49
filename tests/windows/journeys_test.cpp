// Whole journeys through the windows, from the user's first click to the figures on the screen.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QLabel>

using namespace kerfwise::testing;

class JourneysTest : public WindowTest {
    Q_OBJECT

private slots:
    // A diameter typed into the dialog, Calculate by Enter, the Scribner volume priced.
    void theTypicalEvent() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        QCOMPARE(program.change().range().min, 4);
        QCOMPARE(program.change().range().max, 48);
        QCOMPARE(qobject_cast<QLabel*>(program.dialogWidget("minimumValue"))->text(),
                 QStringLiteral("4"));
        QCOMPARE(qobject_cast<QLabel*>(program.dialogWidget("maximumValue"))->text(),
                 QStringLiteral("48"));
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("okButton"));
        QVERIFY(!program.dialog());

        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));
        QCOMPARE(program.text("diameterField"), QStringLiteral("30"));
        QCOMPARE(program.value("diameterSlider"), 30);
        QVERIFY(program.input().pendingValue().empty());

        press(Qt::Key_Return);
        QCOMPARE(program.sawlogResults(), QStringList({"5,161", "650", "675", "676"}));
        QCOMPARE(program.text("totalCostBox"), QString());

        // The mouse released over the Scribner box prices it at $200 a thousand.
        click(program.widget("scribnerBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("130.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A species picked from the list gives its weight to the calculation.
    void aSpeciesPickedThenCalculated() {
        Program program;
        clickSlider(program.widget("weightSlider"), SliderPart::Thumb);
        press(Qt::Key_F1);
        QVERIFY(program.shown("speciesList"));
        clickRow(program.widget("speciesList"), QStringLiteral("Oak, white...42"));
        QCOMPARE(program.text("weightField"), QStringLiteral("42"));
        QCOMPARE(program.value("weightSlider"), 42);
        QCOMPARE(program.focusName(), QStringLiteral("calculateButton"));

        press(Qt::Key_Space);
        QCOMPARE(program.sawlogResults(), QStringList({"3,468", "400", "425", "400"}));
        click(program.widget("internationalBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("85.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A fraction from the dialog stays in the field beside its rounded slider, and the
    // calculation uses the fraction.
    void aFractionalDiameterIsCalculatedAsEntered() {
        Program program;
        QVERIFY(program.enterThroughDialog("diameterField", QStringLiteral("24.5")));
        QCOMPARE(program.text("diameterField"), QStringLiteral("24.5"));
        QCOMPARE(program.value("diameterSlider"), 24);
        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));

        press(Qt::Key_Return);
        QCOMPARE(program.sawlogResults(), QStringList({"3,442", "420", "445", "420"}));
        click(program.widget("boardFeetBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("84.00"));

        // Results are snapshots: moving the slider afterwards changes the field, not them.
        clickSlider(program.widget("diameterSlider"), SliderPart::RightArrow);
        QCOMPARE(program.text("diameterField"), QStringLiteral("25"));
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("420"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("84.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Several values entered one after another, each through its own road, then calculated.
    void everyRoadIntoTheFieldsThenCalculate() {
        Program program;
        QVERIFY(program.enterThroughDialog("lengthField", QStringLiteral("12")));
        clickSlider(program.widget("quantitySlider"), SliderPart::TroughRight); // 1 + 2
        QCOMPARE(program.text("quantityField"), QStringLiteral("3"));
        selectAllAndType(program.widget("formClassField"), QStringLiteral("100"));
        QCOMPARE(program.value("formClassSlider"), 100);
        paste(program.widget("diameterField"), QStringLiteral("20 inches"));
        QCOMPARE(program.value("diameterSlider"), 20);
        QCOMPARE(program.text("diameterField"), QStringLiteral("20"));

        click(program.widget("calculateButton"));
        // D 20, L 12, F 100, U 40, Q 3.
        QCOMPARE(program.sawlogResults(), QStringList({"3,140", "600", "645", "576"}));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(JourneysTest)
#include "journeys_test.moc"
