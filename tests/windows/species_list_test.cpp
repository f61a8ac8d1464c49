// The species weight list: F1 on the weight slider opens it in Sawlog mode, a pick puts the
// species' weight into the weight field, and it hides when it loses the focus.
#include "kerfwise_fixture.h"
#include "window_test.h"

#include <QKeyEvent>
#include <QListWidget>
#include <array>

using namespace kerfwise::testing;

namespace {

// The 176 rows in the order the user sees them: alphabetical with case ignored, blanks and
// punctuation before letters.
constexpr std::array<const char*, 176> kShownOrder{
    "Afrormosia...39",
    "Alder, grey...29",
    "Alder, red...26",
    "Alder...25",
    "Apple...39",
    "Ash, black...31",
    "Ash, European...38",
    "Ash, green...35",
    "Ash, Oregon...34",
    "Ash, white...37",
    "Aspen, bigtooth...24",
    "Aspen, quaking...24",
    "Avodire...32",
    "Baldcypress...29",
    "Balsa...10",
    "Basralocus...45",
    "Basswood, American..23",
    "Beech, American...40",
    "Beech, European...40",
    "Birch, paper...34",
    "Birch, silver...37",
    "Birch, sweet...41",
    "Birch, white...37",
    "Birch, Yellow...39",
    "Buckeye, Yellow...22",
    "Butternut...24",
    "Catalpa, northern...26",
    "Cedar, Alaska-...27",
    "Cedar, Atlantic white-,20",
    "Cedar, Incense-...23",
    "Cedar, northern white-,19",
    "Cedar, Port-Orford-...26",
    "Cedar, Spanish-...27",
    "Cherry, black...31",
    "chestnut, American...27",
    "Chinkapin...29",
    "Coffeetree, Kentucky...37",
    "Cottonwood, black...22",
    "Cottonwood, eastern...25",
    "Cucumbertree...30",
    "Dogwood, flowering...46",
    "Ebony...56",
    "Ekki...62",
    "Elm, American...31",
    "Elm, cedar...40",
    "Elm, English...31",
    "Elm, rock...39",
    "Elm, slippery...33",
    "Elm, winged...41",
    "Elm, wych...37",
    "Fir, balsam...22",
    "Fir, California Red...24",
    "Fir, Douglas-...30",
    "Fir, grand...25",
    "Fir, Noble...24",
    "Fir, Norway...27",
    "Fir, Pacific silver...24",
    "Fir, subalpine...21",
    "Fir, white...23",
    "Hackberry...33",
    "Hemlock, eastern...25",
    "Hemlock, western...27",
    "Hickory, bitternut...41",
    "Hickory, mockernut...45",
    "Hickory, nutmeg...37",
    "Hickory, pignut...47",
    "Hickory, shagbark...45",
    "Hickory, shellbark...43",
    "Hickory, water...39",
    "Holly, American...35",
    "Holly, English...42",
    "Honeylocust...41",
    "Hophornbeam, eastern...44",
    "Hornbeam, American...44",
    "Horsechestnut...28",
    "Imbuia...36",
    "Iroko...39",
    "Jetutong...25",
    "Koa...37",
    "Korina...31",
    "Larch, European...33",
    "Larch, western...32",
    "Lauan, white...29",
    "Laurel, California-...34",
    "Lignum Vitae...71",
    "Lime, European...30",
    "Locust, black...43",
    "Magnolia, southern...31",
    "Mahogany, African...39",
    "Mahogany, Cent. Amer..36",
    "Mansonia...37",
    "Maple, bigleaf...30",
    "Maple, black...36",
    "Maple, boxelder...29",
    "Maple, red...34",
    "Maple, silver...29",
    "Maple, sugar...39",
    "Meranti, yellow...31",
    "Mulberry, red...41",
    "Oak, black...38",
    "Oak, bur...40",
    "Oak, California black...36",
    "Oak, chestnut...41",
    "Oak, European...39",
    "Oak, live...55",
    "Oak, northern red...39",
    "Oak, Oregon white...45",
    "Oak, overcup...39",
    "Oak, pin...39",
    "Oak, post...42",
    "Oak, red...39",
    "Oak, scarlet...42",
    "Oak, sessile...39",
    "Oak, southern red...37",
    "Oak, swamp white...45",
    "Oak, white...42",
    "Obeche...21",
    "Osage -orange...51",
    "Padauk...42",
    "Pear...46",
    "Pecan...41",
    "Persimmon...46",
    "Pine, eastern white...22",
    "Pine, loblolly...32",
    "Pine, lodgepole...26",
    "Pine, longleaf...36",
    "Pine, pitch...32",
    "Pine, ponderosa...25",
    "Pine, red...27",
    "Pine, Scots...29",
    "Pine, shortleaf...32",
    "Pine, slash...38",
    "Pine, southern yellow..34",
    "Pine, sugar...22",
    "Pine, western white...24",
    "Plane, London...34",
    "Poplar, balsam...21",
    "Poplar, grey...25",
    "Poplar, Yellow-...26",
    "Primavera...26",
    "Purpleheart...52",
    "Ramin...37",
    "Redcedar, eastern...29",
    "Redcedar, western...21",
    "Redwood...25",
    "Rosewood, Honduras...56",
    "Rosewood, Indian...47",
    "Sapele...37",
    "Sassafras...28",
    "Satinwood, Ceylon...54",
    "Sequoia...60",
    "Spruce, black...25",
    "Spruce, eastern...25",
    "Spruce, Engelmann...21",
    "Spruce, Norway...26",
    "Spruce, red...26",
    "Spruce, Sitka...25",
    "Spruce, white...25",
    "Sugarberry...32",
    "Sumac, staghorn...29",
    "Sweetgum...32",
    "Sycamore, British (Acer).35",
    "Sycamore...31",
    "Tamarack, (Larch)...33",
    "Tanoak...41",
    "Teak...36",
    "Tulipwood, Brazilian...54",
    "Tupelo, black...31",
    "Utile...37",
    "Walnut, black...34",
    "Walnut, European...35",
    "Willow, black...24",
    "Willow, white...25",
    "Yellow -Poplar...26",
    "Yew, European...40",
    "Yew, Pacific...39",
};

// Gives the Qt widget the user sees. The cast yields null when the named widget is missing or is
// not a QListWidget, and callers use the result unchecked, so call this where the list is known to
// have its widget, as after openList.
QListWidget* listOf(const Program& program) {
    return qobject_cast<QListWidget*>(program.widget("speciesList"));
}

// Counts the rows held by the program's own list box object, not by the Qt widget. Tests compare
// both counts, so that the two cannot drift apart unnoticed, and this one also serves where the
// list has not been opened yet.
int rowsOf(Program& program) {
    return program.input().window().listBox("speciesList").count();
}

// Puts the focus on the weight slider with a click on its thumb, which does not move it.
void focusWeightSlider(const Program& program) {
    // The value is kept so that the last check can tell a click that focused the slider from one
    // that also moved it. A moved slider would change the weight the later checks start from.
    const int before = program.value("weightSlider");
    clickSlider(program.widget("weightSlider"), SliderPart::Thumb);
    // A failed check in this helper normally returns from the helper alone: the test is marked as
    // failed, but the function that called it runs on with whatever focus there is.
    QCOMPARE(program.focusName(), QStringLiteral("weightSlider"));
    QCOMPARE(program.value("weightSlider"), before);
}

// Leaves the list shown and focused, which the key presses and row clicks of the tests depend on.
// The checks follow the key press without waiting, so the list has to be open by the time press
// returns.
void openList(const Program& program) {
    focusWeightSlider(program);
    press(Qt::Key_F1);
    QVERIFY(program.shown("speciesList"));
    QCOMPARE(program.focusName(), QStringLiteral("speciesList"));
}

// Checks the whole state after a pick: the weight is in the field and on the slider, the focus has
// gone on to Calculate, and the list is hidden and empty. `weight` must be a whole number in
// digits, because toInt gives 0 for other text and the slider would then be compared with 0.
void verifyPicked(Program& program, const QString& weight) {
    QCOMPARE(program.text("weightField"), weight);
    QCOMPARE(program.value("weightSlider"), weight.toInt());
    QCOMPARE(program.focusName(), QStringLiteral("calculateButton"));
    QVERIFY(!program.shown("speciesList"));
    // A pick empties the list, in the program's list box as well as in the widget. This is the
    // difference from losing the focus or pressing Esc on the slider, which hide the list but
    // leave its 176 rows in place.
    QCOMPARE(rowsOf(program), 0);
    QCOMPARE(listOf(program)->count(), 0);
    // The weight must have gone straight into the field, with no value left waiting to be taken up
    // later.
    QVERIFY(program.input().pendingValue().empty());
}

} // namespace

class SpeciesListTest : public WindowTest {
    Q_OBJECT

private slots:
    // Compares every row with kShownOrder by position, then states the telling neighbours by name,
    // so that a change in the sorting rule shows up as a named pair and not just as a row number.
    void f1OnTheWeightSliderShowsTheRowsSorted() {
        Program program;
        // Makes sure the list is hidden before F1, so that finding it shown afterwards is the work
        // of the key.
        QVERIFY(!program.shown("speciesList"));
        openList(program);
        QListWidget* list = listOf(program);

        QCOMPARE(list->count(), 176);
        QCOMPARE(rowsOf(program), 176);
        for (int i = 0; i < 176; ++i) {
            const QString expected = QString::fromLatin1(kShownOrder[static_cast<std::size_t>(i)]);
            // The same index is read from the widget and from the program's list box. Both must
            // give the same text, or a pick by row number could take the weight of another
            // species.
            QCOMPARE(list->item(i)->text(), expected);
            QCOMPARE(
                QString::fromStdString(program.input().window().listBox("speciesList").item(i)),
                expected);
        }

        // The four places where the list's order differs from the table's.
        const auto indexOf = [&](const char* row) {
            // A row that is missing or there twice gives -1. In the comparisons below the expected
            // place is never less than 0, so -1 always fails them.
            const auto found = list->findItems(QString::fromLatin1(row), Qt::MatchExactly);
            return found.size() == 1 ? list->row(found.front()) : -1;
        };
        // The comma sorts before the full stop, so \"Alder, grey\" and \"Alder, red\" come ahead
        // of the plain \"Alder...25\", which lands at 3 and not at 1. The same rule puts
        // \"Sycamore, British (Acer).35\" ahead of \"Sycamore...31\".
        QCOMPARE(indexOf("Afrormosia...39"), 0);
        QCOMPARE(indexOf("Alder, grey...29"), 1);
        QCOMPARE(indexOf("Alder, red...26"), 2);
        QCOMPARE(indexOf("Alder...25"), 3);
        QCOMPARE(indexOf("Apple...39"), 4);
        QCOMPARE(indexOf("Lauan, white...29"), indexOf("Larch, western...32") + 1);
        QCOMPARE(indexOf("Laurel, California-...34"), indexOf("Lauan, white...29") + 1);
        QCOMPARE(indexOf("Rosewood, Indian...47"), indexOf("Rosewood, Honduras...56") + 1);
        QCOMPARE(indexOf("Sycamore...31"), indexOf("Sycamore, British (Acer).35") + 1);
        // The one row with a small first letter. With case ignored, \"cher\" < \"ches\" < \"chin\"
        // puts it between Cherry and Chinkapin; a comparison by character code would send it
        // behind all the capitals, to the end of the list.
        QCOMPARE(indexOf("chestnut, American...27"), indexOf("Cherry, black...31") + 1);
        QCOMPARE(indexOf("Chinkapin...29"), indexOf("chestnut, American...27") + 1);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The list stands in the right-hand column beside the picture, whose cells Sawlog leaves
    // free: from 4632 by 216 units (309 by 14 pixels), 1390 units (93 pixels) high, and as
    // wide as its row in the layout gives (2076 units, 138 pixels) or as its rows want.
    void theListStandsBesideThePicture() {
        Program program;
        openList(program);
        const QRect place = listOf(program)->geometry();
        QCOMPARE(place.topLeft(), QPoint(309, 14));
        QCOMPARE(place.height(), 93);
        QVERIFY2(place.width() >= 138, qPrintable(QString::number(place.width())));
    }

    // The rows differ in what stands before the weight: three full stops, one, or a comma. A
    // reader of the weight that counts on one fixed separator fails here. The lightest and
    // heaviest species, 10 and 71, mark the ends of the weights in the list.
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
        // The field already says 40, so the pick changes no text. The list must still empty, hide
        // and pass the focus on, which would fail if those steps hung on the field's value
        // changing.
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

    // Moving the current row with a key counts as a pick at once, with no Enter needed. One key
    // press therefore both chooses the species and closes the list, and a user cannot browse with
    // the arrows.
    void arrowKeyPicksTheRowItLandsOn() {
        Program program;
        openList(program);
        // The list opens with its first row current, so Down lands on the second.
        press(Qt::Key_Down);
        // The second row is \"Alder, grey...29\", hence 29. Had the list opened with no current
        // row, Down could have landed on the first row and given 39.
        verifyPicked(program, QStringLiteral("29"));

        // Opened again, the list is filled afresh and End lands on the last row.
        openList(program);
        // The first pick emptied the list, so 176 rows here show that F1 fills it again in full.
        // End then reaches \"Yew, Pacific...39\".
        QCOMPARE(rowsOf(program), 176);
        press(Qt::Key_End);
        verifyPicked(program, QStringLiteral("39"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The modifiers travel through the data table as int, a type QTest can hold without further
    // registration, and are turned back into Qt::KeyboardModifiers at the key press.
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
        QVERIFY(program.shown("speciesList"));
        QCOMPARE(program.focusName(), QStringLiteral("speciesList"));
        QCOMPARE(rowsOf(program), 176);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Leaving the list without a pick must change neither field nor slider. Both ways out are
    // tried, Tab and a click elsewhere, because they move the focus by different routes.
    void losingTheFocusHidesItAndLeavesTheWeight() {
        Program program;
        openList(program);
        press(Qt::Key_Tab);
        QVERIFY(program.focusName() != QStringLiteral("speciesList"));
        QVERIFY(!program.shown("speciesList"));
        // Hidden, but not emptied: the rows stay until the next opening or a pick.
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(program.text("weightField"), QStringLiteral("40"));
        QCOMPARE(program.value("weightSlider"), 40);

        // F1 again after the list lost the focus: the rows are replaced, not added to.
        openList(program);
        // The 176 rows from the first opening were still there, so filling without clearing first
        // would give 352.
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(listOf(program)->count(), 176);

        // A click on another slider takes the focus away too.
        clickSlider(program.widget("lengthSlider"), SliderPart::Thumb);
        QCOMPARE(program.focusName(), QStringLiteral("lengthSlider"));
        QVERIFY(!program.shown("speciesList"));
        QCOMPARE(program.text("weightField"), QStringLiteral("40"));
        QCOMPARE(program.value("weightSlider"), 40);
        QVERIFY(program.input().pendingValue().empty());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Follows Esc through three situations in turn: in the focused list, at the slider with the
    // list showing, and at the slider with the list hidden. The order matters, since each step
    // starts from the state the last one left.
    void escOnTheSliderHidesTheList() {
        Program program;
        openList(program);
        // Esc in the open list goes to the list, which does nothing with it.
        press(Qt::Key_Escape);
        QVERIFY(program.shown("speciesList"));
        QCOMPARE(program.focusName(), QStringLiteral("speciesList"));

        // Esc reaching the weight slider while the list shows hides it: the key as the slider's
        // key handler receives it, since a user cannot focus the slider with the list still open.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // sendEvent hands the event straight to the slider, whatever has the focus, and returns
        // once it is handled. It does not take ownership of the event, so one on the stack will
        // do.
        QApplication::sendEvent(program.widget("weightSlider"), &escape);
        QVERIFY(!program.shown("speciesList"));
        // Esc hides the list the way losing the focus does: the rows stay, unlike after a pick.
        QCOMPARE(rowsOf(program), 176);

        // And with the list hidden Esc on the focused slider changes nothing.
        focusWeightSlider(program);
        // Giving the slider the focus must not bring the list back, although its rows are still
        // loaded.
        QVERIFY(!program.shown("speciesList"));
        press(Qt::Key_Escape);
        QVERIFY(!program.shown("speciesList"));
        QCOMPARE(rowsOf(program), 176);
        QCOMPARE(program.value("weightSlider"), 40);
        QCOMPARE(program.focusName(), QStringLiteral("weightSlider"));

        // The slider's own keys still move it.
        press(Qt::Key_Right);
        // One step to the right takes 40 to 41, and the field follows. This shows that the
        // handling of F1 and Esc does not swallow the other keys.
        QCOMPARE(program.value("weightSlider"), 41);
        QCOMPARE(program.text("weightField"), QStringLiteral("41"));
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The key is pressed with the focus on the same slider that opens the list in Sawlog mode, so
    // the mode is the one thing that differs.
    void f1InLumberModeDoesNothing() {
        Program program;
        click(program.widget("lumberOption"));
        QCOMPARE(program.input().mode(), kerfwise::Mode::Lumber);
        focusWeightSlider(program);
        press(Qt::Key_F1);
        QVERIFY(!program.shown("speciesList"));
        // Zero rows, not just a hidden list: in Lumber mode F1 must not even fill it.
        QCOMPARE(rowsOf(program), 0);
        QCOMPARE(program.focusName(), QStringLiteral("weightSlider"));
        QCOMPARE(program.text("weightField"), QStringLiteral("40"));

        // Back in Sawlog mode it opens where it belongs: over the thickness and width fields,
        // hidden in Sawlog mode. (Its pixels are the look test's.)
        click(program.widget("sawlogOption"));
        openList(program);
        // geometry() is given in the coordinates of the parent, so the rectangles can be compared
        // as long as the list and the fields sit in the same parent. The field's name is the
        // message on failure.
        for (const char* field : {"thicknessField", "widthField"})
            QVERIFY2(listOf(program)->geometry().contains(program.widget(field)->geometry()),
                     field);
        QVERIFY(program.unexpectedBoxes().empty());
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The .moc include after it
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SpeciesListTest)
#include "species_list_test.moc"
