#pragma once

#include <QDate>
#include <QString>

// The out-patient charge command: validates a registered out-patient (the picker opens
// when the search does not find exactly one), refuses a bill closed on the day of the
// registration, and opens the out-patient charge entry for the patient.
void OpenChargeEntry();

// True when the bill is closed (a billing date is set) and the registration date is
// `today`: such a patient may not be charged. AdmDate reads "MM/dd/yyyy" (or ISO).
bool isBillClosedOnRegistrationDay(const QString& billingDate, const QString& admDate,
                                   const QDate& today);
