/*
 * Writes one audit line through BUILD_FILE.spBuild_LogUserUpdate; the short overload takes the
 * employee code from the current user.
 */
#include "services/AuditLine.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "services/ProgramContext.h"

void writeAuditLine(db::Connection& connection, const QString& module, const QString& actionText,
                    const QString& key) {
    const auto& user = Program().CurrentUser;
    // No current user gives an empty employee code.
    writeAuditLine(connection, user ? user->EmployeeCode() : QString(), module, actionText, key);
}

void writeAuditLine(db::Connection& connection, const QString& employeeCode, const QString& module,
                    const QString& actionText, const QString& key) {
    // Action text and key are joined with nothing between, so any separator belongs in actionText.
    connection.call(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                    {employeeCode, module, actionText + key});
}
