#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include "platform/database/RecordSet.h"

// How a grid column shows its values. A value that is not a date stays as stored.
enum class ColumnFormat {
    AsStored,
    Date,      // "MM/dd/yyyy"
    DateTime,  // "MM/dd/yyyy hh:mm:ss AP", a date alone at midnight (DateDisplay.h)
};

// A read-only grid over a record set, read by column position. Headers are the window's
// own (shown without surrounding blanks); a column the window leaves headed by its field
// name is headed in words (see FieldDisplay.h). A column may be left out of the view by the
// window. A column's format is given once and holds for every record set shown.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRecordSet(db::RecordSet records);
    void clear() { setRecordSet(db::RecordSet()); }
    void setHeaders(const QStringList& headers);
    void setColumnFormat(int column, ColumnFormat format);
    const db::RecordSet& recordSet() const { return m_records; }
    // The text the grid shows in a cell: the window's own text where it gives one (a format,
    // a text of its own), else the field's value in the program's forms of dates and money.
    QString shownText(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    db::RecordSet m_records;
    QStringList m_headers;
    QHash<int, ColumnFormat> m_formats;
};

// The text a grid shows for a stored value in the given format.
QString formattedCell(const QVariant& value, ColumnFormat format);
