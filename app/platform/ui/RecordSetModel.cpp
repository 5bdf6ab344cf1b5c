/*
 * Presents a record set to Qt views. Rows and cells are read by column position, while horizontal
 * headers come first from the window's own list and fall back to the record set's column names.
 * Replacing the records resets the whole model, so attached views lose their current index and
 * selection.
 */
#include "app/platform/ui/RecordSetModel.h"

void RecordSetModel::setRecordSet(db::RecordSet records) {
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

void RecordSetModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_records.recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    // The larger count wins, so a header list longer than the data adds columns whose cells are
    // empty; data() returns nothing past the record columns.
    return parent.isValid() ? 0 : std::max<int>(m_records.columnCount(), m_headers.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    if (index.column() >= m_records.columnCount()) return {};
    return db::textOf(m_records.at(index.row(), index.column()));
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < m_headers.size()) return m_headers.at(section);
    return section < m_records.columnCount() ? m_records.columns().at(section) : QString();
}
