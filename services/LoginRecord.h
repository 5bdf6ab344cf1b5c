#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}
class clsCurrentUser;

// The log-in record of a program run: opened at start-up, remarks appended while the
// user works (ActivityLog), closed when the main window closes. Every change of the
// record (the closing remark with the close, the close with the next user's opening)
// is one transaction: it happens whole or not at all.

// Highest record number plus one; NULL on an empty table.
QVariant NextLogSequence(db::Connection& connection);

// Writes the run's open record with the remark "LogIn:" and the workstation time the
// program started at. Returns the record's number, which the connection keeps for the run.
QVariant writeLoginRecord(db::Connection& connection, const QString& employeeCode,
                          const QDateTime& loginTime);

// Appends the closing remark and closes the employee's open record, in one transaction.
// Raises db::DbError; a failure leaves the record as it was.
void closeLoginRecord(db::Connection& connection, const QString& employeeCode,
                      const QString& remark);

// Appends "Exit program;" and closes the run's record. A second call changes nothing.
void writeLogout(db::Connection& connection, const QString& employeeCode);

// Closes the previous user's record ("Locked; another user logged in;") and opens the next
// user's, in one transaction; the connection then keeps the new record for the run.
// Raises db::DbError; a failure leaves both records and the connection as they were.
QVariant switchLoginRecord(db::Connection& connection, const QString& previousEmployeeCode,
                           const QString& nextEmployeeCode, const QDateTime& loginTime);

// Hands the run to a user who logged in at the lock screen: a different user gets a
// log-in record of their own and becomes CurrentEmployeeCode; the user becomes CurrentUser.
// Raises db::DbError, and then the previous user stays logged in, unchanged.
void handRunToUser(const std::shared_ptr<clsCurrentUser>& user);

// The workstation's general date form of a time: "12/14/2026 5:38:56 AM".
QString generalDateText(const QDateTime& dt);
