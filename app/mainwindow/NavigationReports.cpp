#include "app/mainwindow/NavigationReports.h"

#include "app/platform/ui/MsgBox.h"

void openNavigationReport(NavigationReport report, bool offerExport) {
    Q_UNUSED(report);
    Q_UNUSED(offerExport);
    // The report viewer joins the program with the report service.
    MsgBox(QStringLiteral("This window is not available yet."), vbInformation);
}
