#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "platform/database/Money.h"

// A patient's fund ("CDF") against the hospital bill: the bill summed from the billing
// transactions, the fund granted to the hospital number and the fund already used.

// One billing transaction as the fund summary reads it.
struct BillingTransaction {
    QString RevenueID;
    Money Amount;
    QString LocationID;
    QVariant hemorequest;  // 1 moves a central-supply line to its own charge group
    QString ItemID;
    QString DrCr;
    QString LGRP;
};

// Where one transaction counts: a charge group (1 to 17), a deduction group (1 to 8),
// the fund payments, or nowhere.
struct FundGroup {
    enum Kind { Charge, Deduction, FundPayment, Skipped };
    Kind kind = Skipped;
    int number = 0;
    bool operator==(const FundGroup&) const = default;
};
FundGroup classifyTransaction(const BillingTransaction& row);

// The five figures the fund window shows.
struct PatientFundFigures {
    Money HospBill;
    Money TotalCDF;
    Money PaidCDF;
    Money CDFBalance;
    Money NetHospBill;
};

struct PatientFundSummary {
    PatientFundFigures figures;
    bool hasGrants = false;
    // The patient has fund money to account for: grants exist and the balance is not zero.
    bool answer() const { return hasGrants && !figures.CDFBalance.isZero(); }
};

// The summary over the patient's transactions, the grants (none when `grantCount` is 0)
// and the fund used elsewhere (`utilised`, 0 when there is none).
PatientFundSummary summarisePatientFund(const QList<BillingTransaction>& transactions,
                                        int grantCount, Money granted, Money utilised);

// Reads the patient's billing transactions (by admission number when it is numeric, else
// by registration number), grants and utilised fund, and sums them.
PatientFundSummary readPatientFund(const QString& IdNum, const QString& HospNum);

// Computes the summary, hands the five figures to the fund window frmCdfViewing (without
// showing it) and answers whether the patient has fund money to account for.
bool ComputePatientFund(const QString& IdNum, const QString& HospNum);
