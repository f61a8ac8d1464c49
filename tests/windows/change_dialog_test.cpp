// The Change Value dialog: opened by a click on an input field, it shows the field's range and
// takes a number only when it is written exactly as the program writes numbers and lies within
// that range.
#include "kerfwise_fixture.h"
#include "stated_controls.h"
#include "window_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kerfwise::testing;

namespace {

// A missing widget, or one that is not a QLabel, reads as an empty string. A comparison with a
// non-empty caption then fails as an ordinary mismatch instead of dereferencing a null pointer.
QString caption(const Program& program, const char* label) {
    auto* widget = qobject_cast<QLabel*>(program.dialogWidget(label));
    return widget ? widget->text() : QString();
}

// Reads the entry from the program's own text box object, not from the QLineEdit on the screen.
// Tests that need the two to agree compare the widget's text as well.
QString entryText(Program& program) {
    return QString::fromStdString(program.change().window().textBox("valueField").text());
}

// The first mode that shows an input's field; -1 for none.
int firstModeShowing(const reference::Input& input) {
    // The order of kModes decides the answer, since the first match wins. The result is an index
    // into kModes, not the mode's own value, and callers must test for -1 before using it.
    for (std::size_t m = 0; m < reference::kModes.size(); ++m)
        if (reference::shownIn(input.field, reference::kModes[m].mode)) return static_cast<int>(m);
    return -1;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending. Each test builds its own Program, so a field
// starts from its initial value (diameter 24, length 16) whatever ran before.
class ChangeDialogTest : public WindowTest {
    Q_OBJECT

private slots:
    // Every input's field, in the first mode that shows it.
    void opensWithTheRangeAndAnEmptyFocusedEntry_data() {
        // The row carries the input's index in kInputs rather than the input itself; the test
        // looks the entry up again. Both columns therefore stay plain integers.
        QTest::addColumn<int>("input");
        QTest::addColumn<int>("mode");
        // An input that no mode shows gets no row, so -1 never reaches the mode column. The row
        // name is read up to a terminating null, so names in the table must be null-terminated.
        for (std::size_t i = 0; i < reference::kInputs.size(); ++i)
            if (const int mode = firstModeShowing(reference::kInputs[i]); mode >= 0)
                QTest::newRow(reference::kInputs[i].name.data()) << static_cast<int>(i) << mode;
    }
    void opensWithTheRangeAndAnEmptyFocusedEntry() {
        QFETCH(int, input);
        const reference::Input& row = reference::kInputs[static_cast<std::size_t>(input)];
        Program program;
        chooseModeOfRow(program);
        // Checked first, so that the dialog found afterwards is known to come from the click on
        // the field.
        QVERIFY(!program.dialog());
        QVERIFY(program.openChangeDialog(fieldOf(row).constData()));
        QCOMPARE(program.dialog()->windowTitle(), QStringLiteral("Change Value"));
        // The limits go through positionText because the label shows a limit as the program writes
        // it, which need not be the bare slider position.
        QCOMPARE(caption(program, "minimumValue"), qstring(positionText(row, row.min)));
        QCOMPARE(caption(program, "maximumValue"), qstring(positionText(row, row.max)));
        QCOMPARE(caption(program, "promptCaption"), QStringLiteral("Please enter a valid number"));
        QCOMPARE(caption(program, "minimumCaption"), QStringLiteral("Minimum"));
        QCOMPARE(caption(program, "maximumCaption"), QStringLiteral("Maximum"));
        auto* ok = qobject_cast<QPushButton*>(program.dialogWidget("okButton"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("valueField"))->maxLength(), 4);
        QCOMPARE(entryText(program), QString());
        // The other tests type straight after opening the dialog, without clicking the entry, so
        // they depend on this focus.
        QCOMPARE(program.focusName(), QStringLiteral("valueField"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Each input's minimum and maximum (the price's four characters long), in the first mode
    // that shows it, and fractions that its slider rounds.
    void acceptsPlainNumbersWithinTheRange_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown"); // the field once its slider has followed
        // Two rows for each input that some mode shows. A limit is a slider position already, so
        // nothing is rounded and the entry and the text shown afterwards are the same.
        for (const reference::Input& input : reference::kInputs)
            if (const int mode = firstModeShowing(input); mode >= 0)
                for (const int limit : {input.min, input.max})
                    QTest::addRow("%s %s", input.name.data(),
                                  limit == input.min ? "minimum" : "maximum")
                        << mode << fieldOf(input) << qstring(positionText(input, limit))
                        << qstring(positionText(input, limit));
        // The fraction rows all use the length field, so its mode is looked up once and captured
        // by the lambda below.
        const int length = firstModeShowing(reference::inputOf(reference::Field::Length));
        const auto fraction = [length](const char* row, const char* entry, const char* shown) {
            QTest::newRow(row) << length << QByteArray("lengthField") << QString::fromLatin1(entry)
                               << QString::fromLatin1(shown);
        };
        // The slider starts at 16 and moves to 2, and the move rewrites the field, so the typed
        // 1.5 is replaced.
        fraction("length fraction", "1.5", "2");
        // 16.5 rounds half to even to 16, where the slider already stands. It does not move, so
        // nothing rewrites the field and the fraction stays. This row depends on the initial
        // length being 16.
        fraction("length fraction kept", "16.5", "16.5");
        fraction("plain whole number", "24", "24");
        fraction("plain fraction", "24.5", "24"); // 24.5 moves the slider to 24, half to even
    }
    void acceptsPlainNumbersWithinTheRange() {
        QFETCH(QByteArray, field);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        Program program;
        chooseModeOfRow(program);
        QVERIFY(program.openChangeDialog(field.constData()));
        typeText(entry);
        click(program.dialogWidget("okButton"));
        QVERIFY(!program.dialog());
        // OK closes the dialog at once, but the value is first held as pending and the field may
        // take it only when events are processed, hence the waiting comparison. The pending value
        // is checked after this, when it must have been used up.
        QTRY_COMPARE(program.text(field.constData()), shown);
        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));
        QVERIFY(program.input().pendingValue().empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void refusesOtherEntriesWithAMessage_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("entry");
        // 3 and 49 lie one step outside the diameter's range of 4 to 48, so these two rows test
        // the limits and not the spelling.
        QTest::newRow("below the minimum") << QByteArray("diameterField") << "3";
        QTest::newRow("above the maximum") << QByteArray("diameterField") << "49";
        // This row and the next four, like the exponent row, all spell 30, which is within the
        // range. Only the way the number is written can cause the refusal.
        QTest::newRow("a leading zero") << QByteArray("diameterField") << "030";
        QTest::newRow("a plus sign") << QByteArray("diameterField") << "+30";
        QTest::newRow("a blank before") << QByteArray("diameterField") << " 30";
        QTest::newRow("a blank after") << QByteArray("diameterField") << "30 ";
        QTest::newRow("a trailing point") << QByteArray("diameterField") << "30.";
        // The same number as 1.5, which the accepting test takes for this field; the extra zero
        // alone makes it invalid.
        QTest::newRow("a trailing zero") << QByteArray("lengthField") << "1.50";
        QTest::newRow("a bare point") << QByteArray("lengthField") << ".5";
        QTest::newRow("an exponent") << QByteArray("diameterField") << "3e1";
        QTest::newRow("letters") << QByteArray("diameterField") << "abc";
        QTest::newRow("a fraction below") << QByteArray("lengthField") << "0.5";
        QTest::newRow("negative") << QByteArray("lengthField") << "-1";
        // Four characters long, so it fits the entry whole and is refused for its value, not cut
        // short.
        QTest::newRow("above the price") << QByteArray("priceField") << "2025";
        QTest::newRow("empty") << QByteArray("diameterField") << "";
        QTest::newRow("a trailing zero after a fraction") << QByteArray("lengthField") << "4.50";
        QTest::newRow("minus zero") << QByteArray("lengthField") << "-0";
        // Rounded half to even, 40.5 would become 40, which is the maximum. The refusal shows that
        // the limit applies to the number as typed, before the slider rounds it.
        QTest::newRow("a fraction above the maximum") << QByteArray("lengthField") << "40.5";
        QTest::newRow("below the form class") << QByteArray("formClassField") << "65";
    }
    void refusesOtherEntriesWithAMessage() {
        QFETCH(QByteArray, field);
        QFETCH(QString, entry);
        Program program;
        // Taken before the dialog opens, so that the end of the test can show that the refusal
        // left the field alone.
        const QString before = program.text(field.constData());
        QVERIFY(program.openChangeDialog(field.constData()));
        typeText(entry);
        // Makes sure the entry holds exactly what was typed, blanks included, so that the refusal
        // is about this text.
        QCOMPARE(entryText(program), entry);
        // The click is passed in as a function because the message box is modal: the click does
        // not return until the box has been closed, so the box has to be dealt with while the
        // click is still running.
        const auto box = program.expectBox([&] { click(program.dialogWidget("okButton")); });
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("That is not a valid number!"));
        QCOMPARE(box->title, QStringLiteral("Error"));
        QCOMPARE(box->icon, QMessageBox::Warning);
        QCOMPARE(box->buttons, QStringList{QStringLiteral("OK")});
        // The dialog stays, its entry emptied and focused; nothing waits for the field.
        QVERIFY(program.dialog());
        QCOMPARE(entryText(program), QString());
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("valueField"))->text(), QString());
        QTRY_COMPARE(program.focusName(), QStringLiteral("valueField"));
        QVERIFY(program.input().pendingValue().empty());
        QCOMPARE(program.text(field.constData()), before);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void validEntryAfterARefusalIsAccepted() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        // The entry is still empty here, which is the shortest way to a refusal.
        QVERIFY(program.expectBox([&] { click(program.dialogWidget("okButton")); }));
        // Typed keys go to whatever has the focus, so the test waits for the entry to get it back
        // from the closed message box.
        QTRY_COMPARE(program.focusName(), QStringLiteral("valueField"));
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("okButton"));
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.text("diameterField"), QStringLiteral("30"));
        QCOMPARE(program.value("diameterSlider"), 30);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // OK answers to a click, its access key, and Enter or space while it has the focus.
    void okPressedByKeyboard_data() {
        QTest::addColumn<bool>("tabFirst");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The access key comes from the ampersand in "&OK" and works while the entry has the
        // focus, so this row does not press Tab first.
        QTest::newRow("Alt+O") << false << int(Qt::Key_O) << int(Qt::AltModifier);
        QTest::newRow("space on OK") << true << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Enter on OK") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void okPressedByKeyboard() {
        QFETCH(bool, tabFirst);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        typeText(QStringLiteral("36"));
        if (tabFirst) {
            press(Qt::Key_Tab);
            QCOMPARE(program.focusName(), QStringLiteral("okButton"));
        }
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // Waits, unlike the tests that click. Qt answers a button's access key with an animated
        // click, which fires a moment after the key press has returned.
        QTRY_VERIFY(!program.dialog());
        QTRY_COMPARE(program.text("diameterField"), QStringLiteral("36"));
        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void entryTakesFourCharactersAtMost() {
        Program program;
        QVERIFY(program.openChangeDialog("priceField"));
        // One character more than the limit: the first four stay and the fifth is dropped.
        typeText(QStringLiteral("12345"));
        QCOMPARE(entryText(program), QStringLiteral("1234"));
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("valueField"))->text(),
                 QStringLiteral("1234"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void enterAndEscInTheEntryDoNothing() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        typeText(QStringLiteral("30"));
        // Return and the keypad's Enter are separate keys in Qt, so both are tried. A plain
        // QDialog would accept on Enter and reject on Esc; here the same dialog must survive all
        // three keys with its entry intact.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            press(key);
            QVERIFY(program.dialog());
            QCOMPARE(program.focusName(), QStringLiteral("valueField"));
            QCOMPARE(entryText(program), QStringLiteral("30"));
            QVERIFY(program.input().pendingValue().empty());
        }
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void closingFromTheFrameChangesNothing() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        typeText(QStringLiteral("30"));
        program.dialog()->close();
        QVERIFY(!program.dialog());
        // The focus goes back to the field that was clicked, whereas OK sends it on to the
        // Calculate button.
        QTRY_COMPARE(program.focusName(), QStringLiteral("diameterField"));
        QCOMPARE(program.text("diameterField"), QStringLiteral("24"));
        QCOMPARE(program.value("diameterSlider"), 24);
        QVERIFY(program.input().pendingValue().empty());

        // Opened again, it is loaded afresh: the range of the field clicked, an empty entry.
        QVERIFY(program.openChangeDialog("lengthField"));
        QCOMPARE(caption(program, "minimumValue"), QStringLiteral("1"));
        QCOMPARE(caption(program, "maximumValue"), QStringLiteral("40"));
        QCOMPARE(entryText(program), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A second field clicked while the dialog is open shows the dialog again without loading
    // it: the first range stays, and the value goes to the field clicked last.
    void secondFieldKeepsTheFirstRange_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::newRow("within both ranges") << "20" << 20;
        // 30 is allowed by the length's range of 1 to 40, which the dialog still holds. The
        // quantity field shows 30, but its slider cannot follow and stays at 1.
        QTest::newRow("beyond the second slider") << "30" << 1;
    }
    void secondFieldKeepsTheFirstRange() {
        QFETCH(QString, entry);
        QFETCH(int, position);
        Program program;
        QVERIFY(program.openChangeDialog("lengthField"));
        // Only the first character is typed now and the rest after the second click. For "20" the
        // entry must still read "2" in between; had the dialog been loaded again, it would be
        // empty.
        typeText(entry.left(1));

        // The user clicks into the main window, which the window system activates.
        program.mainWindow()->activateWindow();
        // The main window must really be active before the second click, so that the typing
        // further down reaches the dialog only if that click brings it forward again.
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        QVERIFY(program.openChangeDialog("quantityField"));
        // The range is checked both where the program keeps it for testing the entry and, below,
        // in the labels the user reads.
        QCOMPARE(program.change().range().min, 1);
        QCOMPARE(program.change().range().max, 40);
        QCOMPARE(caption(program, "minimumValue"), QStringLiteral("1"));
        QCOMPARE(caption(program, "maximumValue"), QStringLiteral("40"));
        QCOMPARE(entryText(program), entry.left(1));

        typeText(entry.mid(1));
        click(program.dialogWidget("okButton"));
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.text("quantityField"), entry);
        QCOMPARE(program.value("quantitySlider"), position);
        // The first field clicked gets nothing, although its range was the one applied.
        QCOMPARE(program.text("lengthField"), QStringLiteral("16"));
        QCOMPARE(program.value("lengthSlider"), 16);
        QTRY_COMPARE(program.focusName(), QStringLiteral("calculateButton"));
        QVERIFY(program.input().pendingValue().empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void exitClosesBothWindows() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        click(program.widget("exitButton"));
        QTRY_VERIFY(!program.mainWindow());
        QTRY_VERIFY(!program.dialog());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void closingTheMainWindowLeavesTheDialogOpen() {
        Program program;
        QVERIFY(program.openChangeDialog("diameterField"));
        program.mainWindow()->close();
        QVERIFY(!program.mainWindow());
        QVERIFY(program.dialog());
        // The focus has to settle in the entry before typing, because closing the main window
        // changes which window is active.
        QTRY_COMPARE(program.focusName(), QStringLiteral("valueField"));
        // The dialog still works; its value waits for a field that no longer exists.
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("okButton"));
        QVERIFY(!program.dialog());
        // In the other tests the pending value ends up empty because the field takes it. Here it
        // must still be held after OK.
        QCOMPARE(QString::fromStdString(program.input().pendingValue().text()),
                 QStringLiteral("30"));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(ChangeDialogTest)
#include "change_dialog_test.moc"
