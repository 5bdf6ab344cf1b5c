/*
 * Holds a result as column names and rows of QVariant with a current row m_pos, read by column
 * name or index. Names match case-insensitively; a row out of range raises a NoCurrentRecord
 * error, an unknown column an "Item cannot be found" error. textOf turns any value into text.
 */
#include "platform/database/RecordSet.h"

#include "platform/database/DbError.h"
#include "platform/database/Money.h"

namespace db {

RecordSet::RecordSet(QStringList columns, QVector<QVector<QVariant>> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {}

// Each row is changed in place; the column list stays as it is, so change must keep the row
// length.
void RecordSet::changeRows(const std::function<void(QVector<QVariant>&)>& change) {
    for (QVector<QVariant>& row : m_rows) change(row);
}

// With duplicate names the first column wins.
int RecordSet::columnIndex(const QString& name) const {
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

int RecordSet::requireColumn(const QString& name) const {
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    return i;
}

void RecordSet::requireRow(int row) const {
    if (row < 0 || row >= m_rows.size())
        throw DbError(
            QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."),
            DbError::Kind::NoCurrentRecord);
}

// Reads the current row; a position before the first or past the last row raises.
QVariant RecordSet::value(const QString& name) const { return at(m_pos, name); }

QVariant RecordSet::value(int column) const { return at(m_pos, column); }

QString RecordSet::text(const QString& name) const { return textOf(value(name)); }

QString RecordSet::text(int column) const { return textOf(value(column)); }

QVariant RecordSet::at(int row, int column) const {
    requireRow(row);
    if (column < 0 || column >= m_columns.size())
        throw DbError(
            QStringLiteral("Item cannot be found in the collection: column %1").arg(column));
    return m_rows.at(row).at(column);
}

QVariant RecordSet::at(int row, const QString& name) const { return at(row, requireColumn(name)); }

QString textOf(const QVariant& v) {
    // Most values are texts already: no conversion for them.
    if (v.typeId() == QMetaType::QString) return *static_cast<const QString*>(v.constData());
    // Invalid and null values give a null QString, not an empty one.
    if (!v.isValid() || v.isNull()) return QString();
    if (v.typeId() == QMetaType::Double) return plainNumber(v.toDouble());
    return v.toString();
}

}  // namespace db
