// The Change Value dialog: opened by a click on an input field, it shows the field's range and
// takes a number only when it is written exactly as the program writes numbers and lies within
// that range.
#include "common/module1.h"
#include "kerfwise_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kerfwise::testing;

namespace {

QString caption(const Program& program, const char* label) {
    auto* widget = qobject_cast<QLabel*>(program.dialogWidget(label));
    return widget ? widget->text() : QString();
}

QString entryText(Program& program) {
    return QString::fromStdString(program.change().window().textBox("txtText1").text());
}

} // namespace

class ChangeDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void opensWithTheRangeAndAnEmptyFocusedEntry_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::newRow("diameter") << QByteArray("txtDiameter") << "4"
                                  << "48";
        QTest::newRow("price") << QByteArray("txtPriceBF") << "25"
                               << "2000";
        QTest::newRow("weight") << QByteArray("txtCuFt") << "10"
                                << "75";
        QTest::newRow("length") << QByteArray("txtLength") << "1"
                                << "40";
        QTest::newRow("form class") << QByteArray("txtClass") << "66"
                                    << "100";
        QTest::newRow("quantity") << QByteArray("txtQuantity") << "1"
                                  << "25";
    }
    void opensWithTheRangeAndAnEmptyFocusedEntry() {
        QFETCH(QByteArray, field);
        QFETCH(QString, low);
        QFETCH(QString, high);
        Program program;
        QVERIFY(!program.dialog());
        QVERIFY(program.openChangeDialog(field.constData()));
        QCOMPARE(program.dialog()->windowTitle(), QStringLiteral("Change Value"));
        QCOMPARE(caption(program, "lblMinValue"), low);
        QCOMPARE(caption(program, "lblMaxValue"), high);
        QCOMPARE(caption(program, "lblValidNumber"), QStringLiteral("Please enter a valid number"));
        QCOMPARE(caption(program, "lblMin"), QStringLiteral("Minimum"));
        QCOMPARE(caption(program, "lblMax"), QStringLiteral("Maximum"));
        auto* ok = qobject_cast<QPushButton*>(program.dialogWidget("cmdOK"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("&OK"));
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("txtText1"))->maxLength(), 4);
        QCOMPARE(entryText(program), QString());
        QCOMPARE(program.focusName(), QStringLiteral("txtText1"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void acceptsPlainNumbersWithinTheRange_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("shown"); // the field once its slider has followed
        QTest::newRow("diameter minimum") << QByteArray("txtDiameter") << "4"
                                          << "4";
        QTest::newRow("diameter maximum") << QByteArray("txtDiameter") << "48"
                                          << "48";
        QTest::newRow("length fraction") << QByteArray("txtLength") << "1.5"
                                         << "2";
        QTest::newRow("length fraction kept") << QByteArray("txtLength") << "16.5"
                                              << "16.5";
        QTest::newRow("price maximum, four characters") << QByteArray("txtPriceBF") << "2000"
                                                        << "2000";
        QTest::newRow("price minimum") << QByteArray("txtPriceBF") << "25"
                                       << "25";
        QTest::newRow("quantity") << QByteArray("txtQuantity") << "25"
                                  << "25";
        QTest::newRow("plain whole number") << QByteArray("txtLength") << "24"
                                            << "24";
        QTest::newRow("plain fraction") << QByteArray("txtLength") << "24.5"
                                        << "24"; // 24.5 moves the slider to 24, half to even
        QTest::newRow("length minimum") << QByteArray("txtLength") << "1"
                                        << "1";
        QTest::newRow("form class maximum") << QByteArray("txtClass") << "100"
                                            << "100";
    }
    void acceptsPlainNumbersWithinTheRange() {
        QFETCH(QByteArray, field);
        QFETCH(QString, entry);
        QFETCH(QString, shown);
        Program program;
        QVERIFY(program.openChangeDialog(field.constData()));
        typeText(entry);
        click(program.dialogWidget("cmdOK"));
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.text(field.constData()), shown);
        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QVERIFY(Module1::strNewValue.empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void refusesOtherEntriesWithAMessage_data() {
        QTest::addColumn<QByteArray>("field");
        QTest::addColumn<QString>("entry");
        QTest::newRow("below the minimum") << QByteArray("txtDiameter") << "3";
        QTest::newRow("above the maximum") << QByteArray("txtDiameter") << "49";
        QTest::newRow("a leading zero") << QByteArray("txtDiameter") << "030";
        QTest::newRow("a plus sign") << QByteArray("txtDiameter") << "+30";
        QTest::newRow("a blank before") << QByteArray("txtDiameter") << " 30";
        QTest::newRow("a blank after") << QByteArray("txtDiameter") << "30 ";
        QTest::newRow("a trailing point") << QByteArray("txtDiameter") << "30.";
        QTest::newRow("a trailing zero") << QByteArray("txtLength") << "1.50";
        QTest::newRow("a bare point") << QByteArray("txtLength") << ".5";
        QTest::newRow("an exponent") << QByteArray("txtDiameter") << "3e1";
        QTest::newRow("letters") << QByteArray("txtDiameter") << "abc";
        QTest::newRow("a fraction below") << QByteArray("txtLength") << "0.5";
        QTest::newRow("negative") << QByteArray("txtLength") << "-1";
        QTest::newRow("above the price") << QByteArray("txtPriceBF") << "2025";
        QTest::newRow("empty") << QByteArray("txtDiameter") << "";
        QTest::newRow("a trailing zero after a fraction") << QByteArray("txtLength") << "4.50";
        QTest::newRow("minus zero") << QByteArray("txtLength") << "-0";
        QTest::newRow("a fraction above the maximum") << QByteArray("txtLength") << "40.5";
        QTest::newRow("below the form class") << QByteArray("txtClass") << "65";
    }
    void refusesOtherEntriesWithAMessage() {
        QFETCH(QByteArray, field);
        QFETCH(QString, entry);
        Program program;
        const QString before = program.text(field.constData());
        QVERIFY(program.openChangeDialog(field.constData()));
        typeText(entry);
        QCOMPARE(entryText(program), entry);
        const auto box = program.expectBox([&] { click(program.dialogWidget("cmdOK")); });
        QVERIFY(box);
        QCOMPARE(box->text, QStringLiteral("That is not a valid number!"));
        QCOMPARE(box->title, QStringLiteral("Error"));
        QCOMPARE(box->icon, QMessageBox::Warning);
        QCOMPARE(box->buttons, QStringList{QStringLiteral("OK")});
        // The dialog stays, its entry emptied and focused; nothing waits for the field.
        QVERIFY(program.dialog());
        QCOMPARE(entryText(program), QString());
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("txtText1"))->text(), QString());
        QTRY_COMPARE(program.focusName(), QStringLiteral("txtText1"));
        QVERIFY(Module1::strNewValue.empty());
        QCOMPARE(program.text(field.constData()), before);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void validEntryAfterARefusalIsAccepted() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        QVERIFY(program.expectBox([&] { click(program.dialogWidget("cmdOK")); }));
        QTRY_COMPARE(program.focusName(), QStringLiteral("txtText1"));
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("cmdOK"));
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.text("txtDiameter"), QStringLiteral("30"));
        QCOMPARE(program.value("HScroll3Diameter"), 30);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // OK answers to a click, its access key, and Enter or space while it has the focus.
    void okPressedByKeyboard_data() {
        QTest::addColumn<bool>("tabFirst");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Alt+O") << false << int(Qt::Key_O) << int(Qt::AltModifier);
        QTest::newRow("space on OK") << true << int(Qt::Key_Space) << int(Qt::NoModifier);
        QTest::newRow("Enter on OK") << true << int(Qt::Key_Return) << int(Qt::NoModifier);
    }
    void okPressedByKeyboard() {
        QFETCH(bool, tabFirst);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        typeText(QStringLiteral("36"));
        if (tabFirst) {
            press(Qt::Key_Tab);
            QCOMPARE(program.focusName(), QStringLiteral("cmdOK"));
        }
        press(Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(!program.dialog());
        QTRY_COMPARE(program.text("txtDiameter"), QStringLiteral("36"));
        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void entryTakesFourCharactersAtMost() {
        Program program;
        QVERIFY(program.openChangeDialog("txtPriceBF"));
        typeText(QStringLiteral("12345"));
        QCOMPARE(entryText(program), QStringLiteral("1234"));
        QCOMPARE(qobject_cast<QLineEdit*>(program.dialogWidget("txtText1"))->text(),
                 QStringLiteral("1234"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void enterAndEscInTheEntryDoNothing() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        typeText(QStringLiteral("30"));
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            press(key);
            QVERIFY(program.dialog());
            QCOMPARE(program.focusName(), QStringLiteral("txtText1"));
            QCOMPARE(entryText(program), QStringLiteral("30"));
            QVERIFY(Module1::strNewValue.empty());
        }
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void closingFromTheFrameChangesNothing() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        typeText(QStringLiteral("30"));
        program.dialog()->close();
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.focusName(), QStringLiteral("txtDiameter"));
        QCOMPARE(program.text("txtDiameter"), QStringLiteral("24"));
        QCOMPARE(program.value("HScroll3Diameter"), 24);
        QVERIFY(Module1::strNewValue.empty());

        // Opened again, it is loaded afresh: the range of the field clicked, an empty entry.
        QVERIFY(program.openChangeDialog("txtLength"));
        QCOMPARE(caption(program, "lblMinValue"), QStringLiteral("1"));
        QCOMPARE(caption(program, "lblMaxValue"), QStringLiteral("40"));
        QCOMPARE(entryText(program), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A second field clicked while the dialog is open shows the dialog again without loading
    // it: the first range stays, and the value goes to the field clicked last.
    void secondFieldKeepsTheFirstRange_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("position");
        QTest::newRow("within both ranges") << "20" << 20;
        QTest::newRow("beyond the second slider") << "30" << 1;
    }
    void secondFieldKeepsTheFirstRange() {
        QFETCH(QString, entry);
        QFETCH(int, position);
        Program program;
        QVERIFY(program.openChangeDialog("txtLength"));
        typeText(entry.left(1));

        // The user clicks into the main window, which the window system activates.
        program.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        QVERIFY(program.openChangeDialog("txtQuantity"));
        QCOMPARE(QString::fromStdString(Module1::strMinValue), QStringLiteral("1"));
        QCOMPARE(QString::fromStdString(Module1::strMaxValue), QStringLiteral("25"));
        QCOMPARE(caption(program, "lblMinValue"), QStringLiteral("1"));
        QCOMPARE(caption(program, "lblMaxValue"), QStringLiteral("40"));
        QCOMPARE(entryText(program), entry.left(1));

        typeText(entry.mid(1));
        click(program.dialogWidget("cmdOK"));
        QVERIFY(!program.dialog());
        QTRY_COMPARE(program.text("txtQuantity"), entry);
        QCOMPARE(program.value("HScroll7Quantity"), position);
        QCOMPARE(program.text("txtLength"), QStringLiteral("16"));
        QCOMPARE(program.value("HScroll5Length"), 16);
        QTRY_COMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
        QVERIFY(Module1::strNewValue.empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void exitClosesBothWindows() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        click(program.widget("cmdExit"));
        QTRY_VERIFY(!program.mainWindow());
        QTRY_VERIFY(!program.dialog());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void closingTheMainWindowLeavesTheDialogOpen() {
        Program program;
        QVERIFY(program.openChangeDialog("txtDiameter"));
        program.mainWindow()->close();
        QVERIFY(!program.mainWindow());
        QVERIFY(program.dialog());
        QTRY_COMPARE(program.focusName(), QStringLiteral("txtText1"));
        // The dialog still works; its value waits for a field that no longer exists.
        typeText(QStringLiteral("30"));
        click(program.dialogWidget("cmdOK"));
        QVERIFY(!program.dialog());
        QCOMPARE(QString::fromStdString(Module1::strNewValue), QStringLiteral("30"));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(ChangeDialogTest)
#include "change_dialog_test.moc"
