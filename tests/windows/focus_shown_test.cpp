// Every control that takes the focus shows that it has it: reached with Tab, it paints
// differently from the way it paints once Tab has moved on.
#include "kerfwise_fixture.h"

#include <QImage>

using namespace kerfwise::testing;

class FocusShownTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        initWindowTest();
        // A caret that blinks would make the picture depend on the moment it is taken.
        QApplication::setCursorFlashTime(0);
    }

    void eachTabStopShowsTheFocus_data() {
        QTest::addColumn<bool>("lumber");
        QTest::addColumn<QByteArray>("control");
        const char* sawlog[] = {
            "Option1",          "Option2",          "HScroll7Quantity", "HScroll6Class",
            "HScroll3Diameter", "HScroll1CuFt",     "HScroll8PriceBF",  "HScroll5Length",
            "txtDoyle",         "txtInternational", "txtScribner",      "txtTotalWeight",
            "txtCost",          "cmdCalculate",     "cmdExit",          "Picture1",
            "txtQuantity",      "txtClass",         "txtDiameter",      "txtCuFt",
            "txtPriceBF",       "txtLength"};
        const char* lumber[] = {"HScroll2Height", "HScroll4Width", "txtHeight", "txtWidth",
                                "txtCostLb"};
        for (const char* name : sawlog)
            QTest::addRow("Sawlog %s", name) << false << QByteArray(name);
        for (const char* name : lumber)
            QTest::addRow("Lumber %s", name) << true << QByteArray(name);
    }
    void eachTabStopShowsTheFocus() {
        QFETCH(bool, lumber);
        QFETCH(QByteArray, control);
        Program program;
        if (lumber) {
            click(program.widget("Option2"));
            tabTo("Option1");
        }
        tabTo(control.constData());
        QWidget* widget = program.widget(control.constData());
        QVERIFY(widget && widget->hasFocus());
        const QImage focused = widget->grab().toImage();
        press(Qt::Key_Tab);
        QVERIFY(!widget->hasFocus());
        const QImage unfocused = widget->grab().toImage();
        QVERIFY2(focused != unfocused, "paints the same with and without the focus");
    }

    // The species list, which takes the focus when F1 opens it.
    void theSpeciesListShowsTheFocus() {
        Program program;
        tabTo("HScroll1CuFt");
        press(Qt::Key_F1);
        QWidget* list = program.widget("lstWeights");
        QTRY_VERIFY(list->hasFocus());
        const QImage focused = list->grab().toImage();
        list->clearFocus();
        QTRY_VERIFY(!list->hasFocus());
        list->show(); // losing the focus hides it; shown again to compare
        QVERIFY(focused != list->grab().toImage());
    }
};

QTEST_MAIN(FocusShownTest)
#include "focus_shown_test.moc"
