// The cashier's side of a cancelled request line.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Marks the cashier's assessment lines of a receipt and item cancelled. A slip the cashier
// never saw (a charge-entry slip) matches no line, which is not an error: only a database
// failure raises.
RecordSet cashUpdate(Connection& c, const ProcedureArguments& a) {
    c.execute(QStringLiteral(R"(
        UPDATE BILLING.tbCashAssessment SET CancelStatus = 'C'
         WHERE TRIM(Ornumber) = :Receipt AND TRIM(ItemID) = :ItemID)"),
              {{"Receipt", a.trimmed("ReceiptNum")}, {"ItemID", a.trimmed("ItemID")}});
    return {};
}

const ProcedureRegistration cancellationProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("BILLING.spGlobal_CashUpdate"),
                {"ReceiptNum", "DeptCode", "ItemID", "Extra4"}, cashUpdate);
});

}  // namespace
}  // namespace hospitaldb
