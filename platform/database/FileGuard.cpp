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

// The files the guard watches: the hospital databases and the main file.
QStringList watchedFiles() {
    return Connection::hospitalDatabases() + QStringList{Connection::mainDatabase()};
}

// The first bytes of a file, read through the connection's own open file: closing a
// descriptor of our own would let go of the locks SQLite holds on the file. Empty when the
// connection has no such file or it cannot be read.
QByteArray headerOf(sqlite3* handle, const QString& database, int length) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, database.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER,
                             &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return QByteArray();
    QByteArray start(length, '\0');
    if (file->pMethods->xRead(file, start.data(), length, 0) != SQLITE_OK) return QByteArray();
    return start;
}

quint32 bigEndian(const QByteArray& bytes, int at, int length) {
    quint32 value = 0;
    for (int i = 0; i < length; ++i) value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

// Whether SQLite refuses to read a file as damaged, through a read-only connection of its own:
// that one reads under a lock, so a workstation committing meanwhile (a grown file's header is
// written before its new pages) is not taken for damage. SQLite keeps the locks of the
// program's connection when this one closes.
bool refusedAsDamaged(const QString& path) {
    sqlite3* handle = nullptr;
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(handle, 1000);
        rc = sqlite3_exec(handle, "SELECT 1 FROM sqlite_schema LIMIT 1", nullptr, nullptr, nullptr);
    }
    sqlite3_close(handle);
    return (rc & 0xFF) == SQLITE_CORRUPT || (rc & 0xFF) == SQLITE_NOTADB;
}

// What is wrong with a file's start, read through the connection's handle: its header
// overwritten, or the file shorter than the pages its header counts. Empty when nothing is.
QString brokenStart(sqlite3* handle, const QString& database, const QString& path, qint64 size) {
    static const QByteArray magic("SQLite format 3\0", 16);
    constexpr int kHeaderLength = 100;
    if (size < kHeaderLength)
        return refusedAsDamaged(path)
                   ? QStringLiteral("the file was cut short while the program ran")
                   : QString();
    const QByteArray header = headerOf(handle, database, kHeaderLength);
    if (header.isEmpty()) return QString();  // nothing to tell
    if (!header.startsWith(magic))
        return QStringLiteral("the file's header was overwritten while the program ran");
    // The page count in the header holds only while the change counter matches the one it was
    // written with; a page size of 1 stands for 65536.
    if (bigEndian(header, 24, 4) != bigEndian(header, 92, 4)) return QString();
    const quint32 storedPageSize = bigEndian(header, 16, 2);
    const qint64 pageSize = storedPageSize == 1 ? 65536 : storedPageSize;
    const qint64 pages = bigEndian(header, 28, 4);
    if (size < pages * pageSize && refusedAsDamaged(path))
        return QStringLiteral("the file was cut short while the program ran: %1 bytes of %2 pages")
            .arg(size)
            .arg(pages);
    return QString();
}

}  // namespace

FileGuard::FileGuard(const QString& dataDir, bool checkPagesInBackground) : m_dataDir(dataDir) {
    for (const QString& database : watchedFiles()) {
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
    if (error.kind() == DbError::Kind::Damaged && error.database().isEmpty() && named.size() > 1)
        if (std::optional<DbError> found = damagedAmong(named)) return *found;
    note(error);
    return error;
}

std::optional<DbError> FileGuard::damagedAmong(const QStringList& databases) {
    for (const QString& database : databases) {
        if (m_detached.contains(database)) continue;
        std::optional<DbError> failure = checkPagesOf(m_dataDir, database);
        if (failure && isVerdict(*failure)) {
            note(*failure);
            return failure;
        }
    }
    return std::nullopt;
}

QStringList FileGuard::brokenFiles(sqlite3* readHeadersThrough) {
    QStringList broken;
    for (const QString& database : watchedFiles()) {
        if (m_detached.contains(database)) continue;
        const QFileInfo file(pathOf(m_dataDir, database));
        if (!file.exists()) continue;  // deleted: SQLite refuses to write it
        QString detail;
        if (file.size() == 0 && m_wholeAtOpening.contains(database))
            detail = QStringLiteral("the file was emptied while the program ran");
        else if (readHeadersThrough && file.size() > 0)
            detail = brokenStart(readHeadersThrough, database, file.filePath(), file.size());
        if (detail.isEmpty()) continue;
        note(damagedError(m_dataDir, database, detail));
        broken << database;
    }
    return broken;
}

}  // namespace db
