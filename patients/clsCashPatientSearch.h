#pragma once

#include <QString>

// Search class for walk-in (cash) patients. Its shared instance UserActivityLog is the
// program's activity log.
class clsCashPatientSearch {
public:
    // Appends strRemarks to the open log-in record of strEmployeeCode.
    void Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks);
};

// The program-wide instance used for the activity log.
clsCashPatientSearch& UserActivityLog();
