/*
 * Collects the SQL that SQLite runs on a connection through its trace hook, and the plan SQLite
 * reports for a query.
 */
#include "tests/support/StatementTrace.h"

#include <sqlite3.h>

#include "platform/database/Connection.h"
#include "platform/database/SqliteStatements.h"

namespace {

// Called as each statement starts; the expanded text has the bound values written in, and the list
// is the context given at registration.
int keepStatement(unsigned, void* context, void* statement, void*) {
    char* expanded = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
    if (expanded) static_cast<QStringList*>(context)->append(QString::fromUtf8(expanded));
    sqlite3_free(expanded);
    return 0;
}

}  // namespace

QStringList statementsRunBy(db::Connection& c, const std::function<void()>& work) {
    QStringList seen;
    sqlite3* handle = db::sqliteHandleOf(c.database());
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, keepStatement, &seen);
    try {
        work();
    } catch (...) {
        // The hook is removed on both exits, since its context is the local list.
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
        throw;
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return seen;
}

QStringList queryPlanOf(db::Connection& c, const QString& sql) {
    const db::RecordSet plan = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
    QStringList steps;
    for (int r = 0; r < plan.recordCount(); ++r)
        steps << plan.at(r, QStringLiteral("detail")).toString();
    return steps;
}
