#pragma once

#include <QString>

class QTableView;
class QWidget;

// A read-only list grid: whole rows are selected, one at a time, and nothing is edited in place.
QTableView* newRecordGrid(QWidget* parent, const QString& objectName = QString());
