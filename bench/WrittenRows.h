#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace db {
class Connection;
}

// The rows a piece of work writes, found by running it once inside a transaction that is
// rolled back: which rows of which files it inserts and updates, and their values before and
// after. From them come the work's floor (the same rows written by one bare transaction) and
// the undo that puts every file back, so each sample of the work starts from the same state.
class WrittenRows {
public:
    WrittenRows(db::Connection& connection, const std::function<void()>& work);

    // BEGIN IMMEDIATE, one INSERT per inserted row and one UPDATE per updated row (its changed
    // columns only, to their last values), COMMIT; values written in as SQL literals.
    QList<QByteArray> bareTransaction() const;
    // Deletes every row inserted since the rows were found and gives each updated row back
    // its values from before, in one transaction.
    void undo(db::Connection& connection) const;

private:
    struct Table {
        QString name;  // "DATABASE.table"
        qint64 lastRowBefore = 0;
        QStringList columns;  // without the rowid's own column
    };
    struct Row {
        int table = 0;  // index into m_tables
        qint64 rowid = 0;
        bool inserted = false;
        QStringList after;   // SQL literals, one per column
        QStringList before;  // updated rows only: SQL literals, and the values to bind back
        QVariantList beforeValues;
    };
    int tableIndex(db::Connection& connection, const QString& name);

    QList<Table> m_tables;
    QList<Row> m_rows;
};
