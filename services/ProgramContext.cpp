/*
 * Keeps the one ProgramContext in a function-local static, created on first use, and picks the
 * run's connection.
 */
#include "services/ProgramContext.h"

#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace {
std::unique_ptr<ProgramContext>& holder() {
    static std::unique_ptr<ProgramContext> context = std::make_unique<ProgramContext>();
    return context;
}
}  // namespace

ProgramContext& Program() { return *holder(); }

// Replaces the context; references taken earlier from Program() then point at the destroyed one.
void resetProgramContext() { holder() = std::make_unique<ProgramContext>(); }

db::Connection& MainConnection() {
    const ProgramContext& p = Program();
    // The user's connection comes first, and SharedConnection is the fallback.
    if (p.CurrentUser && p.CurrentUser->SQLCONNECTION()) return *p.CurrentUser->SQLCONNECTION();
    if (p.SharedConnection) return *p.SharedConnection;
    throw db::DbError(QStringLiteral("No user is logged in."));
}
