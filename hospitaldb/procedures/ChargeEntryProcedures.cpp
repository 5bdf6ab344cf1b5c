// The procedures that charge entry reads: a patient's billing transactions, the patient
// fund used elsewhere, and the lines a ward request or a cashier's receipt brings along.
#include <algorithm>
#include <tuple>

#include "hospitaldb/procedures/Registration.h"
#include "hospitaldb/procedures/WardPairing.h"
#include "platform/database/DateParsing.h"

namespace hospitaldb {
namespace {

// The bill lines of one admission or registration, with its stock-card lines: supplies
// and medicines reach the bill only through the stock card.
RecordSet patientTransactions(Connection& c, const QString& number) {
    return c.open(QStringLiteral(R"(
        SELECT RevenueID, Amount, LocationID, hemorequest, ItemID, DrCr, LGRP
          FROM BILLING.tbBillTransaction WHERE IdNum = :IdNum
        UNION ALL
        SELECT RevenueID, Amount, LocationID, NULL, ItemID, NULL, NULL
          FROM INVENTORY.tbStockCard WHERE IdNum = :IdNum)"),
                  QVariantMap{{QStringLiteral("IdNum"), number}});
}

RecordSet transactionsByAdmission(Connection& c, const ProcedureArguments& args) {
    return patientTransactions(c, args.trimmed("IdNum"));
}

RecordSet transactionsByRegistration(Connection& c, const ProcedureArguments& args) {
    return patientTransactions(c, args.trimmed("RegistryNum"));
}

// One row: the fund used elsewhere, 0 when none.
RecordSet utilisedFund(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT COALESCE(SUM(amount), 0) AS Amount
          FROM BILLING.tbVelnCDFUtilized WHERE hospnum = :HospNum)"),
                  QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}});
}

// The pending items of the patient's ward requests to the department, oldest first (by request
// date read with its time, a date that cannot be read after every other, then row); the same
// selection as the pending poll. Each line names its communication-file row (NurseLineID), that
// row's request as the pairing of the two files reads it (RequestKey, QuantityKey, the request
// date as stored, DateKey, and the moment it names, MomentKey) and its pending log-book
// twin by that pairing (LogBookLineID, NULL when the log book holds none, with the twin's request
// date as stored, LogBookDateKey: the save charges the line only while the twin still names the
// moment shown). The posting pairs each
// request it charges again inside its transaction by the same rule (WardPairing.h): what the
// window was handed and what a save stamps come from one rule.
RecordSet wardRequestLines(Connection& c, const ProcedureArguments& args) {
    const QString idNum = args.trimmed("IdNum");
    const RecordSet lines = c.open(QStringLiteral(R"(
        SELECT N.DoctorID,
               COALESCE(NULLIF(N.DoctorName, ''),
                        (SELECT D.LastName || ', ' || D.FirstName FROM BUILD_FILE.tbcodoctor D
                          WHERE D.DoctorID = N.DoctorID)) AS DoctorName,
               N.RevenueID, N.ItemID, N.Description AS Exam, N.Type, N.Quantity, N.Amount,
               N.RequestNum AS Requestnum, N.NurseLineID, NULL AS LogBookLineID, W.RequestKey,
               W.QuantityKey, W.DateKey, NULL AS MomentKey, NULL AS LogBookDateKey
          FROM STATION.vwWaitingWardLines W
          JOIN STATION.tbNurseCommunicationFile N ON N.NurseLineID = W.NurseLineID
         WHERE W.Side = 'N' AND W.KeyIdNum = :IdNum AND W.ServingDepartment = 'PA')"),
                                   QVariantMap{{QStringLiteral("IdNum"), idNum}});
    if (lines.isEmpty()) return lines;
    QHash<qint64, const OpenWardLine*> paired, logBook;
    const QList<OpenWardLine> pending = pendingWardLines(c, idNum);
    for (const OpenWardLine& open : pending)
        (open.logBook ? logBook : paired).insert(open.id, &open);
    const int line = lines.columnIndex(QStringLiteral("NurseLineID"));
    const int twin = lines.columnIndex(QStringLiteral("LogBookLineID"));
    const int date = lines.columnIndex(QStringLiteral("DateKey"));
    const int moment = lines.columnIndex(QStringLiteral("MomentKey"));
    const int twinDate = lines.columnIndex(QStringLiteral("LogBookDateKey"));
    QVector<QVector<QVariant>> rows = lines.rows();
    for (QVector<QVariant>& row : rows) {
        row[moment] = momentKey(row[date].toString());
        const OpenWardLine* open = paired.value(row[line].toLongLong());
        if (open && open->twin != 0) {
            row[twin] = open->twin;
            row[twinDate] = logBook.value(open->twin)->dateKey;
        }
    }
    std::sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const QString first = a[moment].toString(), second = b[moment].toString();
        return std::tuple(first.isEmpty(), first, a[line].toLongLong()) <
               std::tuple(second.isEmpty(), second, b[line].toLongLong());
    });
    return RecordSet(lines.columns(), rows);
}

// The department's lines paid on one official receipt, not revoked, in assessment order. The
// receipt number and the status are compared without their blanks, as the rule of a receipt's
// free paid lines compares them (through the index of the trimmed receipt numbers).
RecordSet receiptLines(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT ItemID, Description AS Exam, Quantity, Amount
          FROM BILLING.tbCashAssessment
         WHERE TRIM(Ornumber) = :OrNumber AND RevenueID = 'PA'
           AND COALESCE(TRIM(Status), '') <> 'REVOKED'
         ORDER BY AssessLineID)"),
                  QVariantMap{{QStringLiteral("OrNumber"), args.trimmed("OrNumber")}});
}

const ProcedureRegistration chargeEntryProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"),
                {"IdNum", "Unused"}, transactionsByAdmission);
    catalog.add(
        QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
        {"Unused", "RegistryNum"}, transactionsByRegistration);
    catalog.add(QStringLiteral("BILLING.sp_Veln_Get_UtilizedCDF"), {"HospNum"}, utilisedFund);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmocommsearchexam"), {"IdNum"},
                wardRequestLines);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_pulmogetcashexam"), {"OrNumber"}, receiptLines);
});

}  // namespace
}  // namespace hospitaldb
