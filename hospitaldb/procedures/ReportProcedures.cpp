// Look-ups of the report option dialogs.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The exam list of the transaction-report options: the department's exams, then the stock
// items the department has charged, each part ordered by name. The charged items are found
// one after the other in the index of the request lines' stock items (each the least item
// above the one before), so the list costs a seek per item instead of a walk over every line.
RecordSet listOfExamsSupply(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        WITH RECURSIVE Charged(ItemID) AS (
            SELECT MIN(ItemID) FROM CLINICAL_AREA.tbPulmoMaster
             WHERE COALESCE(RevenueID, '') NOT IN ('PA', 'MD') AND COALESCE(ItemID, '') <> ''
            UNION ALL
            SELECT (SELECT MIN(M.ItemID) FROM CLINICAL_AREA.tbPulmoMaster M
                     WHERE COALESCE(M.RevenueID, '') NOT IN ('PA', 'MD')
                       AND COALESCE(M.ItemID, '') <> '' AND M.ItemID > Charged.ItemID)
              FROM Charged WHERE Charged.ItemID IS NOT NULL)
        SELECT ItemID, ItemName FROM (
            SELECT ZorExamID AS ItemID, COALESCE(ZorExam, '') AS ItemName, 0 AS ListOrder
              FROM BUILD_FILE.tbcoZorExam WHERE SectionID = 'PA'
            UNION
            SELECT C.ItemID, COALESCE(I.ItemName, '') AS ItemName, 1 AS ListOrder
              FROM Charged C LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = C.ItemID
             WHERE C.ItemID IS NOT NULL
        ) ORDER BY ListOrder, ItemName, ItemID)"));
}

const ProcedureRegistration reportProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_ListofExamsSupply"), {}, listOfExamsSupply);
});

}  // namespace
}  // namespace hospitaldb
