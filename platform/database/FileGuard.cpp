#include "platform/database/FileGuard.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/PageCheck.h"

namespace db {

namespace {

QString pathOf(const QString& dataDir, const QString& database) {
    return QDir(dataDir).filePath(Connection::fileNameOf(database));
}

// Read through the connection's own open file: closing a descriptor of our own would let go
// of the locks SQLite holds on the file.
bool startsWithDatabaseHeader(sqlite3* handle, const QString& database) {
    static const QByteArray header("SQLite format 3\0", 16);
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, database.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER,
                             &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return true;  // nothing to tell
    QByteArray start(header.size(), '\0');
    return file->pMethods->xRead(file, start.data(), int(start.size()), 0) == SQLITE_OK &&
           start == header;
}

}  // namespace

FileGuard::FileGuard(const QString& dataDir, bool checkPagesInBackground) : m_dataDir(dataDir) {
    for (const QString& database : Connection::hospitalDatabases()) {
        if (QFileInfo(pathOf(dataDir, database)).size() > 0) m_wholeAtOpening.insert(database);
        if (!checkPagesInBackground) m_pagesPassed.insert(database);
    }
    if (checkPagesInBackground) m_pageCheck = std::make_unique<BackgroundPageCheck>(dataDir);
}

FileGuard::~FileGuard() = default;

DbError FileGuard::refusal(const QString& database) const {
    const DbError& told = *m_told.constFind(database);
    return DbError(
        told.message() + QStringLiteral(" Restore the file from the last backup and start the "
                                        "program again."),
        told.kind(), database);
}

void FileGuard::note(const DbError& error) {
    const bool aboutAFile =
        error.kind() == DbError::Kind::Damaged || error.kind() == DbError::Kind::Missing;
    if (aboutAFile && !error.database().isEmpty() && !m_told.contains(error.database()))
        m_told.insert(error.database(), error);
}

void FileGuard::beforeWriting(const QStringList& databases) {
    for (const QString& database : databases) {
        if (m_told.contains(database)) throw refusal(database);
        if (m_pagesPassed.contains(database) || !m_pageCheck) continue;
        if (std::optional<DbError> failure = m_pageCheck->verdictOn(database)) {
            note(*failure);
            throw *failure;
        }
        m_pagesPassed.insert(database);
    }
}

DbError FileGuard::afterFailure(const DbError& error, const QString& sql) {
    // The page check's verdict, raised before the statement ran, is the first word of it.
    const auto told = m_told.constFind(error.database());
    if (told != m_told.constEnd() && told->message() == error.message()) return error;
    const QStringList named = databasesNamedIn(sql);
    for (const QString& database : named)
        if (m_told.contains(database)) return refusal(database);
    for (const QString& database : named) {
        const QFileInfo file(pathOf(m_dataDir, database));
        if (m_wholeAtOpening.contains(database) && file.exists() && file.size() == 0) {
            const DbError emptied = damagedError(
                m_dataDir, database, QStringLiteral("the file was emptied while the program ran"));
            note(emptied);
            return emptied;
        }
    }
    note(error);
    return error;
}

QStringList FileGuard::brokenFiles(sqlite3* readHeadersThrough) {
    QStringList broken;
    for (const QString& database : Connection::hospitalDatabases()) {
        if (m_detached.contains(database)) continue;
        const QString path = pathOf(m_dataDir, database);
        const QFileInfo file(path);
        if (!file.exists()) continue;  // deleted: SQLite refuses to write it
        QString detail;
        if (file.size() == 0 && m_wholeAtOpening.contains(database))
            detail = QStringLiteral("the file was emptied while the program ran");
        else if (readHeadersThrough && file.size() > 0 &&
                 !startsWithDatabaseHeader(readHeadersThrough, database))
            detail = QStringLiteral("the file's header was overwritten while the program ran");
        if (detail.isEmpty()) continue;
        note(damagedError(m_dataDir, database, detail));
        broken << database;
    }
    return broken;
}

}  // namespace db
