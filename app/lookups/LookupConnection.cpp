/*
 * Resolves the connection for look-ups at the moment of each call. mainConnection prefers the
 * context's MainConnection pointer and otherwise falls back to userConnection, which throws
 * db::DbError when no user component has a connection. Neither function falls back to
 * SharedConnection.
 */
#include "app/lookups/LookupConnection.h"

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

db::Connection& userConnection() {
    const ProgramContext& p = Program();
    if (p.CurrentUser && p.CurrentUser->SQLCONNECTION()) return *p.CurrentUser->SQLCONNECTION();
    throw db::DbError(QStringLiteral("No user is logged in: the hospital database is not connected."));
}

db::Connection& mainConnection() {
    if (db::Connection* c = Program().MainConnection) return *c;
    return userConnection();
}
