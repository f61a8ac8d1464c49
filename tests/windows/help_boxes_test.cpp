// The help and notice boxes: F1 and F12 on the Calculate button, F1 on the three board-foot
// boxes, read from the real message box.
#include "kerfwise_fixture.h"
#include "mainwindow/help_texts.h"

using namespace kerfwise::testing;
using kerfwise::MessageText;

namespace {

enum class Box { General, Notice, Doyle, International, Scribner };

MessageText textOf(Box box) {
    switch (box) {
    case Box::General:
        return kerfwise::generalHelp();
    case Box::Notice:
        return kerfwise::noticeBox();
    case Box::Doyle:
        return kerfwise::doyleRuleHelp();
    case Box::International:
        return kerfwise::internationalRuleHelp();
    case Box::Scribner:
        return kerfwise::scribnerRuleHelp();
    }
    return {};
}

} // namespace

class HelpBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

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
        auto row = [](const char* tag, const char* control, bool lumber, bool calculated,
                      Qt::Key key, Qt::KeyboardModifiers modifiers, Box box, const char* title,
                      QMessageBox::Icon icon, int lines) {
            QTest::newRow(tag) << QByteArray(control) << lumber << calculated << int(key)
                               << int(modifiers) << int(box) << QString::fromLatin1(title)
                               << int(icon) << lines;
        };
        const auto info = QMessageBox::Information;
        const char* general = "KERFWISE!: General Help";
        row("F1 on Calculate", "cmdCalculate", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::General, general, info, 16);
        row("Shift+F1 on Calculate", "cmdCalculate", false, false, Qt::Key_F1, Qt::ShiftModifier,
            Box::General, general, info, 16);
        row("Ctrl+F1 on Calculate", "cmdCalculate", false, false, Qt::Key_F1, Qt::ControlModifier,
            Box::General, general, info, 16);
        row("Alt+F1 on Calculate", "cmdCalculate", false, false, Qt::Key_F1, Qt::AltModifier,
            Box::General, general, info, 16);
        row("F1 on Calculate in Lumber mode", "cmdCalculate", true, false, Qt::Key_F1,
            Qt::NoModifier, Box::General, general, info, 16);
        row("F12 on Calculate", "cmdCalculate", false, false, Qt::Key_F12, Qt::NoModifier,
            Box::Notice, "About Kerfwise!", QMessageBox::NoIcon, 12);
        row("Shift+F12 on Calculate", "cmdCalculate", false, false, Qt::Key_F12, Qt::ShiftModifier,
            Box::Notice, "About Kerfwise!", QMessageBox::NoIcon, 12);
        row("F1 on an empty Doyle box", "txtDoyle", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, "KERFWISE!: Doyle Rule", info, 8);
        row("F1 on an empty International box", "txtInternational", false, false, Qt::Key_F1,
            Qt::NoModifier, Box::International, "KERFWISE!: International 1/4\" Rule", info, 13);
        row("F1 on an empty Scribner box", "txtScribner", false, false, Qt::Key_F1, Qt::NoModifier,
            Box::Scribner, "KERFWISE!: Scribner Decimal C Rule", info, 18);
        row("F1 on a filled Doyle box", "txtDoyle", false, true, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, "KERFWISE!: Doyle Rule", info, 8);
        row("F1 on a filled International box", "txtInternational", false, true, Qt::Key_F1,
            Qt::NoModifier, Box::International, "KERFWISE!: International 1/4\" Rule", info, 13);
        row("Ctrl+F1 on a filled Scribner box", "txtScribner", false, true, Qt::Key_F1,
            Qt::ControlModifier, Box::Scribner, "KERFWISE!: Scribner Decimal C Rule", info, 18);
        row("F1 on the Actual box in Lumber mode", "txtDoyle", true, false, Qt::Key_F1,
            Qt::NoModifier, Box::Doyle, "KERFWISE!: Doyle Rule", info, 8);
        row("F1 on a filled Actual box", "txtDoyle", true, true, Qt::Key_F1, Qt::NoModifier,
            Box::Doyle, "KERFWISE!: Doyle Rule", info, 8);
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
        if (lumber) click(program.widget("Option2"));
        if (calculated) {
            click(program.widget("cmdCalculate"));
            QVERIFY(!program.text("txtDoyle").isEmpty());
            click(program.widget(control.constData())); // a mouse-up here prices the box
        } else {
            tabTo(control.constData());
        }
        QCOMPARE(program.focusName(), QString::fromLatin1(control));
        const QString totalWeight = program.text("txtTotalWeight");
        const QString cost = program.text("txtCost");

        const auto seen =
            program.expectBox([&] { press(Qt::Key(key), Qt::KeyboardModifiers(modifiers)); });
        QVERIFY(seen);
        QCOMPARE(seen->title, title);
        QCOMPARE(int(seen->icon), icon);
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
        // Each carriage return of the text starts a new line of the box.
        const QString expected =
            QString::fromStdString(textOf(Box(box)).prompt).replace('\r', '\n');
        QCOMPARE(seen->text, expected);
        QCOMPARE(seen->text.count('\n') + 1, lines);

        // The key calculated nothing, and the focus is back where it was.
        QCOMPARE(program.text("txtTotalWeight"), totalWeight);
        QCOMPARE(program.text("txtCost"), cost);
        QTRY_COMPARE(program.focusName(), QString::fromLatin1(control));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Keys that show no box: the box would be modal, so it would have shown before the key
    // press returned.
    void otherKeysShowNothing_data() {
        QTest::addColumn<QByteArray>("control");
        QTest::addColumn<int>("key");
        QTest::newRow("F12 on Doyle") << QByteArray("txtDoyle") << int(Qt::Key_F12);
        QTest::newRow("F12 on International") << QByteArray("txtInternational") << int(Qt::Key_F12);
        QTest::newRow("F12 on Scribner") << QByteArray("txtScribner") << int(Qt::Key_F12);
        QTest::newRow("F2 on Calculate") << QByteArray("cmdCalculate") << int(Qt::Key_F2);
        QTest::newRow("F11 on Calculate") << QByteArray("cmdCalculate") << int(Qt::Key_F11);
        QTest::newRow("F1 on the total weight") << QByteArray("txtTotalWeight") << int(Qt::Key_F1);
        QTest::newRow("F1 on a field") << QByteArray("txtCuFt") << int(Qt::Key_F1);
    }
    void otherKeysShowNothing() {
        QFETCH(QByteArray, control);
        QFETCH(int, key);
        Program program;
        tabTo(control.constData());
        press(Qt::Key(key));
        QCOMPARE(program.focusName(), QString::fromLatin1(control));
        QVERIFY(!program.shown("lstWeights"));
        QVERIFY(program.text("txtTotalWeight").isEmpty());
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(HelpBoxesTest)
#include "help_boxes_test.moc"
