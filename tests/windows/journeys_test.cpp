// Whole journeys through the windows, from the user's first click to the figures on the screen.
#include "common/module1.h"
#include "kerfwise_fixture.h"

#include <QLabel>

using namespace kerfwise::testing;

class JourneysTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // A diameter typed into the dialog, Calculate by Enter, the Scribner volume priced.
    void theTypicalEvent() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        QCOMPARE(QString::fromStdString(Module1::strMinValue), QStringLiteral("4"));
        QCOMPARE(QString::fromStdString(Module1::strMaxValue), QStringLiteral("48"));
        QCOMPARE(qobject_cast<QLabel*>(program.dialogWidget("lblMinValue"))->text(),
                 QStringLiteral("4"));
        QCOMPARE(qobject_cast<QLabel*>(program.dialogWidget("lblMaxValue"))->text(),
                 QStringLiteral("48"));
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("cmdOK"));
        QVERIFY(!program.dialog());

        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("30"));
        QCOMPARE(program.value("HScroll3Diameter"), 30);
        QVERIFY(Module1::strNewValue.empty());

        press(Qt::Key_Return);
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("5,161"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("650"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("675"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("676"));
        QCOMPARE(program.text("txtCost"), QString());

        // The mouse released over the Scribner box prices it at $200 a thousand.
        click(program.widget("txtScribner"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("130.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A species picked from the list gives its weight to the calculation.
    void aSpeciesPickedThenCalculated() {
        Program program;
        clickSlider(program.widget("HScroll1CuFt"), SliderPart::Thumb);
        press(Qt::Key_F1);
        QVERIFY(program.shown("lstWeights"));
        clickRow(program.widget("lstWeights"), QStringLiteral("Oak, white...42"));
        QCOMPARE(program.text("txtCuFt"), QStringLiteral("42"));
        QCOMPARE(program.value("HScroll1CuFt"), 42);
        QCOMPARE(program.focusName(), QStringLiteral("cmdCalculate"));

        press(Qt::Key_Space);
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("3,468"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("400"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("425"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("400"));
        click(program.widget("txtInternational"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("85.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A fraction from the dialog stays in the field beside its rounded slider, and the
    // calculation uses the fraction.
    void aFractionalDiameterIsCalculatedAsEntered() {
        Program program;
        QVERIFY(program.enterThroughDialog("txtDiameter", QStringLiteral("24.5")));
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24.5"));
        QCOMPARE(program.value("HScroll3Diameter"), 24);
        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));

        press(Qt::Key_Return);
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("3,442"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("420"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("445"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("420"));
        click(program.widget("txtDoyle"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("84.00"));

        // Results are snapshots: moving the slider afterwards changes the field, not them.
        clickSlider(program.widget("HScroll3Diameter"), SliderPart::RightArrow);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("25"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("420"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("84.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Several values entered one after another, each through its own road, then calculated.
    void everyRoadIntoTheFieldsThenCalculate() {
        Program program;
        QVERIFY(program.enterThroughDialog("txtLength", QStringLiteral("12")));
        clickSlider(program.widget("HScroll7Quantity"), SliderPart::TroughRight); // 1 + 2
        QCOMPARE(program.text("txtQuantity"), QStringLiteral("3"));
        selectAllAndType(program.widget("txtClass"), QStringLiteral("100"));
        QCOMPARE(program.value("HScroll6Class"), 100);
        paste(program.widget("txtDiameter"), QStringLiteral("20 inches"));
        QCOMPARE(program.value("HScroll3Diameter"), 20);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("20"));

        click(program.widget("cmdCalculate"));
        // D 20, L 12, F 100, U 40, Q 3.
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("3,140"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("600"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("645"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("576"));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(JourneysTest)
#include "journeys_test.moc"
