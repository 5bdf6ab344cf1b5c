/*
 * Reads one admission's or registration's heading, builds the ledger report's named parameter
 * values from it and the hospital heading, has the server prepare the ledger rows, and opens the
 * template with those values. readLedgerPatient feeds ledgerParameters, prepareDepartmentLedger
 * fills the rows ZORLedger.rpt reads, and openDepartmentLedger sets the values on the program's
 * current report. An empty IdNumber doubles as "not found" and blanks the name and address
 * parameters.
 */
#include "receivables/DepartmentLedger.h"

#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/ui/DateDisplay.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"

LedgerPatient readLedgerPatient(db::Connection& connection, const QString& kind,
                                const QString& idNumber) {
    LedgerPatient patient;
    patient.kind = kind;
    const db::RecordSet r =
        connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_LedgerPatient"), {kind, idNumber});
    // With no record only kind is set, so the empty IdNumber tells callers and ledgerParameters
    // that the number was not found.
    if (r.isEmpty()) return patient;
    patient.IdNumber = r.text("IdNum");
    patient.HospitalNumber = r.text("HospNum");
    patient.LastName = r.text("LastName");
    patient.FirstName = r.text("FirstName");
    patient.MiddleName = r.text("MiddleName");
    patient.HouseStreet = r.text("HouseStreet");
    patient.Barangay = r.text("Barangay");
    patient.Town = r.text("Town");
    patient.Province = r.text("Province");
    patient.AccountNum = r.text("AccountNum");
    patient.Company = r.text("Company");
    patient.RoomID = r.text("RoomID");
    patient.AdmDate = r.text("AdmDate");
    patient.AdmTime = r.text("AdmTime");
    patient.DcrDate = r.text("DcrDate");
    patient.DcrTime = r.text("DcrTime");
    return patient;
}

QList<QPair<QString, QString>> ledgerParameters(const LedgerPatient& p,
                                                const LedgerHeading& heading) {
    // Joins the parts as given, even empty ones: "L", "F", "M" gives "L, F M", and an empty middle
    // name leaves "L, F ".
    const auto joined = [](const QString& a, const QString& separator, const QString& b) {
        return a + separator + b;
    };
    // Kept as ordered pairs in upper case because openDepartmentLedger compares them with
    // upper-cased field names.
    return {
        {QStringLiteral("HOSPITAL"), heading.hospital},
        {QStringLiteral("ADDRESS"), heading.address},
        {QStringLiteral("TIN"), QString()},
        {QStringLiteral("TITLE"), QStringLiteral("Patient's ZOR Ledger")},
        {QStringLiteral("USERID"), heading.employeeCode},
        {QStringLiteral("PATIENT"),
         p.IdNumber.isEmpty() ? QString()
                              : joined(p.LastName, QStringLiteral(", "),
                                       joined(p.FirstName, QStringLiteral(" "), p.MiddleName))},
        {QStringLiteral("ADDRESS1"), p.IdNumber.isEmpty()
                                         ? QString()
                                         : joined(p.HouseStreet, QStringLiteral(", "), p.Barangay)},
        {QStringLiteral("ADDRESS2"),
         p.IdNumber.isEmpty() ? QString() : joined(p.Town, QStringLiteral(", "), p.Province)},
        {QStringLiteral("ACCTNO"), p.AccountNum},
        {QStringLiteral("COMPANY"), p.Company},
        {QStringLiteral("ADMISSION"), p.IdNumber},
        {QStringLiteral("HOSPITALNO"), p.HospitalNumber},
        {QStringLiteral("ROOM"), p.kind == QLatin1String("O") ? QStringLiteral("OP") : p.RoomID},
        {QStringLiteral("ADMITTED"), shownStoredDate(p.AdmDate)},
        {QStringLiteral("ADMITTEDTIME"), shownStoredTime(p.AdmTime)},
        {QStringLiteral("DISCHARGED"), shownStoredDate(p.DcrDate)},
        {QStringLiteral("DISCHARGEDTIME"), shownStoredTime(p.DcrTime)},
    };
}

// Nothing is read back; the call's effect is the rows the report reads, so it has to run before
// the report is opened.
void prepareDepartmentLedger(db::Connection& connection, const LedgerPatient& patient,
                             const QString& deptCode, const QString& employeeCode) {
    connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_Ledger"),
                    {patient.kind, patient.IdNumber, deptCode, employeeCode});
}

bool openDepartmentLedger(const QList<QPair<QString, QString>>& parameters) {
    const QString database = QStringLiteral("CLINICAL_AREA");
    // On success the template becomes the program's current report, which the next line
    // dereferences.
    if (!OpenReport(ReportPath(QStringLiteral("ZORLedger.rpt")), database, {})) return false;
    reports::Report& report = *Program().CurrentReport;
    for (reports::ReportTable& table : report.tables()) SetTableLocation(table, database);
    const QList<reports::ParameterField> fields = report.parameterFields();
    // Only the field's side is upper-cased, so listed names must already be upper case; the value
    // is set under the field's own spelling.
    for (const reports::ParameterField& field : fields) {
        const QString name = field.name.toUpper();
        for (const auto& [parameter, value] : parameters)
            if (parameter == name) report.setParameterValue(field.name, value);
    }
    return true;
}
