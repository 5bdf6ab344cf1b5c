/*
 * Sets up the regular-patient search with its procedure, list title, statement template and a
 * false flag.
 */
#include "patients/clsRegularPatientSearch.h"

clsRegularPatientSearch::clsRegularPatientSearch()
    : ListedPatientSearch(
          {QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"), QStringLiteral("Regular Patients"),
           QStringLiteral("RADIOLOGY..spGlobal_RegularPatients '#1','#2','#3'"), false}) {}
