// The main window's two polls: ward requests waiting for the department and
// discharge notices the department has not cleared yet.
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// One row: TotalPending, the pending ward-request lines served by the department (the
// pending view's rule); the ward request inbox lists the same lines.
RecordSet checkPending(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT COUNT(*) AS TotalPending FROM STATION.vwPendingNurseCommunication
         WHERE ServingDepartment = 'PA')"));
}

// One row: recCount, the discharge notices not yet cleared by the department.
RecordSet dischargeNoticeCount(Connection& c, const ProcedureArguments&) {
    return c.open(QStringLiteral(R"(
        SELECT COUNT(*) AS recCount FROM STATION.tbNurseDischargeNotice WHERE COALESCE(PAClearDate, '') = '')"));
}

const ProcedureRegistration pollProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_PulmoCheckPending"), {}, checkPending);
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Pulmo_LoadDischargeNoticeCount"), {},
                dischargeNoticeCount);
});

}  // namespace
}  // namespace hospitaldb
