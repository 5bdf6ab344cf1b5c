// The cash assessment: storing its lines, the slip print buffer lines of a first print
// and of a reprint, the assessment lists, the revoke, the lines of one assessment and the
// check for an item already charged to the patient today.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"
#include "platform/database/Money.h"

namespace hospitaldb {
namespace {

// Throws when this program run has no log-in sequence, so no slip buffer line is ever written
// without the run key that stamps it.
void requireRun(Connection& c) {
    if (c.runLoginSequence.isNull())
        throw db::DbError(
            QStringLiteral("This program run has no log-in record: the slip cannot be printed."));
}

// Copies the caller's seven named columns and adds the run's LoginSeq. The statement binds each of
// them by name, so both callers pass every key, with a null value where a column has none.
void appendBufferLine(Connection& c, const QVariantMap& line) {
    requireRun(c);
    QVariantMap binds = line;
    binds.insert(QStringLiteral("LoginSeq"), c.runLoginSequence);
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoChargeSlip
               (LoginSeq, ItemCode, Description, Quantity, UnitPrice, Amount, UserID, Remarks)
        VALUES (:LoginSeq, :ItemCode, :Description, :Quantity, :UnitPrice, :Amount, :UserID, :Remarks))"),
              binds);
}

// One assessment line. The description is the master's: the exam's name for the
// department's exams, "(PF) DR. LAST, FIRST" for a doctor's fee, the item's name otherwise.
RecordSet assessmentEntry(Connection& c, const ProcedureArguments& a) {
    // The Description is never taken from the arguments: the CASE on the trimmed RevenueID picks
    // the master to look in. With no master row for the ItemID, the subquery yields NULL and the
    // line is stored without a description.
    c.execute(QStringLiteral(R"(
        INSERT INTO BILLING.tbCashAssessment
               (refnum, Extra1, PatientName, AssessDate, RevenueID, ItemID, Description, Quantity,
                Amount, UserID, IdNum, StatFlag, DoctorID, HospNum, DoctorName)
        VALUES (:Number, :Extra1, :PatientName, :AssessDate, :RevenueID, :ItemID,
                CASE :RevenueID
                     WHEN 'PA' THEN (SELECT E.ZorExam FROM BUILD_FILE.tbcoZorExam E WHERE E.ZorExamID = :ItemID)
                     WHEN 'MD' THEN (SELECT '(PF) DR. ' || D.LastName || ', ' || D.FirstName
                                       FROM BUILD_FILE.tbcodoctor D WHERE D.DoctorID = :ItemID)
                     ELSE (SELECT I.ItemName FROM INVENTORY.tbInvMaster I WHERE I.ItemID = :ItemID) END,
                :Quantity, :Amount, :UserID, :IdNum, :StatFlag, :DoctorID, :HospNum, :DoctorName))"),
              {{"Number", a.trimmed("AssessNum")},
               {"Extra1", a.text("Extra1")},
               {"PatientName", a.text("PatientName")},
               {"AssessDate", storedDate(a, "AssessDate", QStringLiteral("assessment date"))},
               {"RevenueID", a.trimmed("RevenueID")},
               {"ItemID", a.trimmed("ItemID")},
               {"Quantity", numberOrNull(a, "Quantity")},
               {"Amount", a.money("Amount").toDouble()},
               {"UserID", a.trimmed("UserID")},
               {"IdNum", a.trimmed("IdNum")},
               {"StatFlag", a.trimmed("StatFlag")},
               {"DoctorID", a.trimmed("DoctorID")},
               {"HospNum", a.trimmed("HospNum")},
               {"DoctorName", a.text("DoctorName")}});
    // The procedure returns no rows to its caller; only a database failure or a bad date raises.
    return {};
}

// The caller's ItemKey is stored as the buffer's ItemCode, with its unit price kept and no
// remarks.
RecordSet dumpChargeSlip(Connection& c, const ProcedureArguments& a) {
    appendBufferLine(c, {{"ItemCode", a.text("ItemKey")},
                         {"Description", a.text("Description")},
                         {"Quantity", numberOrNull(a, "Quantity")},
                         {"UnitPrice", numberOrNull(a, "UnitPrice")},
                         {"Amount", a.money("Amount").toDouble()},
                         {"UserID", a.text("UserID")},
                         {"Remarks", QString()}});
    return {};
}

// Unlike dumpChargeSlip, this line carries no unit price but keeps the caller's Remarks.
RecordSet saveChargeSlip2(Connection& c, const ProcedureArguments& a) {
    appendBufferLine(c, {{"ItemCode", a.text("ItemCode")},
                         {"Description", a.text("Description")},
                         {"Quantity", numberOrNull(a, "Quantity")},
                         {"UnitPrice", QVariant()},
                         {"Amount", a.money("Amount").toDouble()},
                         {"UserID", a.text("UserID")},
                         {"Remarks", a.text("Remarks")}});
    return {};
}

// The list shape, one row per assessment, newest first: 0 PatientName, 1 HospNum,
// 2 AssessDate, 3 refnum, 4 TotalAmount, 5 PaymentStatus (the receipt number when paid,
// "REVOKED" when a line's status reads so without its blanks, or ""), 6 UserID.
RecordSet assessmentList(Connection& c, const QString& condition, const QVariantMap& binds) {
    // The lines are grouped by refnum and each column takes the group's MAX. In PaymentStatus a
    // receipt number on any line wins over a revoked status. TotalAmount counts a NULL amount as
    // zero, so lines of 100 and NULL give "100.00". The condition is spliced in as SQL text, so
    // values must travel in the binds. Assessments of the same date are ordered by their newest
    // line id.
    return c.open(QStringLiteral(R"(
        SELECT MAX(A.PatientName) AS PatientName, MAX(A.HospNum) AS HospNum,
               MAX(A.AssessDate) AS AssessDate, A.refnum,
               printf('%.2f', SUM(COALESCE(A.Amount, 0))) AS TotalAmount,
               CASE WHEN MAX(COALESCE(A.Ornumber, '')) <> '' THEN MAX(A.Ornumber)
                    WHEN MAX(CASE WHEN TRIM(A.Status) = 'REVOKED' THEN 1 ELSE 0 END) = 1 THEN 'REVOKED'
                    ELSE '' END AS PaymentStatus,
               MAX(A.UserID) AS UserID
          FROM BILLING.tbCashAssessment A
         WHERE %1
         GROUP BY A.refnum
         ORDER BY MAX(A.AssessDate) DESC, MAX(A.AssessLineID) DESC)")
                      .arg(condition),
                  binds);
}

RecordSet allAssessments(Connection& c, const ProcedureArguments&) {
    // The always-true condition lists every assessment.
    return assessmentList(c, QStringLiteral("1 = 1"), {});
}

RecordSet assessmentsByName(Connection& c, const ProcedureArguments& a) {
    // Matches the names that start with the trimmed text, through the shared startsWithText
    // condition.
    return assessmentList(c,
                          startsWithText(QStringLiteral("A.PatientName"), QStringLiteral(":Text")),
                          {{"Text", a.trimmed("Text")}});
}

// Revokes an assessment that is still unpaid at this moment: the test and the change are
// one statement, so a payment made since the list was read is never revoked.
RecordSet revokeAssessment(Connection& c, const ProcedureArguments& a) {
    // One map serves both statements, and the Number is bound twice in the UPDATE.
    const QVariantMap number{{"Number", a.trimmed("AssessNum")}};
    // The NOT EXISTS test runs within the UPDATE itself: a paid or already revoked line anywhere
    // in the assessment leaves every line unchanged. RETURNING yields one row per line it changed.
    const RecordSet revoked = c.open(QStringLiteral(R"(
        UPDATE BILLING.tbCashAssessment SET Status = 'REVOKED'
         WHERE refnum = :Number
           AND NOT EXISTS (SELECT 1 FROM BILLING.tbCashAssessment P
                            WHERE P.refnum = :Number
                              AND (COALESCE(P.Ornumber, '') <> '' OR COALESCE(TRIM(P.Status), '') = 'REVOKED'))
        RETURNING refnum)"),
                                     number);
    // At least one line was revoked; the caller gets no rows.
    if (!revoked.isEmpty()) return {};
    // Nothing changed, so the lines are counted to say why. The checks run in this order: not
    // found, then paid, then revoked. An assessment that is partly paid reports Paid.
    const RecordSet state = c.open(QStringLiteral(R"(
        SELECT COUNT(*) AS Lines,
               SUM(CASE WHEN COALESCE(Ornumber, '') <> '' THEN 1 ELSE 0 END) AS Paid
          FROM BILLING.tbCashAssessment WHERE refnum = :Number)"),
                                   number);
    if (state.value("Lines").toInt() == 0)
        throw db::DbError(
            QStringLiteral("Assessment %1 was not found.").arg(a.trimmed("AssessNum")));
    if (state.value("Paid").toInt() > 0)
        throw db::DbError(QStringLiteral("Entry is already Paid."));
    // Its lines exist and none has a receipt, so the NOT EXISTS can only have failed on a line
    // already marked REVOKED.
    throw db::DbError(QStringLiteral("Entry is already Revoked."));
}

RecordSet assessmentLines(Connection& c, const ProcedureArguments& a) {
    // Gives one assessment's lines in the order they were entered, aliased to the code and Exam
    // columns its reader expects.
    return c.open(QStringLiteral(R"(
        SELECT ItemID AS code, Description AS Exam, Quantity, Amount, UserID
          FROM BILLING.tbCashAssessment WHERE refnum = :Number ORDER BY AssessLineID)"),
                  QVariantMap{{"Number", a.trimmed("AssessNum")}});
}

// The argument names the entry procedure is registered with; assessmentEntry reads each one by
// name.
const QStringList kEntryArguments = {"Extra1",   "PatientName", "AssessDate", "RevenueID", "ItemID",
                                     "Quantity", "Amount",      "UserID",     "AssessNum", "IdNum",
                                     "StatFlag", "DoctorID",    "HospNum",    "DoctorName"};

// Adds each procedure to the catalog under its stored-procedure name, with the argument names it
// takes and the function that runs it.
const ProcedureRegistration assessmentProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_AssessmentEntry"), kEntryArguments,
                assessmentEntry);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_DumpChargeSlip"),
                {"ItemKey", "Description", "Quantity", "UnitPrice", "Amount", "UserID"},
                dumpChargeSlip);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveChargeSlip2"),
                {"ItemCode", "Description", "Quantity", "Amount", "UserID", "Remarks"},
                saveChargeSlip2);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessment"), {}, allAssessments);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessmentByName"), {"Text"},
                assessmentsByName);
    // The procedure under this name revokes the assessment instead of listing it.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoAssessmentByAssessnum"), {"AssessNum"},
                revokeAssessment);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmogetassessment"), {"AssessNum"},
                assessmentLines);
});

}  // namespace
}  // namespace hospitaldb
