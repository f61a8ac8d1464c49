// A table control over a model the test keeps: what it shows of the model's rows as they come
// and go, and what the user's keys, clicks and double clicks raise.
#include "kerfwise_fixture.h"
#include "toolkit/table_model.h"
#include "toolkit/window.h"

#include <QFont>
#include <QHeaderView>
#include <QTableView>
#include <memory>
#include <string>
#include <vector>

using namespace kerfwise::testing;
using toolkit::ControlRow;
using toolkit::Kind;

namespace {

// Three columns: a name, then two figures that line up on the right; a row may stand apart.
class Rows : public toolkit::TableModel {
public:
    std::vector<std::vector<std::string>> rows;
    int apart = -1;
    std::vector<std::string> sorts; // "column ascending|descending" for each sort asked for

    int rowCount() const override { return static_cast<int>(rows.size()); }
    int columnCount() const override { return 3; }
    std::string header(int column) const override {
        static const char* const headers[] = {"Tag", "Length (ft)", "Volume"};
        return headers[column];
    }
    std::string text(int row, int column) const override {
        return rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    }
    bool standsApart(int row) const override { return row == apart; }
    bool rightAligned(int column) const override { return column > 0; }
    void sortBy(int column, bool ascending) override {
        sorts.push_back(std::to_string(column) + (ascending ? " ascending" : " descending"));
    }

    void insert(int at, std::vector<std::string> row) {
        tell([at](Listener& l) { l.beginInsert(at, 1); });
        rows.insert(rows.begin() + at, std::move(row));
        tell([](Listener& l) { l.endInsert(); });
    }
    void remove(int first, int count) {
        tell([first, count](Listener& l) { l.beginRemove(first, count); });
        rows.erase(rows.begin() + first, rows.begin() + first + count);
        tell([](Listener& l) { l.endRemove(); });
    }
    void setText(int row, int column, std::string text) {
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
        tell([row](Listener& l) { l.changed(row, row); });
    }
};

// clang-format off
constexpr auto kControls = std::to_array<ControlRow>({
    {.kind = Kind::Table, .name = "table", .place = {120, 120, 4200, 1800}, .text = ""},
    {.kind = Kind::Button, .name = "after", .place = {120, 2100, 900, 348}, .text = "After"},
});
// clang-format on
constexpr auto kFocusOrder = std::to_array<std::string_view>({"table", "after"});
constexpr toolkit::WindowLayout kLayout{.name = "tableTestWindow",
                                        .caption = "Table",
                                        .clientWidth = 4500,
                                        .clientHeight = 2700,
                                        .controls = kControls,
                                        .focusOrder = kFocusOrder};

// A shown window whose table, over three rows, writes each event it raises into one log.
struct TableWindow {
    Rows model;
    toolkit::Window window{kLayout};
    toolkit::Table& table = window.table("table");
    QStringList log;

    TableWindow() {
        model.rows = {{"log 1", "16", "120"}, {"log 2", "12", "80"}, {"log 3", "8", "40"}};
        window.onLoad = [this] { table.setModel(&model); }; // a control holds nothing unloaded
        table.onClick = [this] { log << QStringLiteral("click %1").arg(table.currentRow()); };
        table.onActivate = [this] { log << QStringLiteral("activate %1").arg(table.currentRow()); };
        window.show();
    }
    ~TableWindow() { window.unload(); }

    QTableView* view() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("tableTestWindow"))
                return w->findChild<QTableView*>(QStringLiteral("table"));
        return nullptr;
    }
    // The rows as the view lays them out, each row's cells joined by " | ".
    QStringList shownRows() const {
        QStringList shown;
        QTableView* v = view();
        for (int r = 0; r < v->verticalHeader()->count(); ++r) {
            QStringList cells;
            for (int c = 0; c < v->horizontalHeader()->count(); ++c)
                cells << v->model()->index(r, c).data().toString();
            shown << cells.join(QStringLiteral(" | "));
        }
        return shown;
    }
    void clickCell(int row, int column) const {
        const QRect cell = view()->visualRect(view()->model()->index(row, column));
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

using Log = QStringList;

} // namespace

class TableControlTest : public QObject {
    Q_OBJECT

private slots:
    void init() { initWindowTest(); }

    // The table shows the model's texts: figures on the right, a row that stands apart in
    // bold, a caption's unit under the caption while a screen reader hears the caption whole.
    void theTableShowsTheModelsTexts() {
        TableWindow w;
        w.model.apart = 2;
        QTableView* view = w.view();
        QVERIFY(view);
        QCOMPARE(w.shownRows(),
                 (QStringList{"log 1 | 16 | 120", "log 2 | 12 | 80", "log 3 | 8 | 40"}));
        const QAbstractItemModel* items = view->model();
        // The header draws the unit on a second line, and is two lines high for it; the
        // caption's name, shown and heard, is on one line.
        QHeaderView* header = view->horizontalHeader();
        QVERIFY2(header->height() >= 2 * header->fontMetrics().height(),
                 qPrintable(QString::number(header->height())));
        QCOMPARE(items->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Length (ft)"));
        QCOMPARE(items->headerData(1, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
                 QStringLiteral("Length (ft)"));
        QCOMPARE(items->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Tag"));
        QVERIFY(!items->headerData(0, Qt::Vertical).isValid());
        QCOMPARE(items->index(1, 2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("80"));
        const auto alignment = [items](int column) {
            return items->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        };
        QCOMPARE(alignment(0), Qt::AlignLeft | Qt::AlignVCenter);
        QCOMPARE(alignment(2), Qt::AlignRight | Qt::AlignVCenter);
        QVERIFY(items->index(2, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(!items->index(1, 0).data(Qt::FontRole).isValid());
        QVERIFY(!items->index(0, 0).data(Qt::ToolTipRole).isValid());
    }

    // Rows the model inserts or removes appear and go at once, and a column widens to a longer
    // text as it comes, inserted or changed.
    void rowsComeAndGoAsTheModelTellsThem() {
        TableWindow w;
        QTableView* view = w.view();
        const int tagWidth = view->columnWidth(0);
        w.model.insert(1, {"a tag far longer than the others", "10", "60"});
        QCOMPARE(w.shownRows(),
                 (QStringList{"log 1 | 16 | 120", "a tag far longer than the others | 10 | 60",
                              "log 2 | 12 | 80", "log 3 | 8 | 40"}));
        QVERIFY(view->columnWidth(0) > tagWidth);
        QVERIFY(view->columnWidth(0) >=
                view->fontMetrics().horizontalAdvance(QStringLiteral("a tag far longer")));
        w.model.remove(1, 2);
        QCOMPARE(w.shownRows(), (QStringList{"log 1 | 16 | 120", "log 3 | 8 | 40"}));
        const int volumeWidth = view->columnWidth(2);
        w.model.setText(1, 2, "1234567890123456789");
        QCOMPARE(w.shownRows(),
                 (QStringList{"log 1 | 16 | 120", "log 3 | 8 | 1234567890123456789"}));
        QVERIFY(view->columnWidth(2) > volumeWidth);
        QVERIFY(view->columnWidth(2) >=
                view->fontMetrics().horizontalAdvance(QStringLiteral("1234567890123456789")));
    }

    // A table shows the model set last; a model destroyed while shown leaves the table empty.
    void theTableFollowsItsModelAndOutlivesIt() {
        TableWindow w;
        auto other = std::make_unique<Rows>();
        other->rows = {{"board", "8", "12"}};
        w.table.setModel(other.get());
        QCOMPARE(w.shownRows(), (QStringList{"board | 8 | 12"}));
        other.reset();
        QCOMPARE(w.shownRows(), QStringList());
        QCOMPARE(w.view()->model()->rowCount(), 0);
        QCOMPARE(w.table.currentRow(), -1);
        w.view()->repaint();
        // The model gone, the table takes another.
        w.table.setModel(&w.model);
        QCOMPARE(w.shownRows().size(), 3);
    }

    // The arrows move the cursor and raise Click; Enter, or a double click, activates the row;
    // the program's own moves raise nothing, and Enter without a cursor activates nothing.
    void keysAndDoubleClicksRaiseClickAndActivate() {
        TableWindow w;
        QTRY_VERIFY(w.table.hasFocus());
        QCOMPARE(w.table.currentRow(), -1);
        press(Qt::Key_Return);
        QCOMPARE(w.log, Log{});
        w.table.setCurrentRow(1);
        QCOMPARE(w.table.currentRow(), 1);
        QCOMPARE(w.log, Log{});
        press(Qt::Key_Down);
        press(Qt::Key_Return);
        press(Qt::Key_Right); // along the row: the same row, no Click
        press(Qt::Key_Up);
        press(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(w.log, (Log{"click 2", "activate 2", "click 1", "activate 1"}));
        w.log.clear();
        // Through the window, as the platform delivers a double click: press, release, double.
        QWidget* viewport = w.view()->viewport();
        const QPoint cell = w.view()->visualRect(w.view()->model()->index(0, 1)).center();
        QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {},
                           viewport->mapTo(viewport->window(), cell));
        QCOMPARE(w.log, (Log{"click 0", "activate 0"}));
        w.table.setCurrentRow(7); // past the last row: no cursor
        QCOMPARE(w.table.currentRow(), -1);
        // Tab leaves the table rather than moving along its cells.
        press(Qt::Key_Tab);
        QTRY_VERIFY(w.window.button("after").hasFocus());
    }

    // A click on a column's header asks the model for that column's order; again, the other way.
    void aClickOnAHeaderAsksTheModelToSort() {
        TableWindow w;
        QHeaderView* header = w.view()->horizontalHeader();
        const auto clickHeader = [header](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                       header->height() / 2));
        };
        QVERIFY(w.model.sorts.empty()); // shown in the order added
        clickHeader(1);
        clickHeader(1);
        clickHeader(2);
        QCOMPARE(w.model.sorts,
                 (std::vector<std::string>{"1 ascending", "1 descending", "2 ascending"}));
    }
};

QTEST_MAIN(TableControlTest)
#include "table_control_test.moc"
