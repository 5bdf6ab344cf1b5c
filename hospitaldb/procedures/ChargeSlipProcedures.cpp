// Charge slips after the posting: a patient's slips and the lines of one slip for a
// re-print, the re-print's buffer lines, the request-transaction search and the
// laboratory's slip register asked before the slip counter is set by hand.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/Money.h"

namespace hospitaldb {
namespace {

// The line's description by its revenue code: the exam's name for the department's
// exams, the doctor's name for a reader's fee, the item's name otherwise.
const QString kLineDescriptionSql = QStringLiteral(R"(
        CASE M.RevenueID
             WHEN 'PA' THEN (SELECT E.ZorExam FROM BUILD_FILE.tbcoZorExam E WHERE E.ZorExamID = M.ItemID)
             WHEN 'MD' THEN (SELECT 'DR. ' || D.LastName || ', ' || D.FirstName
                               FROM BUILD_FILE.tbcodoctor D WHERE D.DoctorID = M.ItemID)
             ELSE (SELECT I.ItemName FROM INVENTORY.tbInvMaster I WHERE I.ItemID = M.ItemID) END)");

// One row per slip or receipt number of the patient's request lines, newest first; the
// number stands in the second column.
RecordSet patientSlips(Connection& c, const ProcedureArguments& a) {
    return c.open(QStringLiteral(R"(
        SELECT MAX(M.transdate) AS TransDate, M.RefNum, MAX(M.PatientType) AS PatientType,
               MAX(COALESCE(M.DoctorName, '')) AS DoctorName, COUNT(*) AS LineCount,
               printf('%.2f', SUM(COALESCE(M.Amount, 0))) AS TotalAmount
          FROM CLINICAL_AREA.tbPulmoMaster M
         WHERE TRIM(M.IDNum) = :IdNum AND COALESCE(M.RefNum, '') <> ''
         GROUP BY M.RefNum
         ORDER BY MAX(M.transdate) DESC, M.RefNum DESC)"),
                  QVariantMap{{QStringLiteral("IdNum"), a.trimmed("IdNum")}});
}

// The request lines of one slip, all statuses, in request-number order.
RecordSet slipLines(Connection& c, const ProcedureArguments& a) {
    return c.open(QStringLiteral(R"(
        SELECT M.transdate AS "trans. date", M.RefNum AS "charge slip no.",
               CASE WHEN M.requeststatus = 'R' THEN 'CANCELLED' ELSE '' END AS "Remarks",
               COALESCE(NULLIF(M.DoctorName, ''),
                        (SELECT %1 FROM BUILD_FILE.tbcodoctor D WHERE D.DoctorID = M.DoctorID),
                        '') AS "Doctor",
               M.ItemID AS "code", COALESCE(%2, '') AS "Examination",
               M.Quantity AS "Quantity", M.Amount AS "Amount"
          FROM CLINICAL_AREA.tbPulmoMaster M
         WHERE TRIM(M.RefNum) = :RefNum
         ORDER BY M.requestnum)")
                      .arg(fullNameSql(QStringLiteral("D")), kLineDescriptionSql),
                  QVariantMap{{QStringLiteral("RefNum"), a.trimmed("RefNum")}});
}

// Appends one line of the run's print buffer; the user is the run's employee.
RecordSet saveSlipLine(Connection& c, const ProcedureArguments& a) {
    if (c.runLoginSequence.isNull())
        throw db::DbError(
            QStringLiteral("This program run has no log-in record: the slip cannot be printed."));
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoChargeSlip
               (LoginSeq, ItemCode, Description, Quantity, UnitPrice, Amount, UserID, Remarks)
        VALUES (:LoginSeq, :ItemCode, :Description, :Quantity, NULL, :Amount, :UserID, :Remarks))"),
              {{"LoginSeq", c.runLoginSequence},
               {"ItemCode", a.text("ItemCode")},
               {"Description", a.text("Description")},
               {"Quantity", numberOrNull(a, "Quantity")},
               {"Amount", a.money("Amount").toDouble()},
               {"UserID", c.runEmployeeCode},
               {"Remarks", a.text("Remarks")}});
    return {};
}

// The department's request lines matching the text: an exact hospital, admission or
// slip number, or the start of the patient's last name; an empty text lists the lines of
// the current day. Positions: 0 requestnum, 1 HospNum, 2 IDNum, 3 PatientName, 4 ItemID,
// 5 Examination, 6 transdate, 7 RefNum, 8 requeststatus, 9 Printed.
RecordSet chargeSlipTransactions(Connection& c, const ProcedureArguments& a) {
    const QString text = a.trimmed("Text");
    QString match, candidates;
    if (text.isEmpty()) {
        match = onTheDaySql(QStringLiteral("M.transdate"), QStringLiteral(":Now"));
    } else {
        match = QStringLiteral(
                    "(TRIM(M.HospNum) = :Text OR TRIM(M.IDNum) = :Text OR "
                    "TRIM(M.RefNum) = :Text OR %1 OR %2)")
                    .arg(startsWithText(QStringLiteral("P.LastName"), QStringLiteral(":Text")),
                         startsWithText(QStringLiteral("W.LastName"), QStringLiteral(":Text")));
        // The lines the match may take, from the numbers' and the names' indexes.
        if (hasPrefixRange(text))
            candidates = linesOfNumberOrLastName(QStringLiteral(":Text"), QStringLiteral(":Text"));
    }
    // Every line of the request file is the department's own: the code only names it.
    const QVariantMap binds = text.isEmpty() ? QVariantMap{{QStringLiteral("Now"), nowText(c)}}
                                             : QVariantMap{{QStringLiteral("Text"), text}};
    return c.open(
        QStringLiteral(R"(
        SELECT M.requestnum, M.HospNum, M.IDNum,
               CASE WHEN P.HospNum IS NOT NULL THEN %1 ELSE %2 END AS PatientName,
               M.ItemID, COALESCE(%3, '') AS Examination, M.transdate, M.RefNum,
               M.requeststatus, M.Printed
          FROM %5CLINICAL_AREA.tbPulmoMaster M
          LEFT JOIN PATIENT_DATA.tbMaster P ON P.HospNum = M.HospNum
          LEFT JOIN PATIENT_DATA.tbCashPatient W ON W.HospNum = M.HospNum
         WHERE %6%4
         ORDER BY M.transdate DESC, M.requestnum)")
            .arg(fullNameSql(QStringLiteral("P")),
                 fullNameOrSql(QStringLiteral("W"), QStringLiteral("''")), kLineDescriptionSql,
                 match,
                 candidates.isEmpty() ? QString()
                                      : QStringLiteral("(%1) K CROSS JOIN ").arg(candidates),
                 candidates.isEmpty() ? QString()
                                      : QStringLiteral("M.requestnum = K.requestnum AND ")),
        binds);
}

// The laboratory's register: the number's row when it is taken, no row when it is free.
RecordSet verifyChargeSlip(Connection& c, const ProcedureArguments& a) {
    return c.open(
        QStringLiteral(R"(SELECT RefNum FROM LABORATORY.tbLabChargeSlip WHERE RefNum = :RefNum)"),
        QVariantMap{{QStringLiteral("RefNum"), a.trimmed("RefNum")}});
}

const ProcedureRegistration chargeSlipProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslip"), {"IdNum"}, patientSlips);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslipbyrefnum"), {"RefNum"},
                slipLines);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmosavechargeslip"),
                {"ItemCode", "Description", "Quantity", "Amount", "Remarks"}, saveSlipLine);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction_chargeslip"),
                {"DeptCode", "Text"}, chargeSlipTransactions);
    catalog.add(QStringLiteral("LABORATORY.Verifiy_Chargeslip"), {"RefNum"}, verifyChargeSlip);
});

}  // namespace
}  // namespace hospitaldb
