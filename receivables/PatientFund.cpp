/*
 * Sums a patient's billing transactions into charges, deductions and fund payments and combines
 * them with the fund grants and the utilised amount into the figures frmCdfViewing shows.
 * classifyTransaction sorts each row by its trimmed, upper-cased revenue code, then by location,
 * item, DrCr and LGRP. summarisePatientFund does the arithmetic without the database;
 * readPatientFund gathers its inputs on the main connection; ComputePatientFund hands the figures
 * to the window.
 */
#include "receivables/PatientFund.h"

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/frmCdfViewing.h"
#include "services/ProgramContext.h"

namespace {

QString trimUpper(const QString& text) { return text.trimmed().toUpper(); }

// Exact comparison, so callers trim and upper-case first.
bool isOneOf(const QString& value, std::initializer_list<const char*> codes) {
    for (const char* code : codes)
        if (value == QLatin1String(code)) return true;
    return false;
}

FundGroup charge(int number) { return {FundGroup::Charge, number}; }
FundGroup deduction(int number) { return {FundGroup::Deduction, number}; }

// "SS1" to "SS4" name deduction groups 1 to 4; 0 for any other item.
int deductionItem(const QString& item) {
    // "SS3" gives 3; "SS5", "SS" and "SS10" give 0.
    if (item.size() == 3 && item.startsWith(QLatin1String("SS")) && item[2] >= QLatin1Char('1') &&
        item[2] <= QLatin1Char('4'))
        return item[2].digitValue();
    return 0;
}

// An unlisted location gives group 2; "109", for one, gives 8.
FundGroup pharmacyGroup(const QString& location) {
    if (location == QLatin1String("114")) return charge(16);
    if (isOneOf(location, {"93", "109", "110"})) return charge(8);
    if (location == QLatin1String("113")) return charge(14);
    if (location == QLatin1String("103")) return charge(4);
    return charge(2);
}

// A hemorequest of exactly 1 gives group 7 whatever the location; a null, missing or non-numeric
// flag falls through to the location, and an unlisted location gives 3.
FundGroup centralSupplyGroup(const BillingTransaction& row, const QString& location) {
    bool isNumber = false;
    if (row.hemorequest.isValid() && !row.hemorequest.isNull() &&
        row.hemorequest.toDouble(&isNumber) == 1.0 && isNumber)
        return charge(7);
    if (location == QLatin1String("22")) return charge(16);
    if (location == QLatin1String("100")) return charge(4);
    if (isOneOf(location, {"30", "26", "43"})) return charge(8);
    if (location == QLatin1String("41")) return charge(7);
    if (location == QLatin1String("31")) return charge(14);
    if (location == QLatin1String("36")) return charge(4);
    return charge(3);
}

// Revenue codes that name their charge group alone.
int plainChargeGroup(const QString& code) {
    struct Entry {
        std::initializer_list<const char*> codes;
        int group;
    };
    // Scanned in order, with no code listed twice; groups 2, 3 and 16 appear only through
    // classifyTransaction's other rules.
    static const Entry entries[] = {
        {{"X1", "RA"}, 1},
        {{"X4", "OR", "OS", "RM"}, 4},
        {{"X5"}, 5},
        {{"X6"}, 6},
        {{"X7", "DI", "KS"}, 7},
        {{"X8", "XR", "US", "CT"}, 8},
        {{"X9", "NU"}, 9},
        {{"Y1", "LB"}, 10},
        {{"Y2", "PT"}, 11},
        {{"Y3", "NE"}, 12},
        {{"Y4", "EL", "HS"}, 13},
        {{"Y5", "PA"}, 14},
        {{"Y6", "PN"}, 15},
        {{"MD"}, 17},
    };
    for (const Entry& entry : entries)
        if (isOneOf(code, entry.codes)) return entry.group;
    return 0;
}

int plainDeductionGroup(const QString& code) {
    // "Z1" to "Z8" give 1 to 8, and "PY", "CD", "PP", "QF" repeat 5 to 8, so "PY" and "Z5" land in
    // the same group.
    if (code.size() == 2 && code[0] == QLatin1Char('Z') && code[1] >= QLatin1Char('1') &&
        code[1] <= QLatin1Char('8'))
        return code[1].digitValue();
    if (code == QLatin1String("PY")) return 5;
    if (code == QLatin1String("CD")) return 6;
    if (code == QLatin1String("PP")) return 7;
    if (code == QLatin1String("QF")) return 8;
    return 0;
}

Money absolute(Money m) { return m < Money() ? -m : m; }

}  // namespace

FundGroup classifyTransaction(const BillingTransaction& row) {
    const QString code = trimUpper(row.RevenueID);
    const QString location = trimUpper(row.LocationID);
    const QString item = trimUpper(row.ItemID);
    // Order matters: "CP" first, then the code tables, and only after those the item, DrCr and
    // LGRP rules.
    if (code == QLatin1String("CP")) return {FundGroup::FundPayment, 0};
    if (isOneOf(code, {"X2", "PH", "PC"})) return pharmacyGroup(location);
    if (isOneOf(code, {"X3", "CS", "CC", "NS"})) return centralSupplyGroup(row, location);
    if (const int group = plainChargeGroup(code)) return charge(group);
    // "SS" is settled by its item alone: an item outside "SS1" to "SS4" returns a default
    // FundGroup instead of reaching the later rules.
    if (code == QLatin1String("SS")) {
        const int group = deductionItem(item);
        return group ? deduction(group) : FundGroup{};
    }
    if (const int group = plainDeductionGroup(code)) return deduction(group);
    // Any other code still becomes a deduction by its item: code "ZZ" with item " ss2 " gives
    // deduction 2.
    if (const int group = deductionItem(item)) return deduction(group);
    // The last rules: DrCr "P" gives charge 17, LGRP "D" gives deduction 6, anything else charge
    // 16.
    if (trimUpper(row.DrCr) == QLatin1String("P")) return charge(17);
    if (trimUpper(row.LGRP) == QLatin1String("D")) return deduction(6);
    return charge(16);
}

PatientFundSummary summarisePatientFund(const QList<BillingTransaction>& transactions,
                                        int grantCount, Money granted, Money utilised) {
    Money charges;
    Money deductions;
    Money fundPayments;
    for (const BillingTransaction& row : transactions) {
        switch (classifyTransaction(row).kind) {
            case FundGroup::Charge:
                charges += row.Amount;
                break;
            case FundGroup::Deduction:
                deductions += row.Amount;
                break;
            case FundGroup::FundPayment:
                fundPayments += row.Amount;
                break;
            case FundGroup::Skipped:
                break;
        }
    }
    // Fund payments lower the hospital bill together with the deductions, and are still used alone
    // for PaidCDF.
    deductions += fundPayments;

    PatientFundSummary summary;
    summary.hasGrants = grantCount > 0;
    PatientFundFigures& f = summary.figures;
    // Charges 10000.00, deductions -1500.00 and fund payments -500.00 make deductions -2000.00 and
    // HospBill 8000.00; the deductions' sign does not matter.
    f.HospBill = charges - absolute(deductions);
    // The granted amount counts only when at least one grant row exists.
    f.TotalCDF = summary.hasGrants ? granted : Money();
    // The utilised fund is added away from zero, in the direction of the payments' sign.
    f.PaidCDF = fundPayments;
    if (utilised > Money())
        f.PaidCDF = fundPayments < Money() ? fundPayments - utilised : fundPayments + utilised;
    f.CDFBalance = f.TotalCDF - f.PaidCDF;
    // Continuing with 5000.00 granted: CDFBalance is 5000.00 - (-800.00) = 5800.00 and NetHospBill
    // 8000.00 - 5000.00 + 800.00 = 3800.00.
    f.NetHospBill = f.HospBill - f.TotalCDF - f.PaidCDF;
    return summary;
}

namespace {

bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QList<BillingTransaction> readTransactions(db::Connection& connection, const QString& IdNum) {
    // A numeric number goes in the first procedure's first parameter; any other number goes in the
    // consolidated procedure's second, its first left empty.
    const db::RecordSet rs =
        isNumeric(IdNum)
            ? connection.call(
                  QStringLiteral("BILLING.sp_billing_search_for_patient_transactions_Kidney"),
                  {IdNum, QString()})
            : connection.call(
                  QStringLiteral(
                      "BILLING.sp_billing_search_for_patient_transactions_Kidney_Consolidated"),
                  {QString(), IdNum});
    QList<BillingTransaction> rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        BillingTransaction row;
        row.RevenueID = db::textOf(rs.at(r, QStringLiteral("RevenueID")));
        row.Amount = Money::fromVariant(rs.at(r, QStringLiteral("Amount")));
        row.LocationID = db::textOf(rs.at(r, QStringLiteral("LocationID")));
        // Kept as a raw variant so centralSupplyGroup can tell null from 0.
        row.hemorequest = rs.at(r, QStringLiteral("hemorequest"));
        row.ItemID = db::textOf(rs.at(r, QStringLiteral("ItemID")));
        row.DrCr = db::textOf(rs.at(r, QStringLiteral("DrCr")));
        row.LGRP = db::textOf(rs.at(r, QStringLiteral("LGRP")));
        rows << row;
    }
    return rows;
}

}  // namespace

// Always reads on the main connection: transactions by IdNum, grants and the utilised fund by
// HospNum.
PatientFundSummary readPatientFund(const QString& IdNum, const QString& HospNum) {
    db::Connection& connection = MainConnection();
    const QList<BillingTransaction> transactions = readTransactions(connection, IdNum);
    const db::RecordSet grants =
        connection.open(QStringLiteral(R"(SELECT COUNT(*) AS GrantCount, SUM(amount) AS Amount
                          FROM BILLING.tbVelnCDFTransaction WHERE hospnum = ?)"),
                        {HospNum});
    const db::RecordSet used =
        connection.call(QStringLiteral("BILLING.sp_Veln_Get_UtilizedCDF"), {HospNum});
    // No record from the procedure means nothing utilised.
    const Money utilised =
        used.isEmpty() ? Money() : Money::fromVariant(used.value(QStringLiteral("Amount")));
    return summarisePatientFund(transactions, grants.value(QStringLiteral("GrantCount")).toInt(),
                                Money::fromVariant(grants.value(QStringLiteral("Amount"))),
                                utilised);
}

bool ComputePatientFund(const QString& IdNum, const QString& HospNum) {
    const PatientFundSummary summary = readPatientFund(IdNum, HospNum);
    // The window gets the figures before the answer is returned, whatever that answer is.
    FormRegistry::instance().get<frmCdfViewing>().setFigures(summary.figures);
    return summary.answer();
}
