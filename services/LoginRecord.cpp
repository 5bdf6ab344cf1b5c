/*
 * Opens, remarks on and closes the log-in record of a program run, and keeps the record's number
 * on the connection. insertLoginRecord proposes the next number and returns the number the
 * procedure reports. keepRunRecord stores the employee and number on the connection, where
 * ActivityLog reads them to find the run's own record. Closing and switching wrap their calls in
 * db::Transaction, so the commit is reached only when every call has returned.
 */
#include "services/LoginRecord.h"

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "services/ActivityLog.h"
#include "services/ProgramContext.h"

namespace {

// Inserts an open record and returns its number; the run's fields are left to the caller.
QVariant insertLoginRecord(db::Connection& connection, const QString& employeeCode,
                           const QDateTime& loginTime) {
    // The proposal is NULL on an empty table; the function returns the LogSequence the procedure
    // reports, not this proposal.
    const QVariant proposed = NextLogSequence(connection);
    const db::RecordSet rs =
        connection.call(QStringLiteral("Clinical_Area.SP_ZOR_UserLogin"),
                        {proposed, employeeCode, QStringLiteral("LogIn:"), loginTime, QString()});
    return rs.isEmpty() ? QVariant() : rs.value("LogSequence");
}

void keepRunRecord(db::Connection& connection, const QString& employeeCode,
                   const QVariant& sequence) {
    connection.runEmployeeCode = employeeCode;
    connection.runLoginSequence = sequence;
}

}  // namespace

QVariant NextLogSequence(db::Connection& connection) {
    const db::RecordSet rs = connection.open(QStringLiteral(
        "SELECT MAX(logsequence) + 1 AS LogSequence FROM CLINICAL_AREA.tbZOR_UserLogin"));
    return rs.isEmpty() ? QVariant() : rs.value("LogSequence");
}

QVariant writeLoginRecord(db::Connection& connection, const QString& employeeCode,
                          const QDateTime& loginTime) {
    // The number is kept even when null, and a null number makes ActivityLog pass no record number
    // of its own.
    keepRunRecord(connection, employeeCode, insertLoginRecord(connection, employeeCode, loginTime));
    return connection.runLoginSequence;
}

void closeLoginRecord(db::Connection& connection, const QString& employeeCode,
                      const QString& remark) {
    db::Transaction transaction(connection);
    appendRemarkToOpenRecord(connection, employeeCode, remark);
    // Uses the connection's kept number, which during a switch is still the previous user's
    // record.
    connection.call(QStringLiteral("Clinical_Area.SP_ZOR_UserLogin_Update"),
                    {employeeCode, connection.runLoginSequence});
    transaction.commit();
}

void writeLogout(db::Connection& connection, const QString& employeeCode) {
    closeLoginRecord(connection, employeeCode, QStringLiteral("Exit program;"));
}

QVariant switchLoginRecord(db::Connection& connection, const QString& previousEmployeeCode,
                           const QString& nextEmployeeCode, const QDateTime& loginTime) {
    db::Transaction transaction(connection);
    closeLoginRecord(connection, previousEmployeeCode,
                     QStringLiteral("Locked; another user logged in;"));
    const QVariant sequence = insertLoginRecord(connection, nextEmployeeCode, loginTime);
    transaction.commit();
    // The new record is kept only after the commit, so a failure leaves the connection on the
    // previous record.
    keepRunRecord(connection, nextEmployeeCode, sequence);
    return sequence;
}

void handRunToUser(const std::shared_ptr<clsCurrentUser>& user) {
    ProgramContext& p = Program();
    // The same user unlocking gets no new record; only CurrentUser is replaced.
    if (user->EmployeeCode() != p.CurrentEmployeeCode) {
        const QDateTime now = Clock::workstationNow();
        switchLoginRecord(MainConnection(), p.CurrentEmployeeCode, user->EmployeeCode(), now);
        // Remarks and the final log-out now name the user at the keyboard.
        p.CurrentEmployeeCode = user->EmployeeCode();
        p.LoginTime = generalDateText(now);
    }
    p.CurrentUser = user;
}

QString generalDateText(const QDateTime& dt) {
    // A 12-hour clock with no leading zero on the hour: 21:05:07 becomes 9:05:07 PM.
    return dt.toString(QStringLiteral("M/d/yyyy h:mm:ss AP"));
}
