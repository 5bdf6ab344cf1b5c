/*
 * Wraps the database work of clearing a patient for discharge: a check for requests still pending,
 * the remark text as it is stored, and the clearing itself, committed together with its audit
 * line.
 */
#include "ward/DischargeClearing.h"

#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"
#include "services/AuditLine.h"
#include "services/ProgramContext.h"

bool hasPendingRequests(db::Connection& connection, const QString& idNum, const QString& deptCode) {
    return !connection
                .call(QStringLiteral("RADIOLOGY.spRadio_PendingRequestPatient"), {idNum, deptCode})
                .isEmpty();
}

QString clearingRemarks(const QString& typed) {
    // The copy is needed because QString::replace changes its own object; for example "pt's ok" is
    // stored as "pt`s ok".
    QString stored = typed;
    return stored.replace(QLatin1Char('\''), QLatin1Char('`'));
}

void clearPatientForDischarge(db::Connection& connection, const QString& idNum,
                              const QString& employeeCode, const QString& remarks) {
    db::Transaction transaction(connection);
    connection.call(QStringLiteral("Clinical_Area.sp_Pulmo_ClearPatientForDischarge"),
                    {idNum, employeeCode, remarks});
    writeAuditLine(connection, employeeCode, Program().DeptCode,
                   QStringLiteral("DISCHARGE NOTICE(CLEAR PATIENT) "), idNum);
    // Reached only when both calls have returned, so the clearing and its audit line are committed
    // together.
    transaction.commit();
}
