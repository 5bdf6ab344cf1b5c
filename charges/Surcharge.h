#pragma once

#include <QList>
#include <QString>
#include <QTime>

#include "charges/ChargeGridRow.h"
#include "platform/database/Money.h"

// The STAT and holiday surcharges of charge entry: a ticked box raises every line's
// amount by 30 percent, both boxes by 50. The price cell never changes.

// The percentage the boxes stand for: 0 neither, 30 one of them, 50 both.
double surchargePercent(bool statTicked, bool holidayTicked);

// The unit price under a percentage: price + price × percent / 100.
double surchargedUnitPrice(double price, double percent);

// One line's amount: the surcharged unit price times the line's quantity factor (as for
// any line amount), plus the line's fixed addition.
Money surchargedAmount(const QString& priceText, const QString& quantityText, double percent,
                       Money addition = Money());

// What a pass over the grid's lines wrote besides the cells.
struct SurchargePassResult {
    Money total;  // the unrounded amounts added up, rounded once: it may differ by a cent
                  // from the sum of the amounts shown
    double lastUnitPrice = 0;  // the unit price of the last line
};

// Recomputes every line's amount at `percent` (0: the plain price) and, when `typeText`
// is not empty, writes it into every line's type cell. `additions[i]` is the fixed amount
// line i carries besides its price (none past the end of the list).
SurchargePassResult applySurcharge(ChargeLines& lines, double percent, const QString& typeText,
                                   const QList<Money>& additions = {});

// The after-hours test on the server's clock time: from 17:01:00 to 06:00:00.
bool isAfterHours(const QTime& serverTime);
