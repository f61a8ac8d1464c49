// The eight input fields and their sliders: each follows the other, whether the user moves the
// slider, types or pastes into the field, or a value comes back from the Change Value dialog.
#include "common/module1.h"
#include "kerfwise_fixture.h"

using namespace kerfwise::testing;

namespace {

// The pair rule: the slider stands at the field's leading number, rounded.
QString digitsOf(const Program& program, const char* slider) {
    return QString::number(program.value(slider));
}

} // namespace

class ValuePairsTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void arrowAndTroughClicksMoveSliderAndField() {
        Program program;
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24"));
        QCOMPARE(program.value("HScroll3Diameter"), 24);

        clickSlider(program.widget("HScroll3Diameter"), SliderPart::RightArrow);
        QCOMPARE(program.value("HScroll3Diameter"), 25);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("25"));

        clickSlider(program.widget("HScroll3Diameter"), SliderPart::TroughRight);
        QCOMPARE(program.value("HScroll3Diameter"), 29);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("29"));

        clickSlider(program.widget("HScroll3Diameter"), SliderPart::LeftArrow);
        QCOMPARE(program.value("HScroll3Diameter"), 28);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("28"));

        // The price starts with a line break after its digits; the first move drops it.
        QCOMPARE(program.text("txtPriceBF"), QStringLiteral("200\r\n"));
        clickSlider(program.widget("HScroll8PriceBF"), SliderPart::TroughRight);
        QCOMPARE(program.value("HScroll8PriceBF"), 225);
        QCOMPARE(program.text("txtPriceBF"), QStringLiteral("225"));
        QCOMPARE(qobject_cast<QPlainTextEdit*>(program.widget("txtPriceBF"))->toPlainText(),
                 QStringLiteral("225"));

        // End on the focused slider takes it to its maximum, written without a group mark.
        QCOMPARE(program.focusName(), QStringLiteral("HScroll8PriceBF"));
        press(Qt::Key_End);
        QCOMPARE(program.value("HScroll8PriceBF"), 2000);
        QCOMPARE(program.text("txtPriceBF"), QStringLiteral("2000"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // All eight sliders: their range, arrow step, large change and starting value, in both
    // modes; each shown slider is moved by its keys to prove them (page keys, Home, End).
    void everySliderHasItsRangeInBothModes_data() {
        QTest::addColumn<bool>("lumber");
        QTest::newRow("Sawlog") << false;
        QTest::newRow("Lumber") << true;
    }
    void everySliderHasItsRangeInBothModes() {
        QFETCH(bool, lumber);
        const struct {
            const char* slider;
            const char* field;
            int min, max, largeChange, start;
            bool sawlog, lumber; // shown in that mode
        } rows[] = {
            {"HScroll1CuFt", "txtCuFt", 10, 75, 5, 40, true, true},
            {"HScroll2Height", "txtHeight", 1, 36, 4, 2, false, true},
            {"HScroll3Diameter", "txtDiameter", 4, 48, 4, 24, true, false},
            {"HScroll4Width", "txtWidth", 2, 36, 4, 4, false, true},
            {"HScroll5Length", "txtLength", 1, 40, 2, 16, true, true},
            {"HScroll6Class", "txtClass", 66, 100, 4, 78, true, false},
            {"HScroll7Quantity", "txtQuantity", 1, 25, 2, 1, true, true},
            {"HScroll8PriceBF", "txtPriceBF", 25, 2000, 25, 200, true, true},
        };
        Program program;
        if (lumber) click(program.widget("Option2"));
        for (const auto& row : rows) {
            const QByteArray name(row.slider);
            auto* bar = qobject_cast<QScrollBar*>(program.widget(row.slider));
            QVERIFY2(bar, row.slider);
            QCOMPARE(bar->minimum(), row.min);
            QCOMPARE(bar->maximum(), row.max);
            QCOMPARE(bar->singleStep(), 1);
            QCOMPARE(bar->pageStep(), row.largeChange);
            QCOMPARE(program.value(row.slider), row.start);
            QCOMPARE(program.shown(row.slider), lumber ? row.lumber : row.sawlog);
            if (!program.shown(row.slider)) continue;

            clickSlider(bar, SliderPart::Thumb);
            QCOMPARE(program.focusName(), QString::fromLatin1(name));
            press(Qt::Key_PageDown);
            QCOMPARE(program.value(row.slider), std::min(row.start + row.largeChange, row.max));
            QCOMPARE(program.text(row.field),
                     QString::number(std::min(row.start + row.largeChange, row.max)));
            press(Qt::Key_Right);
            QCOMPARE(program.value(row.slider), std::min(row.start + row.largeChange + 1, row.max));
            press(Qt::Key_End);
            QCOMPARE(program.value(row.slider), row.max);
            QCOMPARE(program.text(row.field), QString::number(row.max));
            press(Qt::Key_Home);
            QCOMPARE(program.value(row.slider), row.min);
            QCOMPARE(program.text(row.field), QString::number(row.min));
        }
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Typing in the middle of a field that the program rewrites as its slider follows: the
    // cursor stays where the user typed.
    void typingInTheMiddleKeepsTheCursor() {
        Program program;
        selectAllAndType(program.widget("txtQuantity"), QStringLiteral("5"));
        QCOMPARE(program.value("HScroll7Quantity"), 5);
        press(Qt::Key_Home);
        typeText(QStringLiteral("1"));
        QCOMPARE(program.text("txtQuantity"), QStringLiteral("15"));
        QCOMPARE(program.value("HScroll7Quantity"), 15);
        typeText(QStringLiteral("0"));
        QCOMPARE(program.text("txtQuantity"), QStringLiteral("105"));
        QCOMPARE(program.value("HScroll7Quantity"), 15); // beyond its range: it stays

        // The same in the length; Backspace then takes back the character just typed.
        selectAllAndType(program.widget("txtLength"), QStringLiteral("3"));
        press(Qt::Key_Home);
        typeText(QStringLiteral("1"));
        QCOMPARE(program.text("txtLength"), QStringLiteral("13"));
        QCOMPARE(program.value("HScroll5Length"), 13);
        typeText(QStringLiteral("2"));
        QCOMPARE(program.text("txtLength"), QStringLiteral("123"));
        press(Qt::Key_Backspace);
        QCOMPARE(program.text("txtLength"), QStringLiteral("13"));
        QCOMPARE(program.value("HScroll5Length"), 13);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The keys of a focused slider, as on any horizontal scroll bar: Left and Up step down,
    // Right and Down step up, the page keys move by the large change.
    void keysMoveTheFocusedSlider_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("position");
        QTest::newRow("Right") << int(Qt::Key_Right) << 25;
        QTest::newRow("Left") << int(Qt::Key_Left) << 23;
        QTest::newRow("Down") << int(Qt::Key_Down) << 25;
        QTest::newRow("Up") << int(Qt::Key_Up) << 23;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 28;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 20;
        QTest::newRow("Home") << int(Qt::Key_Home) << 4;
        QTest::newRow("End") << int(Qt::Key_End) << 48;
    }
    void keysMoveTheFocusedSlider() {
        QFETCH(int, key);
        QFETCH(int, position);
        Program program;
        clickSlider(program.widget("HScroll3Diameter"), SliderPart::Thumb);
        QCOMPARE(program.focusName(), QStringLiteral("HScroll3Diameter"));
        QCOMPARE(program.value("HScroll3Diameter"), 24);
        press(Qt::Key(key));
        QCOMPARE(program.value("HScroll3Diameter"), position);
        QCOMPARE(program.text("txtDiameter"), QString::number(position));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void thumbDragUpdatesFieldAtEveryStep() {
        Program program;
        auto* bar = qobject_cast<QScrollBar*>(program.widget("HScroll3Diameter"));
        QVERIFY(bar);
        int steps = 0;
        int movedDuringDrag = 0;
        dragThumb(bar, 40, [&] {
            ++steps;
            QVERIFY(bar->isSliderDown());
            QCOMPARE(program.text("txtDiameter"), digitsOf(program, "HScroll3Diameter"));
            movedDuringDrag = std::max(movedDuringDrag, program.value("HScroll3Diameter") - 24);
        });
        QVERIFY(steps > 0);
        QVERIFY2(movedDuringDrag > 1, "the value did not follow the thumb during the drag");
        QVERIFY(!bar->isSliderDown());
        QCOMPARE(program.text("txtDiameter"), digitsOf(program, "HScroll3Diameter"));
        QVERIFY(program.value("HScroll3Diameter") > 24);

        // Dragged back past the start, to the left end.
        dragThumb(bar, -200, [&] {
            QCOMPARE(program.text("txtDiameter"), digitsOf(program, "HScroll3Diameter"));
        });
        QCOMPARE(program.value("HScroll3Diameter"), 4);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("4"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void typingMovesSliderAtEveryChange() {
        Program program;
        const struct {
            const char* field;
            const char* slider;
            Qt::Key key; // typed into the field; Qt::Key_A selects its whole text first
            const char* text;
            int position;
        } steps[] = {
            // clang-format off
            {"txtLength", "HScroll5Length", Qt::Key_A, "2", 2},
            {"txtLength", "HScroll5Length", Qt::Key_5, "25", 25},
            {"txtLength", "HScroll5Length", Qt::Key_Backspace, "2", 2},
            {"txtLength", "HScroll5Length", Qt::Key_Period, "2.", 2},
            {"txtLength", "HScroll5Length", Qt::Key_5, "2.5", 2}, // half to even: no move
            {"txtLength", "HScroll5Length", Qt::Key_Backspace, "2.", 2},
            {"txtLength", "HScroll5Length", Qt::Key_Backspace, "2", 2},
            {"txtLength", "HScroll5Length", Qt::Key_9, "29", 29},
            {"txtLength", "HScroll5Length", Qt::Key_X, "29x", 29},
            {"txtLength", "HScroll5Length", Qt::Key_Return, "29x\r\n", 29}, // presses no button
            {"txtDiameter", "HScroll3Diameter", Qt::Key_A, "3", 24}, // refused on the way to 30
            {"txtDiameter", "HScroll3Diameter", Qt::Key_0, "30", 30},
            {"txtDiameter", "HScroll3Diameter", Qt::Key_Backspace, "3", 30},
            {"txtDiameter", "HScroll3Diameter", Qt::Key_Backspace, "", 30},
            {"txtDiameter", "HScroll3Diameter", Qt::Key_8, "8", 8},
            {"txtDiameter", "HScroll3Diameter", Qt::Key_Period, "8.", 8},
            {"txtDiameter", "HScroll3Diameter", Qt::Key_6, "9", 9}, // 8.6 moves it: rewritten
            {"txtDiameter", "HScroll3Diameter", Qt::Key_1, "91", 9}, // typing goes on at the end
            // clang-format on
        };
        for (const auto& step : steps) {
            QWidget* field = program.widget(step.field);
            if (step.key == Qt::Key_A)
                selectAllAndType(field, QString::fromLatin1(step.text));
            else
                press(step.key);
            QCOMPARE(program.focusName(), QString::fromLatin1(step.field));
            QCOMPARE(program.text(step.field), QString::fromLatin1(step.text));
            QCOMPARE(program.value(step.slider), step.position);
        }
        QVERIFY(program.text("txtTotalWeight").isEmpty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Texts whose leading number the slider takes: the slider moves, and when it really moved
    // the field then shows its digits.
    void acceptedTexts_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<bool>("typed"); // typed over the whole text, else pasted over it
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        auto row = [](const char* tag, const char* field, const char* slider, bool typed,
                      const QString& text, int position, const QString& shown) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider) << typed << text
                               << position << shown;
        };
        row("letters after digits", "txtLength", "HScroll5Length", false, "12ab", 12, "12");
        row("a half to even, up", "txtLength", "HScroll5Length", false, "7.5", 8, "8");
        row("a fraction at the slider's value", "txtLength", "HScroll5Length", false, "16.4", 16,
            "16.4");
        row("a blank first", "txtLength", "HScroll5Length", false, " 20", 20, "20");
        row("a plus sign", "txtDiameter", "HScroll3Diameter", false, "+45", 45, "45");
        row("an exponent", "txtLength", "HScroll5Length", false, "3e1", 3, "3");
        row("a group mark", "txtDiameter", "HScroll3Diameter", false, "4,5", 4, "4");
        row("a line break after", "txtDiameter", "HScroll3Diameter", false, "30\n", 30, "30");
        row("a fraction near the value", "txtDiameter", "HScroll3Diameter", false, "24.5", 24,
            "24.5");
        row("the minimum", "txtCuFt", "HScroll1CuFt", false, "10", 10, "10");
        row("the maximum typed", "txtPriceBF", "HScroll8PriceBF", true, "2000", 2000, "2000");
        row("the class maximum", "txtClass", "HScroll6Class", true, "100", 100, "100");
        row("30 typed", "txtDiameter", "HScroll3Diameter", true, "30", 30, "30");
    }
    void acceptedTexts() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, slider);
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(QString, shown);
        Program program;
        enterDirectly(program.widget(field.constData()), typed, text);
        QCOMPARE(program.value(slider.constData()), position);
        QCOMPARE(program.text(field.constData()), shown);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Texts whose value the slider refuses: the slider stays, the field keeps the text as
    // entered, and nothing else happens.
    void refusedTexts_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        auto row = [](const char* tag, const char* field, const char* slider, bool typed,
                      const QString& text, int position) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider) << typed << text
                               << position;
        };
        row("emptied", "txtDiameter", "HScroll3Diameter", true, "", 24);
        row("3 on the way to 30", "txtDiameter", "HScroll3Diameter", true, "3", 24);
        row("below the minimum", "txtCuFt", "HScroll1CuFt", false, "9", 40);
        row("above the maximum", "txtPriceBF", "HScroll8PriceBF", false, "2001", 200);
        row("outside 16 bits", "txtDiameter", "HScroll3Diameter", false, "99999", 24);
        row("a half past 16 bits", "txtLength", "HScroll5Length", false, "32767.5", 16);
        row("negative", "txtDiameter", "HScroll3Diameter", true, "-5", 24);
        row("50 digits", "txtQuantity", "HScroll7Quantity", false, QString(50, '7'), 1);
        row("400 digits", "txtClass", "HScroll6Class", false, QString(400, '9'), 78);
        row("a million digits", "txtLength", "HScroll5Length", false, QString(1000000, '5'), 16);
        row("letters only", "txtLength", "HScroll5Length", true, "abc", 16);
        row("a point alone", "txtLength", "HScroll5Length", true, ".", 16);
        row("control characters", "txtClass", "HScroll6Class", false,
            QStringLiteral("\x01\x02\x1b\x7f"), 78);
        row("a tab before letters", "txtLength", "HScroll5Length", false, "\tx", 16);
        row("a tall blank", "txtQuantity", "HScroll7Quantity", false, "\n\n5", 1);
    }
    void refusedTexts() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, slider);
        QFETCH(bool, typed);
        QFETCH(QString, text);
        QFETCH(int, position);
        Program program;
        QWidget* box = program.widget(field.constData());
        enterDirectly(box, typed, text);
        QCOMPARE(program.value(slider.constData()), position);
        QString entered = text;
        entered.replace('\n', QStringLiteral("\r\n"));
        QCOMPARE(program.text(field.constData()), entered);
        QCOMPARE(qobject_cast<QPlainTextEdit*>(box)->toPlainText(), text);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The dialog's value lands in the field that gets the focus back, which passes the focus on
    // to Calculate; the slider follows, and rewrites the field when it really moved.
    void dialogValueLandsInItsField_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<QString>("before"); // entered first through the dialog, if any
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        auto row = [](const char* tag, const char* field, const char* slider, const char* before,
                      const char* entry, int position, const char* shown) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider)
                               << QString::fromLatin1(before) << QString::fromLatin1(entry)
                               << position << QString::fromLatin1(shown);
        };
        row("30", "txtDiameter", "HScroll3Diameter", "", "30", 30, "30");
        row("47.5 rounds to even, up", "txtDiameter", "HScroll3Diameter", "", "47.5", 48, "48");
        row("20.5 rounds to even, down", "txtDiameter", "HScroll3Diameter", "", "20.5", 20, "20");
        row("20.5 at 20 keeps its fraction", "txtDiameter", "HScroll3Diameter", "20", "20.5", 20,
            "20.5");
        row("99.5 for the class", "txtClass", "HScroll6Class", "", "99.5", 100, "100");
        row("the price maximum", "txtPriceBF", "HScroll8PriceBF", "", "2000", 2000, "2000");
        row("1.5 for the length", "txtLength", "HScroll5Length", "", "1.5", 2, "2");
        row("the weight minimum", "txtCuFt", "HScroll1CuFt", "", "10", 10, "10");
    }
    void dialogValueLandsInItsField() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, slider);
        QFETCH(QString, before);
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(QString, shown);
        Program program;
        if (!before.isEmpty()) QVERIFY(program.enterThroughDialog(field.constData(), before));
        QVERIFY(program.enterThroughDialog(field.constData(), entry));
        QCOMPARE(program.value(slider.constData()), position);
        QCOMPARE(program.text(field.constData()), shown);
        QVERIFY(Module1::strNewValue.empty());
        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void clickOnFieldGivesDialogItsRange() {
        Program program;
        QVERIFY(program.openChangeDialog("txtClass"));
        QCOMPARE(QString::fromStdString(Module1::strMinValue), QStringLiteral("66"));
        QCOMPARE(QString::fromStdString(Module1::strMaxValue), QStringLiteral("100"));
        QCOMPARE(program.dialogWidget("lblMinValue")->property("text").toString(),
                 QStringLiteral("66"));
        QCOMPARE(program.dialogWidget("lblMaxValue")->property("text").toString(),
                 QStringLiteral("100"));
        // The main window stays usable while the dialog is open.
        clickSlider(program.widget("HScroll6Class"), SliderPart::RightArrow);
        QCOMPARE(program.value("HScroll6Class"), 79);
        QCOMPARE(program.text("txtClass"), QStringLiteral("79"));
        QVERIFY(program.dialog());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A waiting value goes to whichever field gets the focus first; with nothing waiting a
    // field that gets the focus keeps its text and the focus.
    void waitingValueGoesToFirstFieldFocused() {
        Program program;
        click(program.widget("Picture1"));
        QCOMPARE(program.focusName(), QStringLiteral("Picture1"));
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("txtQuantity"));
        QCOMPARE(program.text("txtQuantity"), QStringLiteral("1"));
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("txtClass"));
        QCOMPARE(program.text("txtClass"), QStringLiteral("78"));

        Module1::strNewValue = "35";
        press(Qt::Key_Tab);
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("35"));
        QCOMPARE(program.value("HScroll3Diameter"), 35);
        QVERIFY(Module1::strNewValue.empty());
        QCOMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QCOMPARE(program.text("txtClass"), QStringLiteral("78"));

        // The value was taken once: the same field focused again keeps its text.
        click(program.widget("Picture1"));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("txtDiameter"));
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("35"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

private:
    static void enterDirectly(QWidget* field, bool typed, const QString& text) {
        QVERIFY(field);
        if (typed) {
            field->setFocus(Qt::MouseFocusReason);
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        } else {
            paste(field, text);
        }
    }
};

QTEST_MAIN(ValuePairsTest)
#include "value_pairs_test.moc"
