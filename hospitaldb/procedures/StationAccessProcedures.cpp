// Nursing-station look-ups: the department access check and the station's patient list.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// One row when the user holds exactly that (enciphered) code for the department; none otherwise.
RecordSet checkUserDepartmentAccess(Connection& c, const ProcedureArguments& args) {
    // The three texts are compared exactly, with no trimming or case folding, so a stray space in
    // any of them returns no row; callers read an empty set as access denied.
    return c.open(QStringLiteral(R"(
        SELECT UserID FROM STATION.tbUserDepartmentAccess
         WHERE UserID = :UserID AND AccessCode = :AccessCode AND DepartmentNo = :DepartmentNo)"),
                  QVariantMap{{QStringLiteral("UserID"), args.text("UserID")},
                              {QStringLiteral("AccessCode"), args.text("AccessCode")},
                              {QStringLiteral("DepartmentNo"), args.text("DepartmentNo")}});
}

// Kind 'A' admitted in-patients, 'O' out-patients. Each non-empty text filters: the last
// name as a prefix, the numbers exactly.
RecordSet kidneyGetPatient(Connection& c, const ProcedureArguments& args) {
    // Trimmed and upper-cased, so " a" still picks the admitted in-patient table.
    const QString kind = args.trimmed("Kind").toUpper();
    QString table;
    QString current;
    if (kind == QLatin1String("A")) {
        table = QStringLiteral("PATIENT_DATA.tbPatient");
        current = QStringLiteral("P.DcrDate IS NULL");
    } else if (kind == QLatin1String("O")) {
        table = QStringLiteral("PATIENT_DATA.tbOutPatient");
        current = QStringLiteral("COALESCE(P.OPDStatus, '') <> 'R'");  // 'R': registration revoked
    } else {
        // Any other kind, including an empty one, returns an empty set without querying.
        return {};
    }
    // Only the fixed table, condition and name expression are spliced in; the caller's texts stay
    // bound. An empty last name gives LENGTH 0, and SUBSTR of length 0 is '', so every row passes;
    // "gar" matches "Garcia" in any case. A patient with no master row reads as last name '' and
    // passes only an empty filter.
    const QString sql = QStringLiteral(R"(
        SELECT P.HospNum AS "Hospital #", P.IdNum AS "Admission #", TRIM(%3) AS "Patient Name",
               P.AdmDate AS "admission date", P.BillingDate AS "Billing Date"
          FROM %1 P LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
         WHERE %2
           AND UPPER(SUBSTR(COALESCE(M.LastName, ''), 1, LENGTH(:LastName))) = UPPER(:LastName)
           AND (:HospNum = '' OR P.HospNum = :HospNum) AND (:IdNum = '' OR P.IdNum = :IdNum)
         ORDER BY M.LastName, M.FirstName, P.AdmDate, P.IdNum)")
                            .arg(table, current, fullNameSql(QStringLiteral("M")));
    // Each text is trimmed before binding, so a blank hospital or admission number counts as ''
    // and switches its filter off.
    return c.open(sql, QVariantMap{{QStringLiteral("LastName"), args.trimmed("LastName")},
                                   {QStringLiteral("HospNum"), args.trimmed("HospNum")},
                                   {QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

// Each procedure name is registered with the argument names its function reads.
const ProcedureRegistration stationAccessProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("STATION.sp_Check_User_Department_Access"),
                {"UserID", "AccessCode", "DepartmentNo"}, checkUserDepartmentAccess);
    catalog.add(QStringLiteral("STATION.spKidney_GetPatient"),
                {"Kind", "LastName", "HospNum", "IdNum"}, kidneyGetPatient);
});

}  // namespace
}  // namespace hospitaldb
