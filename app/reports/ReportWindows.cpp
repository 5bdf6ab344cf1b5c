/*
 * Makes the six report windows known to the shared form registry; frmPassEntry.cpp later fetches
 * frmUserLogs from that registry by its type.
 */
#include "app/reports/ReportWindows.h"

#include "app/platform/ui/FormRegistry.h"
#include "app/reports/frmDailyReport.h"
#include "app/reports/frmDateEntry.h"
#include "app/reports/frmExport.h"
#include "app/reports/frmPassEntry.h"
#include "app/reports/frmStatForm.h"
#include "app/reports/frmUserLogs.h"

void registerReportWindows() {
    FormRegistry::instance().registerWindow<frmDateEntry>();
    FormRegistry::instance().registerWindow<frmDailyReport>();
    FormRegistry::instance().registerWindow<frmExport>();
    FormRegistry::instance().registerWindow<frmStatForm>();
    FormRegistry::instance().registerWindow<frmPassEntry>();
    FormRegistry::instance().registerWindow<frmUserLogs>();
}
