#pragma once

// The reports the navigation bar's report buttons open, after their rights and option
// dialogs.
enum class NavigationReport {
    CensusByStation,    // "Census by Station"
    AllPatientCensus,   // "All Patient Census"
    TransactionReport,  // "Audit Report" (per exam or not, as the options dialog left it)
    StatisticalReport,  // "Statistical Report"
};

// Opens the report in the report viewer (its row of the report command table; the
// transaction report per exam when the options dialog asked for it). `offerExport` asks
// whether to export it to a spreadsheet first (the transaction report at site PZN).
void openNavigationReport(NavigationReport report, bool offerExport = false);
