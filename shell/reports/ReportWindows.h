#pragma once

// Makes the report dialogs and the user-log windows reachable by name ("frmDateEntry",
// "frmDailyReport", "frmExport", "frmStatForm", "frmPassEntry", "frmUserLogs").
void registerReportWindows();
