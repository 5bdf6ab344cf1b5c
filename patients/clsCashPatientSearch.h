#pragma once

#include <QString>

#include "patients/ListedPatientSearch.h"

// Search class for walk-in (cash) patients; its picker offers "&Add Cash Patient". Its
// shared instance UserActivityLog is the program's activity log.
class clsCashPatientSearch : public ListedPatientSearch {
public:
    clsCashPatientSearch();

    // Appends strRemarks to the open log-in record of strEmployeeCode.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
};

// The program-wide instance used for the activity log.
clsCashPatientSearch& UserActivityLog();
