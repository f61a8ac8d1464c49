// The help and notice boxes: F1 and F12 on the Calculate button, F1 on the three board-foot
// boxes, read from the real message box.
#include "kerfwise_fixture.h"
#include "reference/help_boxes.h"
#include "stated_controls.h"
#include "window_test.h"

using namespace kerfwise::testing;

namespace {

// Test columns carry these values as int, and keyShowsItsBox casts them back, so a row's number
// must come from this enum.
enum class Box { General, Notice, Doyle, International, Scribner };

// Each box's text as the user reads it, line by line.
QString textOf(Box box) {
    QStringList lines;
    // There is no default case: a box added to the enum without a case here would give an empty
    // text, and its rows would fail.
    switch (box) {
    case Box::General:
        // Each comma ends a line on the screen. Neighbouring literals without a comma between them
        // are joined by the compiler into one line, so "...textbox and " and "press F1." count as
        // one. A comma added or lost changes the line count that the test checks.
        lines = {
            "Some Brief Instructions on How to Use This Program",
            "",
            "When Sawlog is selected, Calculate puts values into the board foot textboxes.",
            "Click on the board foot textbox you want to use and Total Cost is calculated.",
            "",
            "To see the board foot formula used, tab to the desired (board foot) textbox and "
            "press F1.",
            "",
            "Diameter is the average diameter of the small end of the sawlog inside the bark.",
            "",
            "A Form Class value of 100 should be used (for weight calculations) if there is no "
            "taper.",
            "",
            "NOTE: Weights per cubic foot of various species are available by clicking on the",
            "Weight/Cu.Ft. scrollbar and pressing F1. Then click on the desired species.",
            "",
            "For \"Sawlogs\" the Price is per MBF in DOLLARS, i.e., 200 is $200.00 for 1000 board "
            "feet,",
            "and for \"Lumber\" the Price is per BF in CENTS, i.e., 200 is $2.00 for one board "
            "foot.",
        };
        break;
    case Box::Notice:
        // The leading blanks place the lines in the box and are part of the compared text, so they
        // must not be trimmed.
        lines = {
            "Kerfwise! was written for the people who buy and sell logs and lumber.",
            "",
            "                                         Free to use and to share.",
            "",
            "                                                     June 29, 1998",
            "",
            "                                                        Version 1.0",
            "",
            "This program is optimized for 1024 x 768 (or 800 x 600) and 256 colors.",
            "At a screen resolution of 640 x 480 the text of these message boxes is not "
            "displayed well.",
            "",
            "Please send comments or questions by e-mail to kerfwise@kerfwise.example",
        };
        break;
    case Box::Doyle:
        lines = {
            "Doyle Formula Used",
            "",
            "((Dia-4)^2)*Length/16*Quantity",
            "",
            "Widely used in eastern and southern U.S.",
            "",
            "Reads somewhat low for small diameter logs, and at",
            "about 30\", starts to exceed International and Scribner.",
        };
        break;
    case Box::International:
        lines = {
            "International 1/4\" Formula Used",
            "",
            "CInt(((0.796*(Dia^2)-1.375*Dia-1.23)*Length/16)",
            "",
            "CSng((Formula)*Quantity/5)*5 rounds to the nearest 5 BF",
            "  --all numbers end in either 0 or 5.",
            "",
            "Fairly close to Scribner Rule, but always higher.",
            "",
            "NOTE: Understand that the calculated result is entirely formula-based.",
            "The industry tables appear not to be strictly formula-based.",
            "The formula is sometimes 5, or occassionally 10, higher than the table value.",
            "However, at a length of 16 feet, the formula matches the table exactly.",
        };
        break;
    case Box::Scribner:
        // The comparison is character for character, including the indent before "--all" and the
        // three blanks that end the line about the zero.
        lines = {
            "Scribner Decimal C Formula Used",
            "",
            "CInt((0.79*Dia^2-2*Dia-4)*Length/16/)",
            "",
            "CSng(((Formula)*Quantity/10)*10) rounds to nearest 10 BF",
            "  --all numbers end in 0.",
            "",
            "Widely used in western U.S.",
            "",
            "Very close to actual output from a 1/4\" circular sawmill.",
            "",
            "NOTE 1: In actual use, this rule rounds to nearest 10 and drops the zero.",
            "The number displayed here is rounded but does NOT drop the zero.   ",
            "",
            "NOTE 2: Understand that the calculated result is entirely formula-based.",
            "The industry tables do not follow the formula exactly.",
            "Generally, the calculated result will be slightly higher than from the tables",
            "for small diameter sawlogs, and slightly lower for large diameter sawlogs.",
        };
        break;
    }
    // The break stands between lines and not after the last one. The eight Doyle lines therefore
    // hold seven breaks, which is why the test adds one when it counts.
    return lines.join(u'\n');
}

} // namespace

// Two tests, one for keys that show a box and one for keys that do not. The wording expected comes
// from textOf, while the title and the number of lines come from the reference tables, so a box
// has to agree with both sources.
class HelpBoxesTest : public WindowTest {
    Q_OBJECT

private slots:
    void keyShowsItsBox_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<bool>("lumber");     // the window in Lumber mode
        QTest::addColumn<bool>("calculated"); // Calculate pressed first, the box clicked
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("lines");
        // Takes typed arguments and turns the key, modifiers, box and icon into int for the
        // columns. The compiler thus still catches swapped arguments, which a row written directly
        // as integers would hide.
        auto row = [](const char* tag, const char* control, bool lumber, bool calculated,
                      Qt::Key key, Qt::KeyboardModifiers modifiers, Box box,
                      const reference::HelpBox& shown, QMessageBox::Icon icon) {
            QTest::newRow(tag) << QByteArray(control) << lumber << calculated << int(key)
                               << int(modifiers) << int(box) << qstring(shown.title) << int(icon)
                               << int(shown.lines);
        };
        const auto info = QMessageBox::Information;
        const auto& general = reference::kGeneralHelp;
        const auto& notice = reference::kNotice;
        const auto& doyle = reference::kDoyleHelp;
        const auto& international = reference::kInternationalHelp;
        const auto& scribner = reference::kScribnerHelp;
        row("F1 on Calculate", "calculateButton", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::General, general, info);
        // This row and the next two repeat F1 with Shift, Ctrl and Alt: the box appears whatever
        // modifier is held.
        row("Shift+F1 on Calculate", "calculateButton", false, false, Qt::Key_F1, Qt::ShiftModifier,
            Box::General, general, info);
        row("Ctrl+F1 on Calculate", "calculateButton", false, false, Qt::Key_F1,
            Qt::ControlModifier, Box::General, general, info);
        row("Alt+F1 on Calculate", "calculateButton", false, false, Qt::Key_F1, Qt::AltModifier,
            Box::General, general, info);
        row("F1 on Calculate in Lumber mode", "calculateButton", true, false, Qt::Key_F1,
            Qt::NoModifier, Box::General, general, info);
        // The notice is the one box here without an icon, so its rows pass NoIcon in place of the
        // shared information icon.
        row("F12 on Calculate", "calculateButton", false, false, Qt::Key_F12, Qt::NoModifier,
            Box::Notice, notice, QMessageBox::NoIcon);
        row("Shift+F12 on Calculate", "calculateButton", false, false, Qt::Key_F12,
            Qt::ShiftModifier, Box::Notice, notice, QMessageBox::NoIcon);
        // For an empty box the calculated column is false, so the test reaches it with Tab and no
        // click is involved.
        row("F1 on an empty Doyle box", "boardFeetBox", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, doyle, info);
        row("F1 on an empty International box", "internationalBox", false, false, Qt::Key_F1,
            Qt::NoModifier, Box::International, international, info);
        row("F1 on an empty Scribner box", "scribnerBox", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::Scribner, scribner, info);
        row("F1 on a filled Doyle box", "boardFeetBox", false, true, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, doyle, info);
        row("F1 on a filled International box", "internationalBox", false, true, Qt::Key_F1,
            Qt::NoModifier, Box::International, international, info);
        row("Ctrl+F1 on a filled Scribner box", "scribnerBox", false, true, Qt::Key_F1,
            Qt::ControlModifier, Box::Scribner, scribner, info);
        // The same control is called Actual in Lumber mode, yet F1 on it still shows the Doyle
        // text.
        row("F1 on the Actual box in Lumber mode", "boardFeetBox", true, false, Qt::Key_F1,
            Qt::NoModifier, Box::Doyle, doyle, info);
        row("F1 on a filled Actual box", "boardFeetBox", true, true, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, doyle, info);
    }
    void keyShowsItsBox() {
        QFETCH(QByteArray, control);
        QFETCH(bool, lumber);
        QFETCH(bool, calculated);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, box);
        QFETCH(QString, title);
        QFETCH(int, icon);
        QFETCH(int, lines);
        Program program;
        // The mode is chosen before Calculate is pressed, so that the boxes are filled with that
        // mode's results.
        if (lumber) click(program.widget("lumberOption"));
        if (calculated) {
            click(program.widget("calculateButton"));
            // Without this check, a calculation that did nothing would leave the "filled" rows
            // testing an empty box.
            QVERIFY(!program.text("boardFeetBox").isEmpty());
            click(program.widget(control.constData())); // a mouse-up here prices the box
        } else {
            // Tab gives the control the focus without a mouse-up, so nothing is priced on the way.
            tabTo(control.constData());
        }
        // The key goes to whatever has the focus, so a wrong start is reported here and not as a
        // missing or wrong box.
        QCOMPARE(program.focusName(), QString::fromLatin1(control));
        // Both figures are read after the click above, which can itself fill in the cost. Read
        // earlier, they would make the pricing look like an effect of the key.
        const QString totalWeight = program.text("totalWeightBox");
        const QString cost = program.text("totalCostBox");

        // The key press runs inside expectBox because the modal box keeps it from returning until
        // the box is closed. What comes back is a record of the box, read after it has gone.
        const auto seen =
            program.expectBox([&] { press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
        // An empty result means no box appeared, so this must come before the lines that read its
        // contents.
        QVERIFY(seen);
        QCOMPARE(seen->title, title);
        QCOMPARE(int(seen->icon), icon);
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
        // The carriage returns of the prompt start the lines the user reads.
        QCOMPARE(seen->text, textOf(Box(box)));
        // Checks the line count from the reference table against the real text, independently of
        // textOf: seven breaks make eight lines for Doyle.
        QCOMPARE(seen->text.count('\n') + 1, lines);

        // The key calculated nothing, and the focus is back where it was.
        QCOMPARE(program.text("totalWeightBox"), totalWeight);
        QCOMPARE(program.text("totalCostBox"), cost);
        // Waits because the focus returns to the control only once the window is active again
        // after the box has closed.
        QTRY_COMPARE(program.focusName(), QString::fromLatin1(control));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Keys that show no box: the box would be modal, so it would have shown before the key
    // press returned.
    void otherKeysShowNothing_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        // F12 belongs to the Calculate button alone; on the three board-foot boxes, where F1 does
        // show help, it must do nothing.
        QTest::newRow("F12 on Doyle") << QByteArray("boardFeetBox") << int(Qt::Key_F12);
        QTest::newRow("F12 on International") << QByteArray("internationalBox") << int(Qt::Key_F12);
        QTest::newRow("F12 on Scribner") << QByteArray("scribnerBox") << int(Qt::Key_F12);
        QTest::newRow("F2 on Calculate") << QByteArray("calculateButton") << int(Qt::Key_F2);
        QTest::newRow("F11 on Calculate") << QByteArray("calculateButton") << int(Qt::Key_F11);
        QTest::newRow("F1 on the total weight") << QByteArray("totalWeightBox") << int(Qt::Key_F1);
        // F1 opens the species list from the weight slider, not from the field beside it. This row
        // is the reason the test also checks that the list stays hidden.
        QTest::newRow("F1 on a field") << QByteArray("weightField") << int(Qt::Key_F1);
    }
    void otherKeysShowNothing() {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        Program program;
        tabTo(control.constData());
        press(Qt::Key(key));
        // The key must not move the focus either, and this also confirms that it was sent to the
        // intended control.
        QCOMPARE(program.focusName(), QString::fromLatin1(control));
        QVERIFY(!program.shown("speciesList"));
        // Calculate was never pressed, so a weight here could only come from the key itself.
        QVERIFY(program.text("totalWeightBox").isEmpty());
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(HelpBoxesTest)
#include "help_boxes_test.moc"
