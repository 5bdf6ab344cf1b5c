/*
 * Names the spreadsheet file and performs the optional export of the open report.
 * ExportReportToDisk computes the target with reportExportPath, asks the user, then renders
 * Program().CurrentReport and writes it with writeXlsx.
 */
#include "shell/mainwindow/ReportExport.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/Clock.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/SpreadsheetExport.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

namespace {

// Falls back to the home folder when Qt reports no writable documents location.
QString documentsFolder() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder.isEmpty() ? QDir::homePath() : folder;
}

}  // namespace

// completeBaseName drops only the last suffix. For "C:/r/census.v2.rpt" at 14:05:09 on 3 November
// 2026 this gives "census.v2.2026.11.03.14.05.09.xlsx".
QString reportExportPath(const QString& templatePath, const QDateTime& now) {
    const QString name = QFileInfo(templatePath).completeBaseName() + QLatin1Char('.') +
                         now.toString(QStringLiteral("yyyy.MM.dd.HH.mm.ss")) +
                         QStringLiteral(".xlsx");
    return QDir(documentsFolder()).filePath(name);
}

bool ExportReportToDisk(const QString& templatePath) {
    ProgramContext& p = Program();
    const QString path = reportExportPath(templatePath, Clock::workstationNow());
    if (MsgBox(QStringLiteral("Do you wish to export the report?"), vbYesNo,
               QStringLiteral("Export Report to Disk")) != vbYes)
        return true;
    if (!p.CurrentReport) return false;
    try {
        reports::writeXlsx(*p.CurrentReport->render(), path);
    } catch (const reports::ReportError& e) {
        // On a report error the open report is released before the user is told why.
        p.CurrentReport.reset();
        MsgBox(e.message(), vbCritical);
        return false;
    }
    MsgBox(QStringLiteral("Report was successfully exported to ") + QDir::toNativeSeparators(path),
           vbInformation, QStringLiteral("Information"));
    return true;
}
