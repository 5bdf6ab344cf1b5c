/*
 * Makes a table view for read-only lists: a click selects a whole row, only one row can be
 * selected, and cells never open an editor. An empty name leaves the view's object name unset.
 */
#include "app/platform/ui/RecordGrid.h"

#include <QTableView>

QTableView* newRecordGrid(QWidget* parent, const QString& objectName) {
    auto* grid = new QTableView(parent);
    if (!objectName.isEmpty()) grid->setObjectName(objectName);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}
