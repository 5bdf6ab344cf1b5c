#pragma once

#include <QString>

namespace db {
class Connection;
}

// Clearing a patient named in a discharge notice, without the windows.

// True when the admission still has a request of the department that is not processed.
bool hasPendingRequests(db::Connection& connection, const QString& idNum, const QString& deptCode);

// The clearing remarks as stored: every apostrophe becomes a back-quote, nothing else
// changes.
QString clearingRemarks(const QString& typed);

// Records the clearing under `employeeCode` and writes its audit line, in one
// transaction. Raises (nothing recorded) for an empty admission number, a notice missing
// or already cleared, and a patient with a pending request at this moment.
void clearPatientForDischarge(db::Connection& connection, const QString& idNum,
                              const QString& employeeCode, const QString& remarks);
