#pragma once

#include <QString>

namespace db {
class Connection;
}

// Appends a remark in place to the employee's open log-in record (the run's own record when
// the connection knows it): one statement, inside the caller's transaction if there is one,
// else committed on its own through the log-in record's file alone. Raises db::DbError.
// Returns false when no open record was found; the remark then goes to the program's log.
bool appendRemarkToOpenRecord(db::Connection& connection, const QString& employeeCode,
                              const QString& remark);

// The same, never raising. A failure is written to the program's log and
// never stops the user's action: remarks follow actions that are already committed.
void appendLogRemark(db::Connection& connection, const QString& employeeCode,
                     const QString& remark);

// Appends a remark to the log-in record of the user logged in to this run (CurrentEmployeeCode)
// on the run's connection: the one way windows write their "Click Save; " remarks.
void logRemark(const QString& remark);

// The same for a named employee (the activity log's Update_LogFile).
void logRemarkFor(const QString& employeeCode, const QString& remark);
