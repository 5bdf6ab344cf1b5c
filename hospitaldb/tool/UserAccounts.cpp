/*
 * Creates employee accounts and changes their passwords in BUILD_FILE.tbcoEmployee, storing only
 * the result of PasswordHash::hash. Employee codes are trimmed and matched case-insensitively,
 * both when checking for duplicates and when updating.
 */
#include "hospitaldb/tool/UserAccounts.h"

#include "platform/components/PasswordHash.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace hospitaldb {

void addUser(db::Connection& connection, const QString& employeeId, const QString& lastName,
             const QString& firstName, const QString& password, bool canAdministerRights) {
    const QString id = employeeId.trimmed();
    // A code that is blank after trimming is refused before any query runs.
    if (id.isEmpty()) throw db::DbError(QStringLiteral("An employee code is needed."));
    const db::RecordSet existing = connection.open(
        QStringLiteral(
            "SELECT EmployeeID FROM BUILD_FILE.tbcoEmployee WHERE UPPER(EmployeeID) = UPPER(?)"),
        {id});
    // The check ignores case, so "pa001" clashes with an existing "PA001".
    if (!existing.isEmpty())
        throw db::DbError(QStringLiteral("Employee %1 already exists.").arg(id));
    connection.execute(
        QStringLiteral(
            "INSERT INTO BUILD_FILE.tbcoEmployee (EmployeeID, LastName, FirstName, "
            "MiddleName, Position, DepartmentID, PasswordHash, CanAdministerRights, Status) "
            "VALUES (?, ?, ?, '', '', 'PA', ?, ?, 'A')"),
        {id, lastName.trimmed(), firstName.trimmed(), PasswordHash::hash(password),
         canAdministerRights ? 1 : 0});
}

void setPassword(db::Connection& connection, const QString& employeeId, const QString& password) {
    const int changed =
        connection.execute(QStringLiteral("UPDATE BUILD_FILE.tbcoEmployee SET PasswordHash = ? "
                                          "WHERE UPPER(EmployeeID) = UPPER(?)"),
                           {PasswordHash::hash(password), employeeId.trimmed()});
    // execute returns the number of rows changed, so zero means no employee matched the trimmed
    // code.
    if (changed == 0)
        throw db::DbError(QStringLiteral("There is no employee %1.").arg(employeeId.trimmed()));
}

}  // namespace hospitaldb
