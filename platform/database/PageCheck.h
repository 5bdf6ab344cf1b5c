#pragma once

#include <QHash>
#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/database/DbError.h"

struct sqlite3;

namespace db {

// Reads every page of every hospital database file of a data folder (PRAGMA quick_check),
// each through a read-only connection of its own. Raises the damaged error naming the first
// file that fails.
void checkEveryPage(const QString& dataDir);

// Reads every page of one hospital database file; the error it fails with, or nothing.
std::optional<DbError> checkPagesOf(const QString& dataDir, const QString& database);

// Whether a failed check says what the file is: damaged or missing. Any other failure (the
// file locked by another workstation, the check stopped) says nothing of it, and the file is
// checked again.
bool isVerdict(const DbError& failure);

// The same check file by file on a worker thread, started on construction, while the program
// goes on. Each file has its own verdict: whoever needs one file's waits for that file alone.
// A file whose check meets another workstation's lock is checked again a little later, and at
// the latest when a statement is to write it.
class BackgroundPageCheck {
public:
    explicit BackgroundPageCheck(const QString& dataDir);
    // Stops the check where it is and waits for the worker.
    ~BackgroundPageCheck();
    BackgroundPageCheck(const BackgroundPageCheck&) = delete;
    BackgroundPageCheck& operator=(const BackgroundPageCheck&) = delete;

    // The verdict on one hospital database: the error its check failed with, or nothing. Waits
    // while the worker reads that file; a file the worker has not come to yet (or has to come
    // back to) is read here, on the calling thread, at once. A check that meets a lock returns
    // that error and is no verdict: the next call checks the file again.
    std::optional<DbError> verdictOn(const QString& database);
    // Whether every page of one hospital database has been read and found whole; asked
    // without waiting and without reading the file.
    bool hasPassed(const QString& database);

    // How long the worker leaves a file whose check met a lock before it tries again.
    static void setRetryPause(std::chrono::milliseconds pause);

    // What a check looks at while it runs: whether to stop, and the connection to interrupt.
    struct Progress {
        std::atomic<bool> stop{false};
        std::mutex mutex;
        sqlite3* current = nullptr;
    };

private:
    enum class State { Waiting, Reading, Done };
    struct Verdict {
        State state = State::Waiting;
        std::optional<DbError> failure;
        std::chrono::steady_clock::time_point notBefore{};
    };
    // Takes the first file due to be read that no one reads yet; an empty name when none is.
    QString claimNext();
    // Whether every file has its verdict.
    bool allDone() const;
    // Records a check's outcome: a verdict, or the file goes back to be checked again.
    void record(const QString& database, std::optional<DbError> failure);
    void runWorker();

    QString m_dataDir;
    Progress m_progress;
    std::mutex m_mutex;
    std::condition_variable m_recorded;
    QHash<QString, Verdict> m_verdicts;
    std::thread m_worker;
};

}  // namespace db
