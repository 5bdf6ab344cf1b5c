#include "platform/ui/RecordGrid.h"

#include <QAbstractItemModel>
#include <QTableView>

#include "platform/ui/Form.h"

QTableView* newRecordGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new QTableView(parent);
    if (!objectName.isEmpty()) grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

void setGridColumnWidths(QTableView* grid, const QList<int>& twipWidths) {
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    for (int c = 0; c < columns && c < twipWidths.size(); ++c) {
        const int width = twips(twipWidths.at(c));
        grid->setColumnHidden(c, width == 0);
        if (width == 0) continue;
        grid->resizeColumnToContents(c);
        if (grid->columnWidth(c) < width) grid->setColumnWidth(c, width);
    }
}
