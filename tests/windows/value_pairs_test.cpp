// The input fields and their sliders: each follows the other, whether the user moves the
// slider, types or pastes into the field, or a value comes back from the Change Value dialog.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

using namespace kerfwise::testing;

namespace {

// The pair rule: the slider stands at the field's leading number, rounded.
QString digitsOf(const Program& program, const char* slider) {
    // Plain digits without a group mark, the form in which a moved slider writes its field: 2000
    // gives "2000", not "2,000".
    return QString::number(program.value(slider));
}

} // namespace

// Drives a fresh Program in each test, by mouse, keys, paste or the dialog, and then compares
// slider and field. A slot whose name ends in _data fills a table, and Qt Test runs the slot of
// the same name once for each of its rows. The expectations build on the starting values: diameter
// 24, length 16, weight 40, form class 78, quantity 1 and price 200. Tests end by checking that no
// message box came up unasked, since a wrong value could otherwise go by behind one.
class ValuePairsTest : public WindowTest {
    Q_OBJECT

private slots:
    // Goes through the parts of a slider in turn, each step starting from the value the last one
    // left.
    void arrowAndTroughClicksMoveSliderAndField() {
        Program program;
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QCOMPARE(program.value("diameterSlider"), 24);

        clickSlider(program.widget("diameterSlider"), SliderPart::RightArrow);
        QCOMPARE(program.value("diameterSlider"), 25);
        QCOMPARE(program.text("diameterField"), QStringLiteral("25"));

        // A click in the trough moves by the large change, 4 for the diameter: 25 + 4 = 29.
        clickSlider(program.widget("diameterSlider"), SliderPart::TroughRight);
        QCOMPARE(program.value("diameterSlider"), 29);
        QCOMPARE(program.text("diameterField"), QStringLiteral("29"));

        // Back by one only, which tells the arrow step from the large change.
        clickSlider(program.widget("diameterSlider"), SliderPart::LeftArrow);
        QCOMPARE(program.value("diameterSlider"), 28);
        QCOMPARE(program.text("diameterField"), QStringLiteral("28"));

        // The price starts with a line break after its digits; the first move drops it.
        QCOMPARE(program.text("priceField"), QStringLiteral("200\r\n"));
        // The large change of the price is 25, so 200 becomes 225. The field is written anew from
        // the slider's value, and the line break goes with the old text.
        clickSlider(program.widget("priceSlider"), SliderPart::TroughRight);
        QCOMPARE(program.value("priceSlider"), 225);
        QCOMPARE(program.text("priceField"), QStringLiteral("225"));
        // The widget is read directly as well, because program.text() gives line breaks in another
        // form than the widget holds them.
        QCOMPARE(qobject_cast<QPlainTextEdit*>(program.widget("priceField"))->toPlainText(),
                 QStringLiteral("225"));

        // End on the focused slider takes it to its maximum, written without a group mark.
        QCOMPARE(program.focusName(), QStringLiteral("priceSlider"));
        // Reaches the price slider only because the click in its trough left the focus there.
        press(Qt::Key_End);
        QCOMPARE(program.value("priceSlider"), 2000);
        QCOMPARE(program.text("priceField"), QStringLiteral("2000"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Every slider: its range, arrow step, large change and starting value, in every mode;
    // each shown slider is moved by its keys to prove them (page keys, Home, End).
    void everySliderHasItsRangeInEveryMode_data() { addModeRows(); }
    // Runs once for each mode and walks through all inputs of the reference table, so an input
    // added there is checked here without further code.
    void everySliderHasItsRangeInEveryMode() {
        Program program;
        const reference::ModeStatement& shownMode = chooseModeOfRow(program);
        for (const reference::Input& row : reference::kInputs) {
            const QByteArray slider = sliderOf(row), field = fieldOf(row);
            // Value and text are compared before the test for being shown, so the inputs hidden in
            // this mode are covered too.
            QCOMPARE(program.value(slider), row.start);
            QCOMPARE(program.text(field), qstring(row.startText));
            // Slider and field must appear and vanish together, as the reference table says for
            // the mode.
            QCOMPARE(program.shown(slider), reference::shownIn(row.field, shownMode.mode));
            QCOMPARE(program.shown(field), reference::shownIn(row.field, shownMode.mode));
            if (!program.shown(slider)) continue; // its widget is made when first shown
            auto* bar = qobject_cast<QScrollBar*>(program.widget(slider));
            // The cast gives null if the widget is missing or is no scroll bar; stopping here
            // keeps the lines below from using it.
            QVERIFY2(bar, slider);
            QCOMPARE(bar->minimum(), row.min);
            QCOMPARE(bar->maximum(), row.max);
            QCOMPARE(bar->singleStep(), 1);
            QCOMPARE(bar->pageStep(), row.largeChange);

            // A click on the thumb gives the slider the focus without moving it, so the keys start
            // from the row's starting value.
            clickSlider(bar, SliderPart::Thumb);
            QCOMPARE(program.focusName(), QString::fromLatin1(slider));
            press(Qt::Key_PageDown);
            // The step ends at the maximum where the range has too little room left. For the
            // diameter it is min(24 + 4, 48) = 28.
            QCOMPARE(program.value(slider), std::min(row.start + row.largeChange, row.max));
            QCOMPARE(program.text(field),
                     qstring(positionText(row, std::min(row.start + row.largeChange, row.max))));
            press(Qt::Key_Right);
            // One step further than the page, again held at the maximum; a slider already there
            // stays.
            QCOMPARE(program.value(slider), std::min(row.start + row.largeChange + 1, row.max));
            // End and Home follow each other so that both ends are reached by a real move, and the
            // field must show each of them.
            press(Qt::Key_End);
            QCOMPARE(program.value(slider), row.max);
            QCOMPARE(program.text(field), qstring(positionText(row, row.max)));
            press(Qt::Key_Home);
            QCOMPARE(program.value(slider), row.min);
            QCOMPARE(program.text(field), qstring(positionText(row, row.min)));
        }
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Typing in the middle of a field that the program rewrites as its slider follows: the
    // cursor stays where the user typed.
    void typingInTheMiddleKeepsTheCursor() {
        Program program;
        // Leaves "5" in the field and the slider at 5, a known start for typing in front of it.
        selectAllAndType(program.widget("quantityField"), QStringLiteral("5"));
        QCOMPARE(program.value("quantitySlider"), 5);
        // Puts the cursor before the "5", so that the next character makes "15" and moves the
        // slider, which rewrites the field.
        press(Qt::Key_Home);
        typeText(QStringLiteral("1"));
        QCOMPARE(program.text("quantityField"), QStringLiteral("15"));
        QCOMPARE(program.value("quantitySlider"), 15);
        typeText(QStringLiteral("0"));
        // Shows where the cursor stood after the rewrite: between the two digits. At the end the 0
        // would have given "150", at the start "015".
        QCOMPARE(program.text("quantityField"), QStringLiteral("105"));
        QCOMPARE(program.value("quantitySlider"), 15); // beyond its range: it stays

        // The same in the length; Backspace then takes back the character just typed.
        selectAllAndType(program.widget("lengthField"), QStringLiteral("3"));
        press(Qt::Key_Home);
        typeText(QStringLiteral("1"));
        QCOMPARE(program.text("lengthField"), QStringLiteral("13"));
        QCOMPARE(program.value("lengthSlider"), 13);
        typeText(QStringLiteral("2"));
        QCOMPARE(program.text("lengthField"), QStringLiteral("123"));
        press(Qt::Key_Backspace);
        // Backspace removes the 2 in "123". Had the cursor slipped to the end, it would have
        // removed the 3 and left "12".
        QCOMPARE(program.text("lengthField"), QStringLiteral("13"));
        QCOMPARE(program.value("lengthSlider"), 13);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The keys of a focused slider, as on any horizontal scroll bar: Left and Up step down,
    // Right and Down step up, the page keys move by the large change.
    void keysMoveTheFocusedSlider_data() {
        QTest::addColumn<int>("key");
        // The slider's place after one key press, counted from the diameter's start of 24.
        QTest::addColumn<int>("position");
        QTest::newRow("Right") << int(Qt::Key_Right) << 25;
        QTest::newRow("Left") << int(Qt::Key_Left) << 23;
        QTest::newRow("Down") << int(Qt::Key_Down) << 25;
        QTest::newRow("Up") << int(Qt::Key_Up) << 23;
        // The large change is 4: 24 + 4 = 28 here and 24 - 4 = 20 for Page Up.
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 28;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 20;
        // Home and End go to the ends of the diameter's range, 4 and 48.
        QTest::newRow("Home") << int(Qt::Key_Home) << 4;
        QTest::newRow("End") << int(Qt::Key_End) << 48;
    }
    void keysMoveTheFocusedSlider() {
        QFETCH(int, key);
        QFETCH(int, position);
        Program program;
        clickSlider(program.widget("diameterSlider"), SliderPart::Thumb);
        QCOMPARE(program.focusName(), QStringLiteral("diameterSlider"));
        // Makes sure that the click for the focus moved nothing; otherwise the expected positions
        // would be off.
        QCOMPARE(program.value("diameterSlider"), 24);
        // The table holds the key as an int, the type QFETCH must name, so it is turned back into
        // a key here.
        press(Qt::Key(key));
        QCOMPARE(program.value("diameterSlider"), position);
        QCOMPARE(program.text("diameterField"), QString::number(position));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Drags the thumb and looks at the field while the button is still held, not only after its
    // release.
    void thumbDragUpdatesFieldAtEveryStep() {
        Program program;
        auto* bar = qobject_cast<QScrollBar*>(program.widget("diameterSlider"));
        QVERIFY(bar);
        int steps = 0;
        int movedDuringDrag = 0;
        // The function given to dragThumb runs during the drag. A check that fails in it marks the
        // test as failed but returns only from that function, not from the test.
        dragThumb(bar, 40, [&] {
            ++steps;
            QVERIFY(bar->isSliderDown());
            QCOMPARE(program.text("diameterField"), digitsOf(program, "diameterSlider"));
            // Keeps the farthest distance from the starting value 24 seen during the drag.
            movedDuringDrag = std::max(movedDuringDrag, program.value("diameterSlider") - 24);
        });
        // Without a single step the checks in the callback would not have run, and the test would
        // prove nothing.
        QVERIFY(steps > 0);
        // More than one position away while dragging: a slider that jumped only on release would
        // leave this at 0.
        QVERIFY2(movedDuringDrag > 1, "the value did not follow the thumb during the drag");
        QVERIFY(!bar->isSliderDown());
        QCOMPARE(program.text("diameterField"), digitsOf(program, "diameterSlider"));
        QVERIFY(program.value("diameterSlider") > 24);

        // Dragged back past the start, to the left end.
        dragThumb(bar, -200, [&] {
            // The field must follow on the way down as well, including the part of the drag that
            // goes past the left end.
            QCOMPARE(program.text("diameterField"), digitsOf(program, "diameterSlider"));
        });
        // The drag back is far longer than the one forward, so the value stops at the minimum of
        // 4.
        QCOMPARE(program.value("diameterSlider"), 4);
        QCOMPARE(program.text("diameterField"), QStringLiteral("4"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Plays one typing session key by key. The steps depend on each other: every row starts from
    // the text and position the row before it left, so rows cannot be moved or dropped singly.
    void typingMovesSliderAtEveryChange() {
        Program program;
        const struct {
            const char* field;
            const char* slider;
            Qt::Key key; // typed into the field; Qt::Key_A selects its whole text first
            // The whole text expected in the field after the key. For Qt::Key_A it is also what
            // gets typed.
            const char* text;
            // Where the slider must stand afterwards. It keeps its last place when the text is
            // refused: "91" is above 48, so the slider stays at 9.
            int position;
        } steps[] = {
            // clang-format off
            {"lengthField", "lengthSlider", Qt::Key_A, "2", 2},
            {"lengthField", "lengthSlider", Qt::Key_5, "25", 25},
            {"lengthField", "lengthSlider", Qt::Key_Backspace, "2", 2},
            {"lengthField", "lengthSlider", Qt::Key_Period, "2.", 2},
            {"lengthField", "lengthSlider", Qt::Key_5, "2.5", 2}, // half to even: no move
            {"lengthField", "lengthSlider", Qt::Key_Backspace, "2.", 2},
            {"lengthField", "lengthSlider", Qt::Key_Backspace, "2", 2},
            {"lengthField", "lengthSlider", Qt::Key_9, "29", 29},
            {"lengthField", "lengthSlider", Qt::Key_X, "29x", 29},
            {"lengthField", "lengthSlider", Qt::Key_Return, "29x\r\n", 29}, // presses no button
            {"diameterField", "diameterSlider", Qt::Key_A, "3", 24}, // refused on the way to 30
            {"diameterField", "diameterSlider", Qt::Key_0, "30", 30},
            {"diameterField", "diameterSlider", Qt::Key_Backspace, "3", 30},
            {"diameterField", "diameterSlider", Qt::Key_Backspace, "", 30},
            {"diameterField", "diameterSlider", Qt::Key_8, "8", 8},
            {"diameterField", "diameterSlider", Qt::Key_Period, "8.", 8},
            {"diameterField", "diameterSlider", Qt::Key_6, "9", 9}, // 8.6 moves it: rewritten
            {"diameterField", "diameterSlider", Qt::Key_1, "91", 9}, // typing goes on at the end
            // clang-format on
        };
        for (const auto& step : steps) {
            QWidget* field = program.widget(step.field);
            // Qt::Key_A serves as a mark for "replace everything", so the table cannot use it to
            // type the letter itself.
            if (step.key == Qt::Key_A)
                selectAllAndType(field, QString::fromLatin1(step.text));
            else
                press(step.key);
            // The focus must stay in the field although the slider moves and may rewrite the text;
            // otherwise the next key would go elsewhere.
            QCOMPARE(program.focusName(), QString::fromLatin1(step.field));
            // Compared after every key, because the text is replaced only when the slider moves.
            // "2.5" rounds to 2, where the slider already stands, and stays; "8.6" moves it from 8
            // to 9 and turns into "9".
            QCOMPARE(program.text(step.field), QString::fromLatin1(step.text));
            QCOMPARE(program.value(step.slider), step.position);
        }
        // The result box is still empty, so the Return typed above did not set off a calculation.
        QVERIFY(program.text("totalWeightBox").isEmpty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Texts whose leading number the slider takes: the slider moves, and when it really moved
    // the field then shows its digits.
    void acceptedTexts_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QByteArray>("slider");
        QTest::addColumn<bool>("typed"); // typed over the whole text, else pasted over it
        QTest::addColumn<QString>("text");
        // Position and shown text are separate columns because they differ when the slider does
        // not move: "16.4" leaves it at 16 and stays in the field as written.
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("shown");
        // Fills a row in the order of the columns above. Both order and types must match them,
        // which is why the plain strings are wrapped.
        auto row = [](const char* tag, const char* field, const char* slider, bool typed,
                      const QString& text, int position, const QString& shown) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider) << typed << text
                               << position << shown;
        };
        // Reading stops at the first character that does not belong to the number, so "12ab"
        // counts as 12; the slider moves from 16 and the field is rewritten.
        row("letters after digits", "lengthField", "lengthSlider", false, "12ab", 12, "12");
        // A half goes to the even neighbour: 7.5 lies between 7 and 8 and becomes 8.
        row("a half to even, up", "lengthField", "lengthSlider", false, "7.5", 8, "8");
        row("a fraction at the slider's value", "lengthField", "lengthSlider", false, "16.4", 16,
            "16.4");
        row("a blank first", "lengthField", "lengthSlider", false, " 20", 20, "20");
        row("a plus sign", "diameterField", "diameterSlider", false, "+45", 45, "45");
        // The exponent is not read: the value is 3, not 30.
        row("an exponent", "lengthField", "lengthSlider", false, "3e1", 3, "3");
        // The comma ends the number, which gives 4 and not 45. As 4 is the diameter's minimum, it
        // is just accepted.
        row("a group mark", "diameterField", "diameterSlider", false, "4,5", 4, "4");
        row("a line break after", "diameterField", "diameterSlider", false, "30\n", 30, "30");
        // 24.5 goes to the even 24, the starting value. The slider does not move, so the fraction
        // stays in the field.
        row("a fraction near the value", "diameterField", "diameterSlider", false, "24.5", 24,
            "24.5");
        row("the minimum", "weightField", "weightSlider", false, "10", 10, "10");
        row("the maximum typed", "priceField", "priceSlider", true, "2000", 2000, "2000");
        // Typed digit by digit, "1" and "10" lie below the minimum of 66 and are refused on the
        // way; only "100" moves the slider.
        row("the class maximum", "formClassField", "formClassSlider", true, "100", 100, "100");
        row("30 typed", "diameterField", "diameterSlider", true, "30", 30, "30");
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
        // The starting value of the slider, as a refused text must not move it.
        QTest::addColumn<int>("position");
        auto row = [](const char* tag, const char* field, const char* slider, bool typed,
                      const QString& text, int position) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider) << typed << text
                               << position;
        };
        row("emptied", "diameterField", "diameterSlider", true, "", 24);
        row("3 on the way to 30", "diameterField", "diameterSlider", true, "3", 24);
        // One below the minimum of 10; the next row is one above the maximum of 2000. With the
        // accepted 10 and 2000 they fix both ends of the range as inclusive.
        row("below the minimum", "weightField", "weightSlider", false, "9", 40);
        row("above the maximum", "priceField", "priceSlider", false, "2001", 200);
        row("outside 16 bits", "diameterField", "diameterSlider", false, "99999", 24);
        // Rounded to even this is 32768, one more than a signed 16-bit number can hold.
        row("a half past 16 bits", "lengthField", "lengthSlider", false, "32767.5", 16);
        row("negative", "diameterField", "diameterSlider", true, "-5", 24);
        row("50 digits", "quantityField", "quantitySlider", false, QString(50, '7'), 1);
        // 400 nines are more than a double can hold, whose largest value is about 1.8e308. Such a
        // text has to be refused like any other number that is too large.
        row("400 digits", "formClassField", "formClassSlider", false, QString(400, '9'), 78);
        row("a million digits", "lengthField", "lengthSlider", false, QString(1000000, '5'), 16);
        row("letters only", "lengthField", "lengthSlider", true, "abc", 16);
        row("a point alone", "lengthField", "lengthSlider", true, ".", 16);
        row("control characters", "formClassField", "formClassSlider", false,
            QStringLiteral("\x01\x02\x1b\x7f"), 78);
        row("a tab before letters", "lengthField", "lengthSlider", false, "\tx", 16);
        // Line breaks before the digit are not skipped as the blank in " 20" is, so the 5 is not
        // taken and the slider stays at 1.
        row("a tall blank", "quantityField", "quantitySlider", false, "\n\n5", 1);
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
        // program.text() gives a line break as "\r\n" while the widget holds "\n", so "\n\n5" is
        // expected as "\r\n\r\n5" there and unchanged in the widget.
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
        // The column "before" may be empty, which means that the dialog is used once only.
        auto row = [](const char* tag, const char* field, const char* slider, const char* before,
                      const char* entry, int position, const char* shown) {
            QTest::newRow(tag) << QByteArray(field) << QByteArray(slider)
                               << QString::fromLatin1(before) << QString::fromLatin1(entry)
                               << position << QString::fromLatin1(shown);
        };
        row("30", "diameterField", "diameterSlider", "", "30", 30, "30");
        // 47.5 lies between 47 and 48 and goes to the even 48. The slider moves there from 24, and
        // the field loses the fraction.
        row("47.5 rounds to even, up", "diameterField", "diameterSlider", "", "47.5", 48, "48");
        // Also a half, but the even neighbour is now the lower one. The slider still moves, from
        // 24 to 20, so the field shows "20".
        row("20.5 rounds to even, down", "diameterField", "diameterSlider", "", "20.5", 20, "20");
        // The first entry brings the slider to 20. Then 20.5 rounds to where it already stands,
        // nothing moves, and the field keeps "20.5".
        row("20.5 at 20 keeps its fraction", "diameterField", "diameterSlider", "20", "20.5", 20,
            "20.5");
        row("99.5 for the class", "formClassField", "formClassSlider", "", "99.5", 100, "100");
        row("the price maximum", "priceField", "priceSlider", "", "2000", 2000, "2000");
        row("1.5 for the length", "lengthField", "lengthSlider", "", "1.5", 2, "2");
        row("the weight minimum", "weightField", "weightSlider", "", "10", 10, "10");
    }
    void dialogValueLandsInItsField() {
        QFETCH(QByteArray, field);
        QFETCH(QByteArray, slider);
        QFETCH(QString, before);
        QFETCH(QString, entry);
        QFETCH(int, position);
        QFETCH(QString, shown);
        Program program;
        // Goes through the dialog as well, so that the second entry meets a slider already
        // standing at the rounded value.
        if (!before.isEmpty()) QVERIFY(program.enterThroughDialog(field.constData(), before));
        QVERIFY(program.enterThroughDialog(field.constData(), entry));
        QCOMPARE(program.value(slider.constData()), position);
        QCOMPARE(program.text(field.constData()), shown);
        // The field must have taken the waiting value; one left over would land in the next field
        // that gets the focus.
        QVERIFY(program.input().pendingValue().empty());
        // Tried repeatedly, because the focus may reach Calculate only after further events have
        // been handled.
        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void clickOnFieldGivesDialogItsRange() {
        Program program;
        QVERIFY(program.openChangeDialog("formClassField"));
        // The dialog must get the range of the field that was clicked, here the form class with 66
        // to 100, and show the same two numbers.
        QCOMPARE(program.change().range().min, 66);
        QCOMPARE(program.change().range().max, 100);
        // Reads the text by its property name, so the widget's class need not be known. A missing
        // property gives an empty string and fails the comparison.
        QCOMPARE(program.dialogWidget("minimumValue")->property("text").toString(),
                 QStringLiteral("66"));
        QCOMPARE(program.dialogWidget("maximumValue")->property("text").toString(),
                 QStringLiteral("100"));
        // The main window stays usable while the dialog is open.
        clickSlider(program.widget("formClassSlider"), SliderPart::RightArrow);
        // One arrow step from the starting 78; the field follows although the dialog is still
        // open.
        QCOMPARE(program.value("formClassSlider"), 79);
        QCOMPARE(program.text("formClassField"), QStringLiteral("79"));
        QVERIFY(program.dialog());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A waiting value goes to whichever field gets the focus first; with nothing waiting a
    // field that gets the focus keeps its text and the focus.
    void waitingValueGoesToFirstFieldFocused() {
        Program program;
        // The picture is the fixed starting point for the Tab key. From it the order is quantity,
        // form class, diameter.
        click(program.widget("woodPicture"));
        QCOMPARE(program.focusName(), QStringLiteral("woodPicture"));
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("quantityField"));
        QCOMPARE(program.text("quantityField"), QStringLiteral("1"));
        press(Qt::Key_Tab);
        QCOMPARE(program.focusName(), QStringLiteral("formClassField"));
        QCOMPARE(program.text("formClassField"), QStringLiteral("78"));

        // Offered while the form class has the focus. Only a field that newly gets the focus takes
        // the value, so it goes to the diameter at the next Tab.
        program.input().pendingValue().offer("35");
        press(Qt::Key_Tab);
        QCOMPARE(program.text("diameterField"), QStringLiteral("35"));
        QCOMPARE(program.value("diameterSlider"), 35);
        QVERIFY(program.input().pendingValue().empty());
        // Taking a value passes the focus on to Calculate, unlike the two visits above, where
        // nothing was waiting.
        QCOMPARE(program.focusName(), QStringLiteral("calculateButton"));
        // The field that had the focus when the value was offered must not have changed.
        QCOMPARE(program.text("formClassField"), QStringLiteral("78"));

        // The value was taken once: the same field focused again keeps its text.
        click(program.widget("woodPicture"));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        // Nothing is waiting any more, so the focus stays in the field and is not passed on.
        QCOMPARE(program.focusName(), QStringLiteral("diameterField"));
        QCOMPARE(program.text("diameterField"), QStringLiteral("35"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

private:
    // Replaces the whole text of a field without the dialog. A missing field fails the check
    // below, which returns only from this helper and leaves the test to go on with its
    // comparisons.
    static void enterDirectly(QWidget* field, bool typed, const QString& text) {
        QVERIFY(field);
        if (typed) {
            field->setFocus(Qt::MouseFocusReason);
            // Selecting and deleting first leaves the field empty, so an empty text tests just
            // that. The characters then arrive one at a time, and the slider reacts to each state
            // in between.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(field, Qt::Key_Backspace);
            QTest::keyClicks(field, text);
        } else {
            // Pasting brings the whole text in at once, so no shorter beginning of it is tried on
            // the slider.
            paste(field, text);
        }
    }
};

// Supplies main() with a Qt application. The class with Q_OBJECT is defined in a source file, so
// its generated code has to be included below.
QTEST_MAIN(ValuePairsTest)
#include "value_pairs_test.moc"
