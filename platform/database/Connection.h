#pragma once

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

#include "platform/database/NamedValue.h"
#include "platform/database/RecordSet.h"

namespace db {

// The one connection of a program run: a small main file (pulmodesk.db) with the ten
// hospital databases attached under their own names. SQL names objects DATABASE.object;
// every value is a bound parameter.
class FileGuard;
class WriteTargets;
class SqliteStatements;

class Connection {
public:
    // When the connection reads every page of its files: before the constructor returns, or on
    // a worker thread while the program goes on (the log-in window shows meanwhile). In the
    // background a statement that writes a file waits for the verdict on that file alone.
    enum class PageCheck { BeforeOpening, InBackground };

    // Opens the data folder; raises DbError when a database file is missing, cannot be opened,
    // or is damaged (empty, cut short, without a table the program needs, a table's first page
    // unreadable, and with BeforeOpening any page unreadable), and when the schema upgrade
    // refuses the folder (one of a newer version).
    explicit Connection(const QString& dataDir, PageCheck pageCheck = PageCheck::BeforeOpening);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    static const QStringList& hospitalDatabases();
    // How long a statement waits for a lock another program holds before it is refused.
    static constexpr int busyTimeoutMs = 5000;
    static QString mainFileName() { return QStringLiteral("pulmodesk.db"); }
    // The main file's name where the layer names the files a statement writes or an error is
    // about.
    static QString mainDatabase() { return QStringLiteral("MAIN"); }
    static QString fileNameOf(const QString& database) {
        return database == mainDatabase() ? mainFileName() : database + QStringLiteral(".db");
    }
    // The page cache each database file (`database`: "main" or an attached name) is given, as
    // PRAGMA statements: the pages a list reads all over a large table stay in the process
    // after the first reading instead of being asked of the operating system again at every
    // reading.
    static QStringList pageCachePragmas(const QString& database);

    QString dataDir() const { return m_dataDir; }
    // What the patient components are initialised with: names the data folder.
    QString connectionString() const;
    // Kept for the callers that set it; statements always name their database.
    QString defaultDatabase;

    // Runs one statement; returns the number of rows it changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // Runs one statement and fetches its whole result.
    RecordSet open(const QString& sql, const QVariantList& params = {});
    // The same with named values: ":HospNum" in the statement binds binds["HospNum"]. A name
    // without a value, or a value the statement never names, raises DbError.
    int execute(const QString& sql, const QVariantMap& binds);
    RecordSet open(const QString& sql, const QVariantMap& binds);
    // The same with the values given in place: {{"HospNum", hospNum}, {"Now", now}}.
    int execute(const QString& sql, NamedValueList binds);
    RecordSet open(const QString& sql, NamedValueList binds);
    // Runs a catalogue procedure by name (DATABASE.name, case-insensitive).
    RecordSet call(const QString& procedure, const QVariantList& args = {});

    // Transactions nest: the outermost begins with BEGIN IMMEDIATE, inner ones are savepoints.
    // A file found damaged or missing is never written again: a statement that would write it
    // raises its error (see FileGuard).
    void beginTrans();
    void commitTrans();
    void rollbackTrans();
    int transactionDepth() const { return m_depth; }

    // The database server's clock; tests may replace it.
    QDateTime serverNow();
    void setServerClock(std::function<QDateTime()> clock) { m_serverClock = std::move(clock); }

    // What the catalogue knows of the program run: the employee and the log-in record.
    QString runEmployeeCode;
    QVariant runLoginSequence;

    QSqlDatabase database() const;

    // What brings a database made by an earlier version of the program up to the schema this
    // one knows, and refuses one a newer version has upgraded (raising DbError, the folder left
    // as it is); every opening runs it once the files are checked. The hospital databases set
    // it; without one nothing is run.
    static void setSchemaUpgrade(std::function<void(Connection&)> upgrade);

private:
    void pragma(const QString& statement);
    void beginOutermost();
    // BEGIN IMMEDIATE, or with the main file set apart the write lock of each hospital file
    // still attached.
    void beginWriting();
    void detach(const QString& database);
    // A table of a hospital file to take its write lock through, kept per file.
    QString firstTableOf(const QString& database);
    void rollbackAfterFailedCommit();
    // The statements kept per text, made on first use.
    SqliteStatements& statements();
    std::unique_ptr<SqliteStatements> m_statements;
    std::unique_ptr<FileGuard> m_files;
    std::unique_ptr<WriteTargets> m_writeTargets;
    QHash<QString, QString> m_firstTables;
    QString m_dataDir;
    QString m_name;
    int m_depth = 0;
    std::function<QDateTime()> m_serverClock;
    qint64 m_nowSecond = -1;
    QDateTime m_now;
};

// Rolls back on destruction unless committed.
class Transaction {
public:
    explicit Transaction(Connection& connection);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& m_connection;
    bool m_done = false;
};

// Stored date-time text: ISO "yyyy-MM-dd HH:mm:ss", to the second. Every statement binds a
// QDateTime as this text, whether it reads or writes.
QString isoDateTime(const QDateTime& dt);
QDateTime fromIsoDateTime(const QString& text);

}  // namespace db
