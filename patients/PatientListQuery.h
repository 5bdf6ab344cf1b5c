#pragma once

#include <optional>

#include "patients/ProcedureCall.h"

// The list query of the in-patient list for a patient type ("In-Patient", "Walk-In"), a
// search kind ("Last Name", "Admission No.", "Hospital No.") and the search text as
// typed. An empty text lists every patient of the type; with "Last Name" a comma
// separates the last name from the first name (both sent as typed). No query for a type
// or, with a text, a kind that is none of these.
std::optional<ProcedureCall> patientListQuery(const QString& patientType, const QString& searchBy,
                                              const QString& text);
