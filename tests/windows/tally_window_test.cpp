// The tally window: lines added at the main window stand in their mode's table with the total
// under them; a line is deleted, the deletion undone, the lines sorted by a column and a line
// taken back, all by keys and clicks.
#include "kerfwise_fixture.h"
#include "reference/inputs_and_modes.h"
#include "reference/tally_tables.h"
#include "window_test.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QTableView>

using namespace kerfwise::testing;

namespace {

QTableView* tableOf(Program& program, const char* name) {
    return qobject_cast<QTableView*>(program.tallyWidget(name));
}

// The rows of a table as a user reads them, cells joined by " | ".
QStringList rowsOf(QTableView* table) {
    QStringList rows;
    const QAbstractItemModel* model = table->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(r, c).data().toString();
        rows << cells.join(QStringLiteral(" | "));
    }
    return rows;
}

QStringList headersOf(QTableView* table) {
    QStringList headers;
    for (int c = 0; c < table->model()->columnCount(); ++c)
        headers << table->model()->headerData(c, Qt::Horizontal, Qt::AccessibleTextRole).toString();
    return headers;
}

// Calculate from the fields as they stand, type the tag and add the line with Insert.
void calculateAndAdd(Program& program, const QString& tag) {
    click(program.widget("calculateButton"));
    selectAllAndType(program.widget("tagField"), tag);
    press(Qt::Key_Insert);
}

void clickCell(QTableView* table, int row, int column) {
    const QRect cell = table->visualRect(table->model()->index(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

// Three sawlog batches (the starting fields, then a diameter of 20 with the Scribner priced,
// then 28) and two lumber batches (the starting fields, then a width of 6).
void addTheLoad(Program& program) {
    calculateAndAdd(program, QStringLiteral("log 1"));
    program.input().window().textBox("diameterField").setText("20");
    click(program.widget("calculateButton"));
    click(program.widget("scribnerBox"));
    selectAllAndType(program.widget("tagField"), QStringLiteral("log 2"));
    click(program.widget("addToTallyButton"));
    program.input().window().textBox("diameterField").setText("28");
    calculateAndAdd(program, QStringLiteral("log 3"));
    click(program.widget("lumberOption"));
    calculateAndAdd(program, QStringLiteral("boards a"));
    program.input().window().textBox("widthField").setText("6");
    calculateAndAdd(program, QStringLiteral("boards b"));
}

namespace ref = kerfwise::reference;

QStringList joined(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts)
        list << QString::fromStdString(text);
    return list;
}
QString rowText(const std::vector<std::string>& cells) {
    return joined(cells).join(QStringLiteral(" | "));
}
QStringList headersOf(ref::Mode mode) {
    return joined(ref::captionsOf(ref::windowColumns(mode)));
}
// The row of a batch in its mode's table.
QString rowOf(const ref::Batch& batch) {
    return rowText(ref::rowOf(ref::windowColumns(batch.mode), batch));
}
QString totalOf(ref::Mode mode, std::string_view label,
                std::initializer_list<std::pair<std::string_view, std::string_view>> totals) {
    return rowText(ref::totalRow(ref::windowColumns(mode), label, totals));
}

// The batches of addTheLoad().
const ref::Batch kLog1{ref::Mode::Sawlog, "log 1", {}, {}};
const ref::Batch kLog2{ref::Mode::Sawlog, "log 2", {{ref::Field::Diameter, "20"}}, "scribner"};
const ref::Batch kLog3{ref::Mode::Sawlog, "log 3", {{ref::Field::Diameter, "28"}}, {}};
const ref::Batch kBoardsA{ref::Mode::Lumber, "boards a", {}, {}};
const ref::Batch kBoardsB{ref::Mode::Lumber, "boards b", {{ref::Field::Width, "6"}}, {}};

} // namespace

class TallyWindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void theWindowIsMadeWhenFirstShown() {
        Program program;
        QVERIFY(!program.tally().window().loaded());
        QVERIFY(!program.tallyWindow());
        click(program.widget("showTallyButton"));
        QVERIFY(program.tallyWindow());
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
        // Not modal: the main window still takes clicks.
        QVERIFY(!program.tallyWindow()->isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // Nothing of the tally window is made until it is first needed: a start and a Calculate
    // make none, and Exit then asks nothing; the first Add to Tally makes it, with the line.
    void theTallyWindowIsMadeWhenFirstNeeded() {
        {
            Program program;
            click(program.widget("calculateButton"));
            QVERIFY(!program.tallyMade());
            QVERIFY(!program.tallyWindow());
            click(program.widget("addToTallyButton"));
            QVERIFY(program.tallyMade());
            QVERIFY(program.tallyWindow());
            QCOMPARE(program.tally().tally().lines().size(), std::size_t{1});
        }
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("exitButton"));
        QVERIFY(!program.input().window().loaded());
        QVERIFY(!program.tallyMade());
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // The first line added shows the tally window, with the cursor on the line, and the user
    // goes on at the main window.
    void theFirstLineAddedShowsTheWindowAndTheUserGoesOn() {
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        QTRY_VERIFY(program.tallyWindow());
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        QCOMPARE(program.focusName(), QStringLiteral("addToTallyButton"));
        QCOMPARE(
            qobject_cast<QTableView*>(program.tallyWidget("sawlogTable"))->currentIndex().row(), 0);
    }

    // A line added goes into its mode's table with the cursor on it, and Delete then takes that
    // line, in whichever table it stands.
    void theCursorGoesToTheLineAddedInItsModesTable() {
        Program program;
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        click(program.widget("lumberOption"));
        click(program.widget("calculateButton"));
        click(program.widget("addToTallyButton"));
        auto* lumber = qobject_cast<QTableView*>(program.tallyWidget("lumberTable"));
        auto* sawlog = qobject_cast<QTableView*>(program.tallyWidget("sawlogTable"));
        QCOMPARE(lumber->currentIndex().row(), 0);
        click(program.tallyWidget("deleteButton"));
        QCOMPARE(lumber->model()->rowCount(), 0);
        QCOMPARE(sawlog->model()->rowCount(), 2); // the line and its total
    }

    // Delete takes the line under the cursor in the table that has the focus, though a line of
    // the other mode was added last; the cursor stays on the line after, or on the last, and
    // the focus goes to the table.
    void deleteTakesTheLineOfTheTableWithTheFocus() {
        Program program;
        for (const char* tag : {"a", "b", "c"})
            calculateAndAdd(program, QString::fromLatin1(tag));
        click(program.widget("lumberOption"));
        calculateAndAdd(program, QStringLiteral("boards"));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QTableView* lumber = tableOf(program, "lumberTable");
        const auto tags = [sawlog] {
            QStringList shown;
            for (int row = 0; row + 1 < sawlog->model()->rowCount(); ++row)
                shown << sawlog->model()->index(row, 0).data().toString();
            return shown;
        };
        clickCell(sawlog, 1, 0);
        press(Qt::Key_Delete);
        QCOMPARE(tags(), QStringList({"a", "c"}));
        QCOMPARE(sawlog->currentIndex().row(), 1);
        QCOMPARE(lumber->model()->rowCount(), 2);
        click(program.tallyWidget("deleteButton")); // the sawlog table had the focus last
        QCOMPARE(lumber->model()->rowCount(), 2);
        QCOMPARE(tags(), QStringList({"a"}));
        QCOMPARE(sawlog->currentIndex().row(), 0);
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
        // The button, pressed after a lumber line was clicked, takes that line.
        clickCell(lumber, 0, 0);
        click(program.tallyWidget("deleteButton"));
        QCOMPARE(lumber->model()->rowCount(), 0);
        QCOMPARE(tags(), QStringList({"a"}));
    }

    // Delete pressed again and again on the last line keeps the cursor on the last line left,
    // so that each press takes one more, until the table is empty.
    void deletePressedAgainTakesTheLinesFromTheBottom() {
        Program program;
        for (const char* tag : {"a", "b", "c"})
            calculateAndAdd(program, QString::fromLatin1(tag));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QTableView* sawlog = tableOf(program, "sawlogTable");
        clickCell(sawlog, 2, 0);
        press(Qt::Key_Delete);
        QCOMPARE(sawlog->currentIndex().row(), 1);
        QVERIFY(rowsOf(sawlog)[1].startsWith(QStringLiteral("b |")));
        press(Qt::Key_Delete);
        QCOMPARE(sawlog->currentIndex().row(), 0);
        QCOMPARE(rowsOf(sawlog).size(), 2); // "a" and its total
        press(Qt::Key_Delete);
        QCOMPARE(rowsOf(sawlog), QStringList());
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
    }

    // A screen reader presses Add to Tally in the main window without moving the keyboard's
    // focus from a table of the tally window: the line goes into its own table, and Delete
    // still takes the line of the table that has the focus.
    void aPressFromAScreenReaderLeavesDeleteWithTheFocusedTable_data() {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("other");
        QTest::newRow("sawlog table, a lumber line added") << "sawlogTable"
                                                           << "lumberTable";
        QTest::newRow("lumber table, a sawlog line added") << "lumberTable"
                                                           << "sawlogTable";
    }
    void aPressFromAScreenReaderLeavesDeleteWithTheFocusedTable() {
        QFETCH(QString, focused);
        QFETCH(QString, other);
        Program program;
        calculateAndAdd(program, QStringLiteral("log a"));
        click(program.widget("lumberOption"));
        calculateAndAdd(program, QStringLiteral("boards a"));
        // The main window made ready to add a line of the other table's mode.
        click(program.widget(other == QLatin1String("sawlogTable") ? "sawlogOption"
                                                                   : "lumberOption"));
        click(program.widget("calculateButton"));
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QTableView* focusedTable = tableOf(program, qPrintable(focused));
        QTableView* otherTable = tableOf(program, qPrintable(other));
        clickCell(focusedTable, 0, 0);
        QCOMPARE(program.focusName(), focused);

        QAccessibleInterface* add =
            QAccessible::queryAccessibleInterface(program.widget("addToTallyButton"));
        QVERIFY(add && add->actionInterface());
        add->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(rowsOf(otherTable).size(), 3); // two lines and their total
        QCOMPARE(QApplication::activeWindow(), program.tallyWindow());
        QCOMPARE(program.focusName(), focused);

        press(Qt::Key_Delete);
        QCOMPARE(rowsOf(focusedTable), QStringList());
        QCOMPARE(rowsOf(otherTable).size(), 3);
    }

    void linesStandInTheirModesTablesWithTheirTotals() {
        Program program;
        addTheLoad(program);
        QVERIFY(program.tallyWindow());
        // The main window keeps the focus while lines are added.
        QCOMPARE(QApplication::activeWindow(), program.mainWindow());
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QTableView* lumber = tableOf(program, "lumberTable");
        QCOMPARE(headersOf(sawlog), headersOf(ref::Mode::Sawlog));
        // The unit stands under the caption: the header is two lines high, and the column
        // narrower than the caption on one line.
        const int diameter = int(headersOf(ref::Mode::Sawlog).indexOf("Diameter (Inches)"));
        QHeaderView* header = sawlog->horizontalHeader();
        QVERIFY2(header->height() >= 2 * header->fontMetrics().height(),
                 qPrintable(QString::number(header->height())));
        QVERIFY2(header->sectionSize(diameter) <
                     header->fontMetrics().horizontalAdvance(QStringLiteral("Diameter (Inches)")),
                 qPrintable(QString::number(header->sectionSize(diameter))));
        QCOMPARE(headersOf(lumber), headersOf(ref::Mode::Lumber));
        // Worked by hand: 3,303 + 2,294 + 4,496 pounds; 400 + 256 + 576 Doyle; 425 + 290 + 585
        // International; 400 + 270 + 560 Scribner; 270 Scribner at $200 a thousand, 54.00.
        QCOMPARE(rowsOf(sawlog), QStringList({rowOf(kLog1), rowOf(kLog2), rowOf(kLog3),
                                              totalOf(ref::Mode::Sawlog, "total (3 rows)",
                                                      {{"total_weight", "10,093"},
                                                       {"doyle", "1,232"},
                                                       {"international", "1,300"},
                                                       {"scribner", "1,230"},
                                                       {"cost", "54.00"}})}));
        QVERIFY(rowsOf(sawlog)[1].startsWith(
            QStringLiteral("log 2 | 2,294 | 256 | 290 | 270 | Scribner | 54.00 | 20 | 16 | ")));
        // 36 + 53 pounds, 10.67 + 16. board feet, 21.34 + 32.00, and 53.34 / 89 = .599 a pound.
        QCOMPARE(rowsOf(lumber), QStringList({rowOf(kBoardsA), rowOf(kBoardsB),
                                              totalOf(ref::Mode::Lumber, "total (2 rows)",
                                                      {{"total_weight", "89"},
                                                       {"board_feet", "26.67"},
                                                       {"cost", "53.34"},
                                                       {"cost_per_lb", ".60"}})}));
        QCOMPARE(sawlog->model()->index(3, 0).data(Qt::FontRole).value<QFont>().bold(), true);
        QCOMPARE(sawlog->model()->index(2, 0).data(Qt::FontRole).isValid(), false);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // Delete (key and button) takes the line of the cursor away, and Ctrl+Z (key and button)
    // brings it back where it stood; the total follows.
    void deleteAndUndo() {
        Program program;
        addTheLoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QTableView* sawlog = tableOf(program, "sawlogTable");
        clickCell(sawlog, 0, 8);
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
        press(Qt::Key_Down);
        press(Qt::Key_Delete);
        QCOMPARE(rowsOf(sawlog).size(), 3);
        QVERIFY(rowsOf(sawlog)[1].startsWith(QStringLiteral("log 3 |")));
        QCOMPARE(rowsOf(sawlog)[2], totalOf(ref::Mode::Sawlog, "total (2 rows)",
                                            {{"total_weight", "7,799"},
                                             {"doyle", "976"},
                                             {"international", "1,010"},
                                             {"scribner", "960"}}));
        click(program.tallyWidget("deleteButton"));
        QCOMPARE(rowsOf(sawlog).size(), 2);
        press(Qt::Key_Z, Qt::ControlModifier);
        click(program.tallyWidget("undoButton"));
        QCOMPARE(rowsOf(sawlog).size(), 4);
        QVERIFY(rowsOf(sawlog)[1].startsWith(QStringLiteral("log 2 |")));
        QVERIFY(rowsOf(sawlog)[3].startsWith(QStringLiteral("total (3 rows) |")));
        // The total row is no line: Delete on it deletes nothing.
        clickCell(sawlog, 3, 0);
        press(Qt::Key_Delete);
        QCOMPARE(rowsOf(sawlog).size(), 4);
        // Undo takes back adds too.
        QCOMPARE(rowsOf(tableOf(program, "lumberTable")).size(), 3);
        press(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(rowsOf(tableOf(program, "lumberTable")).size(), 2);
        QVERIFY(program.unexpectedBoxes().empty());
    }

    // A click on a header sorts by that column, figures by value; again, the other way; the
    // total stays last; a line added after stands in its place in the order.
    void sortByAnyColumn() {
        Program program;
        addTheLoad(program);
        program.tally().show();
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QHeaderView* header = sawlog->horizontalHeader();
        auto clickHeader = [header](int column) {
            const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, {x, header->height() / 2});
        };
        auto tags = [sawlog] {
            QStringList tags;
            for (const QString& row : rowsOf(sawlog))
                tags << row.section(QStringLiteral(" | "), 0, 0);
            return tags;
        };
        clickHeader(2); // Doyle: 400, 256, 576
        QCOMPARE(tags(), QStringList({"log 2", "log 1", "log 3", "total (3 rows)"}));
        clickHeader(2);
        QCOMPARE(tags(), QStringList({"log 3", "log 1", "log 2", "total (3 rows)"}));
        clickHeader(5); // Rule, descending: "Scribner" before the empty texts
        clickHeader(0); // Tag, ascending
        QCOMPARE(tags(), QStringList({"log 1", "log 2", "log 3", "total (3 rows)"}));
        program.input().window().textBox("diameterField").setText("22");
        click(program.widget("sawlogOption"));
        calculateAndAdd(program, QStringLiteral("log 0"));
        QCOMPARE(tags(), QStringList({"log 0", "log 1", "log 2", "log 3", "total (4 rows)"}));
    }

    // Enter on a line, or Take Back, puts it into the main window; Calculate and Add give it
    // again as it was.
    void aLineTakenBackCanBeAddedAgain() {
        Program program;
        addTheLoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        QTableView* lumber = tableOf(program, "lumberTable");
        clickCell(lumber, 1, 0);
        press(Qt::Key_Return);
        QCOMPARE(program.input().mode(), kerfwise::engine::Mode::Lumber);
        QCOMPARE(program.text("widthField"), QStringLiteral("6"));
        QCOMPARE(program.text("tagField"), QStringLiteral("boards b"));
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        QCOMPARE(program.focusName(), QStringLiteral("calculateButton"));
        program.input().window().textBox("widthField").setText("4");
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        clickCell(tableOf(program, "sawlogTable"), 1, 0);
        click(program.tallyWidget("takeBackButton"));
        QVERIFY(QTest::qWaitForWindowActive(program.mainWindow()));
        QCOMPARE(program.input().mode(), kerfwise::engine::Mode::Sawlog);
        QCOMPARE(program.text("diameterField"), QStringLiteral("20"));
        QCOMPARE(program.text("tagField"), QStringLiteral("log 2"));
        calculateAndAdd(program, QStringLiteral("log 2 again"));
        const QStringList rows = rowsOf(tableOf(program, "sawlogTable"));
        QCOMPARE(rows[3], rowOf({ref::Mode::Sawlog, "log 2 again", kLog2.fields, {}}));
    }

    // Everything from the keyboard: Tab reaches both tables and every button, the arrows move
    // the cursor, the access keys press the buttons.
    void everythingFromTheKeyboard() {
        Program program;
        addTheLoad(program);
        program.tally().show();
        QVERIFY(QTest::qWaitForWindowActive(program.tallyWindow()));
        // A table for each mode, named after its command, then the buttons and the ticket's fields.
        QStringList stops;
        for (const kerfwise::reference::ModeStatement& mode : kerfwise::reference::kModes)
            stops << QString::fromLatin1(mode.command.data(), mode.command.size()) +
                         QStringLiteral("Table");
        stops << QStringLiteral("takeBackButton") << QStringLiteral("deleteButton")
              << QStringLiteral("undoButton") << QStringLiteral("openButton")
              << QStringLiteral("saveButton") << QStringLiteral("saveAsButton")
              << QStringLiteral("ticketButton") << QStringLiteral("printButton")
              << QStringLiteral("closeButton") << QStringLiteral("buyerField")
              << QStringLiteral("sellerField") << QStringLiteral("loadField");
        QStringList visited;
        for (qsizetype i = 0; i < stops.size(); ++i) {
            visited << program.focusName();
            press(Qt::Key_Tab);
        }
        QCOMPARE(visited, stops);
        QCOMPARE(program.focusName(), QStringLiteral("sawlogTable"));
        press(Qt::Key_Up); // from the line just added, log 3, to log 2
        press(Qt::Key_D, Qt::AltModifier);
        QCOMPARE(rowsOf(tableOf(program, "sawlogTable")).size(), 3);
        press(Qt::Key_U, Qt::AltModifier);
        QCOMPARE(rowsOf(tableOf(program, "sawlogTable")).size(), 4);
        press(Qt::Key_L, Qt::AltModifier);
        QVERIFY(!program.tallyWindow());
        QVERIFY(!program.tally().window().loaded());
        QCOMPARE(program.tally().tally().lines().size(), std::size_t{5});
    }

    // A screen reader finds each table by its name, reads its rows and cells, and the total row.
    void aScreenReaderReadsTheTablesAndTheirTotals() {
        Program program;
        addTheLoad(program);
        program.tally().show();
        QTableView* sawlog = tableOf(program, "sawlogTable");
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(sawlog);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Sawlog lines of the tally"));
        QAccessibleTableInterface* cells = table->tableInterface();
        QVERIFY(cells);
        QCOMPARE(cells->rowCount(), 4);
        QCOMPARE(cells->columnCount(), int(headersOf(ref::Mode::Sawlog).size()));
        QCOMPARE(cells->columnDescription(2), QStringLiteral("Doyle"));
        QCOMPARE(cells->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("total (3 rows)"));
        QCOMPARE(cells->cellAt(3, 2)->text(QAccessible::Name), QStringLiteral("1,232"));
        QCOMPARE(cells->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("log 1"));
    }

    // Every control of the tally window stands apart from the others, inside the window.
    void noControlCoversAnother() {
        Program program;
        click(program.widget("showTallyButton"));
        QVERIFY(program.tallyWindow());
        const auto controls =
            program.tallyWindow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        QVERIFY(controls.size() > 10);
        for (QWidget* one : controls) {
            QVERIFY2(program.tallyWindow()->rect().contains(one->geometry()),
                     qPrintable(one->objectName()));
            for (QWidget* other : controls)
                QVERIFY2(one == other || !one->geometry().intersects(other->geometry()),
                         qPrintable(one->objectName() + QStringLiteral(" covers ") +
                                    other->objectName()));
        }
    }
};

QTEST_MAIN(TallyWindowTest)
#include "tally_window_test.moc"
