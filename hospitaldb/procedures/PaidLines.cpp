/*
 * Builds the SQL text that lists paid assessment lines of cashier receipts, each with a Free flag.
 * The per-item variant fixes the receipt condition and leaves :Reference and :ItemID for the
 * caller to bind.
 */
#include "hospitaldb/procedures/PaidLines.h"

namespace hospitaldb {

// `receipts` is pasted into the WHERE unchanged, so it must be a condition on alias A whose
// parameters the caller binds.
QString paidLinesSql(const QString& receipts) {
    // Marked lines get the lowest places because the blank-status test sorts false first; ties go
    // by AssessLineID. With 5 lines, 2 of them marked, and 3 live requests, MAX gives 3, so only
    // the unmarked lines at places 4 and 5 are Free.
    return QStringLiteral(R"(
        SELECT T.*, (NOT T.Linked AND T.Place > MAX(T.Links, T.Requests)) AS Free
          FROM (SELECT A.*, TRIM(A.Ornumber) AS Receipt, TRIM(A.ItemID) AS Item,
                       COALESCE(TRIM(A.LinkStatus), '') <> '' AS Linked,
                       ROW_NUMBER() OVER (PARTITION BY TRIM(A.Ornumber), TRIM(A.ItemID)
                                          ORDER BY COALESCE(TRIM(A.LinkStatus), '') = '',
                                                   A.AssessLineID) AS Place,
                       COUNT(NULLIF(TRIM(A.LinkStatus), '')) OVER (
                           PARTITION BY TRIM(A.Ornumber), TRIM(A.ItemID)) AS Links,
                       (SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster M
                         WHERE TRIM(M.RefNum) = TRIM(A.Ornumber)
                           AND TRIM(M.ItemID) = TRIM(A.ItemID)
                           AND COALESCE(TRIM(M.requeststatus), '') <> 'R') AS Requests
                  FROM BILLING.tbCashAssessment A
                 WHERE COALESCE(TRIM(A.Ornumber), '') <> ''
                   AND COALESCE(TRIM(A.Status), '') <> 'REVOKED' AND (%1)) T)")
        .arg(receipts);
}

QString paidLinesOfItemSql() {
    return paidLinesSql(
        QStringLiteral("TRIM(A.Ornumber) = :Reference AND TRIM(A.ItemID) = :ItemID"));
}

}  // namespace hospitaldb
