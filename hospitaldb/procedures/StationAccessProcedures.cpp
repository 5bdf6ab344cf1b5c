// Nursing-station look-ups: the department access check and the station's patient list.
#include "hospitaldb/procedures/Registration.h"

using db::argText;
using db::argTrimmed;
using db::Connection;
using db::RecordSet;

namespace {

// Args: user id, enciphered access code, department number. One row when the user
// holds exactly that code for the department; none otherwise.
RecordSet checkUserDepartmentAccess(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral("SELECT UserID FROM STATION.tbUserDepartmentAccess "
                                 "WHERE UserID = ? AND AccessCode = ? AND DepartmentNo = ?"),
                  {argText(args, 0), argText(args, 1), argText(args, 2)});
}

// Args: kind ('A' admitted in-patients, 'O' out-patients), last name, hospital number,
// admission number. Each non-empty text filters: the name as a prefix, the numbers exactly.
RecordSet kidneyGetPatient(Connection& c, const QVariantList& args) {
    const QString kind = argTrimmed(args, 0).toUpper();
    const QString lastName = argTrimmed(args, 1);
    const QString hospNum = argTrimmed(args, 2);
    const QString idNum = argTrimmed(args, 3);
    QString table;
    QString current;
    if (kind == QLatin1String("A")) {
        table = QStringLiteral("PATIENT_DATA.tbPatient");
        current = QStringLiteral("P.DcrDate IS NULL");
    } else if (kind == QLatin1String("O")) {
        table = QStringLiteral("PATIENT_DATA.tbOutPatient");
        current = QStringLiteral("COALESCE(P.OPDStatus, '') <> 'R'");  // 'R': registration revoked
    } else {
        return {};
    }
    const QString sql =
        QStringLiteral(
            "SELECT P.HospNum AS \"Hospital #\", P.IdNum AS \"Admission #\", "
            "TRIM(COALESCE(M.LastName, '') || ', ' || COALESCE(M.FirstName, '') || ' ' || "
            "COALESCE(M.MiddleName, '')) "
            "AS \"Patient Name\", P.AdmDate AS \"admission date\", P.BillingDate AS \"Billing "
            "Date\" "
            "FROM %1 P LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
            "WHERE %2 AND UPPER(SUBSTR(COALESCE(M.LastName, ''), 1, LENGTH(COALESCE(?, '')))) = "
            "UPPER(COALESCE(?, '')) "
            "AND (COALESCE(?, '') = '' OR P.HospNum = ?) AND (COALESCE(?, '') = '' OR P.IdNum = ?) "
            "ORDER BY M.LastName, M.FirstName, P.AdmDate, P.IdNum")
            .arg(table, current);
    return c.open(sql, {lastName, lastName, hospNum, hospNum, idNum, idNum});
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                checkUserDepartmentAccess);
    catalog.add(QStringLiteral("STATION.spKidney_GetPatient"), kidneyGetPatient);
});

}  // namespace
