#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <unordered_map>

#include "platform/database/RecordSet.h"
#include "platform/database/WriteTargets.h"

class QSqlDatabase;
class QSqlError;
struct sqlite3;
struct sqlite3_stmt;

namespace db {

// The SQLite handle under an open connection; raises DbError for any other kind of database.
sqlite3* sqliteHandleOf(const QSqlDatabase& database);

// The last error of a handle as the Qt driver reports one, so that it reads like any other.
QSqlError sqliteErrorOf(sqlite3* handle, const QString& what);

// Statements run straight through SQLite's C interface on the connection's own handle, each
// prepared once per text and kept: preparing a statement over eleven attached files costs
// more than running most of them. Values read as the Qt driver gives them (integers as
// qlonglong, reals as double, texts as QString, blobs as QByteArray, NULL as a null QString)
// and bind as the stored texts have them, whether the statement reads or writes: a date-time
// "yyyy-MM-dd HH:mm:ss" (to the second), a date "yyyy-MM-dd", yes/no 1 or 0; a null text, byte
// array, date or time binds NULL. No value is copied through UTF-16 as the driver copies it.
// Each run resets its statement, so a kept one holds no lock between runs.
class SqliteStatements {
public:
    // `beforeWriting` runs before a statement that writes databases, given the databases `targets`
    // found it writes; it may refuse by raising DbError.
    SqliteStatements(sqlite3* handle, WriteTargets& targets,
                     std::function<void(const QStringList&)> beforeWriting)
        : m_handle(handle), m_targets(targets), m_beforeWriting(std::move(beforeWriting)) {}
    ~SqliteStatements() { clear(); }
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // The rows the statement gives.
    RecordSet open(const QString& dataDir, const QString& sql, const QVariantList& params);
    // Runs the statement through, leaving any rows it gives; returns the rows the last
    // INSERT, UPDATE or DELETE changed, as the driver counts them.
    int execute(const QString& dataDir, const QString& sql, const QVariantList& params);
    void clear();

private:
    struct Prepared {
        sqlite3_stmt* statement = nullptr;
        QStringList writes;
    };
    const Prepared& prepared(const QString& dataDir, const QString& sql);
    // The kept statement of `sql`, once the file guard has let it write and `valueCount` is
    // the number of values it takes.
    sqlite3_stmt* ready(const QString& dataDir, const QString& sql, qsizetype valueCount);

    static constexpr size_t kLimit = 512;
    sqlite3* m_handle;
    WriteTargets& m_targets;
    std::function<void(const QStringList&)> m_beforeWriting;
    std::unordered_map<QString, Prepared> m_byText;
};

}  // namespace db
