/*
 * Writes a schema version straight into a data folder's main file over a separate Qt SQLite
 * connection, and builds the refusal text expected for a newer version.
 */
#include "tests/support/SchemaVersion.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/database/Connection.h"

void setSchemaVersionBeside(const QString& dir, int version) {
    const QString name = QStringLiteral("another-version");
    {
        // db and q live in the inner block so they are gone before removeDatabase, which needs the
        // named connection unused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(dir).filePath(db::Connection::mainFileName()));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("UPDATE SchemaVersion SET Version = ?")));
        q.addBindValue(version);
        QVERIFY(q.exec());
    }
    QSqlDatabase::removeDatabase(name);
}

QString newerVersionRefusal(const QString& dir, int version) {
    // The folder is shown with native separators, and the program's version comes from
    // hospitaldb::currentSchemaVersion.
    return QStringLiteral(
               "The hospital database in %1 is of version %2, newer than this program's version "
               "%3: this workstation's program must be upgraded before it can open it.")
        .arg(QDir::toNativeSeparators(dir))
        .arg(version)
        .arg(hospitaldb::currentSchemaVersion());
}
