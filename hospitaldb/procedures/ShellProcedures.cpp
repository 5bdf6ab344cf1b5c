// Log-in record and audit trail.
#include "hospitaldb/procedures/Registration.h"

using db::arg;
using db::argText;
using db::argTrimmed;
using db::Connection;
using db::RecordSet;

namespace {

// Inserts an open record. The proposed number is used when it is free; otherwise (or
// when none is given) the table assigns the next one, so two workstations logging in
// at once never collide.
RecordSet userLogin(Connection& c, const QVariantList& args) {
    db::Transaction t(c);
    QVariant seq = arg(args, 0);
    bool ok = false;
    const qlonglong proposed = seq.toLongLong(&ok);
    if (ok && proposed > 0) {
        const RecordSet taken =
            c.open(QStringLiteral("SELECT 1 FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"), {proposed});
        seq = taken.isEmpty() ? QVariant(proposed) : QVariant();
    } else {
        seq = QVariant();
    }
    // The log-in time arrives as a date-time (or its stored text); anything else reads as now.
    QDateTime loginDate = arg(args, 3).toDateTime();
    if (arg(args, 3).typeId() != QMetaType::QDateTime) loginDate = db::fromIsoDateTime(argTrimmed(args, 3));
    const QString loginText = loginDate.isValid() ? db::isoDateTime(loginDate) : hospitaldb::nowText(c);
    const RecordSet inserted = c.open(
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (logsequence, EmployeeID, LoginDate, Remarks, "
                       "LogOutDate) VALUES (?, ?, ?, ?, NULL) RETURNING logsequence AS LogSequence"),
        {seq, argTrimmed(args, 1), loginText, argText(args, 2)});
    t.commit();
    return inserted;
}

RecordSet updateLogRemarks(Connection& c, const QVariantList& args) {
    const QVariant seq = db::argOrNull(args, 2);
    if (!seq.isNull()) {
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET Remarks = ? "
                                 "WHERE logsequence = ? AND LogOutDate IS NULL"),
                  {argText(args, 1), seq});
    } else {
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET Remarks = ? WHERE logsequence = "
                                 "(SELECT MAX(logsequence) FROM CLINICAL_AREA.tbZOR_UserLogin "
                                 " WHERE EmployeeID = ? AND LogOutDate IS NULL)"),
                  {argText(args, 1), argTrimmed(args, 0)});
    }
    return {};
}

RecordSet userLogout(Connection& c, const QVariantList& args) {
    const QVariant seq = db::argOrNull(args, 1);
    const QString now = hospitaldb::nowText(c);
    if (!seq.isNull()) {
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET LogOutDate = ? "
                                 "WHERE logsequence = ? AND LogOutDate IS NULL"),
                  {now, seq});
    } else {
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tbZOR_UserLogin SET LogOutDate = ? WHERE logsequence = "
                                 "(SELECT MAX(logsequence) FROM CLINICAL_AREA.tbZOR_UserLogin "
                                 " WHERE EmployeeID = ? AND LogOutDate IS NULL)"),
                  {now, argTrimmed(args, 0)});
    }
    return {};
}

// Log-in records for the user-log viewer: mode "1" one user id's records, "2" one
// record by its number, "3" all records; newest first.
RecordSet searchUser(Connection& c, const QVariantList& args) {
    const QString mode = argTrimmed(args, 0);
    const QString key = argTrimmed(args, 1);
    const QString select = QStringLiteral(
        "SELECT L.logsequence, L.EmployeeID, "
        "COALESCE(E.LastName || ', ' || TRIM(COALESCE(E.FirstName,'') || ' ' || COALESCE(E.MiddleName,'')), '') AS Name, "
        "L.LoginDate, L.LogOutDate AS LogoutDate, L.Remarks "
        "FROM CLINICAL_AREA.tbZOR_UserLogin L LEFT JOIN BUILD_FILE.tbcoEmployee E ON E.EmployeeID = L.EmployeeID ");
    const QString order = QStringLiteral(" ORDER BY L.LoginDate DESC, L.logsequence DESC");
    if (mode == QLatin1String("1"))
        return c.open(select + QStringLiteral("WHERE UPPER(L.EmployeeID) LIKE UPPER(?) || '%'") + order, {key});
    if (mode == QLatin1String("2"))
        return c.open(select + QStringLiteral("WHERE L.logsequence = ?"), {key.toLongLong()});
    return c.open(select + order);
}

// The hospital's audit trail: one line per call, never changed afterwards.
RecordSet logUserUpdate(Connection& c, const QVariantList& args) {
    c.execute(QStringLiteral("INSERT INTO BUILD_FILE.tbUserUpdateLog (EmployeeID, ModuleID, Action, LogDate) "
                             "VALUES (?, ?, ?, ?)"),
              {argText(args, 0), argText(args, 1), argText(args, 2), hospitaldb::nowText(c)});
    return {};
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"), userLogin);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_ZOR_UpdateLogRemarks"), updateLogRemarks);
    catalog.add(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin_Update"), userLogout);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_ZOR_Search_User"), searchUser);
    catalog.add(QStringLiteral("BUILD_FILE.spBuild_LogUserUpdate"), logUserUpdate);
});

}  // namespace
