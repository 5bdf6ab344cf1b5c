// The department's ledger of one admission: the rows the ledger report reads, prepared per
// employee, and the patient record the ledger window prints in its heading.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Replaces the employee's prepared rows with the department's request lines of the
// admission (every status, oldest first), each with its exam, item or doctor's name. Kind
// "I" takes every line of the admission number: late charges and the cash link store theirs
// with patient type 'O' under it. Any other kind takes the number's lines that are not an
// in-patient's.
RecordSet prepareLedger(Connection& c, const ProcedureArguments& args) {
    const QVariantMap binds{{QStringLiteral("UserID"), args.trimmed("UserID")},
                            {QStringLiteral("IdNum"), args.trimmed("IdNum")},
                            {QStringLiteral("Kind"), args.trimmed("PatientType").left(1)}};
    db::Transaction transaction(c);
    c.execute(
        QStringLiteral(R"(DELETE FROM CLINICAL_AREA.tbPulmoLedgerReport WHERE UserID = :UserID)"),
        QVariantMap{{QStringLiteral("UserID"), binds.value(QStringLiteral("UserID"))}});
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoLedgerReport
            (UserID, PatientType, IdNum, LineNo, TransDate, RefNum, RevenueID, ItemID, Description,
             Quantity, Amount, Status)
        SELECT :UserID, M.PatientType, M.IDNum,
               ROW_NUMBER() OVER (ORDER BY M.transdate, M.requestnum), M.transdate, M.RefNum,
               M.RevenueID, M.ItemID,
               COALESCE(CASE WHEN M.RevenueID = 'MD' THEN M.DoctorName END, E.ZorExam, I.ItemName,
                        G.GenericName, M.ItemID),
               M.Quantity, M.Amount, M.requeststatus
          FROM CLINICAL_AREA.tbPulmoMaster M
          LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = M.ItemID AND M.RevenueID = 'PA'
          LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID AND M.RevenueID IN ('PH', 'CS')
          LEFT JOIN INVENTORY.tbInvGeneric G ON G.GenericID = M.ItemID AND M.RevenueID IN ('PH', 'CS')
         WHERE M.IDNum = :IdNum
           AND (:Kind = 'I' OR COALESCE(M.PatientType, '') <> 'I'))"),
              binds);
    transaction.commit();
    return {};
}

// The ledger's heading of one admission ("I") or registration (any other kind): names,
// address, account, room ("OP" for an out-patient) and the admission and discharge dates
// and times as stored text ("yyyy-MM-dd", "HH:mm:ss"). No row when the number is unknown.
RecordSet ledgerPatient(Connection& c, const ProcedureArguments& args) {
    const bool inPatient = args.trimmed("PatientType").startsWith(QLatin1Char('I'));
    const QString table = inPatient ? QStringLiteral("PATIENT_DATA.tbPatient")
                                    : QStringLiteral("PATIENT_DATA.tbOutPatient");
    const QString room =
        inPatient ? QStringLiteral("COALESCE(P.RoomID, '')") : QStringLiteral("'OP'");
    return c.open(QStringLiteral(R"(
        SELECT P.IdNum, P.HospNum, COALESCE(M.LastName, '') AS LastName,
               COALESCE(M.FirstName, '') AS FirstName, COALESCE(M.MiddleName, '') AS MiddleName,
               COALESCE(M.HouseStreet, '') AS HouseStreet, COALESCE(M.Barangay, '') AS Barangay,
               COALESCE(M.Town, '') AS Town, COALESCE(M.Province, '') AS Province,
               COALESCE(P.AccountNum, '') AS AccountNum, COALESCE(P.Company, '') AS Company,
               %2 AS RoomID,
               COALESCE(date(P.AdmDate), '') AS AdmDate, COALESCE(time(P.AdmDate), '') AS AdmTime,
               COALESCE(date(P.DcrDate), '') AS DcrDate, COALESCE(time(P.DcrDate), '') AS DcrTime
          FROM %1 P
          LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
         WHERE P.IdNum = :IdNum)")
                      .arg(table, room),
                  QVariantMap{{QStringLiteral("IdNum"), args.trimmed("IdNum")}});
}

const ProcedureRegistration ledgerProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_Ledger"),
                {"PatientType", "IdNum", "DeptCode", "UserID"}, prepareLedger);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_LedgerPatient"), {"PatientType", "IdNum"},
                ledgerPatient);
});

}  // namespace
}  // namespace hospitaldb
