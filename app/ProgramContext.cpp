/*
 * Holds the program's single ProgramContext in a function-local static, created on first use.
 * resetProgramContext replaces it with a new object, so references taken from Program() before a
 * reset refer to the destroyed context. MainConnection picks the connection at the moment of each
 * call.
 */
#include "app/ProgramContext.h"

#include "app/platform/components/clsCodeSearch.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/components/clsDrug.h"
#include "app/platform/components/clsPatientSearch.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

namespace {
std::unique_ptr<ProgramContext>& holder() {
    static std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
    return context;
}
}  // namespace

ProgramContext& Program() { return *holder(); }

void resetProgramContext() { holder() = std::make_unique<ProgramContext>(); }

db::Connection& MainConnection() {
    const ProgramContext& p = Program();
    // The order of choice is the logged-in user's connection, then the shared connection kept for
    // the run; with neither, a db::DbError is thrown.
    if (p.CurrentUser && p.CurrentUser->SQLCONNECTION()) return *p.CurrentUser->SQLCONNECTION();
    if (p.SharedConnection) return *p.SharedConnection;
    throw db::DbError(QStringLiteral("No user is logged in."));
}
