#pragma once

#include <QString>

#include "platform/database/Money.h"

// The late-charge item grid: its columns and the arithmetic of its lines, free of widgets.

namespace LateChargeColumn {
enum : int {
    Fixed = 0,
    DeptID = 1,       // the line's revenue code; "MD" for a doctor's fee
    Code = 2,         // exam, other-revenue, doctor or free code
    Description = 3,  // the item's or the doctor's name
    Type = 4,         // "STATION" or "STAT/BEDSIDE"
    Quantity = 5,
    UnitPrice = 6,
    Amount = 7,
    Revenue = 8,  // tag of the look-up: "LR" exams, "MD" doctors, else the line's revenue code
    Count = 12
};
}

// The revenue codes a late charge posts: the department's exams ("PA"), doctors' fees
// ("MD") and the heart station's codes. Compared exactly as the cell shows them.
bool isPostedLateChargeCode(const QString& revenueID);

// The heart station's codes: a line of one of them goes to the heart station's requests.
bool isHeartStationCode(const QString& revenueID);

// Codes typed freely, without a look-up of the item.
bool isFreeCodeRevenue(const QString& revenueID);

// The price of a looked-up exam or other-revenue item: its first rate, 500 more when the
// exam is done at the bedside with the portable machine.
Money lookupPrice(Money rateA, bool portable);

// A line's amount: unit price times quantity, a quarter more for "STAT/BEDSIDE". A cell
// that is blank or holds no number counts as 0.
Money lateChargeAmount(const QString& quantity, const QString& unitPrice, const QString& type);

// A price or amount as the grid shows it: two decimals, no grouping, no leading zero
// below 1 (650.00, .50, .00).
QString lateChargeCellText(Money amount);

// The gross total as its box shows it: two decimals, no grouping (12500.00, 0.50).
inline QString grossTotalText(Money total) { return total.toString(); }
