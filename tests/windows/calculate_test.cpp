// Calculate in both modes: the ways the user presses it, what it writes, what Enter in a field
// does instead, and what the user is told when a field cannot be read.
#include "kerfwise_fixture.h"

#include <vector>

using namespace kerfwise::testing;

namespace {

const std::vector<const char*> kSawlogResults{"txtTotalWeight", "txtScribner", "txtInternational",
                                              "txtDoyle", "txtCost"};
const std::vector<const char*> kLumberResults{"txtTotalWeight", "txtDoyle", "txtCost", "txtCostLb"};

// Replaces a field's text from the keyboard, as a user who tabbed to it: select all, then type
// (nothing typed leaves the field empty).
void retype(const char* field, const QString& text) {
    tabTo(field);
    press(Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        press(Qt::Key_Delete);
    else
        typeText(text);
}

} // namespace

class CalculateTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // Each way of pressing Calculate replaces the earlier results and the cost priced from
    // them with the figures of the inputs now shown.
    void sawlogFromTheDefaults_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("focusedOn");
        const struct {
            const char* row;
            const char* how;
            const char* focusedOn;
        } rows[] = {
            {"click", "click", ""},
            {"Enter on Calculate", "Enter", "cmdCalculate"},
            {"Space on Calculate", "Space", "cmdCalculate"},
            {"Alt+C on an option", "Alt+C", "Option1"},
            {"Alt+C on a slider", "Alt+C", "HScroll1CuFt"},
            {"Alt+C on a result box", "Alt+C", "txtDoyle"},
            {"Alt+C on an input field", "Alt+C", "txtDiameter"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString::fromLatin1(r.how) << QString::fromLatin1(r.focusedOn);
    }
    void sawlogFromTheDefaults() {
        QFETCH(QString, how);
        QFETCH(QString, focusedOn);
        Program program;
        // Two logs first, priced, then back to one.
        clickSlider(program.widget("HScroll7Quantity"), SliderPart::RightArrow);
        click(program.widget("cmdCalculate"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("800"));
        click(program.widget("txtInternational"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("170.00"));
        clickSlider(program.widget("HScroll7Quantity"), SliderPart::LeftArrow);
        QCOMPARE(program.text("txtQuantity"), QStringLiteral("1"));

        if (!focusedOn.isEmpty()) tabTo(focusedOn.toLatin1().constData());
        if (how == QLatin1String("click"))
            click(program.widget("cmdCalculate"));
        else if (how == QLatin1String("Enter"))
            press(Qt::Key_Return);
        else if (how == QLatin1String("Space"))
            press(Qt::Key_Space);
        else
            press(Qt::Key_C, Qt::AltModifier);

        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("3,303"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("400"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("425"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("400"));
        QCOMPARE(program.text("txtCost"), QString());
        QCOMPARE(program.text("txtCostLb"), QString());
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void lumberFromTheDefaults() {
        Program program;
        click(program.widget("Option2"));
        click(program.widget("cmdCalculate"));
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("36"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("10.67"));
        QCOMPARE(program.text("txtCost"), QStringLiteral("21.34"));
        QCOMPARE(program.text("txtCostLb"), QStringLiteral(".59"));
        QCOMPARE(program.text("txtInternational"), QString());
        QCOMPARE(program.text("txtScribner"), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Enter in a field starts a new line in it; it presses no button.
    void enterInAFieldAddsALine_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::newRow("diameter") << false << QStringLiteral("txtDiameter") << QStringLiteral("24");
        QTest::newRow("price") << false << QStringLiteral("txtPriceBF")
                               << QStringLiteral("200\r\n");
        QTest::newRow("width") << true << QStringLiteral("txtWidth") << QStringLiteral("4");
    }
    void enterInAFieldAddsALine() {
        QFETCH(bool, lumber);
        QFETCH(QString, field);
        QFETCH(QString, before);
        const QByteArray name = field.toLatin1();
        Program program;
        if (lumber) click(program.widget("Option2"));
        tabTo(name.constData());
        press(Qt::Key_End, Qt::ControlModifier);
        press(Qt::Key_Return);
        QCOMPARE(program.text(name.constData()), before + QStringLiteral("\r\n"));
        QCOMPARE(program.focusName(), field);
        for (const char* box : lumber ? kLumberResults : kSawlogResults)
            QVERIFY2(program.text(box).isEmpty(), box);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A value its slider refuses stays in the field, and Calculate works with it as typed.
    void aValueBeyondItsSliderIsCalculatedAsTyped() {
        Program program;
        retype("txtDiameter", QStringLiteral("60"));
        QCOMPARE(program.value("HScroll3Diameter"), 6); // from the "6" on the way; 60 is refused
        click(program.widget("cmdCalculate"));
        QCOMPARE(program.text("txtTotalWeight"), QStringLiteral("20,644"));
        QCOMPARE(program.text("txtScribner"), QStringLiteral("2,720"));
        QCOMPARE(program.text("txtInternational"), QStringLiteral("2,780"));
        QCOMPARE(program.text("txtDoyle"), QStringLiteral("3,136"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A field that is not a number stops Calculate with a warning naming it by its caption; the
    // mode's result boxes are emptied and the field gets the focus to be corrected.
    void aFieldThatIsNotANumberIsNamed_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("focus");
        const struct {
            const char* row;
            bool lumber;
            const char* field;
            const char* typed;
            const char* message;
            const char* focus;
        } rows[] = {
            {"letters after the diameter", false, "txtDiameter", "24a",
             "Diameter (Inches): \"24a\" is not a number.", "txtDiameter"},
            {"emptied quantity", false, "txtQuantity", "",
             "Quantity (Ea.) is empty. Please enter a number.", "txtQuantity"},
            {"blanks for a length", false, "txtLength", "   ",
             "Length (Feet) is empty. Please enter a number.", "txtLength"},
            {"form class 0", false, "txtClass", "0", "Too large to calculate: total weight.",
             "cmdCalculate"},
            {"a diameter no log count can hold", false, "txtDiameter", "99999",
             "Too large to calculate: Scribner board feet of one log.", "cmdCalculate"},
            {"letters in the thickness", true, "txtHeight", "2x",
             "Thickness (Inches): \"2x\" is not a number.", "txtHeight"},
            {"cents spelt out", true, "txtPriceBF", "two",
             "Price/B.F. (\u00a2): \"two\" is not a number.", "txtPriceBF"},
            {"letters in the form class", false, "txtClass", "7x8",
             "Form Class: \"7x8\" is not a number.", "txtClass"},
            {"a weight with a comma too many", false, "txtCuFt", "4,0",
             "Weight/C.F. (Lbs.): \"4,0\" is not a number.", "txtCuFt"},
            {"a length with a plus after it", false, "txtLength", "16+",
             "Length (Feet): \"16+\" is not a number.", "txtLength"},
            {"a quantity spelt out", false, "txtQuantity", "one",
             "Quantity (Ea.): \"one\" is not a number.", "txtQuantity"},
            {"letters in the width", true, "txtWidth", "4in",
             "Width (Inches): \"4in\" is not a number.", "txtWidth"},
            {"a lumber weight with an exponent", true, "txtCuFt", "4e1",
             "Weight/C.F. (Lbs.): \"4e1\" is not a number.", "txtCuFt"},
            {"an emptied lumber length", true, "txtLength", "",
             "Length (Feet) is empty. Please enter a number.", "txtLength"},
            {"a lumber quantity with letters", true, "txtQuantity", "2x",
             "Quantity (Ea.): \"2x\" is not a number.", "txtQuantity"},
            {"an emptied thickness", true, "txtHeight", "",
             "Thickness (Inches) is empty. Please enter a number.", "txtHeight"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << r.lumber << QString::fromUtf8(r.field)
                                 << QString::fromUtf8(r.typed) << QString::fromUtf8(r.message)
                                 << QString::fromUtf8(r.focus);
    }
    void aFieldThatIsNotANumberIsNamed() {
        QFETCH(bool, lumber);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, focus);
        const QByteArray name = field.toLatin1();
        Program program;
        if (lumber) click(program.widget("Option2"));
        click(program.widget("cmdCalculate"));
        QVERIFY(!program.text("txtTotalWeight").isEmpty());
        if (!lumber) {
            click(program.widget("txtDoyle"));
            QCOMPARE(program.text("txtCost"), QStringLiteral("80.00"));
        }

        retype(name.constData(), typed);
        QCOMPARE(program.text(name.constData()), typed);
        const auto seen = program.expectBox([&] { click(program.widget("cmdCalculate")); });
        QVERIFY(seen);
        QCOMPARE(seen->text, message);
        QCOMPARE(seen->icon, QMessageBox::Warning);
        QCOMPARE(seen->title, QStringLiteral("Kerfwise"));
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});

        for (const char* box : lumber ? kLumberResults : kSawlogResults)
            QVERIFY2(program.text(box).isEmpty(), box);
        QTRY_COMPARE(program.focusName(), focus);
        QCOMPARE(program.text(name.constData()), typed);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(CalculateTest)
#include "calculate_test.moc"
