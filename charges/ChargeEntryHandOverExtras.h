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

// An open charge-entry window keeps its patient whatever is handed to it, so an opener that
// hands over a patient while the window may already be open (the ward request inbox) asks
// first.
class ChargeEntryOpenFor {
public:
    virtual ~ChargeEntryOpenFor() = default;
    // The patient the open window charges, as its header shows it ("260002 O'BRIEN,
    // PATRICK JAMES"); empty while the window is not open.
    virtual QString openForPatient() const = 0;
};
