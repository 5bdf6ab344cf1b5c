#pragma once

#include <QString>

#include "patients/PatientIdentity.h"

namespace db {
class Connection;
}

// The search of walk-in and regular patients: a number or a name becomes one validated
// patient, directly when the look-up finds exactly one, else through the patient picker.
class ListedPatientSearch : public PatientIdentityProperties {
public:
    // What the two searches differ in.
    struct Kind {
        QString procedure;     // the look-up procedure: (first, kind, text)
        QString listCaption;   // the picker's caption
        QString patientQuery;  // the picker's query template
        bool enableAddPatient = false;
    };

    // True when a patient was accepted and the properties hold it; False (properties
    // unchanged) when no single patient was found and the picker was not allowed, was
    // closed without a choice, or its choice is no longer there.
    bool ValidatePatient(const QString& AdmNum, bool ViewList);

protected:
    // Takes the user's connection as it is at creation.
    explicit ListedPatientSearch(Kind kind);

private:
    Kind m_kind;
    db::Connection* m_connection = nullptr;
};
