/*
 * Builds the report command table once. It holds one row per menu item or navigation report,
 * giving the right, template, parameter list, caption and question. The helpers dated, direct and
 * launch fill a row for each kind, and onlyAt or notAt tie a row to one client site or keep it
 * away from one. findReportCommand returns the first row whose item matches and whose site rule
 * holds, so an item can have several rows that the site chooses between, and row order matters.
 * reportMenuItems lists the distinct items of the rows not launched from the navigation bar.
 */
#include "shell/mainwindow/ReportCommandTable.h"

#include <QStringList>

namespace {

// Parameters of these kinds carry no text; only fixed parameters carry a literal value.
const ReportParameter Start{ReportValue::Start, {}};
const ReportParameter End{ReportValue::End, {}};
const ReportParameter StartText{ReportValue::StartText, {}};
const ReportParameter EndText{ReportValue::EndText, {}};
const ReportParameter Company{ReportValue::Company, {}};
const ReportParameter Address{ReportValue::Address, {}};
const ReportParameter User{ReportValue::User, {}};
const ReportParameter Today{ReportValue::Today, {}};
const ReportParameter PatientGroup{ReportValue::PatientGroup, {}};
const ReportParameter ProcedureCode{ReportValue::ProcedureCode, {}};

ReportParameter fixed(const char* text) { return {ReportValue::Fixed, QString::fromLatin1(text)}; }

// Bit flags for dated that can be combined with |: Check sets checkTemplate and Export sets
// offerExport.
enum Extra { None = 0, Check = 1, Export = 2 };

// A report asked with a date range first.
ReportCommand dated(const char* item, const char* right, const char* templateName,
                    QList<ReportParameter> parameters, const char* caption, int extras = None) {
    // Dated rows always ask a date range first. The default extras of None leave both flags false.
    ReportCommand c;
    c.item = QString::fromLatin1(item);
    c.right = QString::fromLatin1(right);
    c.question = ReportQuestion::DateRange;
    c.templateName = QString::fromLatin1(templateName);
    c.parameters = std::move(parameters);
    c.caption = QString::fromLatin1(caption);
    c.checkTemplate = (extras & Check) != 0;
    c.offerExport = (extras & Export) != 0;
    return c;
}

// onlyAt and notAt take the row by value and return the changed copy, so they wrap a dated() call.
ReportCommand onlyAt(ReportCommand c, const char* site) {
    c.onlyAt = QString::fromLatin1(site);
    return c;
}

ReportCommand notAt(ReportCommand c, const char* site) {
    c.notAt = QString::fromLatin1(site);
    return c;
}

// A report opened at once, without a question.
ReportCommand direct(const QString& item, const char* templateName,
                     QList<ReportParameter> parameters, const char* caption,
                     const char* prepare = "") {
    // Direct rows keep the default question and store prepare as given, which is empty unless a
    // procedure name is passed.
    ReportCommand c;
    c.item = item;
    c.prepare = QString::fromLatin1(prepare);
    c.templateName = QString::fromLatin1(templateName);
    c.parameters = std::move(parameters);
    c.caption = QString::fromLatin1(caption);
    return c;
}

// A report launched by a button of the navigation bar.
ReportCommand launch(const QString& item, const char* templateName,
                     QList<ReportParameter> parameters, const char* caption,
                     const char* prepare = "") {
    ReportCommand c = direct(item, templateName, std::move(parameters), caption, prepare);
    // The navigationBar flag keeps these rows out of reportMenuItems.
    c.navigationBar = true;
    return c;
}

QList<ReportCommand> buildTable() {
    namespace Nav = NavigationReportItem;
    // The two mnuMonthRepMonth rows, and the two mnuMonthIncome rows, are split by site PZN. At
    // PZN the notAt row fails and the onlyAt row is found, using Export instead of Check. At any
    // other site the first row is found.
    return {
        // "AuditReport" (the navigation bar's pop-up at GELTAV)
        dated("mnuInPatient", "", "IncomeReport_Newer.rpt",
              {Start, End, fixed("PA"), Company, Address}, "In-Patient Income Report"),
        dated("mnuOutPatient", "", "IncomeReport_OPDNewer.rpt",
              {Start, End, fixed("PA"), Company, Address}, "Out-Patient Income Report"),
        // "Monthly Report" > "Procedures" and "Medicines and Supplies" (GELTAV). The
        // captions are the department's own, also where they name another report.
        dated("mnuABGMonth", "", "PulmoMonthly.rpt", {Start, End}, "ABG Daily Report"),
        dated("mnuABGDaily", "", "ABGMonthlyReport.rpt", {Start, End, Company, Address, User},
              "ABG Monthly Report"),
        dated("mnuProcedureStat", "", "StatisticalReport.rpt", {Start, End, Company, Address, User},
              "Statistical Report"),
        dated("mnuMedsSuppliesDaily", "", "PulmoMonthlyINV.rpt", {Start, End, Company, Address},
              "ABG Monthly Report"),
        dated("mnuMedsSuppliesStat", "", "StatisticalReportMedsSupplies.rpt",
              {Start, End, Company, Address, User}, "Statistical Report"),
        // "Monthly Report"
        dated("mnuDoctorContribution", "", "DoctorsContribution.rpt",
              {Company, Address, fixed("Pulmonary Department"), Start, End},
              "Doctor Contribution Report"),
        notAt(dated("mnuMonthRepMonth", "16", "PulmoMonthly.rpt",
                    {Start, End, fixed("PA"), Address, Company}, "Monthly REPORT", Check),
              "PZN"),
        onlyAt(dated("mnuMonthRepMonth", "16", "PulmoMonthly.RPT", {Start, End, Company},
                     "Monthly Report", Export),
               "PZN"),
        dated("mnuMonthDiagnostic", "16", "ReportStatistical.rpt",
              {Start, End, fixed("PA"), Address, Company}, "INCOME REPORT", Check),
        notAt(dated("mnuMonthIncome", "16", "ReportIncome.rpt",
                    {Start, End, fixed("PA"), Address, Company}, "INCOME REPORT", Check),
              "PZN"),
        onlyAt(dated("mnuMonthIncome", "16", "IncomeReport.RPT", {Start, End, Company},
                     "Monthly Report", Export),
               "PZN"),
        dated("mnuCommission", "16", "CommissionReport.rpt", {Start, End, Address, Company},
              "COMMISSION REPORT", Check),
        dated("mnuPharmaRequest", "16", "rptStatusReport.rpt", {Start, End, Company},
              "Pharmacy Request Report"),
        dated("mnuABGReport", "", "ABGMonthlyReport.rpt", {Start, End, Company, Address, User},
              "Monthly Report"),
        dated("mnuProcedureCensus", "16", "CensusReport_Procedures.RPT", {Start, End, Company},
              "Monthly Report", Export),
        dated("mnuSuppliesCensus", "16", "CensusReport_Supplies.RPT", {Start, End, Company},
              "Monthly Report", Export),
        dated("mnuPromissory", "16", "PromissoryNote.RPT", {Start, End, Company}, "Monthly Report",
              Export),
        dated("mnuInSummary", "", "PulmoMonthlyReport_InPatient.rpt",
              {Start, End, Company, Address}, "In Patient Summary Report"),
        dated("mnuOutSummary", "", "PulmoMonthlyReport_OutPatient.rpt",
              {Start, End, Company, Address}, "Out Patient Summary Report"),
        dated("mnuCashSummary", "", "PulmoMonthlyReport_Cash.rpt", {Start, End, Company, Address},
              "Cash Patient Summary Report"),
        dated("mnuPrepaid", "", "PulmoMonthlyReport_Prepaid.rpt", {Start, End, Company, Address},
              "In Patient Summary Report"),
        dated("menuRental", "", "RentalReport.rpt", {Company, Address, Start, End, User},
              "Rental Report"),
        // "Daily Income Report" (the navigation bar's pop-up): no question, one value.
        direct(QStringLiteral("mnuCharge"), "PulmoDailyIncomeReport.RPT", {fixed("A")},
               "Daily Income Report (CHARGE PATIENTS)"),
        direct(QStringLiteral("mnuCash"), "PulmoDailyIncomeReport.RPT", {fixed("B")},
               "Daily Income Report (CHARGE PATIENTS)"),

        // The navigation bar's report buttons.
        launch(Nav::CensusByStation, "CensusByStation.RPT", {Today}, "Census by Station",
               "PATIENT_DATA.sp_adm_censusbystation"),
        launch(Nav::AllPatientCensus, "GrandCensus.RPT", {Today}, "All Patients Census",
               "PATIENT_DATA.sp_adm_censusallpatient"),
        launch(Nav::TransactionReportPerExam, "PulmoMonthlyReport_PerExam.RPT",
               {StartText, EndText, PatientGroup, ProcedureCode, Address}, "Transaction Report"),
        launch(Nav::TransactionReport, "PulmoMonthlyReport.RPT",
               {StartText, EndText, PatientGroup, Address}, "Transaction Report"),
        launch(Nav::StatisticalReport, "PulmoStatisticalReport.RPT", {Start, End, Company},
               "Statistical Report"),
    };
}

bool runsAt(const ReportCommand& c, const QString& site) {
    // An empty onlyAt or notAt sets no rule, and a row could carry both.
    if (!c.onlyAt.isEmpty() && site != c.onlyAt) return false;
    if (!c.notAt.isEmpty() && site == c.notAt) return false;
    return true;
}

}  // namespace

const QList<ReportCommand>& reportCommands() {
    // Built on first call and kept for the program's life, so returned pointers stay valid.
    static const QList<ReportCommand> table = buildTable();
    return table;
}

// Searches in table order and returns nullptr when no row fits, for example for an empty item.
const ReportCommand* findReportCommand(const QString& item, const QString& site) {
    for (const ReportCommand& c : reportCommands())
        if (c.item == item && runsAt(c, site)) return &c;
    return nullptr;
}

QStringList reportMenuItems() {
    QStringList items;
    for (const ReportCommand& c : reportCommands())
        if (!c.navigationBar && !items.contains(c.item)) items << c.item;
    return items;
}
