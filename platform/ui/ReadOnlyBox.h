#pragma once

#include <QString>

class QGridLayout;
class QLineEdit;
class QWidget;

// A read-only text box named `name` under `parent`; a `maxLength` above 0 limits its text.
QLineEdit* newReadOnlyBox(QWidget* parent, const QString& name, int maxLength = 0);

// A read-only box with its caption in a frame's grid: the caption at (row, column), the box
// beside it at (row, column + 1), spanning `span` columns.
QLineEdit* addReadOnlyBox(QWidget* frame, QGridLayout* grid, const QString& name,
                          const QString& caption, int row, int column, int maxLength = 0,
                          int span = 1);
