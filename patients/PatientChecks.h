#pragma once

#include <QString>

namespace db {
class Connection;
}

// Reads the patient windows' checks make before they let a patient through.

// True when this department has already cleared the admission for discharge: the ward's
// discharge notice of the admission carries a clearing date.
bool IsClearedByDepartment(db::Connection& connection, const QString& admissionNumber);

// True when the registration number is an out-patient registration of the hospital number.
bool isOutPatientRegistration(db::Connection& connection, const QString& registrationNumber,
                              const QString& hospitalNumber);

// True when some current out-patient registration matches the search text, through the
// registered out-patient search of the given database ("CLINICAL_AREA" or "CARDIO").
bool hasRegisteredOutPatients(db::Connection& connection, const QString& database,
                              const QString& searchText);
