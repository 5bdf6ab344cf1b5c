#include "platform/database/Connection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <optional>
#include <unordered_map>

#include "platform/database/DatabaseErrors.h"
#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/FileChecks.h"
#include "platform/database/FileGuard.h"
#include "platform/database/FileModes.h"
#include "platform/database/PageCheck.h"
#include "platform/database/ProcedureCatalog.h"
#include "platform/database/SqlFunctions.h"
#include "platform/database/SqlScan.h"
#include "platform/database/SqliteStatements.h"
#include "platform/database/WriteTargets.h"

namespace db {

namespace {

std::atomic<int> connectionCounter{0};

std::function<void(Connection&)>& schemaUpgrade() {
    static std::function<void(Connection&)> upgrade;
    return upgrade;
}

// Each file's page cache, in KiB: a file of a hospital of 100,000 patients (at most 55 MB) stays
// whole in it. Pages are taken as they are read, so a small file uses little of it. A memory
// map instead of it, or beside it, cost more CPU time on the same lists, and turns a file cut
// short under the program into a signal instead of an error.
constexpr int kPageCacheKiB = 65536;

QString dataDirOf(const QSqlDatabase& db) { return QFileInfo(db.databaseName()).absolutePath(); }

// A statement on the driver, before the kept statements are there: the attaching of a file,
// whose one value is the file's path.
QSqlQuery run(const QSqlDatabase& db, const QString& sql, const QVariantList& params) {
    countStatementOrFail(sql);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(sql)) throw statementError(dataDirOf(db), q.lastError(), sql);
    for (const QVariant& p : params) q.addBindValue(p);
    if (!q.exec()) throw statementError(dataDirOf(db), q.lastError(), sql);
    return q;
}

}  // namespace

SqliteStatements& Connection::statements() {
    if (!m_statements)
        m_statements = std::make_unique<SqliteStatements>(
            sqliteHandleOf(database()), *m_writeTargets,
            [this](const QStringList& writes) { m_files->beforeWriting(writes); });
    return *m_statements;
}

QStringList Connection::pageCachePragmas(const QString& database) {
    return {QStringLiteral("PRAGMA %1.cache_size = %2").arg(database).arg(-kPageCacheKiB)};
}

void Connection::setSchemaUpgrade(std::function<void(Connection&)> upgrade) {
    schemaUpgrade() = std::move(upgrade);
}

const QStringList& Connection::hospitalDatabases() {
    static const QStringList names = {
        QStringLiteral("CLINICAL_AREA"), QStringLiteral("PATIENT_DATA"),
        QStringLiteral("STATION"),       QStringLiteral("BUILD_FILE"),
        QStringLiteral("BILLING"),       QStringLiteral("INVENTORY"),
        QStringLiteral("RADIOLOGY"),     QStringLiteral("CARDIO"),
        QStringLiteral("LABORATORY"),    QStringLiteral("REPORTS")};
    return names;
}

Connection::Connection(const QString& dataDir, PageCheck pageCheck)
    : m_dataDir(QDir(dataDir).absolutePath()),
      m_name(QStringLiteral("pulmodesk-%1").arg(++connectionCounter)) {
    ProcedureCatalog::instance().requireUniqueNames();
    createSqliteFilesWithFolderModes();
    const QDir dir(m_dataDir);
    QStringList missing;
    if (!QFileInfo::exists(dir.filePath(mainFileName()))) missing << mainFileName();
    for (const QString& name : hospitalDatabases())
        if (!QFileInfo::exists(dir.filePath(fileNameOf(name)))) missing << fileNameOf(name);
    if (!missing.isEmpty())
        throw DbError(QStringLiteral("The hospital database is not set up in %1 (missing: %2).")
                          .arg(m_dataDir, missing.join(QStringLiteral(", "))));

    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(dir.filePath(mainFileName()));
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw openError(m_dataDir, error);
    }
    try {
        // The program's SQL functions, on the handle every attached file shares.
        addSqlFunctions(sqliteHandleOf(db));
        // Rollback journal everywhere: only then does a transaction over several attached
        // files commit atomically.
        pragma(QStringLiteral("PRAGMA main.journal_mode = DELETE"));
        pragma(QStringLiteral("PRAGMA main.synchronous = FULL"));
        pragma(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeoutMs));
        pragma(QStringLiteral("PRAGMA foreign_keys = OFF"));
        for (const QString& statement : pageCachePragmas(QStringLiteral("main"))) pragma(statement);
        for (const QString& name : hospitalDatabases()) {
            run(db, QStringLiteral("ATTACH DATABASE ? AS %1").arg(name),
                {dir.filePath(fileNameOf(name))});
            pragma(QStringLiteral("PRAGMA %1.journal_mode = DELETE").arg(name));
            pragma(QStringLiteral("PRAGMA %1.synchronous = FULL").arg(name));
            for (const QString& statement : pageCachePragmas(name)) pragma(statement);
        }
        checkFileStructure(sqliteHandleOf(db), m_dataDir);
        if (pageCheck == PageCheck::BeforeOpening) checkEveryPage(m_dataDir);
        m_files = std::make_unique<FileGuard>(m_dataDir, pageCheck == PageCheck::InBackground);
        m_writeTargets = std::make_unique<WriteTargets>(sqliteHandleOf(db));
        // Its writes wait for the page check of the files they write, as every write does. It
        // raises DbError, having written nothing, for a folder of a newer version.
        if (schemaUpgrade()) schemaUpgrade()(*this);
    } catch (...) {
        m_files.reset();
        m_writeTargets.reset();
        m_statements.reset();  // the statements go before their connection
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

Connection::~Connection() {
    m_files.reset();
    m_statements.reset();  // the statements go before their connection
    m_writeTargets.reset();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen()) {
            if (m_depth > 0) {
                QSqlQuery q(db);
                q.exec(QStringLiteral("ROLLBACK"));
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_name);
}

// One statement (a pragma, a write lock taken) on the driver, outside the file guard and the
// kept statements.
void Connection::pragma(const QString& statement) {
    QSqlQuery q(database());
    if (!q.exec(statement)) throw statementError(m_dataDir, q.lastError(), statement);
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(m_name, false); }

QString Connection::connectionString() const {
    return QStringLiteral("Data Source=%1").arg(m_dataDir);
}

int Connection::execute(const QString& sql, const QVariantList& params) {
    countStatementOrFail(sql);
    try {
        return statements().execute(m_dataDir, sql, params);
    } catch (const DbError& e) {
        throw m_files->afterFailure(e, sql);
    }
}

RecordSet Connection::open(const QString& sql, const QVariantList& params) {
    countStatementOrFail(sql);
    try {
        return statements().open(m_dataDir, sql, params);
    } catch (const DbError& e) {
        throw m_files->afterFailure(e, sql);
    }
}

int Connection::execute(const QString& sql, const QVariantMap& binds) {
    const PositionalStatement statement = bindByName(sql, binds);
    return execute(statement.sql, statement.values);
}

RecordSet Connection::open(const QString& sql, const QVariantMap& binds) {
    const PositionalStatement statement = bindByName(sql, binds);
    return open(statement.sql, statement.values);
}

int Connection::execute(const QString& sql, NamedValueList binds) {
    const PositionalStatement statement = bindByName(sql, binds);
    return execute(statement.sql, statement.values);
}

RecordSet Connection::open(const QString& sql, NamedValueList binds) {
    const PositionalStatement statement = bindByName(sql, binds);
    return open(statement.sql, statement.values);
}

RecordSet Connection::call(const QString& procedure, const QVariantList& args) {
    return ProcedureCatalog::instance().call(*this, procedure, args);
}

void Connection::beginTrans() {
    if (m_depth == 0)
        beginOutermost();
    else
        execute(QStringLiteral("SAVEPOINT level%1").arg(m_depth));
    ++m_depth;
}

void Connection::commitTrans() {
    if (m_depth <= 0) throw DbError(QStringLiteral("No transaction is active."));
    if (m_depth == 1)
        retryWhileLocked(
            m_dataDir, [this] { execute(QStringLiteral("COMMIT")); },
            [this] { rollbackAfterFailedCommit(); });
    else
        execute(QStringLiteral("RELEASE SAVEPOINT level%1").arg(m_depth - 1));
    --m_depth;
}

void Connection::rollbackTrans() {
    if (m_depth <= 0) throw DbError(QStringLiteral("No transaction is active."));
    --m_depth;
    if (m_depth == 0) {
        execute(QStringLiteral("ROLLBACK"));
    } else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT level%1").arg(m_depth));
        execute(QStringLiteral("RELEASE SAVEPOINT level%1").arg(m_depth));
    }
}

// BEGIN IMMEDIATE takes the write lock of every attached file before anything is read, so
// that no other workstation takes the same counter meanwhile. SQLite turns a file it finds
// empty then into a new database at the commit, and refuses every file's transaction when
// one file's header is overwritten or the file is cut short: such a file is set apart
// (detached), named damaged from then on, and the transaction begins again without it.
void Connection::beginOutermost() {
    for (;;) {
        std::optional<DbError> refused;
        try {
            retryWhileLocked(m_dataDir, [this] { beginWriting(); });
        } catch (const DbError& e) {
            if (e.kind() != DbError::Kind::Damaged) throw;
            refused = e;
        }
        const QStringList broken =
            m_files->brokenFiles(refused ? sqliteHandleOf(database()) : nullptr);
        if (broken.isEmpty()) {
            if (refused) throw *refused;
            return;
        }
        if (!refused) execute(QStringLiteral("ROLLBACK"));
        for (const QString& name : broken) detach(name);
    }
}

// The main file cannot be detached: with it set apart, the transaction begins without a lock
// and then takes the write lock of each hospital file, in the order BEGIN IMMEDIATE takes
// them, through a delete that deletes nothing. The main file is then never written.
void Connection::beginWriting() {
    if (!m_files->isDetached(mainDatabase())) {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    execute(QStringLiteral("BEGIN"));
    try {
        for (const QString& name : hospitalDatabases()) {
            if (m_files->isDetached(name)) continue;
            const QString table = firstTableOf(name);
            if (!table.isEmpty())
                pragma(QStringLiteral("DELETE FROM %1.\"%2\" WHERE 0").arg(name, table));
        }
    } catch (...) {
        QSqlQuery q(database());
        q.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString Connection::firstTableOf(const QString& name) {
    auto found = m_firstTables.constFind(name);
    if (found != m_firstTables.constEnd()) return *found;
    QSqlQuery q(database());
    const QString sql = QStringLiteral(
                            "SELECT name FROM %1.sqlite_schema WHERE type = 'table' AND name NOT "
                            "LIKE 'sqlite%' ORDER BY name LIMIT 1")
                            .arg(name);
    if (!q.exec(sql)) throw statementError(m_dataDir, q.lastError(), sql);
    const QString table = q.next() ? q.value(0).toString() : QString();
    m_firstTables.insert(name, table);
    return table;
}

void Connection::detach(const QString& name) {
    // The main file stays: every statement goes through it. Set apart, it is never written.
    if (name != mainDatabase()) {
        QSqlQuery q(database());
        if (!q.exec(QStringLiteral("DETACH DATABASE %1").arg(name)))
            throw statementError(m_dataDir, q.lastError(), q.lastQuery());
    }
    m_files->setDetached(name);
}

// A commit that stayed locked: nothing of the transaction is kept, and this connection's own
// locks go, so that the file another connection holds can be named.
void Connection::rollbackAfterFailedCommit() {
    QSqlQuery q(database());
    q.exec(QStringLiteral("ROLLBACK"));
    m_depth = 0;
}

QDateTime Connection::serverNow() {
    if (m_serverClock) return m_serverClock();
    // The database engine runs in this process: its clock is this workstation's, read to the
    // second as datetime('now','localtime') reads it, without a statement for each read. The
    // local time of a second is worked out once.
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != m_nowSecond) {
        m_now = QDateTime::fromSecsSinceEpoch(second);
        m_nowSecond = second;
    }
    return m_now;
}

Transaction::Transaction(Connection& connection) : m_connection(connection) {
    m_connection.beginTrans();
}

Transaction::~Transaction() {
    if (m_done) return;
    try {
        m_connection.rollbackTrans();
    } catch (const DbError&) {
        // The connection is already failing; the caller's own error is the one to report.
    }
}

void Transaction::commit() {
    m_connection.commitTrans();
    m_done = true;
}

QString isoDateTime(const QDateTime& dt) {
    // Written digit by digit for the years of four digits, as Qt's format writer writes them:
    // that writer costs more than the statement that stores most of these values.
    const QDate day = dt.date();
    if (!dt.isValid() || day.year() < 1 || day.year() > 9999)
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime time = dt.time();
    char16_t text[19];
    const auto digits = [&text](int at, int value, int count) {
        for (int i = count - 1; i >= 0; --i, value /= 10)
            text[at + i] = char16_t(u'0' + value % 10);
    };
    digits(0, day.year(), 4);
    text[4] = u'-';
    digits(5, day.month(), 2);
    text[7] = u'-';
    digits(8, day.day(), 2);
    text[10] = u' ';
    digits(11, time.hour(), 2);
    text[13] = u':';
    digits(14, time.minute(), 2);
    text[16] = u':';
    digits(17, time.second(), 2);
    return QString(reinterpret_cast<const QChar*>(text), 19);
}

QDateTime fromIsoDateTime(const QString& text) {
    // The stored shapes are read by hand: Qt's format parser costs more than the search that
    // asks for the server's clock.
    QDate day;
    QTime time;
    if (readStoredDateTime(text, &day, &time) && day.isValid() && time.isValid()) {
        const QDateTime dt(day, time);
        if (dt.isValid() && dt.time() == time) return dt;
    }
    QDateTime dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid()) dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd"));
    return dt;
}

}  // namespace db
