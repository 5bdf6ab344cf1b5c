/*
 * Finds the rows a piece of work writes by running it once inside a transaction that is never
 * committed, while SQLite's update hook collects each row change into a list. Inside that
 * transaction it reads each changed row's final values as SQL literals. After the rollback it
 * records each table's highest rowid and reads the updated rows' earlier values. The constructor
 * must run first, because bareTransaction and undo only replay what it recorded. tableIndex learns
 * each table's columns once, and the rows refer to them by index.
 */
#include "bench/WrittenRows.h"

#include <sqlite3.h>

#include <algorithm>

#include "bench/StatementFloor.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/SqliteStatements.h"

namespace {

// One row change as the update hook reports it: op is SQLITE_INSERT, SQLITE_UPDATE or
// SQLITE_DELETE.
struct Change {
    int op = 0;
    QString table;  // "DATABASE.table"
    qint64 rowid = 0;
};

// Update-hook callback: `context` is the QList<Change> given to sqlite3_update_hook. Each row
// change appends one entry, so a row updated twice appears twice.
void collectChange(void* context, int op, const char* database, const char* table,
                   sqlite3_int64 rowid) {
    static_cast<QList<Change>*>(context)->append(
        {op, QString::fromUtf8(database) + QLatin1Char('.') + QString::fromUtf8(table), rowid});
}

// The row's values, each as SQL literal and as value, in the order of `columns`.
struct RowValues {
    QStringList literals;
    QVariantList values;
};
// Asks for quote(column) and the column itself side by side, so column i's literal is at result
// index 2i and its value at 2i+1. For example, columns {A, B} select quote("A"), "A", quote("B"),
// "B". A missing rowid throws.
RowValues readRow(db::Connection& c, const QString& table, const QStringList& columns,
                  qint64 rowid) {
    QStringList selected;
    for (const QString& column : columns)
        selected << QStringLiteral("quote(\"%1\"), \"%1\"").arg(column);
    db::RecordSet rs = c.open(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = :Row")
                                  .arg(selected.join(QStringLiteral(", ")), table),
                              QVariantMap{{"Row", rowid}});
    if (rs.eof()) throw db::DbError(QStringLiteral("Row %1 of %2 is gone.").arg(rowid).arg(table));
    RowValues row;
    for (int i = 0; i < columns.size(); ++i) {
        row.literals << rs.text(2 * i);
        row.values << rs.value(2 * i + 1);
    }
    return row;
}

// "column" = value for each column whose value differs from `unlessEqualTo`'s.
QString assignments(const QStringList& columns, const QStringList& values,
                    const QStringList& unlessEqualTo) {
    QStringList set;
    for (int i = 0; i < columns.size(); ++i)
        if (values[i] != unlessEqualTo.value(i)) set << '"' + columns[i] + "\" = " + values[i];
    return set.join(QStringLiteral(", "));
}

}  // namespace

WrittenRows::WrittenRows(db::Connection& connection, const std::function<void()>& work) {
    QList<Change> changes;
    sqlite3* handle = db::sqliteHandleOf(connection.database());
    {
        // trial is never committed; the rollback at the end of this block undoes the work.
        db::Transaction trial(connection);
        sqlite3_update_hook(handle, collectChange, &changes);
        try {
            work();
        } catch (...) {
            // The hook's context is the local `changes`. Removing the hook before rethrowing keeps
            // later writes from appending to a list that no longer exists.
            sqlite3_update_hook(handle, nullptr, nullptr);
            throw;
        }
        sqlite3_update_hook(handle, nullptr, nullptr);
        for (const Change& change : changes) {
            // A deleted row could not be brought back by undo, which only deletes new rows and
            // rewrites updated ones.
            if (change.op == SQLITE_DELETE)
                throw db::DbError(QStringLiteral("The work deletes from %1.").arg(change.table));
            const int table = tableIndex(connection, change.table);
            auto same = std::find_if(m_rows.begin(), m_rows.end(), [&](const Row& r) {
                return r.table == table && r.rowid == change.rowid;
            });
            // Only a row's first change is kept. A row inserted and then updated stays an insert
            // carrying its final values.
            if (same == m_rows.end())
                m_rows.append({table, change.rowid, change.op == SQLITE_INSERT, {}, {}, {}});
        }
        // Read before the rollback, so `after` holds the work's last values.
        for (Row& row : m_rows)
            row.after = readRow(connection, m_tables[row.table].name, m_tables[row.table].columns,
                                row.rowid)
                            .literals;
    }  // rolled back
    // Read after the rollback. COALESCE makes an empty table 0, so undo later deletes every row in
    // it.
    for (Table& table : m_tables)
        table.lastRowBefore =
            connection
                .open(QStringLiteral("SELECT COALESCE(MAX(rowid), 0) FROM %1").arg(table.name))
                .value(0)
                .toLongLong();
    // Inserted rows do not exist after the rollback, so only updated rows get values from before
    // the work.
    for (Row& row : m_rows) {
        if (row.inserted) continue;
        RowValues before =
            readRow(connection, m_tables[row.table].name, m_tables[row.table].columns, row.rowid);
        row.before = before.literals;
        row.beforeValues = before.values;
    }
}

int WrittenRows::tableIndex(db::Connection& connection, const QString& name) {
    for (int i = 0; i < m_tables.size(); ++i)
        if (m_tables[i].name == name) return i;
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    Table table{name, 0, {}};
    // A lone INTEGER PRIMARY KEY is the rowid itself: a new row takes its own.
    db::RecordSet info = connection.open(
        QStringLiteral("SELECT name, type, pk, "
                       "(SELECT COUNT(*) FROM pragma_table_info(:T, :D) WHERE pk > 0) "
                       "FROM pragma_table_info(:T, :D)"),
        {{"T", name.mid(dot + 1)}, {"D", name.left(dot)}});
    for (; !info.eof(); info.moveNext()) {
        // A column is the rowid alias only when it is the sole primary-key column and its type is
        // INTEGER. For example, "Id INTEGER PRIMARY KEY" is left out, while the INTEGER column of
        // a two-column key stays in.
        const bool rowidAlias =
            info.value(2).toInt() == 1 && info.value(3).toInt() == 1 &&
            info.text(1).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        if (!rowidAlias) table.columns << info.text(0);
    }
    m_tables.append(table);
    return int(m_tables.size() - 1);
}

QList<QByteArray> WrittenRows::bareTransaction() const {
    QList<QByteArray> statements = {"BEGIN IMMEDIATE"};
    for (const Row& row : m_rows) {
        const Table& table = m_tables[row.table];
        QString sql;
        if (row.inserted) {
            QStringList columns;
            for (const QString& column : table.columns) columns << '"' + column + '"';
            // The rowid alias is not among the columns, so the replayed insert takes a fresh
            // rowid.
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table.name, columns.join(QStringLiteral(", ")),
                           row.after.join(QStringLiteral(", ")));
        } else {
            sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = %3")
                      .arg(table.name, assignments(table.columns, row.after, row.before))
                      .arg(row.rowid);
        }
        statements << sql.toUtf8();
    }
    statements << "COMMIT";
    return statements;
}

void WrittenRows::undo(db::Connection& connection) const {
    db::Transaction transaction(connection);
    // Deletes first. Every row the work inserted has a rowid above the table's highest rowid from
    // before.
    for (const Table& table : m_tables)
        connection.execute(QStringLiteral("DELETE FROM %1 WHERE rowid > :Last").arg(table.name),
                           QVariantMap{{"Last", table.lastRowBefore}});
    for (const Row& row : m_rows) {
        if (row.inserted) continue;
        const Table& table = m_tables[row.table];
        QStringList set;
        // Every column is set, not only the changed ones, and the values are bound by position
        // with the rowid last.
        for (const QString& column : table.columns) set << '"' + column + "\" = ?";
        QVariantList values = row.beforeValues;
        values << row.rowid;
        connection.execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                               .arg(table.name, set.join(QStringLiteral(", "))),
                           values);
    }
    transaction.commit();
}
