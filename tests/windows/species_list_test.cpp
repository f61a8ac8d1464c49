// The species weight list: F1 on the weight slider opens it in Sawlog mode, a pick puts the
// species' weight into the weight field, and it hides when it loses the focus.
#include "common/module1.h"
#include "kerfwise_fixture.h"
#include "mainwindow/species_rows.h"
#include "toolkit/list_order.h"

#include <QListWidget>
#include <algorithm>
#include <vector>

using namespace kerfwise::testing;

namespace {

QListWidget* listOf(const Program& program) {
    return qobject_cast<QListWidget*>(program.widget("lstWeights"));
}

int rowsOf(Program& program) {
    return program.input().window().listBox("lstWeights").count();
}

// Puts the focus on the weight slider with a click on its thumb, which does not move it.
void focusWeightSlider(const Program& program) {
    const int before = program.value("HScroll1CuFt");
    clickSlider(program.widget("HScroll1CuFt"), SliderPart::Thumb);
    QCOMPARE(program.focusName(), QStringLiteral("HScroll1CuFt"));
    QCOMPARE(program.value("HScroll1CuFt"), before);
}

void openList(const Program& program) {
    focusWeightSlider(program);
    press(Qt::Key_F1);
    QVERIFY(program.shown("lstWeights"));
    QCOMPARE(program.focusName(), QStringLiteral("lstWeights"));
}

void verifyPicked(Program& program, const QString& weight) {
    QCOMPARE(program.text("txtCuFt"), weight);
    QCOMPARE(program.value("HScroll1CuFt"), weight.toInt());
    QCOMPARE(program.focusName(), QStringLiteral("cmdCalculate"));
    QVERIFY(!program.shown("lstWeights"));
    QCOMPARE(rowsOf(program), 0);
    QCOMPARE(listOf(program)->count(), 0);
    QVERIFY(Module1::strNewValue.empty());
}

} // namespace

class SpeciesListTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    void f1OnTheWeightSliderShowsTheRowsSorted() {
        Program program;
        QVERIFY(!program.shown("lstWeights"));
        openList(program);
        QListWidget* list = listOf(program);

        std::vector<std::string_view> sorted(kerfwise::kSpeciesRows.begin(),
                                             kerfwise::kSpeciesRows.end());
        std::stable_sort(sorted.begin(), sorted.end(), toolkit::listOrderLess);
        QCOMPARE(list->count(), 176);
        QCOMPARE(rowsOf(program), 176);
        for (int i = 0; i < 176; ++i) {
            const QString expected = QString::fromLatin1(sorted[static_cast<std::size_t>(i)]);
            QCOMPARE(list->item(i)->text(), expected);
            QCOMPARE(QString::fromStdString(program.input().window().listBox("lstWeights").item(i)),
                     expected);
        }

        // The four places where the list's order differs from the table's.
        const auto indexOf = [&](const char* row) {
            const auto found = list->findItems(QString::fromLatin1(row), Qt::MatchExactly);
            return found.size() == 1 ? list->row(found.front()) : -1;
        };
        QCOMPARE(indexOf("Afrormosia...39"), 0);
        QCOMPARE(indexOf("Alder, grey...29"), 1);
        QCOMPARE(indexOf("Alder, red...26"), 2);
        QCOMPARE(indexOf("Alder...25"), 3);
        QCOMPARE(indexOf("Apple...39"), 4);
        QCOMPARE(indexOf("Lauan, white...29"), indexOf("Larch, western...32") + 1);
        QCOMPARE(indexOf("Laurel, California-...34"), indexOf("Lauan, white...29") + 1);
        QCOMPARE(indexOf("Rosewood, Indian...47"), indexOf("Rosewood, Honduras...56") + 1);
        QCOMPARE(indexOf("Sycamore...31"), indexOf("Sycamore, British (Acer).35") + 1);
        QCOMPARE(indexOf("chestnut, American...27"), indexOf("Cherry, black...31") + 1);
        QCOMPARE(indexOf("Chinkapin...29"), indexOf("chestnut, American...27") + 1);

        // Where it shows: over the thickness and width fields, hidden in Sawlog mode.
        const QRect place = list->geometry();
        QCOMPARE(place.topLeft(), QPoint(qRound(4632 / 15.0), qRound(216 / 15.0)));
        QCOMPARE(place.size(), QSize(qRound(2076 / 15.0), qRound(1390 / 15.0)));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void mousePickPutsTheWeightIntoTheField_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("weight");
        QTest::newRow("Oak, white") << "Oak, white...42"
                                    << "42";
        QTest::newRow("the lightest") << "Balsa...10"
                                      << "10";
        QTest::newRow("the heaviest") << "Lignum Vitae...71"
                                      << "71";
        QTest::newRow("one full stop") << "Sycamore, British (Acer).35"
                                       << "35";
        QTest::newRow("a comma") << "Cedar, Atlantic white-,20"
                                 << "20";
        QTest::newRow("the last row") << "Yew, Pacific...39"
                                      << "39";
        QTest::newRow("the weight already there") << "Beech, American...40"
                                                  << "40";
    }
    void mousePickPutsTheWeightIntoTheField() {
        QFETCH(QString, row);
        QFETCH(QString, weight);
        Program program;
        openList(program);
        clickRow(listOf(program), row);
        verifyPicked(program, weight);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void arrowKeyPicksTheRowItLandsOn() {
        Program program;
        openList(program);
        // The list opens with its first row current, so Down lands on the second.
        press(Qt::Key_Down);
        verifyPicked(program, QStringLiteral("29"));

        // Opened again, the list is filled afresh and End lands on the last row.
        openList(program);
        QCOMPARE(rowsOf(program), 176);
        press(Qt::Key_End);
        verifyPicked(program, QStringLiteral("39"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void f1WithShiftOrCtrlOpensItToo_data() {
        QTest::addColumn<int>("modifiers");
        QTest::newRow("Shift") << int(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << int(Qt::ControlModifier);
    }
    void f1WithShiftOrCtrlOpensItToo() {
        QFETCH(int, modifiers);
        Program program;
        focusWeightSlider(program);
        press(Qt::Key_F1, Qt::KeyboardModifiers(modifiers));
        QVERIFY(program.shown("lstWeights"));
        QCOMPARE(program.focusName(), QStringLiteral("lstWeights"));
        QCOMPARE(rowsOf(program), 176);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void losingTheFocusHidesItAndLeavesTheWeight() {
        Program program;
        openList(program);
        press(Qt::Key_Tab);
        QVERIFY(program.focusName() != QStringLiteral("lstWeights"));
        QVERIFY(!program.shown("lstWeights"));
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(program.text("txtCuFt"), QStringLiteral("40"));
        QCOMPARE(program.value("HScroll1CuFt"), 40);

        // F1 again after the list lost the focus: the rows are replaced, not added to.
        openList(program);
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(listOf(program)->count(), 176);

        // A click on another slider takes the focus away too.
        clickSlider(program.widget("HScroll5Length"), SliderPart::Thumb);
        QCOMPARE(program.focusName(), QStringLiteral("HScroll5Length"));
        QVERIFY(!program.shown("lstWeights"));
        QCOMPARE(program.text("txtCuFt"), QStringLiteral("40"));
        QCOMPARE(program.value("HScroll1CuFt"), 40);
        QVERIFY(Module1::strNewValue.empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void escOnTheSliderHidesTheList() {
        Program program;
        openList(program);
        // Esc in the open list goes to the list, which does nothing with it.
        press(Qt::Key_Escape);
        QVERIFY(program.shown("lstWeights"));
        QCOMPARE(program.focusName(), QStringLiteral("lstWeights"));

        focusWeightSlider(program);
        QVERIFY(!program.shown("lstWeights"));
        press(Qt::Key_Escape);
        QVERIFY(!program.shown("lstWeights"));
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(program.value("HScroll1CuFt"), 40);
        QCOMPARE(program.focusName(), QStringLiteral("HScroll1CuFt"));

        // The slider's own keys still move it.
        press(Qt::Key_Right);
        QCOMPARE(program.value("HScroll1CuFt"), 41);
        QCOMPARE(program.text("txtCuFt"), QStringLiteral("41"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    void f1InLumberModeDoesNothing() {
        Program program;
        click(program.widget("Option2"));
        QCOMPARE(program.input().blnSawlog, 0);
        focusWeightSlider(program);
        press(Qt::Key_F1);
        QVERIFY(!program.shown("lstWeights"));
        QCOMPARE(rowsOf(program), 0);
        QCOMPARE(program.focusName(), QStringLiteral("HScroll1CuFt"));
        QCOMPARE(program.text("txtCuFt"), QStringLiteral("40"));

        // Back in Sawlog mode it opens where it belongs.
        click(program.widget("Option1"));
        openList(program);
        QCOMPARE(listOf(program)->geometry().topLeft(),
                 QPoint(qRound(4632 / 15.0), qRound(216 / 15.0)));
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

QTEST_MAIN(SpeciesListTest)
#include "species_list_test.moc"
