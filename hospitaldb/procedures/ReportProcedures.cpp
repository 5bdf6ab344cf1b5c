// Look-ups of the report option dialogs.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The exam list of the transaction-report options: the department's exams, then the stock
// items the department has charged, each part ordered by name.
RecordSet listOfExamsSupply(Connection& c, const ProcedureArguments&) {
    return c.open(R"(
        SELECT ItemID, ItemName FROM (
            SELECT ZorExamID AS ItemID, COALESCE(ZorExam, '') AS ItemName, 0 AS Part
              FROM BUILD_FILE.tbcoZorExam WHERE SectionID = 'PA'
            UNION
            SELECT M.ItemID, COALESCE(I.ItemName, '') AS ItemName, 1 AS Part
              FROM CLINICAL_AREA.tbPulmoMaster M LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID
             WHERE COALESCE(M.RevenueID, '') NOT IN ('PA', 'MD') AND COALESCE(M.ItemID, '') <> ''
        ) ORDER BY Part, ItemName, ItemID)");
}

const ProcedureRegistration reportProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_ListofExamsSupply"), {}, listOfExamsSupply);
});

}  // namespace
}  // namespace hospitaldb
