/*
 * Checks names against the database layer's list of hospital databases, and scans template SQL
 * with that layer's scanner, refusing positional binds.
 */
#include "platform/reports/SqlScan.h"

#include "platform/database/Connection.h"
#include "platform/reports/ReportError.h"

namespace reports {

bool isHospitalDatabase(const QString& name) {
    for (const QString& database : db::Connection::hospitalDatabases())
        if (database.compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

QList<SqlToken> scanSql(const QString& sql) {
    // The whole token list is checked before it is returned, so one "?" anywhere refuses the
    // query.
    const QList<SqlToken> tokens = db::scanSql(sql);
    for (const SqlToken& t : tokens)
        if (t.kind == SqlToken::Positional)
            throw ReportError(
                QStringLiteral("A query binds its values by name (:Name), not with \"?\"."));
    return tokens;
}

}  // namespace reports
