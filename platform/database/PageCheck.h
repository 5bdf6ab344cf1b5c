#pragma once

#include <QHash>
#include <QString>
#include <atomic>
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

// The same check file by file on a worker thread, started on construction, while the program
// goes on. Each file has its own verdict: whoever needs one file's waits for that file alone.
class BackgroundPageCheck {
public:
    explicit BackgroundPageCheck(const QString& dataDir);
    // Stops the check where it is and waits for the worker.
    ~BackgroundPageCheck();
    BackgroundPageCheck(const BackgroundPageCheck&) = delete;
    BackgroundPageCheck& operator=(const BackgroundPageCheck&) = delete;

    // The verdict on one hospital database: the error its check failed with, or nothing. Waits
    // while the worker reads that file; a file the worker has not come to yet is read here, on
    // the calling thread, at once.
    std::optional<DbError> verdictOn(const QString& database);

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
    };
    // Takes the first file no one reads yet; an empty name when none is left.
    QString claimNext();
    void record(const QString& database, std::optional<DbError> failure);

    QString m_dataDir;
    Progress m_progress;
    std::mutex m_mutex;
    std::condition_variable m_recorded;
    QHash<QString, Verdict> m_verdicts;
    std::thread m_worker;
};

}  // namespace db
