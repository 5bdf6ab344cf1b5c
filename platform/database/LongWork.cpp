#include "platform/database/LongWork.h"

#include <sqlite3.h>

#include <thread>

#include "platform/database/Connection.h"
#include "platform/database/SqliteStatements.h"

namespace db {

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::chrono::milliseconds kTickEvery{50};
// SQLite's virtual-machine steps between two looks at the clock during a statement.
constexpr int kStepsBetweenLooks = 10000;

}  // namespace

struct LongWork::State {
    std::function<void()> tick;
    Clock::time_point waitUntil;
    Clock::time_point lastTick = Clock::now();

    void tickIfDue() {
        const Clock::time_point now = Clock::now();
        if (now - lastTick < kTickEvery) return;
        lastTick = now;
        if (tick) tick();
    }
};

namespace {

// Called by SQLite while a lock it needs is held elsewhere: waits a moment and asks again, until
// the longest wait is over.
int waitForTheLock(void* state, int /*timesAsked*/) {
    auto& s = *static_cast<LongWork::State*>(state);
    if (Clock::now() >= s.waitUntil) return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    s.tickIfDue();
    return 1;
}

int whileAStatementRuns(void* state) {
    static_cast<LongWork::State*>(state)->tickIfDue();
    return 0;  // go on
}

}  // namespace

LongWork::LongWork(Connection& connection, std::function<void()> tick,
                   std::chrono::milliseconds longestWait)
    : m_handle(sqliteHandleOf(connection.database())),
      m_state(std::make_unique<State>(State{std::move(tick), Clock::now() + longestWait})) {
    sqlite3_busy_handler(m_handle, waitForTheLock, m_state.get());
    sqlite3_progress_handler(m_handle, kStepsBetweenLooks, whileAStatementRuns, m_state.get());
}

LongWork::~LongWork() {
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    sqlite3_busy_timeout(m_handle, Connection::busyTimeoutMs);  // replaces the busy handler
}

}  // namespace db
