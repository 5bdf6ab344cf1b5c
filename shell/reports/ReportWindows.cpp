/*
 * Registers the six report and user-log form classes with the shared FormRegistry, one
 * registerWindow call per class, so other code can fetch each one later through
 * FormRegistry::instance().
 */
#include "shell/reports/ReportWindows.h"

#include "platform/ui/FormRegistry.h"
#include "shell/reports/frmDailyReport.h"
#include "shell/reports/frmDateEntry.h"
#include "shell/reports/frmExport.h"
#include "shell/reports/frmPassEntry.h"
#include "shell/reports/frmStatForm.h"
#include "shell/reports/frmUserLogs.h"

void registerReportWindows() {
    FormRegistry::instance().registerWindow<frmDateEntry>();
    FormRegistry::instance().registerWindow<frmDailyReport>();
    FormRegistry::instance().registerWindow<frmExport>();
    FormRegistry::instance().registerWindow<frmStatForm>();
    FormRegistry::instance().registerWindow<frmPassEntry>();
    FormRegistry::instance().registerWindow<frmUserLogs>();
}
