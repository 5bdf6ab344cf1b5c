// The billing module's procedures that charge entry reads: a patient's billing
// transactions and the patient fund used elsewhere.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The bill lines of one admission or registration, with its stock-card lines: supplies
// and medicines reach the bill only through the stock card.
RecordSet patientTransactions(Connection& c, const QString& number) {
    return c.open(R"(
        SELECT RevenueID, Amount, LocationID, hemorequest, ItemID, DrCr, LGRP
          FROM BILLING.tbBillTransaction WHERE IdNum = :IdNum
        UNION ALL
        SELECT RevenueID, Amount, LocationID, NULL, ItemID, NULL, NULL
          FROM INVENTORY.tbStockCard WHERE IdNum = :IdNum)",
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
    return c.open(R"(
        SELECT COALESCE(SUM(amount), 0) AS Amount
          FROM BILLING.tbVelnCDFUtilized WHERE hospnum = :HospNum)",
                  QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}});
}

const ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"),
                {"IdNum", "Unused"}, transactionsByAdmission);
    catalog.add(
        QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
        {"Unused", "RegistryNum"}, transactionsByRegistration);
    catalog.add(QStringLiteral("BILLING.sp_Veln_Get_UtilizedCDF"), {"HospNum"}, utilisedFund);
});

}  // namespace
}  // namespace hospitaldb
