/*
 * Shows patient records in a read-only table whose row numbers count a header row, held in the
 * horizontal header, as grid row 0. Each grid-row method subtracts m_fixedRows to reach a
 * QTableWidget row, and cellItem does the same. Every shape setter and bind re-runs
 * styleFixedColumns, which creates any missing cell items and greys the fixed columns.
 */
#include "patients/DisplayGrid.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <cmath>

#include "platform/database/Connection.h"
#include "platform/ui/Form.h"

namespace {

const QColor kFixedBackground(0xC0, 0xC0, 0xC0);

// The leading number of a list item ("3500", " 12.6px" gives 13); 0 when it has none.
int leadingNumber(const QString& item) {
    // The pattern takes an optional sign, then digits with an optional fraction or a fraction
    // alone. " 12.6px" captures "12.6", which lround turns into 13; "-2.5" gives -3, since lround
    // rounds halves away from zero.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([+-]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch m = number.match(item);
    return m.hasMatch() ? static_cast<int>(std::lround(m.captured(1).toDouble())) : 0;
}

}  // namespace

// Rows are selected whole, one at a time, and cells cannot be edited. The row header is hidden, so
// column 0 starts at the left edge.
DisplayGrid::DisplayGrid(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
}

// ---------------------------------------------------------------------------------------
// Shape

void DisplayGrid::setCols(int count) {
    setColumnCount(std::max(0, count));
    styleFixedColumns();
}

void DisplayGrid::setRows(int count) {
    // The count includes the fixed row: setRows(5) with one fixed row gives 4 data rows, and
    // setRows(0) gives none.
    setRowCount(std::max(0, count - m_fixedRows));
    styleFixedColumns();
}

void DisplayGrid::setFixedCols(int count) {
    m_fixedCols = std::max(0, count);
    styleFixedColumns();
}

void DisplayGrid::setFixedRows(int count) {
    // The total is read before m_fixedRows changes, so the grid keeps its row count with the fixed
    // row included. Five rows going from 1 fixed row to 0 become 5 data rows.
    const int total = rows();
    m_fixedRows = std::clamp(count, 0, 1);
    horizontalHeader()->setVisible(m_fixedRows == 1);
    setRowCount(std::max(0, total - m_fixedRows));
    styleFixedColumns();
}

void DisplayGrid::setFormatString(const QString& format) {
    const QStringList cells = format.split(QLatin1Char('|'));
    // One column per cell: "A|B|" gives three columns, the last with an empty heading.
    setColumnCount(cells.size());
    setHorizontalHeaderLabels(cells);
    styleFixedColumns();
}

QString DisplayGrid::heading(int column) const {
    const QTableWidgetItem* item = horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

void DisplayGrid::applyWidthList(const QString& list) {
    const QStringList items = list.split(QLatin1Char(','));
    // Items past the last column are ignored. In "1500,,x" column 1 keeps its width, while "x" is
    // not empty, so column 2 gets twips(0).
    for (int k = 0; k < items.size() && k < cols(); ++k)
        if (!items[k].trimmed().isEmpty()) setColumnWidth(k, twips(leadingNumber(items[k])));
}

void DisplayGrid::applyHeightList(const QString& list) {
    const QStringList items = list.split(QLatin1Char(','));
    for (int k = 0; k < items.size() && k < rows(); ++k) {
        if (items[k].trimmed().isEmpty()) continue;
        const int height = twips(leadingNumber(items[k]));
        // With a fixed row, item 0 sets the header height and is kept in m_headerHeight for
        // gridRowHeight. Item k otherwise sets data row k - m_fixedRows.
        if (k < m_fixedRows) {
            m_headerHeight = height;
            horizontalHeader()->setFixedHeight(height);
        } else {
            setRowHeight(k - m_fixedRows, height);
        }
    }
}

int DisplayGrid::gridRowHeight(int gridRow) const {
    if (gridRow < m_fixedRows)
        return m_headerHeight >= 0 ? m_headerHeight : horizontalHeader()->sizeHint().height();
    return rowHeight(gridRow - m_fixedRows);
}

void DisplayGrid::styleFixedColumns() {
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) {
            // cellItem takes a grid row, hence r + m_fixedRows. It creates any missing item, so
            // after every reshape each cell has one. Fixed cells are neither enabled nor
            // selectable, and all other cells are reset to selectable without editing.
            QTableWidgetItem* item = cellItem(r + m_fixedRows, c);
            if (c < m_fixedCols) {
                item->setFlags(Qt::NoItemFlags);
                item->setBackground(kFixedBackground);
                item->setForeground(QColor(Qt::black));
            } else {
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            }
        }
}

// ---------------------------------------------------------------------------------------
// Records

void DisplayGrid::bind(const db::RecordSet& records, const QVector<int>& sourceColumns) {
    m_records = records;
    // clearContents drops the items but keeps the header labels. Fixed columns are skipped, and
    // grid columns past the end of sourceColumns stay empty; styleFixedColumns then creates items
    // for those cells.
    clearContents();
    setRowCount(records.recordCount());
    for (int r = 0; r < records.recordCount(); ++r)
        for (int c = m_fixedCols; c < columnCount(); ++c) {
            const int source = c < sourceColumns.size() ? sourceColumns[c] : -1;
            if (source >= 0)
                cellItem(r + m_fixedRows, c)->setText(shownStoredDateTime(records.at(r, source)));
        }
    styleFixedColumns();
}

int DisplayGrid::recordOf(int gridRow) const {
    const int r = gridRow - m_fixedRows;
    // The result is -1 for a data row past the records, such as rows added by setRows after bind.
    return r >= 0 && r < rowCount() && r < m_records.recordCount() ? r : -1;
}

// ---------------------------------------------------------------------------------------
// Current row, cells, colours

int DisplayGrid::row() const { return currentRow() < 0 ? -1 : currentRow() + m_fixedRows; }

void DisplayGrid::setRow(int gridRow) {
    const int r = gridRow - m_fixedRows;
    if (r < 0 || r >= rowCount()) return;
    const int column =
        currentColumn() >= m_fixedCols ? currentColumn() : std::min(m_fixedCols, columnCount() - 1);
    setCurrentCell(r, std::max(0, column));
}

QString DisplayGrid::textMatrix(int gridRow, int column) const {
    if (gridRow < m_fixedRows) return heading(column);
    const QTableWidgetItem* i = item(gridRow - m_fixedRows, column);
    return i ? i->text() : QString();
}

QColor DisplayGrid::cellBackground(int gridRow, int column) const {
    const QTableWidgetItem* i =
        gridRow < m_fixedRows ? nullptr : item(gridRow - m_fixedRows, column);
    return i ? i->background().color() : QColor();
}

void DisplayGrid::paintRow(int gridRow, const QColor& colour) {
    const int r = gridRow - m_fixedRows;
    if (r < 0 || r >= rowCount()) return;
    // The grid row is passed as it is, because cellItem subtracts the fixed row itself; cells
    // without items are created, so every cell gets painted.
    for (int c = 0; c < columnCount(); ++c) cellItem(gridRow, c)->setBackground(colour);
}

void DisplayGrid::selectCurrentRow() {
    const int r = currentRow();
    // Nothing happens without a current row or without columns, which keeps the selection range
    // valid.
    if (r < 0 || columnCount() == 0) return;
    clearSelection();
    setRangeSelected(QTableWidgetSelectionRange(r, 0, r, columnCount() - 1), true);
}

QTableWidgetItem* DisplayGrid::cellItem(int gridRow, int column) {
    const int r = gridRow - m_fixedRows;
    QTableWidgetItem* i = item(r, column);
    if (!i) {
        // setItem gives the table ownership of the new item.
        i = new QTableWidgetItem();
        setItem(r, column, i);
    }
    return i;
}
