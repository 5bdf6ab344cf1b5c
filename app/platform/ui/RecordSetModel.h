#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "app/platform/database/RecordSet.h"

// A read-only grid over a record set, read by column position. Headers are the window's
// own; a column may be left out of the view by the window.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

    void setRecordSet(db::RecordSet records);
    void clear() { setRecordSet(db::RecordSet()); }
    void setHeaders(const QStringList& headers);
    const db::RecordSet& recordSet() const { return m_records; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    db::RecordSet m_records;
    QStringList m_headers;
};
