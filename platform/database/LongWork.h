#pragma once

#include <chrono>
#include <functional>
#include <memory>

struct sqlite3;

namespace db {

class Connection;

// Work on a connection that may take a long while and during which the program must not look
// frozen: while one lives, the connection's long statements (making an index over a large
// table) and its waits for the write lock another program holds call `tick` about every 50 ms,
// and a wait for that lock lasts up to `longestWait` in all instead of the usual few seconds.
// Its end puts back the connection's usual busy timeout.
class LongWork {
public:
    LongWork(Connection& connection, std::function<void()> tick,
             std::chrono::milliseconds longestWait);
    ~LongWork();
    LongWork(const LongWork&) = delete;
    LongWork& operator=(const LongWork&) = delete;

    struct State;

private:
    sqlite3* m_handle;
    std::unique_ptr<State> m_state;
};

}  // namespace db
