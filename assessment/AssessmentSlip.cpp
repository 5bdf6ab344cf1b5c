/*
 * Builds the fourteen positional values the AssessSlip report takes, one list for a first print
 * and one for a reprint, and opens that report. currentSlipPrinter supplies the printing employee
 * and the hospital's company and address from the program context.
 */
#include "assessment/AssessmentSlip.h"

#include "assessment/AssessmentPosting.h"
#include "platform/components/clsCurrentUser.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

QVariantList firstPrintSlipValues(const CashAssessment& a, const QString& number,
                                  const SlipPrinter& printer, const QDateTime& printedAt) {
    // The name parts are joined untrimmed here, unlike in assessmentPatientName.
    const QString name =
        a.LastName + QStringLiteral(", ") + a.FirstName + QStringLiteral(" ") + a.MiddleName;
    return {QStringLiteral("ZOR ASSESSMENT NO. ") + number,
            name,
            QString(),
            a.IdNum,
            printer.EmployeeName,
            QString(),
            printer.EmployeeCode,
            printedAt.toString(QStringLiteral("MM/dd/yyyy hh:mm AP")),
            printer.Company,
            printer.Address,
            QString(),
            a.HospNum,
            QStringLiteral("OPD-CASH"),
            a.DoctorName};
}

QVariantList reprintSlipValues(const QString& number, const QString& listedName,
                               const SlipPrinter& printer, const QDate& serverDate) {
    // A reprint has no grid data: it uses the listed name and the server's date without a time,
    // and leaves the patient's id, hospital number and doctor blank.
    return {QStringLiteral("RESPIRATORY THERAPY ASSESSMENT NO. ") + number,
            listedName.trimmed(),
            QString(),
            QString(),
            printer.EmployeeName,
            QString(),
            printer.EmployeeCode,
            serverDate.toString(QStringLiteral("MM/dd/yyyy")),
            printer.Company,
            printer.Address,
            QString(),
            QString(),
            QStringLiteral("OPD"),
            QString()};
}

SlipPrinter currentSlipPrinter() {
    const ProgramContext& p = Program();
    SlipPrinter printer;
    // With no current user, the employee name and code stay empty while company and address are
    // still filled.
    if (p.CurrentUser) {
        printer.EmployeeName = p.CurrentUser->employeename();
        printer.EmployeeCode = p.CurrentUser->EmployeeCode();
    }
    printer.Company = p.HospCompany;
    printer.Address = p.HospAddress1;
    return printer;
}

void showAssessmentSlip(const QVariantList& values, const QString& caption) {
    // The report is shown only when it opens.
    if (OpenReport(ReportPath(QStringLiteral("AssessSlip.rpt")), QStringLiteral("CLINICAL_AREA"),
                   values))
        ShowReport(false, caption, false);
}
