#pragma once

#include <QString>

#include "charges/PatientFlags.h"

// What the charge-entry window shows of its patient, and the values it keeps for the
// rates and the request line's doctor. Every text is shown as it stands.
struct PatientHeader {
    bool found = false;
    QString IdNum, HospNum, AdmDate, Room;
    QString LastName, FirstName, MiddleName, BirthDate, Age, Sex;
    QString BloodType, Weight, Height;
    QString DoctorID, DoctorName, Company;
    // Kept values
    QString DoctorCode, RoomClass, HmoFlag;
};

// The header of the patient of kind "I" (admission), "O" (registration) or "W" (walk-in)
// with the handed-over number. A patient that is not found, or another kind, gives an
// empty header.
PatientHeader readPatientHeader(ChargeEntryMode mode, const QString& kind, const QString& number);
