#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// The log-in record of a program run: opened at start-up, remarks appended while the
// user works (ActivityLog), closed when the main window closes.

// Highest record number plus one; NULL on an empty table.
QVariant NextLogSequence(db::Connection& connection);

// Writes the run's open record with the remark "LogIn:" and the workstation time the
// program started at. Returns the record's number, which the connection keeps for the run.
QVariant writeLoginRecord(db::Connection& connection, const QString& employeeCode, const QDateTime& loginTime);

// Appends "Exit program;" and closes the run's record. A second call changes nothing.
void writeLogout(db::Connection& connection, const QString& employeeCode);

// The workstation's general date form of a time: "12/14/2026 5:38:56 AM".
QString generalDateText(const QDateTime& dt);
