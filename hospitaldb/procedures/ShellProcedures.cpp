// Log-in record and audit trail.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Inserts an open record. The proposed number is used when it is free; otherwise (or
// when none is given) the table assigns the next one, so two workstations logging in
// at once never collide.
RecordSet userLogin(Connection& c, const ProcedureArguments& args) {
    db::Transaction t(c);
    bool ok = false;
    const qlonglong proposed = args.value("LogSequence").toLongLong(&ok);
    QVariant seq;
    if (ok && proposed > 0) {
        const RecordSet taken =
            c.open(QStringLiteral(
                       R"(SELECT 1 FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = :Seq)"),
                   QVariantMap{{QStringLiteral("Seq"), proposed}});
        if (taken.isEmpty()) seq = proposed;
    }
    // The log-in time arrives as a date-time (or its stored text); anything else reads as now.
    const QVariant login = args.value("LoginDate");
    const QDateTime loginDate = login.typeId() == QMetaType::QDateTime
                                    ? login.toDateTime()
                                    : db::fromIsoDateTime(args.trimmed("LoginDate"));
    const QString loginText = loginDate.isValid() ? db::isoDateTime(loginDate) : nowText(c);
    const RecordSet inserted =
        c.open(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (logsequence, EmployeeID, LoginDate, Remarks, LogOutDate)
        VALUES (:Seq, :EmployeeID, :LoginDate, :Remarks, NULL) RETURNING logsequence AS LogSequence)"),
               QVariantMap{{QStringLiteral("Seq"), seq},
                           {QStringLiteral("EmployeeID"), args.trimmed("EmployeeID")},
                           {QStringLiteral("LoginDate"), loginText},
                           {QStringLiteral("Remarks"), args.text("Remarks")}});
    t.commit();
    return inserted;
}

// The run's record by its number, or else the employee's latest open record.
const QString kOpenRecord = QStringLiteral(R"(
    logsequence = COALESCE(:Seq, (SELECT MAX(logsequence) FROM CLINICAL_AREA.tbZOR_UserLogin
                                   WHERE EmployeeID = :EmployeeID AND LogOutDate IS NULL))
    AND LogOutDate IS NULL)");

// Replaces the record's remark text, or with "Append" set adds to its end in place: one
// statement that writes only this database's file, whatever else is attached. The append
// form tells how many records took the remark ("Appended"), so a lost remark can be told.
RecordSet updateLogRemarks(Connection& c, const ProcedureArguments& args) {
    const bool append = args.value("Append").toBool();
    const QString newText =
        append ? QStringLiteral("COALESCE(Remarks, '') || :Remarks") : QStringLiteral(":Remarks");
    const int changed =
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET Remarks = %1 WHERE ")
                          .arg(newText) +
                      kOpenRecord,
                  QVariantMap{{QStringLiteral("Remarks"), args.text("Remarks")},
                              {QStringLiteral("Seq"), args.orNull("LogSequence")},
                              {QStringLiteral("EmployeeID"), args.trimmed("EmployeeID")}});
    if (!append) return {};
    return RecordSet({QStringLiteral("Appended")}, {{changed}});
}

RecordSet userLogout(Connection& c, const ProcedureArguments& args) {
    c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET LogOutDate = :Now WHERE ") +
                  kOpenRecord,
              QVariantMap{{QStringLiteral("Now"), nowText(c)},
                          {QStringLiteral("Seq"), args.orNull("LogSequence")},
                          {QStringLiteral("EmployeeID"), args.trimmed("EmployeeID")}});
    return {};
}

// Log-in records for the user-log viewer: mode "1" the records of user ids starting with
// the key, "2" one record by its number, "3" all records; newest first.
RecordSet searchUser(Connection& c, const ProcedureArguments& args) {
    const QString mode = args.trimmed("Mode");
    const QString key = args.trimmed("Key");
    const QString select = QStringLiteral(R"(
        SELECT L.logsequence, L.EmployeeID, %1 AS Name,
               L.LoginDate, L.LogOutDate AS LogoutDate, L.Remarks
          FROM CLINICAL_AREA.tbZOR_UserLogin L LEFT JOIN BUILD_FILE.tbcoEmployee E ON E.EmployeeID = L.EmployeeID )")
                               .arg(fullNameOrSql(QStringLiteral("E"), QStringLiteral("''")));
    const QString order = QStringLiteral(" ORDER BY L.LoginDate DESC, L.logsequence DESC");
    if (mode == QLatin1String("1"))
        return c.open(select + QStringLiteral(" WHERE ") +
                          startsWithText(QStringLiteral("L.EmployeeID"), ":Key") + order,
                      QVariantMap{{QStringLiteral("Key"), key}});
    if (mode == QLatin1String("2"))
        return c.open(select + QStringLiteral(" WHERE L.logsequence = :Seq"),
                      QVariantMap{{QStringLiteral("Seq"), key.toLongLong()}});
    return c.open(select + order);
}

// The hospital's audit trail: one line per call, never changed afterwards.
RecordSet logUserUpdate(Connection& c, const ProcedureArguments& args) {
    c.execute(QStringLiteral(R"(
        INSERT INTO BUILD_FILE.tbUserUpdateLog (EmployeeID, ModuleID, Action, LogDate)
        VALUES (:EmployeeID, :ModuleID, :Action, :Now))"),
              QVariantMap{{QStringLiteral("EmployeeID"), args.text("EmployeeID")},
                          {QStringLiteral("ModuleID"), args.text("ModuleID")},
                          {QStringLiteral("Action"), args.text("Action")},
                          {QStringLiteral("Now"), nowText(c)}});
    return {};
}

const ProcedureRegistration shellProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"),
                {"LogSequence", "EmployeeID", "Remarks", "LoginDate", "LogOutDate"}, userLogin);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_ZOR_UpdateLogRemarks"),
                {"EmployeeID", "Remarks", "LogSequence", "Append"}, updateLogRemarks);
    catalog.add(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin_Update"),
                {"EmployeeID", "LogSequence"}, userLogout);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_ZOR_Search_User"), {"Mode", "Key", "Reserved"},
                searchUser);
    catalog.add(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"),
                {"EmployeeID", "ModuleID", "Action"}, logUserUpdate);
});

}  // namespace
}  // namespace hospitaldb
