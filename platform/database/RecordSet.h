#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

namespace db {

// A fully fetched result: column names, rows of values and a current-row cursor.
// Columns are found by name case-insensitively or by position; asking for a column
// that is not there raises DbError (a typo must not read as an empty value).
class RecordSet {
public:
    RecordSet() = default;
    RecordSet(QStringList columns, QVector<QVector<QVariant>> rows);

    const QStringList& columns() const { return m_columns; }
    int columnCount() const { return m_columns.size(); }
    int recordCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int columnIndex(const QString& name) const;  // -1 when absent
    bool hasColumn(const QString& name) const { return columnIndex(name) >= 0; }

    // Cursor: starts on the first row; eof() once moved past the last one.
    bool eof() const { return m_pos >= m_rows.size(); }
    bool bof() const { return m_pos < 0 || m_rows.isEmpty(); }
    int position() const { return m_pos; }
    void moveFirst() { m_pos = 0; }
    void moveNext() {
        if (m_pos < m_rows.size()) ++m_pos;
    }
    void movePrevious() {
        if (m_pos >= 0) --m_pos;
    }
    void moveLast() { m_pos = m_rows.size() - 1; }
    void moveTo(int row) { m_pos = row; }

    // Values of the current row. Reading past the end raises DbError.
    QVariant value(const QString& name) const;
    QVariant value(int column) const;
    // Text of a value, NULL reading as "".
    QString text(const QString& name) const;
    QString text(int column) const;

    // Values of any row.
    QVariant at(int row, int column) const;
    QVariant at(int row, const QString& name) const;
    const QVector<QVariant>& row(int r) const { return m_rows.at(r); }
    const QVector<QVector<QVariant>>& rows() const { return m_rows; }
    // Rewrites every row in place (a record set of its own is not copied).
    void changeRows(const std::function<void(QVector<QVariant>&)>& change);

private:
    int requireColumn(const QString& name) const;
    void requireRow(int row) const;
    QStringList m_columns;
    QVector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

// NULL and invalid read as ""; a REAL written out in full ("0.00001", never "1e-05").
QString textOf(const QVariant& v);

}  // namespace db
