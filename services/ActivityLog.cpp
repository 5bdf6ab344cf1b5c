/*
 * Writes remarks onto an employee's open log-in record, with three layers of failure handling.
 * appendRemarkToOpenRecord makes the stored-procedure call and reports a missing record.
 * appendLogRemark also catches database errors. logRemarkFor reaches the run's connection itself,
 * so the DbError that MainConnection() raises before log-in is caught too. Every lost remark goes
 * to qWarning.
 */
#include "services/ActivityLog.h"

#include <QDebug>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

namespace {

void warnRemarkLost(const QString& remark, const QString& reason) {
    qWarning().noquote() << "Activity log: remark not kept:" << remark << "-" << reason;
}

}  // namespace

bool appendRemarkToOpenRecord(db::Connection& connection, const QString& employeeCode,
                              const QString& remark) {
    // The run's own record number is passed only when the connection holds a valid, non-null
    // number kept for this same employee; otherwise a null QVariant is passed in its place.
    const bool ownRun = connection.runLoginSequence.isValid() &&
                        !connection.runLoginSequence.isNull() &&
                        connection.runEmployeeCode == employeeCode;
    // One statement: on its own it commits through the log-in record's file alone; inside a
    // caller's transaction it is part of that transaction.
    const db::RecordSet rs = connection.call(
        QStringLiteral("Clinical_Area.sp_ZOR_UpdateLogRemarks"),
        {employeeCode, remark, ownRun ? connection.runLoginSequence : QVariant(), true});
    // An empty result and an Appended count of 0 both mean nothing was written.
    if (rs.isEmpty() || rs.value("Appended").toInt() == 0) {
        warnRemarkLost(remark, QStringLiteral("no open log-in record for %1").arg(employeeCode));
        return false;
    }
    return true;
}

void appendLogRemark(db::Connection& connection, const QString& employeeCode,
                     const QString& remark) {
    try {
        appendRemarkToOpenRecord(connection, employeeCode, remark);
    } catch (const db::DbError& e) {
        warnRemarkLost(remark, e.message());
    }
}

void logRemarkFor(const QString& employeeCode, const QString& remark) {
    try {
        appendLogRemark(MainConnection(), employeeCode, remark);
    } catch (const db::DbError& e) {
        warnRemarkLost(remark, e.message());
    }
}

void logRemark(const QString& remark) { logRemarkFor(Program().CurrentEmployeeCode, remark); }
