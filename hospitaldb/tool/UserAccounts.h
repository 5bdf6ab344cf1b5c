#pragma once

#include <QString>

namespace db {
class Connection;
}

// The department's log-in accounts, as support staff set them up.
namespace hospitaldb {

// Adds an employee of the department who can log in.
void addUser(db::Connection& connection, const QString& employeeId, const QString& lastName,
             const QString& firstName, const QString& password, bool canAdministerRights);
// Sets an employee's password; raises when the employee does not exist.
void setPassword(db::Connection& connection, const QString& employeeId, const QString& password);

}  // namespace hospitaldb
