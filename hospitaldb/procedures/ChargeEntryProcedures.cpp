// The billing module's procedures that charge entry reads: a patient's billing
// transactions and the patient fund used elsewhere.
#include "hospitaldb/procedures/Registration.h"

using db::argTrimmed;
using db::Connection;
using db::RecordSet;

namespace {

// The bill lines of one admission or registration, with its stock-card lines: supplies
// and medicines reach the bill only through the stock card.
RecordSet patientTransactions(Connection& c, const QString& number) {
    return c.open(QStringLiteral(R"(
        SELECT RevenueID, Amount, LocationID, hemorequest, ItemID, DrCr, LGRP
          FROM BILLING.tbBillTransaction WHERE IdNum = ?
        UNION ALL
        SELECT RevenueID, Amount, LocationID, NULL, ItemID, NULL, NULL
          FROM INVENTORY.tbStockCard WHERE IdNum = ?)"),
                  {number, number});
}

// Args: 1 admission number, 2 "".
RecordSet transactionsByAdmission(Connection& c, const QVariantList& args) {
    return patientTransactions(c, argTrimmed(args, 0));
}

// Args: 1 "", 2 registration number.
RecordSet transactionsByRegistration(Connection& c, const QVariantList& args) {
    return patientTransactions(c, argTrimmed(args, 1));
}

// Args: 1 hospital number. One row: the fund used elsewhere, 0 when none.
RecordSet utilisedFund(Connection& c, const QVariantList& args) {
    return c.open(QStringLiteral(R"(
        SELECT COALESCE(SUM(amount), 0) AS Amount
          FROM BILLING.tbVelnCDFUtilized WHERE hospnum = ?)"),
                  {argTrimmed(args, 0)});
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"),
                transactionsByAdmission);
    catalog.add(
        QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
        transactionsByRegistration);
    catalog.add(QStringLiteral("BILLING.sp_Veln_Get_UtilizedCDF"), utilisedFund);
});

}  // namespace
