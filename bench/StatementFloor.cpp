#include "bench/StatementFloor.h"

#include <sqlite3.h>

#include <QDir>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/SqlFunctions.h"
#include "platform/database/SqliteStatements.h"

namespace {

// Reads sqlite3_errmsg at once, before another call on the handle can change the message. Marked
// noreturn, so callers can use it as the last step of a branch.
[[noreturn]] void fail(sqlite3* handle, const QString& what) {
    throw db::DbError(
        QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(handle))));
}

// A length of -1 makes SQLite read up to the terminating NUL, which QByteArray::constData
// provides. A failed prepare throws, so callers never get a null statement.
sqlite3_stmt* prepare(sqlite3* handle, const QByteArray& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        fail(handle, QStringLiteral("Cannot prepare %1").arg(QString::fromUtf8(sql)));
    return statement;
}

// Reads every value of the current row in its stored type, as any program that hands the
// rows on must; the sum only keeps the reads from being left out.
void readRow(sqlite3_stmt* statement) {
    // Static and volatile, so the compiler cannot drop the column reads. The sum carries over
    // across rows and runs, and its value is never used.
    static volatile sqlite3_int64 sink = 0;
    const int columns = sqlite3_column_count(statement);
    for (int i = 0; i < columns; ++i) {
        switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                sink = sink + sqlite3_column_int64(statement, i);
                break;
            case SQLITE_FLOAT:
                sink = sink + static_cast<sqlite3_int64>(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                // The text is fetched before its byte count, so the count is that of the text
                // form. NULL columns fall to the default case and read nothing.
                sink = sink + (sqlite3_column_text(statement, i) != nullptr) +
                       sqlite3_column_bytes(statement, i);
                break;
            case SQLITE_BLOB:
                sink = sink + (sqlite3_column_blob(statement, i) != nullptr) +
                       sqlite3_column_bytes(statement, i);
                break;
            default:
                break;
        }
    }
}

// The statement is reset whether it ended well or not, so run() can step it again next time. A
// code other than DONE then throws with the statement's SQL. Returns the number of rows stepped.
qint64 stepThrough(sqlite3* handle, sqlite3_stmt* statement) {
    qint64 rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        readRow(statement);
        ++rows;
    }
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) fail(handle, QString::fromUtf8(sqlite3_sql(statement)));
    return rows;
}

void runOnce(sqlite3* handle, const QByteArray& sql) {
    sqlite3_stmt* statement = prepare(handle, sql);
    stepThrough(handle, statement);
    sqlite3_finalize(statement);
}

// The same journal, sync and page-cache settings as the program's connection, so a write
// costs the same and a page read once stays as near.
void attachHospital(sqlite3* handle, const QString& dataDir) {
    const QDir dir(dataDir);
    runOnce(handle, "PRAGMA main.journal_mode = DELETE");
    runOnce(handle, "PRAGMA main.synchronous = FULL");
    for (const QString& statement : db::Connection::pageCachePragmas(QStringLiteral("main")))
        runOnce(handle, statement.toUtf8());
    // Waits up to 5000 ms for a lock held by the program's own connection before a statement fails
    // as busy.
    sqlite3_busy_timeout(handle, 5000);
    for (const QString& name : db::Connection::hospitalDatabases()) {
        sqlite3_stmt* attach =
            prepare(handle, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name).toUtf8());
        const QByteArray path = dir.filePath(db::Connection::fileNameOf(name)).toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the path, since the QByteArray goes out of scope at
        // the end of each loop pass.
        sqlite3_bind_text(attach, 1, path.constData(), -1, SQLITE_TRANSIENT);
        stepThrough(handle, attach);
        sqlite3_finalize(attach);
        runOnce(handle, QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(name).toUtf8());
        runOnce(handle, QStringLiteral("PRAGMA %1.synchronous = FULL").arg(name).toUtf8());
        for (const QString& statement : db::Connection::pageCachePragmas(name))
            runOnce(handle, statement.toUtf8());
    }
}

// Keeps each statement the program starts, with its values written in.
int keepStatement(unsigned, void* context, void* statement, void* sqlText) {
    // Statements run inside a trigger are reported with text starting "--". They are skipped
    // because they run again when the statement that fired them is replayed.
    if (qstrncmp(static_cast<const char*>(sqlText), "--", 2) == 0) return 0;  // a trigger
    // sqlite3_expanded_sql gives the SQL with its bound values written in, or null, in which case
    // nothing is kept. Its buffer must be released with sqlite3_free, which accepts null.
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded) static_cast<QList<QByteArray>*>(context)->append(QByteArray(expanded));
    sqlite3_free(expanded);
    return 0;
}

}  // namespace

// The database is opened read-write without SQLITE_OPEN_CREATE, so a missing main file fails here
// instead of creating an empty one.
StatementFloor::StatementFloor(const QString& dataDir) {
    const QByteArray path = QDir(dataDir).filePath(db::Connection::mainFileName()).toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        fail(m_handle, QStringLiteral("Cannot open %1").arg(dataDir));
    attachHospital(m_handle, dataDir);
    // The program's statements call its own SQL functions (READ_MOMENT).
    db::addSqlFunctions(m_handle);
}

// Kept statements are finalized first, because sqlite3_close refuses to close a handle that still
// has unfinalized statements.
StatementFloor::~StatementFloor() {
    clear();
    sqlite3_close(m_handle);
}

void StatementFloor::clear() {
    for (sqlite3_stmt* statement : m_statements) sqlite3_finalize(statement);
    m_statements.clear();
}

// The old statements are finalized before the work runs, and the new ones are prepared only after
// tracing ends.
void StatementFloor::record(db::Connection& connection, const std::function<void()>& work) {
    clear();
    m_recorded = trace(connection, work);
    prepareAll(m_recorded);
}

QList<QByteArray> StatementFloor::trace(db::Connection& connection,
                                        const std::function<void()>& work) {
    QList<QByteArray> seen;
    sqlite3* programHandle = db::sqliteHandleOf(connection.database());
    // The trace is installed on the program's handle, not on m_handle. The callback writes into
    // the local list seen, so the trace must be removed on every way out, including a thrown one.
    sqlite3_trace_v2(programHandle, SQLITE_TRACE_STMT, keepStatement, &seen);
    try {
        work();
    } catch (...) {
        sqlite3_trace_v2(programHandle, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(programHandle, 0, nullptr, nullptr);
    return seen;
}

// Leaves recorded() as it was, so it still names what the last record() saw.
void StatementFloor::keep(const QList<QByteArray>& statements) {
    clear();
    prepareAll(statements);
}

void StatementFloor::prepareAll(const QList<QByteArray>& statements) {
    // Prepared in order. If a prepare fails, the exception leaves the statements before it kept.
    for (const QByteArray& sql : statements) m_statements.push_back(prepare(m_handle, sql));
}

qint64 StatementFloor::run() {
    qint64 rows = 0;
    // The total of rows over all kept statements. For example, a statement of 3 rows and one of 0
    // rows give 3.
    for (sqlite3_stmt* statement : m_statements) rows += stepThrough(m_handle, statement);
    return rows;
}

qint64 StatementFloor::runPreparingEach() {
    QList<QByteArray> statements;
    // sqlite3_sql gives back the text each statement was prepared from, with the values already
    // written in by the trace.
    for (sqlite3_stmt* kept : m_statements) statements << QByteArray(sqlite3_sql(kept));
    return runPreparingEach(statements);
}

qint64 StatementFloor::runPreparingEach(const QList<QByteArray>& statements) {
    qint64 rows = 0;
    // Each statement is prepared only after the one before it has run, so it can name an index or
    // table that statement made.
    for (const QByteArray& sql : statements) {
        sqlite3_stmt* statement = prepare(m_handle, sql);
        rows += stepThrough(m_handle, statement);
        sqlite3_finalize(statement);
    }
    return rows;
}

QStringList StatementFloor::fullScans() const {
    QStringList scans;
    for (sqlite3_stmt* statement : m_statements) {
        sqlite3_stmt* plan =
            prepare(m_handle, QByteArray("EXPLAIN QUERY PLAN ") + sqlite3_sql(statement));
        while (sqlite3_step(plan) == SQLITE_ROW) {
            const QString detail =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
            // Index look-ups appear as SEARCH lines and are not collected. SCAN CONSTANT ROW reads
            // no table, so it is skipped.
            if (detail.startsWith(QLatin1String("SCAN ")) &&
                detail != QLatin1String("SCAN CONSTANT ROW"))
                scans << detail;
        }
        sqlite3_finalize(plan);
    }
    return scans;
}
