/*
 * Supplies the table model behind record grids, turning a record set and optional window headings
 * into cells and headings. A new record set replaces the old one through a full model reset.
 * Column formats are kept by position in a hash, so they outlive each record set. Display text
 * goes through formattedCell, which shows stored dates and date-times in the program's forms and
 * leaves anything else as its stored text. Edit text always stays as stored. Headings fall back to
 * field names, which are put in words when the window gives none of its own.
 */
#include "platform/ui/RecordSetModel.h"

#include <QDateTime>

#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/FieldDisplay.h"

QString formattedCell(const QVariant& value, ColumnFormat format) {
    const QString stored = db::textOf(value);
    // Blank or whitespace-only values never reach the date parse, so an empty date cell shows as
    // it is stored.
    if (format == ColumnFormat::AsStored || stored.trimmed().isEmpty()) return stored;
    QDateTime when;
    // A typed date-time is used directly and a typed date becomes the start of its day; any other
    // type is parsed from its trimmed text.
    if (value.metaType().id() == QMetaType::QDateTime)
        when = value.toDateTime();
    else if (value.metaType().id() == QMetaType::QDate)
        when = value.toDate().startOfDay();
    else
        when = db::fromIsoDateTime(stored.trimmed());
    // Text that does not parse as a date is kept, so "Pending" in a Date column shows "Pending".
    if (!when.isValid()) return stored;
    return format == ColumnFormat::Date ? shownDate(when.date()) : shownDateTime(when);
}

void RecordSetModel::setRecordSet(db::RecordSet records) {
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

void RecordSetModel::setHeaders(const QStringList& headers) {
    m_headers = headers;
    // With no columns the range 0 to -1 would be invalid, so nothing is signalled.
    if (columnCount() > 0) Q_EMIT headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void RecordSetModel::setColumnFormat(int column, ColumnFormat format) {
    m_formats.insert(column, format);
    // A format for a column not yet present is stored only and applies once a record set with that
    // column arrives.
    if (rowCount() > 0 && column < columnCount())
        Q_EMIT dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

int RecordSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_records.recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const {
    // Headings can add columns past the record set's own; their cells stay empty because data()
    // returns nothing beyond m_records.columnCount().
    return parent.isValid() ? 0 : std::max<int>(m_records.columnCount(), m_headers.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= m_records.columnCount()) return {};
    const QVariant stored = m_records.at(index.row(), index.column());
    if (role == Qt::EditRole) return db::textOf(stored);
    if (role != Qt::DisplayRole) return {};
    return formattedCell(stored, m_formats.value(index.column(), ColumnFormat::AsStored));
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    // Fixed-width heading texts carry padding blanks; shown, they would push the words out.
    const QString field =
        section < m_records.columnCount() ? m_records.columns().at(section).trimmed() : QString();
    const QString heading = section < m_headers.size() ? m_headers.at(section).trimmed() : field;
    // A heading that is missing or equal to the trimmed field name is put in words by
    // fieldHeading; a different window heading shows as given.
    return !field.isEmpty() && heading == field ? fieldHeading(field) : heading;
}

QString RecordSetModel::shownText(const QModelIndex& index) const {
    const QString shown = data(index, Qt::DisplayRole).toString();
    if (!index.isValid() || index.column() >= m_records.columnCount() ||
        m_formats.contains(index.column()))
        return shown;
    const QVariant stored = m_records.at(index.row(), index.column());
    // Without a format the base data() returns exactly the stored text, so a difference here can
    // only come from an override of data().
    if (shown != db::textOf(stored)) return shown;  // the window's own text
    return fieldText(m_records.columns().at(index.column()), stored);
}
