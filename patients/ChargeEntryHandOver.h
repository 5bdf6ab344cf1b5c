#pragma once

#include <QString>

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
