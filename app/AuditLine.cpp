/*
 * Writes audit lines through BUILD_FILE.spBuild_LogUserUpdate. The overload without an employee
 * code takes it from the current user, or sends an empty code when CurrentUser is null.
 */
#include "app/AuditLine.h"

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"

void writeAuditLine(db::Connection& connection, const QString& module, const QString& actionText,
                    const QString& key) {
    const auto& user = Program().CurrentUser;
    writeAuditLine(connection, user ? user->EmployeeCode() : QString(), module, actionText, key);
}

void writeAuditLine(db::Connection& connection, const QString& employeeCode, const QString& module,
                    const QString& actionText, const QString& key) {
    // The key is appended directly to the action text, so the procedure gets three values:
    // employee code, module and the joined action text.
    connection.call(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employeeCode, module, actionText + key});
}
