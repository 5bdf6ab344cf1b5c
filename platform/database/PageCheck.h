#pragma once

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

// The same check on a worker thread, started on construction, while the program goes on.
class BackgroundPageCheck {
public:
    explicit BackgroundPageCheck(const QString& dataDir);
    // Stops the check where it is and waits for the worker.
    ~BackgroundPageCheck();
    BackgroundPageCheck(const BackgroundPageCheck&) = delete;
    BackgroundPageCheck& operator=(const BackgroundPageCheck&) = delete;

    bool finished() const;
    // Waits for the verdict; raises the error of the file that failed.
    void requirePassed();

    // What a worker's check looks at while it runs: whether to stop, and the connection to
    // interrupt.
    struct Progress {
        std::atomic<bool> stop{false};
        std::mutex mutex;
        sqlite3* current = nullptr;
    };

private:
    Progress m_progress;
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::optional<DbError> m_failure;
    std::thread m_worker;
};

}  // namespace db
