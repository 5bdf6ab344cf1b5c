/*
 * Sets up the walk-in search with its procedure, list title, statement template with three
 * placeholders and a true flag, and passes log remarks on to logRemarkFor.
 */
#include "patients/clsCashPatientSearch.h"

#include "services/ActivityLog.h"

clsCashPatientSearch::clsCashPatientSearch()
    : ListedPatientSearch(
          {QStringLiteral("RADIOLOGY.spGlobal_CashPatients"), QStringLiteral("Walk In Patients"),
           QStringLiteral("RADIOLOGY..spGlobal_CashPatients '#1','#2','#3'"), true}) {}

void clsCashPatientSearch::Update_LogFile(const QString& strEmployeeCode,
                                          const QString& strRemarks) {
    logRemarkFor(strEmployeeCode, strRemarks);
}

clsCashPatientSearch& UserActivityLog() {
    // A function-local static: built on the first call and kept until the program exits.
    static clsCashPatientSearch instance;
    return instance;
}
