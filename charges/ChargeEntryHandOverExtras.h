#pragma once

#include <QString>

// Values some openers hand to the charge-entry windows besides the patient's. They are
// handed over after the patient's values, which start a fresh opening and empty them.

// The ward request inbox: who sent the request and the nurse's remarks; kept, not read.
struct WardRequestHandOver {
    QString RequestingNurse;
    QString NursingRemarks;
};

// The main window's out-patient charge item; kept, not read.
struct OutPatientListHandOver {
    bool ShowListPatient = false;
};
