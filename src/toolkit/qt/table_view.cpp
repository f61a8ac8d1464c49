#include "toolkit/qt/table_view.h"

#include "toolkit/qt/bound_widget.h"
#include "toolkit/qt/qstring.h"
#include "toolkit/table_model.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHeaderView>
#include <QTableView>

namespace toolkit::qt {
namespace {

// The toolkit's model as Qt's item views read it: texts only, told of each change by the model
// itself, so that adding one row to a long table costs one row.
class ItemModel : public QAbstractTableModel, public TableModel::Listener {
public:
    explicit ItemModel(QObject* parent) : QAbstractTableModel(parent) {}
    ~ItemModel() override { setModel(nullptr); }

    void setModel(TableModel* model) {
        beginResetModel();
        if (model_) model_->removeListener(this);
        model_ = model;
        if (model_) model_->addListener(this);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() || !model_ ? 0 : model_->rowCount();
    }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() || !model_ ? 0 : model_->columnCount();
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!model_ || !index.isValid()) return {};
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole:
            return toQString(model_->text(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(
                (model_->rightAligned(index.column()) ? Qt::AlignRight : Qt::AlignLeft) |
                Qt::AlignVCenter);
        case Qt::FontRole:
            if (model_->standsApart(index.row())) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (!model_ || orientation != Qt::Horizontal) return {};
        const QString header = toQString(model_->header(section));
        if (role == Qt::DisplayRole && drawingCaptions_)
            return QString(header).replace(QStringLiteral(" ("), QStringLiteral("\n("));
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return header;
        return {};
    }
    // While the header draws or measures its captions, each caption's unit goes under it, which
    // keeps the columns of figures narrow; to anything else, such as a screen reader reading
    // the column's name, the caption stays on one line.
    void drawCaptions(bool drawing) const { drawingCaptions_ = drawing; }
    void sort(int column, Qt::SortOrder order) override {
        if (model_) model_->sortBy(column, order == Qt::AscendingOrder);
    }

    void beginInsert(int first, int count) override {
        beginInsertRows({}, first, first + count - 1);
    }
    void endInsert() override { endInsertRows(); }
    void beginRemove(int first, int count) override {
        beginRemoveRows({}, first, first + count - 1);
    }
    void endRemove() override { endRemoveRows(); }
    void beginReset() override { beginResetModel(); }
    void endReset() override { endResetModel(); }
    void modelGone() override {
        beginResetModel();
        model_ = nullptr;
        endResetModel();
    }
    void changed(int firstRow, int lastRow) override {
        emit dataChanged(index(firstRow, 0), index(lastRow, columnCount({}) - 1));
    }

private:
    TableModel* model_ = nullptr;
    mutable bool drawingCaptions_ = false;
};

// The column headers, which draw and measure their captions with each unit under its caption.
class CaptionHeader : public QHeaderView {
public:
    // Clicked to sort, as the header a table view makes for itself.
    explicit CaptionHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        setSectionsClickable(true);
        setHighlightSections(true);
    }

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override {
        const Drawing drawing(*this);
        QHeaderView::paintSection(painter, rect, logicalIndex);
    }
    QSize sectionSizeFromContents(int logicalIndex) const override {
        const Drawing drawing(*this);
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    }

private:
    class Drawing {
    public:
        explicit Drawing(const QHeaderView& header)
            : items_(dynamic_cast<const ItemModel*>(header.model())) {
            if (items_) items_->drawCaptions(true);
        }
        ~Drawing() {
            if (items_) items_->drawCaptions(false);
        }
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;

    private:
        const ItemModel* items_;
    };
};

// Enter on a row activates it (a table view would start editing, which these cells do not
// allow); the cursor's moves are the control's Click.
class TableView : public Bound<QTableView> {
public:
    TableView(Table& table, QWidget* parent) : Bound(table, parent), items_(new ItemModel(this)) {
        setHorizontalHeader(new CaptionHeader(this));
        setModel(items_);
    }
    ItemModel& items() { return *items_; }

protected:
    void afterKeyDown(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            currentIndex().isValid()) {
            raiseEvent(static_cast<Table&>(control_).onActivate);
            event->accept();
            return;
        }
        Bound::afterKeyDown(event);
    }
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous);
        if (current.row() != previous.row() && current.isValid() && attached(control_, this) &&
            !control_.native()->programSetting)
            raiseEvent(control_.onClick);
    }
    // The columns are as wide as what they show: measured over all rows when the model resets
    // (Qt looks at a thousand of them), and widened for each row added or changed.
    void reset() override {
        QTableView::reset();
        resizeColumnsToContents();
    }
    void rowsInserted(const QModelIndex& parent, int first, int last) override {
        QTableView::rowsInserted(parent, first, last);
        widenFor(first, last);
    }
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles) override {
        QTableView::dataChanged(topLeft, bottomRight, roles);
        widenFor(topLeft.row(), bottomRight.row());
    }

private:
    void widenFor(int first, int last) {
        for (int column = 0; column < items_->columnCount({}); ++column) {
            int width = columnWidth(column);
            for (int row = first; row <= last; ++row)
                width = std::max(width, sizeHintForIndex(items_->index(row, column)).width() +
                                            (showGrid() ? 1 : 0));
            if (width != columnWidth(column)) setColumnWidth(column, width);
        }
    }

public:
private:
    ItemModel* items_;
};

} // namespace

QWidget* newTableView(Table& table, Native& native, QWidget& parent) {
    auto* view = new TableView(table, &parent);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setTabKeyNavigation(false); // Tab leaves the table, as it leaves every control
    view->setSortingEnabled(true);
    view->horizontalHeader()->setSortIndicatorShown(true);
    view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder); // in the order added
    view->verticalHeader()->setVisible(false);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->setWordWrap(false);
    view->setFocusPolicy(Qt::StrongFocus);
    native.connections.push_back(QObject::connect(view, &QTableView::doubleClicked, view,
                                                  [&table](const QModelIndex& index) {
                                                      if (index.isValid())
                                                          raiseEvent(table.onActivate);
                                                  }));
    view->items().setModel(native.model);
    view->resizeColumnsToContents();
    setTableRow(*view, native.currentRow);
    return view;
}

void setTableModel(QWidget& view, TableModel* model) {
    static_cast<TableView&>(view).items().setModel(model);
}

void setTableRow(QWidget& view, int row) {
    auto& table = static_cast<TableView&>(view);
    if (row < 0 || row >= table.items().rowCount({})) {
        table.setCurrentIndex({});
        return;
    }
    const int column = std::max(0, table.currentIndex().column());
    table.setCurrentIndex(table.items().index(row, column));
}

int tableRow(const QWidget& view) {
    const QModelIndex current = static_cast<const TableView&>(view).currentIndex();
    return current.isValid() ? current.row() : -1;
}

} // namespace toolkit::qt
