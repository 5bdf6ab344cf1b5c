#include "platform/database/FileChecks.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <mutex>
#include <optional>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/SqliteStatements.h"

namespace db {

namespace {

struct RequiredTables {
    std::mutex mutex;
    std::function<QHash<QString, QStringList>()> source;
    std::optional<QHash<QString, QStringList>> tables;
};

RequiredTables& requiredTablesState() {
    static RequiredTables state;
    return state;
}

QHash<QString, QStringList> requiredTables() {
    RequiredTables& state = requiredTablesState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.tables) state.tables = state.source ? state.source() : QHash<QString, QStringList>();
    return *state.tables;
}

// One statement on the raw handle; its rows' first column as text. Errors name the file the
// statement names.
QStringList firstColumn(sqlite3* handle, const QString& dataDir, const QString& sql) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    QStringList values;
    int rc = sqlite3_prepare_v2(handle, utf8.constData(), int(utf8.size()), &statement, nullptr);
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
            values << QString::fromUtf8(
                reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    if (rc != SQLITE_DONE) {
        const QSqlError error = sqliteErrorOf(handle, QStringLiteral("Unable to check the file"));
        sqlite3_finalize(statement);
        throw statementError(dataDir, error, sql);
    }
    sqlite3_finalize(statement);
    return values;
}

qint64 pragmaNumber(sqlite3* handle, const QString& dataDir, const QString& database,
                    const char* pragma) {
    return firstColumn(handle, dataDir, QStringLiteral("PRAGMA %1.%2").arg(database, pragma))
        .value(0)
        .toLongLong();
}

QString quoted(const QString& name) {
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

void checkDatabase(sqlite3* handle, const QString& dataDir, const QString& database,
                   const QStringList& required) {
    // The first read of a file also rolls back what a crashed writer left in its journal.
    const QStringList tables = firstColumn(
        handle, dataDir,
        QStringLiteral("SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND rootpage > 0")
            .arg(database));
    // The size is read without opening the file: closing a second descriptor of a file would
    // let go of the locks SQLite holds on it.
    const qint64 size = QFileInfo(QDir(dataDir).filePath(Connection::fileNameOf(database))).size();
    // A database whose schema creates no table stays an empty file.
    if (size == 0 && !required.isEmpty())
        throw damagedError(dataDir, database, QStringLiteral("the file is empty"));
    const qint64 pages = pragmaNumber(handle, dataDir, database, "page_count");
    const qint64 pageSize = pragmaNumber(handle, dataDir, database, "page_size");
    if (size < pages * pageSize)
        throw damagedError(dataDir, database,
                           QStringLiteral("the file is cut short: %1 bytes of %2 pages of %3")
                               .arg(size)
                               .arg(pages)
                               .arg(pageSize));
    for (const QString& table : required)
        if (!tables.contains(table, Qt::CaseInsensitive))
            throw damagedError(dataDir, database, QStringLiteral("no table %1").arg(table));
    // The root page of every table: a file whose pages were overwritten fails here.
    for (const QString& table : tables)
        firstColumn(
            handle, dataDir,
            QStringLiteral("SELECT 1 FROM %1.%2 NOT INDEXED LIMIT 1").arg(database, quoted(table)));
}

}  // namespace

void setRequiredTables(std::function<QHash<QString, QStringList>()> source) {
    RequiredTables& state = requiredTablesState();
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.source = std::move(source);
    state.tables.reset();
}

void checkFileStructure(sqlite3* handle, const QString& dataDir) {
    const QHash<QString, QStringList> required = requiredTables();
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    try {
        // The main file first: a workstation committing a transaction over several files
        // keeps new readers from the main file until its commit is done, and that commit may
        // wait for this transaction's read of the file it writes.
        for (const QString& database :
             QStringList{Connection::mainDatabase()} + Connection::hospitalDatabases())
            checkDatabase(handle, dataDir, database, required.value(database));
    } catch (...) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace db
