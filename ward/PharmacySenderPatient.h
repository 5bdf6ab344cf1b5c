#pragma once

#include <QString>

// The patient the pharmacy request form sends for, as its boxes show it: an in-patient's
// admission ("I"), a registered out-patient ("O") or a walk-in patient ("W").
struct PharmacySenderPatient {
    bool found = false;
    QString LastName, FirstName, MiddleName, BirthDate, Age, Sex, Height, Weight;
    QString HospNum, IdNum, AdmissionDate, Room;
    QString DoctorCode, DoctorName;
};

// Loads the patient of the kind and number through the patient components and the
// department's patient procedures; found is false (and everything empty) when there is none.
PharmacySenderPatient loadPharmacySenderPatient(const QString& patientType, const QString& idNum);
