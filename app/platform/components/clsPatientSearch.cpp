/*
 * Binds the patient-search component and its admission and patient-master objects to a connection.
 * The connection's string must equal the one given, and both patient tables must answer a no-row
 * probe.
 */
#include "app/platform/components/clsPatientSearch.h"

#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

bool clsPatientSearch::InitConnection(const QString&, const QString& connectionString,
                                      db::Connection* connection) {
    // All three are unbound first, so any failure returns with none of them still on an old
    // connection.
    m_connection = nullptr;
    Admission.setConnection(nullptr);
    PatientMaster.setConnection(nullptr);
    if (!connection || connection->connectionString() != connectionString) return false;
    try {
        connection->open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE 1 = 0"));
        connection->open(QStringLiteral("SELECT IdNum FROM PATIENT_DATA.tbPatient WHERE 1 = 0"));
    } catch (const db::DbError&) {
        return false;
    }
    m_connection = connection;
    Admission.setConnection(connection);
    PatientMaster.setConnection(connection);
    return true;
}
