#include "platform/database/PageCheck.h"

#include <sqlite3.h>

#include <QDir>
#include <QSqlError>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/SqliteReads.h"

namespace db {

namespace {

// Checks one file; the error it fails with, or nothing. A stopped check passes.
std::optional<DbError> checkFile(const QString& dataDir, const QString& database,
                                 BackgroundPageCheck::Progress& progress) {
    const QString path = QDir(dataDir).filePath(Connection::fileNameOf(database));
    const QString statementText = QStringLiteral("PRAGMA %1.quick_check(1)").arg(database);
    sqlite3* handle = nullptr;
    std::optional<DbError> failure;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        failure = statementError(dataDir, sqliteErrorOf(handle, QStringLiteral("Unable to open")),
                                 statementText);
        sqlite3_close(handle);
        return failure;
    }
    sqlite3_busy_timeout(handle, 5000);
    {
        const std::lock_guard<std::mutex> lock(progress.mutex);
        if (progress.stop) {
            sqlite3_close(handle);
            return failure;
        }
        progress.current = handle;
    }
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, "PRAGMA quick_check(1)", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const QString verdict =
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        if (verdict != QLatin1String("ok"))
            failure = damagedError(dataDir, database,
                                   QStringLiteral("the integrity check found: %1").arg(verdict));
    } else if (!progress.stop) {
        failure = statementError(dataDir,
                                 sqliteErrorOf(handle, QStringLiteral("Unable to check the file")),
                                 statementText);
    }
    sqlite3_finalize(statement);
    {
        const std::lock_guard<std::mutex> lock(progress.mutex);
        progress.current = nullptr;
    }
    sqlite3_close(handle);
    return failure;
}

std::optional<DbError> firstFailure(const QString& dataDir,
                                    BackgroundPageCheck::Progress& progress) {
    for (const QString& database : Connection::hospitalDatabases()) {
        if (progress.stop) break;
        if (std::optional<DbError> failure = checkFile(dataDir, database, progress)) return failure;
    }
    return std::nullopt;
}

}  // namespace

void checkEveryPage(const QString& dataDir) {
    BackgroundPageCheck::Progress progress;
    if (std::optional<DbError> failure = firstFailure(dataDir, progress)) throw *failure;
}

BackgroundPageCheck::BackgroundPageCheck(const QString& dataDir) {
    m_worker = std::thread([this, dataDir] {
        std::optional<DbError> failure = firstFailure(dataDir, m_progress);
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_failure = std::move(failure);
        m_finished = true;
        m_done.notify_all();
    });
}

BackgroundPageCheck::~BackgroundPageCheck() {
    {
        const std::lock_guard<std::mutex> lock(m_progress.mutex);
        m_progress.stop = true;
        if (m_progress.current) sqlite3_interrupt(m_progress.current);
    }
    m_worker.join();
}

bool BackgroundPageCheck::finished() const {
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_finished;
}

void BackgroundPageCheck::requirePassed() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_finished; });
    if (m_failure) throw *m_failure;
}

}  // namespace db
