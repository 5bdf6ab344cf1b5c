#include "platform/database/PageCheck.h"

#include <sqlite3.h>

#include <QDir>
#include <QSqlError>
#include <algorithm>
#include <utility>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/SqliteStatements.h"

namespace db {

namespace {

// Reads a file from start to end, so that the check finds its pages in the operating system's
// cache: the check walks the pages in the order of the file's trees, which costs a seek per
// page on a file out of the cache (at 100,000 patients 5.1 s for CLINICAL_AREA, where reading
// it through first and then checking it takes 1.4 s). The reads go through SQLite's own open
// file: closing a descriptor of our own would let go of the locks the program's connection
// holds on the file.
void readThrough(sqlite3* handle, const BackgroundPageCheck::Progress& progress) {
    // When SQLite hands back no file or no methods, the read-through is skipped and the check runs
    // on the uncached file.
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(handle, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        !file || !file->pMethods)
        return;
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK) return;
    // A 2.5 MiB file takes three reads of 1 MiB, 1 MiB and 0.5 MiB, as length is cut to what is
    // left.
    constexpr int kChunk = 1 << 20;
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (sqlite3_int64 offset = 0; offset < size && !progress.stop; offset += kChunk) {
        const int length = int(std::min<sqlite3_int64>(kChunk, size - offset));
        // A failed read only ends the read-through; the check still runs.
        if (file->pMethods->xRead(file, buffer.data(), length, offset) != SQLITE_OK) return;
    }
}

// What a stopped check returns: no verdict on the file.
DbError stoppedCheck() { return DbError(QStringLiteral("The check of the file was stopped.")); }

// Checks one file; the error it fails with, or nothing.
std::optional<DbError> checkFile(const QString& dataDir, const QString& database,
                                 BackgroundPageCheck::Progress& progress) {
    const QString path = QDir(dataDir).filePath(Connection::fileNameOf(database));
    const QString statementText = QStringLiteral("PRAGMA %1.quick_check(1)").arg(database);
    sqlite3* handle = nullptr;
    std::optional<DbError> failure;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // SQLite usually returns a handle even when opening fails, carrying the error text, so it
        // is still closed.
        failure = statementError(dataDir, sqliteErrorOf(handle, QStringLiteral("Unable to open")),
                                 statementText);
        sqlite3_close(handle);
        return failure;
    }
    // Waits up to five seconds on another workstation's lock; a busy failure is no verdict, so the
    // file is checked again.
    sqlite3_busy_timeout(handle, 5000);
    readThrough(handle, progress);
    {
        // Testing stop and setting current under the mutex the destructor takes means either the
        // destructor interrupts this handle or this check sees the stop and never starts.
        const std::lock_guard<std::mutex> lock(progress.mutex);
        if (progress.stop) {
            sqlite3_close(handle);
            return stoppedCheck();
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
    } else if (progress.stop) {
        failure = stoppedCheck();
    } else {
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

// Shared by every BackgroundPageCheck and read at each record, so a changed pause applies from the
// next retry.
std::atomic<std::chrono::milliseconds::rep> retryPauseMs{2000};

}  // namespace

void checkEveryPage(const QString& dataDir) {
    BackgroundPageCheck::Progress progress;
    for (const QString& database : Connection::hospitalDatabases())
        if (std::optional<DbError> failure = checkFile(dataDir, database, progress)) throw *failure;
}

std::optional<DbError> checkPagesOf(const QString& dataDir, const QString& database) {
    BackgroundPageCheck::Progress progress;
    return checkFile(dataDir, database, progress);
}

bool isVerdict(const DbError& failure) {
    return failure.kind() == DbError::Kind::Damaged || failure.kind() == DbError::Kind::Missing;
}

void BackgroundPageCheck::setRetryPause(std::chrono::milliseconds pause) {
    retryPauseMs = pause.count();
}

BackgroundPageCheck::BackgroundPageCheck(const QString& dataDir) : m_dataDir(dataDir) {
    for (const QString& database : Connection::hospitalDatabases())
        m_verdicts.insert(database, Verdict{});
    m_worker = std::thread([this] { runWorker(); });
}

BackgroundPageCheck::~BackgroundPageCheck() {
    {
        const std::lock_guard<std::mutex> lock(m_progress.mutex);
        m_progress.stop = true;
        if (m_progress.current) sqlite3_interrupt(m_progress.current);
    }
    {
        // Notifying under m_mutex means the worker is either waiting and wakes, or has not yet
        // tested stop and will see it set.
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_recorded.notify_all();
    }
    m_worker.join();
}

void BackgroundPageCheck::runWorker() {
    while (!m_progress.stop) {
        const QString database = claimNext();
        if (!database.isEmpty()) {
            record(database, checkFile(m_dataDir, database, m_progress));
            continue;
        }
        // Nothing due: a file whose check met a lock waits for its next turn.
        std::unique_lock<std::mutex> lock(m_mutex);
        // Otherwise nothing is claimable because a Waiting file's pause has not passed or another
        // thread is reading a file.
        if (allDone()) return;
        // Sleeps until the earliest Waiting file is due, at most one second: a file due in 300 ms
        // wakes it after 300 ms.
        auto due = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        for (const Verdict& verdict : std::as_const(m_verdicts))
            if (verdict.state == State::Waiting) due = std::min(due, verdict.notBefore);
        m_recorded.wait_until(lock, due, [this] { return m_progress.stop.load(); });
    }
}

QString BackgroundPageCheck::claimNext() {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto now = std::chrono::steady_clock::now();
    for (const QString& database : Connection::hospitalDatabases()) {
        Verdict& verdict = m_verdicts[database];
        if (verdict.state != State::Waiting || verdict.notBefore > now) continue;
        verdict.state = State::Reading;
        return database;
    }
    return QString();
}

bool BackgroundPageCheck::allDone() const {
    for (const Verdict& verdict : m_verdicts)
        if (verdict.state != State::Done) return false;
    return true;
}

void BackgroundPageCheck::record(const QString& database, std::optional<DbError> failure) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    Verdict& verdict = m_verdicts[database];
    // A clean check, Damaged or Missing is final; any other failure sends the file back Waiting,
    // due retryPauseMs (2000 ms unless changed) from now.
    const bool decided = !failure || isVerdict(*failure);
    verdict.state = decided ? State::Done : State::Waiting;
    verdict.notBefore =
        decided ? std::chrono::steady_clock::time_point{}
                : std::chrono::steady_clock::now() + std::chrono::milliseconds(retryPauseMs.load());
    verdict.failure = std::move(failure);
    m_recorded.notify_all();
}

bool BackgroundPageCheck::hasPassed(const QString& database) {
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_verdicts.constFind(database);
    return found != m_verdicts.constEnd() && found->state == State::Done && !found->failure;
}

std::optional<DbError> BackgroundPageCheck::verdictOn(const QString& database) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_verdicts.contains(database)) return std::nullopt;
    // Waits out a read by the worker or another caller; the predicate rereads the map on each
    // wake.
    m_recorded.wait(lock, [&] { return m_verdicts.value(database).state != State::Reading; });
    if (m_verdicts.value(database).state == State::Waiting) {
        // Claiming the file makes the worker pass it over; m_mutex is released because record
        // takes it again, and the own Progress is never stopped by the destructor.
        m_verdicts[database].state = State::Reading;
        lock.unlock();
        Progress ownProgress;
        record(database, checkFile(m_dataDir, database, ownProgress));
        lock.lock();
    }
    return m_verdicts.value(database).failure;
}

}  // namespace db
