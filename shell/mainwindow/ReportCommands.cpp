/*
 * Runs the report commands of the report table. runReportMenuItem looks up the row for a menu item
 * at the client site, checks the row's right, asks its date question, then hands the row to
 * launchReport. launchReport runs the optional preparation, checks the template, opens the report,
 * offers the export and shows the viewer. Parameter values are read from the program context only
 * when the report opens, so they carry whatever the date dialog has just stored. The steps run
 * inside runShowingErrors, so a database failure ends the command with an error box.
 */
#include "shell/mainwindow/ReportCommands.h"

#include <QDir>

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/reports/ReportTemplate.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/NamedWindows.h"
#include "services/ProgramContext.h"
#include "services/lookups/FileCheck.h"
#include "services/reports/ReportService.h"
#include "services/rights/clsCheckAccess.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/ReportCommandTable.h"
#include "shell/mainwindow/ReportExport.h"

namespace {

// Month, day and four-digit year, so 3 November 2026 becomes "11/03/2026".
const QString kDateText = QStringLiteral("MM/dd/yyyy");

// Read at every call rather than kept, so it gives the code of whoever is CurrentUser at that
// moment; with no user component it gives an empty code.
QString employeeNow() {
    const auto& user = Program().CurrentUser;
    return user ? user->EmployeeCode() : QString();
}

// The right of the user logged in at this moment; a refusal says "Access denied".
bool granted(frmMainMenu& window, const QString& right) {
    // The main window's access checker is asked with the current employee code and the row's
    // right.
    if (window.checkAccess().WithRights(employeeNow(), right)) return true;
    MsgBox(QStringLiteral("Access denied"), vbCritical);
    return false;
}

// frmDateEntry marks a cancel by leaving the text "CANCEL" in ReportStartDate instead of a date.
// Only a string value equal to it counts, so a stored date never matches.
bool cancelled(const QVariant& startDate) {
    return startDate.typeId() == QMetaType::QString &&
           startDate.toString() == QLatin1String("CANCEL");
}

bool askDateRange() {
    // When showModal returns false the command stops here, before the cancel marker is read.
    if (!NamedWindows::showModal(QStringLiteral("frmDateEntry"))) return false;
    return !cancelled(Program().ReportStartDate);
}

// The template the report service would open is there (its name matched as the service
// matches it).
bool templatePresent(const QString& path) {
    // The existence test uses the resolved name, but the message shows the path as given, in
    // native separators, under the caption from templateCheckTitle.
    if (IsFilePresent(reports::resolveTemplatePath(path))) return true;
    MsgBox(QStringLiteral("The file ") + QDir::toNativeSeparators(path) +
               QStringLiteral(" does not exists. Please inform Technical Support."),
           vbCritical | vbOKOnly, templateCheckTitle());
    return false;
}

// Maps one parameter kind to its value at the moment of the call. Start and End pass the stored
// QVariant unchanged, while the Text kinds format it; a start of 2026-11-03 gives "11/03/2026".
// The final return is reached only for a value outside the enum and yields an invalid QVariant.
QVariant valueOf(const ReportParameter& parameter) {
    const ProgramContext& p = Program();
    switch (parameter.value) {
        case ReportValue::Start:
            return p.ReportStartDate;
        case ReportValue::End:
            return p.ReportEndDate;
        case ReportValue::StartText:
            return p.ReportStartDate.toDate().toString(kDateText);
        case ReportValue::EndText:
            return p.ReportEndDate.toString(kDateText);
        case ReportValue::Company:
            return p.HospCompany;
        case ReportValue::Address:
            return p.HospAddress1;
        case ReportValue::User:
            return p.CurrentUser ? p.CurrentUser->employeename() : QString();
        case ReportValue::Today:
            return Clock::workstationToday().toString(kDateText);
        case ReportValue::PatientGroup:
            // The stored group number becomes text, so 2 gives "2".
            return QString::number(p.ReportPatientGroup);
        case ReportValue::ProcedureCode:
            return p.ReportProcedureCode;
        case ReportValue::Fixed:
            return parameter.text;
    }
    return {};
}

}  // namespace

// With major 3 and minor 1 this yields the program title followed by " 3.1".
QString templateCheckTitle() {
    return programTitle() + QLatin1Char(' ') + QString::number(PULMODESK_VERSION_MAJOR) +
           QLatin1Char('.') + QString::number(PULMODESK_VERSION_MINOR);
}

// The values keep the row's order, so entry i of the list belongs to the row's parameter i.
QVariantList reportParameterValues(const ReportCommand& row) {
    QVariantList values;
    for (const ReportParameter& parameter : row.parameters) values << valueOf(parameter);
    return values;
}

// The steps run in order, and each failing step returns early, so the viewer opens only when every
// earlier step succeeded. The preparation runs before the template opens, so the report reads data
// it has just produced.
void launchReport(const ReportCommand& row, bool offerExport) {
    runShowingErrors([&] {
        if (!row.prepare.isEmpty())
            MainConnection().call(row.prepare, {Clock::workstationToday(), QString()});
        const QString path = ReportPath(row.templateName);
        if (row.checkTemplate && !templatePresent(path)) return;
        // A false from OpenReport ends the launch, and nothing is shown.
        if (!OpenReport(path, QStringLiteral("CLINICAL_AREA"), reportParameterValues(row))) return;
        // ExportReportToDisk also returns true when the user declines, so only a failed export
        // keeps the viewer closed.
        if (offerExport && !ExportReportToDisk(path)) return;
        ShowReport(false, row.caption, false);
    });
}

void runReportMenuItem(frmMainMenu& window, const QString& item) {
    // The client site picks the row. An item without a row at this site does nothing and shows no
    // message.
    const ReportCommand* row = findReportCommand(item, Program().HospClientName);
    if (!row) return;
    runShowingErrors([&] {
        // The right is checked before the date question, so a refused user is never asked for
        // dates.
        if (!row->right.isEmpty() && !granted(window, row->right)) return;
        if (row->question == ReportQuestion::DateRange && !askDateRange()) return;
        launchReport(*row, row->offerExport);
    });
}
