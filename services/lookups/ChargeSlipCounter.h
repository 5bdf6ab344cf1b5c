#pragma once

#include <QString>

namespace db {
class Connection;
}

// The charge-slip counter CLINICAL_AREA.tbPulmoSlip, shared by every workstation.

// Takes the next counter value and advances the counter in one statement, inside the
// caller's transaction when there is one (a rolled-back posting gives its number back).
// Raises db::DbError when the counter row is missing.
qint64 drawChargeSlipCounter(db::Connection& connection);

// The next charge-slip number of the cash link: "C", the counter value, "R" (C1234R).
QString NextChargeSlip();

// Shows the next counter value, as stored, in the main window's label lblChargeslip.
// Without a counter row the label keeps its text.
void ShowNextChargeSlip();
