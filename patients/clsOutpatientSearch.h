#pragma once

#include <QString>

#include "patients/PatientIdentity.h"

// Search class for registered out-patients. A patient picked from the list (not one the
// number found directly) is refused when the bill is closed or the account is personal,
// unless the hospital runs the foundation rules and the registration is a foundation one.
class clsOutpatientSearch : public PatientIdentityProperties {
public:
    // True when a patient was accepted and the properties hold it; False (properties
    // unchanged) when the picker was closed, a refusal was shown, or the picked
    // registration is no longer there.
    bool ValidatePatient(const QString& AdmNum);

    // True when the registration's foundation flag is set.
    bool isKestovaPatient(const QString& strAdmNum) const;

    QString IdNumber() const { return m_patient.IdNumber; }
    QString AccountNum() const { return m_patient.AccountNum; }
    QString Company() const { return m_patient.Company; }
    QString AdmDate() const { return m_patient.AdmDate; }
    QString AdmTime() const { return m_patient.AdmTime; }
    QString DcrDate() const { return m_patient.DcrDate; }
    QString DcrTime() const { return m_patient.DcrTime; }
    QString BillingDate() const { return m_patient.BillingDate; }

private:
    // The refusals of a picked patient; true when it may be charged.
    bool acceptsPicked(const db::RecordSet& rs, const QString& admissionNumber) const;
};
