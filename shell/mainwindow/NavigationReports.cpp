/*
 * Maps the navigation bar's report kinds to items of the report command table and launches the row
 * that applies at the current site.
 */
#include "shell/mainwindow/NavigationReports.h"

#include "services/ProgramContext.h"
#include "shell/mainwindow/ReportCommandTable.h"
#include "shell/mainwindow/ReportCommands.h"

namespace {

QString itemOf(NavigationReport report) {
    namespace Nav = NavigationReportItem;
    switch (report) {
        case NavigationReport::CensusByStation:
            return Nav::CensusByStation;
        case NavigationReport::AllPatientCensus:
            return Nav::AllPatientCensus;
        case NavigationReport::TransactionReport:
            // Whether the per-exam or the plain transaction item is used is read from
            // Program().ReportPerExam at the moment the report opens.
            return Program().ReportPerExam ? Nav::TransactionReportPerExam : Nav::TransactionReport;
        case NavigationReport::StatisticalReport:
            return Nav::StatisticalReport;
    }
    return {};
}

}  // namespace

void openNavigationReport(NavigationReport report, bool offerExport) {
    // When no row matches the item at this site, nothing opens.
    if (const ReportCommand* row = findReportCommand(itemOf(report), Program().HospClientName))
        launchReport(*row, offerExport);
}
