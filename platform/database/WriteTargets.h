#pragma once

#include <QStringList>
#include <functional>

struct sqlite3;

namespace db {

// The databases a statement writes, as SQLite itself names them while it prepares the
// statement (through the connection's authorizer): the tables an INSERT, UPDATE or DELETE
// changes, those of the triggers it fires, the objects a CREATE, DROP or ALTER changes, and
// the files a pragma writes (a header setting given a value, a checkpoint or vacuum step).
// Statements are prepared once and run many times, so this is asked once per statement.
class WriteTargets {
public:
    // Installs the authorizer on the handle for the lifetime of this object.
    explicit WriteTargets(sqlite3* handle);
    ~WriteTargets();
    WriteTargets(const WriteTargets&) = delete;
    WriteTargets& operator=(const WriteTargets&) = delete;

    // Runs `prepare` (which prepares one statement on the handle) and returns the databases
    // the statement writes, in upper case ("MAIN" and "TEMP" included).
    QStringList ofStatementPreparedBy(const std::function<void()>& prepare);

private:
    static int authorize(void* self, int action, const char* first, const char* second,
                         const char* database, const char* trigger);
    void add(const char* database);
    sqlite3* m_handle;
    bool m_collecting = false;
    QStringList m_found;
};

}  // namespace db
