/*
 * Opens and closes the log-in record of a program run. writeLoginRecord stores the record's
 * sequence and employee code on the connection (runLoginSequence, runEmployeeCode). ActivityLog
 * and writeLogout read them later to reach the same record.
 */
#include "app/LoginRecord.h"

#include "app/ActivityLog.h"
#include "app/platform/database/Connection.h"

QVariant NextLogSequence(db::Connection& connection) {
    const db::RecordSet rs = connection.open(
        QStringLiteral("SELECT MAX(logsequence) + 1 AS LogSequence FROM CLINICAL_AREA.tbZOR_UserLogin"));
    // MAX over an empty table gives one row holding NULL; an empty record set gives an invalid
    // QVariant instead.
    return rs.isEmpty() ? QVariant() : rs.value("LogSequence");
}

QVariant writeLoginRecord(db::Connection& connection, const QString& employeeCode, const QDateTime& loginTime) {
    const QVariant proposed = NextLogSequence(connection);
    const db::RecordSet rs = connection.call(QStringLiteral("Clinical_Area.SP_ZOR_UserLogin"),
                                             {proposed, employeeCode, QStringLiteral("LogIn:"), loginTime,
                                              QString()});
    connection.runEmployeeCode = employeeCode;
    // The connection keeps the sequence the procedure returns, not the proposed one. With no
    // returned row it becomes invalid, and later remarks fall back to the employee's newest open
    // record.
    connection.runLoginSequence = rs.isEmpty() ? QVariant() : rs.value("LogSequence");
    return connection.runLoginSequence;
}

void writeLogout(db::Connection& connection, const QString& employeeCode) {
    // The remark is appended first because appendRemarkToOpenRecord only finds records whose
    // LogOutDate is NULL.
    appendLogRemark(connection, employeeCode, QStringLiteral("Exit program;"));
    connection.call(QStringLiteral("Clinical_Area.SP_ZOR_UserLogin_Update"),
                    {employeeCode, connection.runLoginSequence});
}

QString generalDateText(const QDateTime& dt) {
    // For example, 14 December 2026 at 05:38:56 gives "12/14/2026 5:38:56 AM"; hours are not
    // zero-padded.
    return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}
