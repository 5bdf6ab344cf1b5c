#pragma once

#include <QString>

#include "platform/components/clsPatient.h"

namespace db {
class Connection;
}

// The patient-search component: patient master and admission look-ups on the user's
// connection.
class clsPatientSearch {
public:
    // Binds the component to the hospital database the connection string names.
    // False when that database is not the one open on `connection` or its patient
    // files cannot be read.
    bool InitConnection(const QString& server, const QString& connectionString,
                        db::Connection* connection);

    db::Connection* connection() const { return m_connection; }

    // Finds an admission by a typed admission number, or lets the user choose one from the
    // component's list of admissions started from the text (admission number or last
    // name). True when one was found or chosen: Admission then describes it. False when
    // nothing was chosen. A database failure raises db::DbError.
    bool ValidateAdmission(const QString& text);

    // The component's own admission and patient-master objects: each call replaces what
    // they described before.
    clsAdmission Admission;
    clsPatientMaster PatientMaster;

private:
    db::Connection* m_connection = nullptr;
};
