#pragma once

#include <QString>

#include "app/platform/components/clsPatient.h"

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

    // The component's own admission and patient-master objects: each call replaces what
    // they described before.
    clsAdmission Admission;
    clsPatientMaster PatientMaster;

private:
    db::Connection* m_connection = nullptr;
};
