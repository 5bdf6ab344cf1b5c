#include "patients/clsCashPatientSearch.h"

#include "app/ActivityLog.h"
#include "app/ProgramContext.h"

void clsCashPatientSearch::Update_LogFile(const QString& strEmployeeCode, const QString& strRemarks) {
    if (db::Connection* connection = Program().LogConnection) appendLogRemark(*connection, strEmployeeCode, strRemarks);
}

clsCashPatientSearch& UserActivityLog() {
    static clsCashPatientSearch instance;
    return instance;
}
