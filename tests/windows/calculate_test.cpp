// Calculate in both modes: the ways the user presses it, what it writes, what Enter in a field
// does instead, and what the user is told when a field cannot be read.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QGuiApplication>
#include <vector>

using namespace kerfwise::testing;

namespace {

const std::vector<const char*> kSawlogResults{"totalWeightBox", "scribnerBox", "internationalBox",
                                              "boardFeetBox", "totalCostBox"};
const std::vector<const char*> kLumberResults{"totalWeightBox", "boardFeetBox", "totalCostBox",
                                              "costPerPoundBox"};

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

// The results of a calculation from the starting texts in `mode`; the other boxes empty.
void checkDefaultResults(Program& program, reference::Mode mode) {
    const auto& results = reference::modeOf(mode).results;
    for (const std::string_view box : reference::kResultBoxes) {
        QString expected;
        for (const reference::Result& result : results)
            if (result.box == box) expected = qstring(result.fromDefault);
        QCOMPARE(program.text(std::string(box).c_str()), expected);
    }
}

} // namespace

class CalculateTest : public WindowTest {
    Q_OBJECT

private slots:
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
            {"Enter on Calculate", "Enter", "calculateButton"},
            {"Space on Calculate", "Space", "calculateButton"},
            {"Alt+C on an option", "Alt+C", "sawlogOption"},
            {"Alt+C on a slider", "Alt+C", "weightSlider"},
            {"Alt+C on a result box", "Alt+C", "boardFeetBox"},
            {"Alt+C on an input field", "Alt+C", "diameterField"},
        };
        for (const auto& r : rows)
            QTest::newRow(r.row) << QString::fromLatin1(r.how) << QString::fromLatin1(r.focusedOn);
    }
    void sawlogFromTheDefaults() {
        QFETCH(QString, how);
        QFETCH(QString, focusedOn);
        Program program;
        // Two logs first, priced, then back to one.
        clickSlider(program.widget("quantitySlider"), SliderPart::RightArrow);
        click(program.widget("calculateButton"));
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("800"));
        click(program.widget("internationalBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("170.00"));
        clickSlider(program.widget("quantitySlider"), SliderPart::LeftArrow);
        QCOMPARE(program.text("quantityField"), QStringLiteral("1"));

        if (!focusedOn.isEmpty()) tabTo(focusedOn.toLatin1().constData());
        if (how == QLatin1String("click"))
            click(program.widget("calculateButton"));
        else if (how == QLatin1String("Enter"))
            press(Qt::Key_Return);
        else if (how == QLatin1String("Space"))
            press(Qt::Key_Space);
        else
            press(Qt::Key_C, Qt::AltModifier);

        checkDefaultResults(program, reference::Mode::Sawlog);
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Each mode, chosen at start and calculated from the starting texts, shows its results.
    void everyModeFromTheDefaults_data() { addModeRows(); }
    void everyModeFromTheDefaults() {
        Program program;
        const reference::ModeStatement& shown = chooseModeOfRow(program);
        click(program.widget("calculateButton"));
        checkDefaultResults(program, shown.mode);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Enter in a field starts a new line in it; it presses no button.
    // A result can be selected with the mouse and copied; the selection stays when the focus
    // moves on, as a text box keeps it.
    void aResultIsSelectedAndCopied() {
        Program program;
        click(program.widget("calculateButton"));
        QWidget* box = program.widget("totalWeightBox");
        const int middle = box->height() / 2;
        QTest::mousePress(box, Qt::LeftButton, {}, {2, middle});
        QTest::mouseMove(box, {box->width() - 2, middle});
        QTest::mouseRelease(box, Qt::LeftButton, {}, {box->width() - 2, middle});
        QCOMPARE(program.focusName(), QStringLiteral("totalWeightBox"));
        press(Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("3,303"));
        press(Qt::Key_Tab);
        QCOMPARE(box->inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("3,303"));
        QCOMPARE(program.text("totalWeightBox"), QStringLiteral("3,303"));
        // The pointer over it is an arrow, as over a box that takes no typing.
        const auto pointerOver = [](QWidget* widget) {
            auto* area = qobject_cast<QAbstractScrollArea*>(widget);
            return (area ? area->viewport() : widget)->cursor().shape();
        };
        QCOMPARE(pointerOver(box), Qt::ArrowCursor);
        QCOMPARE(pointerOver(program.widget("weightField")), Qt::IBeamCursor);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void enterInAFieldAddsALine_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("before");
        QTest::newRow("diameter") << false << QStringLiteral("diameterField")
                                  << QStringLiteral("24");
        QTest::newRow("price") << false << QStringLiteral("priceField")
                               << QStringLiteral("200\r\n");
        QTest::newRow("width") << true << QStringLiteral("widthField") << QStringLiteral("4");
    }
    void enterInAFieldAddsALine() {
        QFETCH(bool, lumber);
        QFETCH(QString, field);
        QFETCH(QString, before);
        const QByteArray name = field.toLatin1();
        Program program;
        if (lumber) click(program.widget("lumberOption"));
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
        retype("diameterField", QStringLiteral("60"));
        QCOMPARE(program.value("diameterSlider"), 6); // from the "6" on the way; 60 is refused
        click(program.widget("calculateButton"));
        QCOMPARE(program.sawlogResults(), QStringList({"20,644", "2,720", "2,780", "3,136"}));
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
            {"letters after the diameter", false, "diameterField", "24a",
             "Diameter (Inches): \"24a\" is not a number.", "diameterField"},
            {"emptied quantity", false, "quantityField", "",
             "Quantity (Ea.) is empty. Please enter a number.", "quantityField"},
            {"blanks for a length", false, "lengthField", "   ",
             "Length (Feet) is empty. Please enter a number.", "lengthField"},
            {"form class 0", false, "formClassField", "0", "Too large to calculate: total weight.",
             "calculateButton"},
            {"a diameter no log count can hold", false, "diameterField", "99999",
             "Too large to calculate: Scribner board feet of one log.", "calculateButton"},
            {"letters in the thickness", true, "thicknessField", "2x",
             "Thickness (Inches): \"2x\" is not a number.", "thicknessField"},
            {"cents spelt out", true, "priceField", "two",
             "Price/B.F. (\u00a2): \"two\" is not a number.", "priceField"},
            {"letters in the form class", false, "formClassField", "7x8",
             "Form Class: \"7x8\" is not a number.", "formClassField"},
            {"a weight with a comma too many", false, "weightField", "4,0",
             "Weight/C.F. (Lbs.): \"4,0\" is not a number.", "weightField"},
            {"a length with a plus after it", false, "lengthField", "16+",
             "Length (Feet): \"16+\" is not a number.", "lengthField"},
            {"a quantity spelt out", false, "quantityField", "one",
             "Quantity (Ea.): \"one\" is not a number.", "quantityField"},
            {"letters in the width", true, "widthField", "4in",
             "Width (Inches): \"4in\" is not a number.", "widthField"},
            {"a lumber weight with an exponent", true, "weightField", "4e1",
             "Weight/C.F. (Lbs.): \"4e1\" is not a number.", "weightField"},
            {"an emptied lumber length", true, "lengthField", "",
             "Length (Feet) is empty. Please enter a number.", "lengthField"},
            {"a lumber quantity with letters", true, "quantityField", "2x",
             "Quantity (Ea.): \"2x\" is not a number.", "quantityField"},
            {"an emptied thickness", true, "thicknessField", "",
             "Thickness (Inches) is empty. Please enter a number.", "thicknessField"},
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
        if (lumber) click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        QVERIFY(!program.text("totalWeightBox").isEmpty());
        if (!lumber) {
            click(program.widget("boardFeetBox"));
            QCOMPARE(program.text("totalCostBox"), QStringLiteral("80.00"));
        }

        retype(name.constData(), typed);
        QCOMPARE(program.text(name.constData()), typed);
        const auto seen = program.expectBox([&] { click(program.widget("calculateButton")); });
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
