#pragma once

#include <QString>
#include <functional>

#include "platform/database/Money.h"

// What the patient windows hand to the charge-entry windows. A charge-entry window takes
// these values by implementing HandOverTarget<...> (platform/ui/HandOver.h); the
// patient windows hand them over here and nowhere else.

// The in-patient charge entry "frmRequest".
struct InPatientRequestHandOver {
    QString PatientType;  // "I"
    QString PatIdNum;     // admission number
    bool CashBasis = false;
    QString CashOrNum;
    Money CashPrice;
    bool NurseCommnunication = false;
};

// The out-patient and walk-in charge entry "frmOutRequest".
struct OutPatientRequestHandOver {
    QString IdNumber;  // registration number, or the walk-in number of a cash patient
    bool CashBasis = false;
    QString CashOrNum;
    Money CashPrice;
    bool NurseCommnunication = false;
};

// Hands the values over and shows the window modally. False when the window is not part
// of the program (the user has been told so).
bool showInPatientRequest(const InPatientRequestHandOver& handOver);
bool showOutPatientRequest(const OutPatientRequestHandOver& handOver);
// Hands the values over and shows the out-patient charge entry without waiting for it.
bool showOutPatientRequestModeless(const OutPatientRequestHandOver& handOver);
// Hands the values over without showing the window (whichever window opens it next sets
// its own values again); nothing happens, and nothing is said, while it is not part of
// the program.
void fillOutPatientRequest(const OutPatientRequestHandOver& handOver);

// Charge entry keeps the patient it is open for, whatever is handed to it, so an opener asks
// here before it hands `window` ("frmRequest" or "frmOutRequest") a patient. While the
// window is open the user is told for whom: "Charge entry is already open for 260002
// O'BRIEN, PATRICK JAMES. Save or close it first, then choose this <chosen> again."; when
// that message is closed, `stepAside` runs (a modal asker closes, so that the open window
// can take the keyboard) and the open window is brought forward, to be saved or closed.
// True when the window was open: nothing is to be handed over.
bool refuseWhileChargeEntryOpen(const QString& window, const QString& chosen,
                                const std::function<void()>& stepAside = {});
