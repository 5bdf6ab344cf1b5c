#include "hospitaldb/HospitalDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/FileModes.h"

namespace hospitaldb {

namespace {

constexpr int kSchemaVersion = 1;

QString resourceText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

// Runs a script against one database file opened on its own, so the script names its
// objects without a database prefix.
void runScript(const QString& file, const QString& script) {
    const QString name = QStringLiteral("pulmodesk-setup-%1").arg(QFileInfo(file).baseName());
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (!db.open()) throw db::DbError(db.lastError().text());
        QSqlQuery q(db);
        q.exec(QStringLiteral("PRAGMA journal_mode = DELETE"));
        if (!q.exec(QStringLiteral("BEGIN"))) throw db::DbError(q.lastError().text());
        for (const QString& statement : splitStatements(script)) {
            if (!q.exec(statement)) {
                const QString error = q.lastError().text();
                q.exec(QStringLiteral("ROLLBACK"));
                throw db::DbError(
                    QStringLiteral("%1: %2\n%3").arg(QFileInfo(file).fileName(), error, statement));
            }
        }
        if (!q.exec(QStringLiteral("COMMIT"))) throw db::DbError(q.lastError().text());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

QStringList splitStatements(const QString& script) {
    QStringList statements;
    QString current;
    bool inQuote = false;
    bool inComment = false;
    for (int i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        if (inComment) {
            if (c == QLatin1Char('\n')) inComment = false;
            continue;
        }
        if (!inQuote && c == QLatin1Char('-') && i + 1 < script.size() &&
            script.at(i + 1) == QLatin1Char('-')) {
            inComment = true;
            continue;
        }
        if (c == QLatin1Char('\'')) inQuote = !inQuote;
        if (c == QLatin1Char(';') && !inQuote) {
            if (!current.trimmed().isEmpty()) statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty()) statements << current.trimmed();
    return statements;
}

void createDatabases(const QString& dataDir) {
    QDir dir(dataDir);
    if (!db::createPrivateFolder(dataDir))
        throw db::DbError(QStringLiteral("Cannot create the data folder %1").arg(dataDir));
    if (QFileInfo::exists(dir.filePath(db::Connection::mainFileName())))
        throw db::DbError(
            QStringLiteral("%1 already holds a hospital database.").arg(dir.absolutePath()));
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const QString script = resourceText(QStringLiteral(":/hospitaldb/schema/%1.sql").arg(name));
        runScript(dir.filePath(db::Connection::fileNameOf(name)), script);
        db::makeFilePrivate(dir.filePath(db::Connection::fileNameOf(name)));
    }
    // The main file is written last: its presence marks a complete database.
    runScript(dir.filePath(db::Connection::mainFileName()),
              QStringLiteral("CREATE TABLE SchemaVersion (Version INTEGER NOT NULL);\n"
                             "INSERT INTO SchemaVersion (Version) VALUES (%1);")
                  .arg(kSchemaVersion));
    db::makeFilePrivate(dir.filePath(db::Connection::mainFileName()));
}

void loadDemoData(const QString& dataDir) {
    const QDir dir(dataDir);
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const QString script = resourceText(QStringLiteral(":/hospitaldb/demo/%1.sql").arg(name));
        if (!script.trimmed().isEmpty())
            runScript(dir.filePath(db::Connection::fileNameOf(name)), script);
    }
}

void analyzeDatabases(db::Connection& connection) {
    // Without arguments ANALYZE covers the main file and every attached database.
    connection.execute(QStringLiteral("ANALYZE"));
}

QStringList demoUsers() {
    return {QStringLiteral("ADMIN01"), QStringLiteral("PA001"), QStringLiteral("PA002")};
}

}  // namespace hospitaldb
