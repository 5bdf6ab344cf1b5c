/*
 * Read-only checks against the patient databases, each true when its query or procedure returns at
 * least one row. The discharge check also needs a clearing date.
 */
#include "patients/PatientChecks.h"

#include "platform/database/Connection.h"

bool IsClearedByDepartment(db::Connection& connection, const QString& admissionNumber) {
    const db::RecordSet rs = connection.open(
        QStringLiteral("SELECT * FROM STATION.tbNurseDischargeNotice WHERE IdNum = ?"),
        {admissionNumber.trimmed()});
    // The clearing date is read from the row the result is on. A date of only spaces counts as not
    // cleared.
    return !rs.isEmpty() && !rs.text("PAClearDate").trimmed().isEmpty();
}

bool isOutPatientRegistration(db::Connection& connection, const QString& registrationNumber,
                              const QString& hospitalNumber) {
    const db::RecordSet rs = connection.open(
        QStringLiteral(
            "SELECT IdNum FROM PATIENT_DATA.tbOutPatient WHERE IdNum = ? AND HospNum = ?"),
        {registrationNumber.trimmed(), hospitalNumber.trimmed()});
    return !rs.isEmpty();
}

bool hasRegisteredOutPatients(db::Connection& connection, const QString& database,
                              const QString& searchText) {
    // The procedure is named through the given database, so one search serves either database.
    return !connection.call(database + QStringLiteral(".sp_Search_SubRegisteredOPD"), {searchText})
                .isEmpty();
}
