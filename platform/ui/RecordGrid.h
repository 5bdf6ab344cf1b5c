#pragma once

#include <QList>
#include <QString>

class QTableView;
class QTreeWidget;
class QWidget;

// A read-only list grid: whole rows are selected, one at a time, and nothing is edited in place.
// After every fill its columns are as wide as their headings and values need.
QTableView* newRecordGrid(QWidget* parent, const QString& objectName = QString());

// Sets the grid's column widths, in twips, by position: a width of 0 hides the column, and a
// shown column is never narrower than its heading and the values it now holds. Columns past
// the list keep their width.
void setGridColumnWidths(QTableView* grid, const QList<int>& twipWidths);

// Widens the shown columns of a list that are narrower than their heading or the values they
// now hold; wider columns keep their width.
void widenColumnsToContents(QTreeWidget* list);
