/*
 * Opens report templates into the program-wide Program().CurrentReport and then shows or prints
 * that one report. OpenReport and OpenReportAt share open, which releases the previous report
 * first, fills the hospital texts, moves or logs on every table, binds the parameters by position
 * and sets the environment before storing the report. ShowReport either prints at once or hands
 * the report to a frmReportViewer, whose unload releases it; both paths leave no report open. The
 * folder override is a function-local static shared by all callers.
 */
#include "services/reports/ReportService.h"

#include <QCoreApplication>
#include <QDir>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SqlScan.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"
#include "services/reports/frmReportViewer.h"

namespace {

QString& folderOverride() {
    static QString folder;
    return folder;
}

void logOn(reports::ReportTable& table, const QString& database) {
    const ProgramContext& p = Program();
    // Without a current user the server name and user id are passed as empty texts.
    table.setLogOnInfo(p.CurrentUser ? p.CurrentUser->ServerName() : QString(), database,
                       p.CurrentUser ? p.CurrentUser->UserID() : QString());
}

bool open(const QString& templatePath, const QString& database, const QVariantList& parameters,
          bool moveTables) {
    ProgramContext& p = Program();
    // Released before anything can fail, so a failed open leaves no report rather than the
    // previous one.
    p.CurrentReport.reset();
    try {
        // Example: three values and five declared parameters give lastIndex 2, so positions 0 to 2
        // are set and 3 and 4 get none; an empty list gives -1 and the loop never runs.
        const int lastIndex = static_cast<int>(parameters.size()) - 1;
        auto report = reports::Report::open(templatePath);
        report->setText(1, p.HospCompany);
        if (moveTables) report->setText(2, p.HospAddress1);
        for (reports::ReportTable& table : report->tables()) {
            if (moveTables)
                SetTableLocation(table, database);
            else
                logOn(table, database);
        }
        for (int position = 0; position < report->parameterFields().size() && position <= lastIndex;
             ++position)
            report->setParameterValue(position, parameters.at(position));

        reports::ReportEnvironment environment;
        environment.connection = &MainConnection();
        environment.userName = p.CurrentUser ? p.CurrentUser->employeename() : QString();
        // Without a current user the employee code falls back to the program's own stored code.
        environment.employeeCode =
            p.CurrentUser ? p.CurrentUser->EmployeeCode() : p.CurrentEmployeeCode;
        environment.sessionKey = environment.connection->runLoginSequence;
        report->setEnvironment(environment);
        // The report becomes current only after every step above has succeeded.
        p.CurrentReport = std::move(report);
        return true;
    } catch (const reports::ReportError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
}

}  // namespace

QString reportsFolder() {
    if (!folderOverride().isEmpty()) return folderOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Reports"));
}

void setReportsFolder(const QString& folder) { folderOverride() = folder; }

QString ReportPath(const QString& fileName) { return QDir(reportsFolder()).filePath(fileName); }

bool OpenReport(const QString& templatePath, const QString& database,
                const QVariantList& parameters) {
    return open(templatePath, database, parameters, false);
}

bool OpenReportAt(const QString& templatePath, const QString& database,
                  const QVariantList& parameters) {
    return open(templatePath, database, parameters, true);
}

void SetTableLocation(reports::ReportTable& table, const QString& database) {
    if (!reports::isHospitalDatabase(database))
        throw reports::ReportError(QStringLiteral("%1 is not a hospital database.").arg(database));
    const QString location = table.location();
    // Example: location "OLDDB.dbo.tbX" with database "NEWDB" becomes "NEWDB.dbo.tbX"; a location
    // without a dot keeps its location and is only logged on.
    const int dot = static_cast<int>(location.indexOf(QLatin1Char('.')));
    if (dot >= 0) table.setLocation(database + location.mid(dot));
    logOn(table, database);
}

void ShowReport(bool showGroupTree, const QString& caption, bool directPrint) {
    ProgramContext& p = Program();
    if (!p.CurrentReport) return;
    if (directPrint) {
        // Nothing may ask the user anything here: the report is filled and printed, or the
        // failure is told afterwards.
        try {
            // The report is rendered and then printed in one step; a failure in either arrives as
            // ReportError.
            reports::printWithoutPrompt(*p.CurrentReport->render());
        } catch (const reports::ReportError& e) {
            // Released before the message, so the failed report is gone on this path as on the
            // successful one.
            p.CurrentReport.reset();
            MsgBox(e.message(), vbCritical);
            return;
        }
        p.CurrentReport.reset();
        return;
    }
    frmReportViewer viewer;
    viewer.ShowGroupTree = showGroupTree;
    // Always false here, since the direct-print case has already returned above.
    viewer.DirectPrint = directPrint;
    viewer.Caption = caption;  // the window opens at zoom 1 (page width)
    viewer.showModal();
    viewer
        .unload();  // closing releases the report; a viewer left open by its caller is closed here
}
