/*
 * Appends remarks to the open log-in record kept in CLINICAL_AREA.tbZOR_UserLogin.
 * appendRemarkToOpenRecord finds the record, reads its current remarks and passes the joined text
 * to the update procedure, all inside one transaction. appendLogRemark and logRemarkFor wrap it so
 * that a db::DbError becomes a warning and the user sees nothing. logRemark supplies the program's
 * starting employee code and MainConnection(). A remark that is not stored is only reported
 * through qWarning.
 */
#include "app/ActivityLog.h"

#include <QDebug>

#include "app/ProgramContext.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

namespace {

void warnRemarkLost(const QString& remark, const QString& reason) {
    qWarning().noquote() << "Activity log: remark not kept:" << remark << "-" << reason;
}

}  // namespace

bool appendRemarkToOpenRecord(db::Connection& connection, const QString& employeeCode,
                              const QString& remark) {
    db::Transaction transaction(connection);
    // The exact record is targeted only when this connection opened a record in this run for the
    // same employee. Otherwise the query lists that employee's open records with the newest
    // sequence first.
    const bool ownRun = connection.runLoginSequence.isValid() &&
                        !connection.runLoginSequence.isNull() &&
                        connection.runEmployeeCode == employeeCode;
    const db::RecordSet rs =
        ownRun ? connection.open(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin "
                                                "WHERE logsequence = ? AND LogOutDate IS NULL"),
                                 {connection.runLoginSequence})
               : connection.open(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin "
                                                "WHERE EmployeeID = ? AND LogOutDate IS NULL "
                                                "ORDER BY logsequence DESC"),
                                 {employeeCode});
    // The transaction is committed even when no record is found, so it is closed before returning
    // false.
    if (rs.isEmpty()) {
        transaction.commit();
        warnRemarkLost(remark, QStringLiteral("no open log-in record for %1").arg(employeeCode));
        return false;
    }
    // The remark is joined with no separator, so callers end their remarks with their own
    // delimiter, as in "Exit program;".
    const QString text = rs.text("Remarks") + remark;
    // The sequence goes to the procedure only when the record was found through this run's
    // sequence; when it was found by employee code, a null value is passed.
    connection.call(QStringLiteral("Clinical_Area.sp_ZOR_UpdateLogRemarks"),
                    {employeeCode, text, ownRun ? connection.runLoginSequence : QVariant()});
    transaction.commit();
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

// MainConnection() throws db::DbError when no connection is available, before appendLogRemark's
// own catch is reached; this catch handles that case.
void logRemarkFor(const QString& employeeCode, const QString& remark) {
    try {
        appendLogRemark(MainConnection(), employeeCode, remark);
    } catch (const db::DbError& e) {
        warnRemarkLost(remark, e.message());
    }
}

// CurrentEmployeeCode is the user who started the program, not CurrentUser, which the lock screen
// can replace.
void logRemark(const QString& remark) { logRemarkFor(Program().CurrentEmployeeCode, remark); }
