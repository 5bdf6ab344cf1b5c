#pragma once

#include <QString>

// The billing department's already-charged warning: when the patient's bill already holds
// a positive amount of the item, the user is warned. Nothing is answered; the caller goes on.
void CheckCurrentCharges(const QString& IdNum, const QString& RevenueID, const QString& ItemCode,
                         const QString& ItemName);
