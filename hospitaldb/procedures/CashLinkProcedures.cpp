// The cash link: cashier payments of department items offered for linking, the walk-in
// patients to link them to, the paid items of one payment, the link mark, and the two
// radiology procedures the cash-paid request entry sends.
#include "hospitaldb/procedures/PaidLines.h"
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The department's paid lines still free to be linked (paidLinesSql), of the receipts that
// hold an unmarked department line. Those receipts are read through BILLING's partial index of
// the unmarked lines, whose condition is the one below word for word.
RecordSet cashLinks(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT L.Ornumber AS Reference, L.PatientName, L.ItemID, L.Description, L.Amount,
               L.ORDate, L.HospNum
          FROM (%1) L
         WHERE L.Free AND L.RevenueID = 'PA'
         ORDER BY L.ORDate, L.Ornumber, L.AssessLineID)")
                      .arg(paidLinesSql(QStringLiteral(R"(TRIM(A.Ornumber) IN (
                          SELECT TRIM(U.Ornumber) FROM BILLING.tbCashAssessment U
                           WHERE U.RevenueID = 'PA' AND COALESCE(TRIM(U.LinkStatus), '') = ''))"))));
}

// Walk-in patients whose last name starts with the text; the walk-in number stands for
// the ID number, as charge entry stores it for walk-ins.
RecordSet cashPatients(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT C.HospNum, C.HospNum AS IdNum, C.LastName, C.FirstName, C.MiddleName,
               C.Address1 AS HouseStreet, C.Address2 AS Barangay,
               COALESCE(Z.Town || ', ' || Z.Province, C.Address3) AS Town,
               C.BirthDate, C.Age, C.CivilStatusID AS CivilStatus, C.Sex
          FROM PATIENT_DATA.tbCashPatient C LEFT JOIN BUILD_FILE.tbcoZipCode Z ON Z.ZipCode = C.ZipCode
         WHERE %1
         ORDER BY C.LastName, C.FirstName, C.HospNum)")
                      .arg(startsWithText(QStringLiteral("COALESCE(C.LastName, '')"),
                                          QStringLiteral(":Text"))),
                  QVariantMap{{"Text", args.text("Text")}});
}

// The department lines of one payment: of a receipt, its lines still free to be linked
// (paidLinesSql), so that the entry holds what its save can link; of an assessment number
// (no receipt), its lines not revoked.
RecordSet listOutExams(Connection& c, const ProcedureArguments& args) {
    const QString reference = args.trimmed("Reference");
    const bool receipt = reference.startsWith(QLatin1String("OR"));
    const QString lines =
        receipt ? QStringLiteral("(%1) L WHERE L.Free")
                      .arg(paidLinesSql(QStringLiteral("TRIM(A.Ornumber) = :Reference")))
                : QStringLiteral(
                      "BILLING.tbCashAssessment L WHERE L.refnum = :Reference "
                      "AND COALESCE(TRIM(L.Status), '') <> 'REVOKED'");
    return c.open(QStringLiteral(R"(
        SELECT L.ItemID AS Code, L.Description,
               CASE WHEN COALESCE(L.Quantity, 0) = 0 THEN L.Amount
                    ELSE ROUND(L.Amount / L.Quantity, 2) END AS Price,
               L.Quantity, L.Amount
          FROM %1 AND L.RevenueID = 'PA'
         ORDER BY L.AssessLineID)")
                      .arg(lines),
                  QVariantMap{{"Reference", reference}});
}

// The paid lines of an item on a receipt: how many there are, and how many are still free to
// become request lines. Charge entry's cash basis asks it inside its posting's transaction.
RecordSet freePaidLines(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral("SELECT COUNT(*) AS PaidLines, COALESCE(SUM(Free), 0) AS "
                                 "FreeLines FROM (%1)")
                      .arg(paidLinesOfItemSql()),
                  {{"Reference", args.trimmed("Reference")}, {"ItemID", args.trimmed("ItemID")}});
}

// Marks one free paid line of the item on the receipt linked (paidLinesSql); refused when none
// is free: linked by another save of the cash link (at another workstation, or the same
// payment chosen twice), or charged by charge entry with the receipt as its slip.
// The procedure runs in a transaction of its own when its caller has none (a savepoint of the
// cash link's save otherwise): BEGIN IMMEDIATE takes every file's write lock before the
// counts are read, so two callers at once never both see the last free line. The mark's
// changed-row count is checked all the same: a caller is told it linked only when a line was
// marked.
RecordSet updateCash(Connection& c, const ProcedureArguments& args) {
    const QString reference = args.trimmed("Reference");
    const QString item = args.trimmed("ItemID");
    const QVariantMap binds{{"Reference", reference}, {"ItemID", item}};
    db::Transaction transaction(c);
    const RecordSet paid = c.open(QStringLiteral("SELECT COUNT(*), COALESCE(SUM(NOT Linked), 0), "
                                                 "COALESCE(SUM(Free), 0) FROM (%1)")
                                      .arg(paidLinesOfItemSql()),
                                  binds);
    const int lines = paid.value(0).toInt();
    const int unmarked = paid.value(1).toInt();
    const int free = paid.value(2).toInt();
    if (lines == 0)
        throw db::DbError(
            QStringLiteral("The payment %1 has no paid line of item %2. Nothing was saved.")
                .arg(reference, item));
    const QString payment = QStringLiteral("The payment %1 for item %2").arg(reference, item);
    const db::DbError linkedElsewhere(payment + QStringLiteral(" was already linked to a request "
                                                               "at another workstation. Nothing "
                                                               "was saved."));
    if (unmarked == 0) throw linkedElsewhere;
    if (free == 0)
        throw db::DbError(payment + QStringLiteral(" was already charged at another "
                                                   "workstation. Nothing was saved."));
    const int marked = c.execute(QStringLiteral(R"(
        UPDATE BILLING.tbCashAssessment SET LinkStatus = 'L'
         WHERE AssessLineID = (SELECT MIN(F.AssessLineID) FROM (%1) F WHERE F.Free)
           AND COALESCE(TRIM(LinkStatus), '') = '')")
                                     .arg(paidLinesOfItemSql()),
                                 binds);
    if (marked != 1) throw linkedElsewhere;
    transaction.commit();
    return {};
}

RecordSet doctorCharge(Connection& c, const ProcedureArguments& args) {
    c.execute(QStringLiteral(R"(
        INSERT INTO RADIOLOGY.tbRadioDoctorCharge
            (PatientType, RefNum, IdNum, DoctorID, Amount, UserID, ChargeDate)
        VALUES (:PatientType, :RefNum, :IdNum, :DoctorID, :Amount, :UserID, :Now))"),
              {{"PatientType", args.text("PatientType")},
               {"RefNum", args.text("RefNum")},
               {"IdNum", args.text("IdNum")},
               {"DoctorID", args.text("DoctorID")},
               {"Amount", args.money("Amount").toDouble()},
               {"UserID", args.text("UserID")},
               {"Now", nowText(c)}});
    return {};
}

// The ward-nurse update of the radiology side changes nothing of this department.
RecordSet inNurseUpdate(Connection&, const ProcedureArguments&) { return {}; }

// The department's request lines and its paid assessment lines, one row each; a request
// line that carries a paid assessment line's receipt for the same item is listed once, as
// the payment. The text is a hospital number, ID number or reference, or the start of the
// patient's name; the empty text lists the lines of the current day.
RecordSet requestTransactions(Connection& c, const ProcedureArguments& args) {
    const QString text = args.text("Text").trimmed();
    const QString patientName = fullNameOrSql(
        QStringLiteral("M"), fullNameOrSql(QStringLiteral("W"), QStringLiteral("''")));
    // Each part of the list is filtered on its own, so that each reads its table's index.
    QString requestLines, paidLines, candidates, paidCandidates;
    // A full name begins with the text only when the last name begins with what stands
    // before the text's first comma: that part is the one the last-name index is read for.
    const QString lastNamePart = text.section(QLatin1Char(','), 0, 0);
    if (text.isEmpty()) {
        const QString today = QStringLiteral(":Today");
        requestLines = onTheDaySql(QStringLiteral("P.transdate"), today);
        // A paid line's receipt date is its payment date: the index on that reads the day.
        paidLines = onTheDaySql(QStringLiteral("A.ORDate"), today) + QStringLiteral(" AND ") +
                    onTheDaySql(QStringLiteral("COALESCE(A.ORDate, A.AssessDate)"), today);
    } else {
        requestLines =
            QStringLiteral("(P.HospNum = :Text OR P.IDNum = :Text OR P.RefNum = :Text OR %1)")
                .arg(startsWithText(patientName, QStringLiteral(":Text")));
        paidLines =
            QStringLiteral("(A.HospNum = :Text OR A.IdNum = :Text OR A.Ornumber = :Text OR %1)")
                .arg(startsWithText(QStringLiteral("A.PatientName"), QStringLiteral(":Text")));
        if (hasPrefixRange(lastNamePart))
            candidates = linesOfNumberOrLastName(QStringLiteral(":Text"), QStringLiteral(":Last"));
        if (hasPrefixRange(text)) paidCandidates = paidLinesOfNumberOrName(QStringLiteral(":Text"));
    }
    if (!candidates.isEmpty())
        requestLines = QStringLiteral("P.requestnum = K.requestnum AND ") + requestLines;
    if (!paidCandidates.isEmpty())
        paidLines = QStringLiteral("A.AssessLineID = KA.AssessLineID AND ") + paidLines;
    QVariantMap binds{{"Dept", args.trimmed("DeptCode")}};
    if (text.isEmpty())
        binds.insert(QStringLiteral("Today"), nowText(c));
    else
        binds.insert(QStringLiteral("Text"), text);
    if (!candidates.isEmpty()) binds.insert(QStringLiteral("Last"), lastNamePart);
    return c.open(
        QStringLiteral(R"(
        SELECT T.LineKey, T.HospNum, T.IdNum, T.PatientName, T.ItemID, T.Description,
               T.TransDate, T.Amount, T.Reference, T.Printed
          FROM (SELECT 'R' || P.requestnum AS LineKey, P.HospNum, P.IDNum AS IdNum,
                       %1 AS PatientName, P.ItemID, COALESCE(E.ZorExam, '') AS Description,
                       P.transdate AS TransDate, P.Amount, P.RefNum AS Reference, P.Printed
                  FROM %4CLINICAL_AREA.tbPulmoMaster P
                  LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum
                  LEFT JOIN PATIENT_DATA.tbCashPatient W ON W.HospNum = P.HospNum
                  LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = P.ItemID
                 WHERE P.RevenueID = :Dept AND COALESCE(P.requeststatus, '') <> 'R'
                   AND NOT EXISTS (SELECT 1 FROM BILLING.tbCashAssessment A
                                    WHERE A.Ornumber = P.RefNum AND A.ItemID = P.ItemID)
                   AND %2
                UNION ALL
                SELECT 'A' || A.AssessLineID, A.HospNum, A.IdNum, A.PatientName, A.ItemID,
                       A.Description, A.ORDate, A.Amount, A.Ornumber, A.Printed
                  FROM %5BILLING.tbCashAssessment A
                 WHERE COALESCE(A.Ornumber, '') <> '' AND A.RevenueID = :Dept
                   AND COALESCE(TRIM(A.Status), '') <> 'REVOKED' AND %3) T
         ORDER BY T.TransDate, T.LineKey)")
            .arg(patientName, requestLines, paidLines,
                 candidates.isEmpty() ? QString()
                                      : QStringLiteral("(%1) K CROSS JOIN ").arg(candidates),
                 paidCandidates.isEmpty()
                     ? QString()
                     : QStringLiteral("(%1) KA CROSS JOIN ").arg(paidCandidates)),
        binds);
}

const ProcedureRegistration cashLinkProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_CashLink"), {}, cashLinks);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmocashlink"), {}, cashLinks);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_nucashlink"), {}, cashLinks);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_CashPatient"), {"Text"}, cashPatients);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_ListOutExams"), {"Reference"}, listOutExams);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoFreePaidLines"), {"Reference", "ItemID"},
                freePaidLines);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoUpdateCash"),
                {"Reference", "ItemID", "DeptCode"}, updateCash);
    catalog.add(QStringLiteral("RADIOLOGY.spRadio_DoctorCharge"),
                {"PatientType", "RefNum", "IdNum", "DoctorID", "Amount", "UserID"}, doctorCharge);
    catalog.add(QStringLiteral("RADIOLOGY.spRadio_InNurseUpdate"),
                {"HospNum", "IdNum", "ItemID", "DeptCode"}, inNurseUpdate);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction"), {"DeptCode", "Text"},
                requestTransactions);
});

}  // namespace
}  // namespace hospitaldb
