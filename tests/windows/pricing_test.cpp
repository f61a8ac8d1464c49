// Pricing a board-foot box: releasing any mouse button over it puts the cost of the board feet
// it shows into Total Cost; an empty box brings a message instead.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <utility>

using namespace kerfwise::testing;

namespace {

const QString kNothingCalculated =
    QStringLiteral("Nothing times Something is Nothing.\n\n      Have you pressed Calculate?");

} // namespace

class PricingTest : public WindowTest {
    Q_OBJECT

private slots:
    // Each box prices its own rule, whatever the button, and replaces the cost priced before.
    void pricesTheBoxUnderTheMouse_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QString>("pricedBefore");
        QTest::addColumn<QString>("cost");
        const struct {
            const char* box;
            const char* before;
            const char* cost;
        } boxes[] = {
            {"boardFeetBox", "internationalBox", "80.00"},
            {"internationalBox", "scribnerBox", "85.00"},
            {"scribnerBox", "internationalBox", "80.00"},
        };
        const std::pair<const char*, Qt::MouseButton> buttons[] = {
            {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
        for (const auto& b : boxes)
            for (const auto& [buttonName, button] : buttons)
                QTest::addRow("%s, %s button", b.box, buttonName)
                    << b.box << button << b.before << b.cost;
    }
    void pricesTheBoxUnderTheMouse() {
        QFETCH(QString, box);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QString, pricedBefore);
        QFETCH(QString, cost);
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget(pricedBefore.toLatin1().constData()));
        QVERIFY(!program.text("totalCostBox").isEmpty());
        QVERIFY(program.text("totalCostBox") != cost);

        click(program.widget(box.toLatin1().constData()), button);
        QCOMPARE(program.text("totalCostBox"), cost);
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("400"));
        QCOMPARE(program.text("internationalBox"), QStringLiteral("425"));
        QCOMPARE(program.text("scribnerBox"), QStringLiteral("400"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The price is read when the box is clicked: a price moved after Calculate prices the board
    // feet still shown, even though other inputs have changed since.
    void pricesAtThePriceShownWhenClicked() {
        Program program;
        click(program.widget("calculateButton"));
        clickSlider(program.widget("diameterSlider"), SliderPart::RightArrow);
        clickSlider(program.widget("priceSlider"), SliderPart::TroughRight);
        QCOMPARE(program.text("diameterField"), QStringLiteral("25"));
        QCOMPARE(program.text("priceField"), QStringLiteral("225"));
        click(program.widget("boardFeetBox"));
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("400"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("90.00"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // An empty box, before any Calculate or when its rule comes to nothing, brings the message
    // and leaves no cost.
    void anEmptyBoxBringsTheMessage_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("smallestLog");
        for (const char* box : {"boardFeetBox", "internationalBox", "scribnerBox"}) {
            QTest::addRow("%s at start", box) << box << false;
            QTest::addRow("%s of the smallest log", box) << box << true;
        }
    }
    void anEmptyBoxBringsTheMessage() {
        QFETCH(QString, box);
        QFETCH(bool, smallestLog);
        Program program;
        if (smallestLog) {
            for (const char* slider : {"diameterSlider", "lengthSlider"}) {
                tabTo(slider);
                press(Qt::Key_Home);
            }
            QCOMPARE(program.text("diameterField"), QStringLiteral("4"));
            QCOMPARE(program.text("lengthField"), QStringLiteral("1"));
            click(program.widget("calculateButton"));
            QVERIFY(!program.text("totalWeightBox").isEmpty());
        }
        const QByteArray name = box.toLatin1();
        QCOMPARE(program.text(name.constData()), QString());

        const auto seen = program.expectBox([&] { click(program.widget(name.constData())); });
        QVERIFY(seen);
        QCOMPARE(seen->text, kNothingCalculated);
        QCOMPARE(seen->icon, QMessageBox::NoIcon);
        QCOMPARE(seen->title, QStringLiteral("Kerfwise"));
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(program.text("totalCostBox"), QString());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // In Lumber mode the first box shows actual board feet: releasing the mouse over it leaves
    // the Lumber cost alone and says nothing.
    void theActualBoardFeetAreNotPriced() {
        Program program;
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            click(program.widget("boardFeetBox"), button);
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("10.67"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("21.34"));
        QCOMPARE(program.text("costPerPoundBox"), QStringLiteral(".59"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A price that is not a number is named in a warning, and the price field gets the focus;
    // the board feet stay to be priced again.
    void aPriceThatIsNotANumberIsNamed() {
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("internationalBox"));
        QCOMPARE(program.text("totalCostBox"), QStringLiteral("85.00"));
        tabTo("priceField");
        press(Qt::Key_A, Qt::ControlModifier);
        typeText(QStringLiteral("2oo"));

        const auto seen = program.expectBox([&] { click(program.widget("scribnerBox")); });
        QVERIFY(seen);
        QCOMPARE(seen->text, QStringLiteral("Price/MBF ($): \"2oo\" is not a number."));
        QCOMPARE(seen->icon, QMessageBox::Warning);
        QCOMPARE(seen->title, QStringLiteral("Kerfwise"));
        QCOMPARE(seen->buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(program.text("totalCostBox"), QString());
        QTRY_COMPARE(program.focusName(), QStringLiteral("priceField"));
        QCOMPARE(program.text("priceField"), QStringLiteral("2oo"));
        QCOMPARE(program.text("scribnerBox"), QStringLiteral("400"));
        QCOMPARE(program.text("boardFeetBox"), QStringLiteral("400"));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(PricingTest)
#include "pricing_test.moc"
