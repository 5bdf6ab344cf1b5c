#pragma once

#include <QDateTime>
#include <QString>

#include "platform/ui/HandOver.h"

// The windows that open the display window (frmDisplayOutPatient) and take the patient
// picked there. When the display window closes after a pick it finds its opener by name in
// the window registry and hands it the registered out-patient; an opener that is not part
// of the program gets nothing.

// The registered out-patient picked in the display window.
struct PickedOutPatient {
    QString RegistrationNumber;  // the registration (a walk-in's hospital number stands for it)
    QString HospitalNumber;
    QString FullName;
    QString AccountNumber;
    QString Company;  // the charge-to company; empty for a personal account
    QDateTime AdmittedAt;
    QDateTime DischargedAt;  // invalid while not discharged
};

// The patient ledger window ("frmPatientLedger"), the opener when Proc is True.
class PatientLedgerPickTarget : public HandOverTarget<PickedOutPatient> {
public:
    static QString windowName() { return QStringLiteral("frmPatientLedger"); }
};

// The charge-slip re-printing window ("frmRePrinting"), the opener when Proc is False.
class RePrintingPickTarget : public HandOverTarget<PickedOutPatient> {
public:
    static QString windowName() { return QStringLiteral("frmRePrinting"); }
};
