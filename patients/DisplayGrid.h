#pragma once

#include <QColor>
#include <QStringList>
#include <QTableWidget>
#include <QVector>

#include "platform/database/RecordSet.h"
#include "platform/ui/DateDisplay.h"

// The display window's patient grid, shaped the way the window and its openers describe
// it: a number of columns and rows counted with the fixed (header) ones, fixed columns
// on the left, a header format ("cell|cell|...") and sizes in twips. Grid row 0 is the
// header row when the grid has one fixed row (at most one: it stays in view while the
// list scrolls); the data rows follow it.
class DisplayGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit DisplayGrid(QWidget* parent = nullptr);

    void setCols(int count);
    void setRows(int count);  // fixed rows included
    void setFixedCols(int count);
    void setFixedRows(int count);  // 0 or 1
    int cols() const { return columnCount(); }
    int rows() const { return fixedRows() + rowCount(); }
    int fixedCols() const { return m_fixedCols; }
    int fixedRows() const { return m_fixedRows; }

    // Header cells separated by vertical bars; the grid takes one column per cell.
    void setFormatString(const QString& format);
    QString heading(int column) const;

    // Comma-separated sizes in twips, item k for column (row) k; an empty item leaves its
    // column (row) as it is, any other item's leading number, rounded, becomes the size.
    void applyWidthList(const QString& list);
    void applyHeightList(const QString& list);
    // Sizes in pixels.
    int colWidth(int column) const { return columnWidth(column); }
    int gridRowHeight(int gridRow) const;

    // One data row per record: grid column c shows the record's column sourceColumns[c]
    // (nothing when it is -1 or the column is fixed). A stored date-time is shown as
    // "mm/dd/yyyy hh:mm:ss AM".
    void bind(const db::RecordSet& records, const QVector<int>& sourceColumns);
    const db::RecordSet& records() const { return m_records; }
    // The record shown in a grid row; -1 for a fixed row or a row without a record.
    int recordOf(int gridRow) const;

    // Current grid row (-1 when none) and making a grid row current.
    int row() const;
    void setRow(int gridRow);
    QString textMatrix(int gridRow, int column) const;
    QColor cellBackground(int gridRow, int column) const;
    void paintRow(int gridRow, const QColor& colour);
    // Selects the current row from column 0 to the last column.
    void selectCurrentRow();

private:
    void styleFixedColumns();
    QTableWidgetItem* cellItem(int gridRow, int column);

    int m_fixedCols = 0;
    int m_fixedRows = 1;
    int m_headerHeight = -1;  // pixels; -1 the header's own height
    db::RecordSet m_records;
};
