#pragma once

#include <QString>

namespace db {
class Connection;
}

// One audit line of a data-changing or printing action: the acting user (whoever is
// logged in to the user component now), the module ("PA", or "User Rights" for the
// rights save) and the upper-case action text followed by the action's key.
void writeAuditLine(db::Connection& connection, const QString& module, const QString& actionText,
                    const QString& key);

// The same with the acting user given.
void writeAuditLine(db::Connection& connection, const QString& employeeCode, const QString& module,
                    const QString& actionText, const QString& key);
