#pragma once

#include <QString>

namespace db {
class RecordSet;
}

// The patient a search class accepted, as read-only texts. Every member is "" until the
// first successful validation.
struct PatientIdentity {
    // Registered out-patients only
    QString IdNumber;    // admission (registration) number
    QString AccountNum;  // equal to HospitalNumber for a personal account
    QString Company;     // charge-to company
    QString AdmDate;     // "MM/dd/yyyy"
    QString AdmTime;     // "hh:mmAM" / "hh:mmPM"
    QString DcrDate;     // "" while not discharged
    QString DcrTime;
    QString BillingDate;  // "" while the bill is open

    // Every patient
    QString HospitalNumber;  // for a walk-in patient the walk-in number
    QString LastName;
    QString FirstName;
    QString MiddleName;
    QString Sex;
    QString BirthDate;
    QString Age;
    QString HouseStreet;
    QString Barangay;
    QString Town;
    QString Province;
    QString CivilStatus;  // "0".."5"; an empty status reads as "1" (Single)

    // The current row of a look-up's result. The registration fields are read only when
    // `registration` is true (the walk-in and regular look-ups do not return them).
    static PatientIdentity fromRow(const db::RecordSet& rs, bool registration);
};

// Read-only access to the person fields of an accepted patient.
class PatientIdentityProperties {
public:
    QString HospitalNumber() const { return m_patient.HospitalNumber; }
    QString LastName() const { return m_patient.LastName; }
    QString FirstName() const { return m_patient.FirstName; }
    QString MiddleName() const { return m_patient.MiddleName; }
    QString Sex() const { return m_patient.Sex; }
    QString BirthDate() const { return m_patient.BirthDate; }
    QString Age() const { return m_patient.Age; }
    QString HouseStreet() const { return m_patient.HouseStreet; }
    QString Barangay() const { return m_patient.Barangay; }
    QString Town() const { return m_patient.Town; }
    QString Province() const { return m_patient.Province; }
    QString CivilStatus() const { return m_patient.CivilStatus; }

protected:
    PatientIdentity m_patient;
};
