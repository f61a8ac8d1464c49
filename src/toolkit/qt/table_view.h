// A table control on Qt: its model seen through a QAbstractTableModel, shown by a QTableView.
#pragma once

#include "toolkit/controls.h"

#include <QWidget>

namespace toolkit::qt {

QWidget* newTableView(Table& table, Native& native, QWidget& parent);

// Binding only: the view's model told of the control's model.
void setTableModel(QWidget& view, TableModel* model);
void setTableRow(QWidget& view, int row);
int tableRow(const QWidget& view);

} // namespace toolkit::qt
