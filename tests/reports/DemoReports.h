/*
 * Supplies the demo hospital's shared report cases: constants for the company, address, user and
 * reporting period, a Fixture, a helper that opens the department ledger of one admission, and
 * menuReports, the table of MenuReport cases. The Fixture fixes the workstation day, logs in,
 * points the report service at the program's templates, and turns an opened template into
 * flattened PDF text. Each MenuReport carries what Fixture::printed takes (a file and positional
 * values) and the day Fixture's constructor takes. Alongside these it holds the parameter names in
 * template order, an optional census procedure, and texts the print must or must not contain. The
 * Fixture destructor undoes the clock, the folder and the current report, so cases do not leak
 * into each other.
 */
#pragma once

// The demo hospital's management reports as the report menu and the navigation bar open them:
// each template with its positional values in the order they pass them, and what its pages
// must and must not show.

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "receivables/DepartmentLedger.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

namespace demoreports {

// Passed as positional values; several cases expect kAddress on the page even when it is not among
// the values.
inline const QString kCompany = QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER");
inline const QString kAddress = QStringLiteral("1250 EAST AVENUE, QUEZON CITY");
inline const QString kUser = QStringLiteral("DIMAANO, JOSEPH RIVERA");
// The reporting period; the "period" text below is built from these two in usDate form.
inline const QDate kStart(2026, 10, 1);
inline const QDate kEnd(2026, 12, 31);
inline const QDate kCensusDay(2026, 12, 14);

// A name of 61 letters without a blank.
inline const QString kLongName = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM").repeated(3).left(61);

// Zero-padded month/day/year, the text form the census and per-exam templates receive in place of
// a QDate.
inline QString usDate(const QDate& d) { return d.toString(QStringLiteral("MM/dd/yyyy")); }

// A logged-in demo hospital whose reports come from the program's Reports folder.
struct Fixture {
    // Declared first, so the database exists before the scripted messages and is torn down after
    // them.
    TestDatabase t;
    ScriptedMessages messages;
    // Defaults to the census day, the day most cases need.
    explicit Fixture(const QDate& today = kCensusDay) {
        setToday(today);
        t.logIn();
        setReportsFolder(reporttest::programReportsFolder());
    }
    // An empty clock function restores the real workstation time. The current report is dropped so
    // the next case starts with none open.
    ~Fixture() {
        setReportsFolder(QString());
        Clock::setWorkstationClock({});
        Program().CurrentReport.reset();
    }

    // The workstation's day (at half past four in the afternoon).
    static void setToday(const QDate& today) {
        // The date is captured by value, so the clock keeps answering with the chosen day at 16:30
        // after the caller's variable is gone.
        Clock::setWorkstationClock([today] { return QDateTime(today, QTime(16, 30)); });
    }

    // Opens the template as the report commands do and returns the printed text with its
    // runs of blanks squeezed; empty when the report did not open or fill.
    QString printed(const QString& file, const QVariantList& values) {
        // Every template opens against the CLINICAL_AREA database. When OpenReport fails, the
        // caller gets an empty string rather than a stale PDF.
        if (!OpenReport(ReportPath(file), QStringLiteral("CLINICAL_AREA"), values)) return {};
        // The temporary directory and its PDF are deleted on return, after the text has been read.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
        reports::writePdf(*Program().CurrentReport->render(), pdf);
        // Simplifying the whole text turns line breaks into single blanks, so an expected text may
        // run across printed lines.
        return reporttest::pdfText(pdf).simplified();
    }
};

// Opens the department ledger of admission 260007 as the ledger window does.
inline bool openDepartmentLedgerOf260007(db::Connection& c) {
    // Kind "I" reads the admission as an in-patient.
    const LedgerPatient patient =
        readLedgerPatient(c, QStringLiteral("I"), QStringLiteral("260007"));
    // The ledger rows for department PA and user PA001 must be prepared before the template is
    // opened, since the report reads them.
    prepareDepartmentLedger(c, patient, QStringLiteral("PA"), QStringLiteral("PA001"));
    return openDepartmentLedger(
        ledgerParameters(patient, {kCompany, kAddress, QStringLiteral("PA001")}));
}

// One report case; values may be fewer than parameters, and then the remaining parameters are left
// unpassed.
struct MenuReport {
    // Names the case and differs for every entry, while file may repeat or differ from another
    // case only in the case of its extension.
    QString tag;
    QString file;
    QVariantList values;
    QStringList parameters;  // the template's parameters in its order
    QString census;          // the census procedure run before, if any
    // The day Fixture should show; most cases use kCensusDay, and the daily income cases use the
    // day they report.
    QDate today;
    QStringList expected;  // texts the report prints
    QStringList absent;    // texts it does not print
};

// Every template the report menu opens, some with more than one choice of values.
inline QList<MenuReport> menuReports() {
    QList<MenuReport> reports;

    // The values in the order the report menu and the navigation bar pass them.
    const QVariant start = kStart, end = kEnd;
    const QString pa = QStringLiteral("PA");
    const QString period = "For the period " + usDate(kStart) + " to " + usDate(kEnd);
    // Shared parameter orders. fiveMenuValues puts Address before Company, so the cases that use
    // it pass kAddress before kCompany.
    const QStringList fiveMenuValues{"Start", "End", "Dept", "Address", "Company"};
    const QStringList datesAndCompany{"Start", "End", "Company"};
    const QStringList summary{"Start", "End", "Company", "Address"};
    const QStringList signedReport{"Start", "End", "Company", "Address", "PreparedBy"};

    // This template lists Company before Address, unlike fiveMenuValues, and its values follow
    // that order.
    reports.push_back(
        {"IncomeReport_Newer", "IncomeReport_Newer.rpt",
         QVariantList{start, end, pa, kCompany, kAddress},
         QStringList{"Start", "End", "Dept", "Company", "Address"}, QString(), kCensusDay,
         QStringList{"IN-PATIENT INCOME REPORT", kAddress, "RESPIRATORY THERAPY", period,
                     "Subtotal PA 6 12 8,075.00", "GRAND TOTAL 14 31 17,747.00",
                     "receipt (OR) are cash patients' and not counted here"},
         QStringList{"P002", "P005", "P006"}});  // out-patient; cancelled; paid by receipt
    reports.push_back(
        {"IncomeReport_OPDNewer", "IncomeReport_OPDNewer.rpt",
         QVariantList{start, end, pa, kCompany, kAddress},
         QStringList{"Start", "End", "Dept", "Company", "Address"}, QString(), kCensusDay,
         QStringList{"OUT-PATIENT INCOME REPORT", "GRAND TOTAL 2 2 1,100.00",
                     "receipt (OR) are cash patients' and not counted here"},
         QStringList{"P003", "P005"}});  // an in-patient's exam; the walk-in paid by receipt
    // The grand total is the sum of the in-patient, out-patient and cash columns: 14 + 2 + 2 = 18
    // lines and 17,747.00 + 1,100.00 + 540.00 = 19,387.00.
    reports.push_back(
        {"PulmoMonthly.rpt", "PulmoMonthly.rpt", QVariantList{start, end, pa, kAddress, kCompany},
         fiveMenuValues, QString(), kCensusDay,
         QStringList{"MONTHLY REPORT",
                     "P006 PEAK EXPIRATORY FLOW RATE 0 0.00 1 300.00 1 390.00 2 690.00",
                     "GRAND TOTAL 14 17,747.00 2 1,100.00 2 540.00 18 19,387.00"},
         QStringList{}});
    // Only the two dates are passed, yet the address and the same 18-line total still print.
    reports.push_back({"PulmoMonthly.rpt, dates only", "PulmoMonthly.rpt", QVariantList{start, end},
                       fiveMenuValues, QString(), kCensusDay,
                       QStringList{"MONTHLY REPORT", kAddress, "18 19,387.00"}, QStringList{}});
    // No address value is passed here either, and kAddress is still expected on the page.
    reports.push_back({"PulmoMonthly.RPT", "PulmoMonthly.RPT", QVariantList{start, end, kCompany},
                       datesAndCompany, QString(), kCensusDay,
                       QStringList{"MONTHLY REPORT", kAddress, "Subtotal CASH PATIENTS 2 2 540.00",
                                   "GRAND TOTAL 18 35 19,387.00"},
                       QStringList{}});
    reports.push_back({"ABGMonthlyReport", "ABGMonthlyReport.rpt",
                       QVariantList{start, end, kCompany, kAddress, kUser}, signedReport, QString(),
                       kCensusDay,
                       QStringList{"ABG MONTHLY REPORT", "Requests Procedures Amount",
                                   "Total for 12/09/2026 1 1 1,440.00", "GRAND TOTAL 2 2 3,000.00",
                                   "Prepared by: " + kUser},
                       QStringList{"200005", "NEBULIZATION", "SPIROMETRY", "12/10/2026"}});
    reports.push_back(
        {"StatisticalReport", "StatisticalReport.rpt",
         QVariantList{start, end, kCompany, kAddress, kUser}, signedReport, QString(), kCensusDay,
         QStringList{"STATISTICAL REPORT", "P004 NEBULIZATION 9 0 0 9", "GRAND TOTAL 12 2 2 16"},
         QStringList{}});
    reports.push_back({"PulmoMonthlyINV", "PulmoMonthlyINV.rpt",
                       QVariantList{start, end, kCompany, kAddress}, summary, QString(), kCensusDay,
                       QStringList{"MEDICINES AND SUPPLIES DAILY REPORT",
                                   "Total for 11/02/2026 8 212.00", "GRAND TOTAL 10 572.00"},
                       QStringList{"RU001", "P003"}});
    reports.push_back(
        {"StatisticalReportMedsSupplies", "StatisticalReportMedsSupplies.rpt",
         QVariantList{start, end, kCompany, kAddress, kUser}, signedReport, QString(), kCensusDay,
         QStringList{"MEDICINES AND SUPPLIES STATISTICAL REPORT", "Subtotal PH 8 0 0 8 212.00"},
         QStringList{}});
    // This template takes the company, address and department name first and the dates last.
    reports.push_back(
        {"DoctorsContribution", "DoctorsContribution.rpt",
         QVariantList{kCompany, kAddress, QStringLiteral("Pulmonary Department"), start, end},
         QStringList{"Company", "Address", "Department", "Start", "End"}, QString(), kCensusDay,
         QStringList{"DOCTOR CONTRIBUTION REPORT", "Pulmonary Department", period,
                     "Subtotal MENDOZA, CARMELITA ABAD 9 23 12,642.00",
                     "NO REQUESTING DOCTOR P005 PULSE OXIMETRY 1 1 150.00"},
         QStringList{}});
    reports.push_back({"ReportStatistical", "ReportStatistical.rpt",
                       QVariantList{start, end, pa, kAddress, kCompany}, fiveMenuValues, QString(),
                       kCensusDay,
                       QStringList{"DIAGNOSTIC REPORT",
                                   "Subtotal DIAGNOSTIC 3 5,100.00 2 1,100.00 2 540.00 7 6,740.00"},
                       QStringList{"200005"}});
    // Subtotal PA adds its three patient groups: 6 + 2 + 2 = 10 and 12 + 2 + 2 = 16 in the count
    // columns, and 8,075.00 + 1,100.00 + 540.00 = 9,715.00.
    reports.push_back(
        {"ReportIncome", "ReportIncome.rpt", QVariantList{start, end, pa, kAddress, kCompany},
         fiveMenuValues, QString(), kCensusDay,
         QStringList{"INCOME REPORT",
                     "PA - RESPIRATORY THERAPY IN-PATIENTS 6 12 8,075.00 OUT-PATIENTS 2 2 "
                     "1,100.00 CASH PATIENTS 2 2 540.00 Subtotal PA 10 16 9,715.00"},
         QStringList{}});
    reports.push_back({"IncomeReport.RPT", "IncomeReport.RPT", QVariantList{start, end, kCompany},
                       datesAndCompany, QString(), kCensusDay,
                       QStringList{"INCOME REPORT", kAddress, "GRAND TOTAL 18 35 19,387.00"},
                       QStringList{}});
    // The address comes before the company in this template's order.
    reports.push_back(
        {"CommissionReport", "CommissionReport.rpt", QVariantList{start, end, kAddress, kCompany},
         QStringList{"Start", "End", "Address", "Company"}, QString(), kCensusDay,
         QStringList{"COMMISSION REPORT",
                     "D003 - DR. TAN, ROBERTO CHUA 10/29/2026 C4990PA 260087 AQUINO, BENJAMIN SY "
                     "300.00",
                     "GRAND TOTAL (2 fee(s)) 400.00"},
         QStringList{}});
    reports.push_back(
        {"rptStatusReport", "rptStatusReport.rpt", QVariantList{start, end, kCompany},
         datesAndCompany, QString(), kCensusDay,
         QStringList{"REQUEST STATUS REPORT", "PENDING 12/13/2026", "PROCESSED: 1 request(s)",
                     "TOTAL: 2 request(s)"},
         QStringList{"P003"}});  // ward requests to the department are no pharmacy requests
    reports.push_back({"CensusReport_Procedures", "CensusReport_Procedures.RPT",
                       QVariantList{start, end, kCompany}, datesAndCompany, QString(), kCensusDay,
                       QStringList{"PROCEDURE CENSUS REPORT", "P004 NEBULIZATION 3 0 0 3 9",
                                   "patients served: 7"},
                       QStringList{}});
    reports.push_back(
        {"CensusReport_Supplies", "CensusReport_Supplies.RPT", QVariantList{start, end, kCompany},
         datesAndCompany, QString(), kCensusDay,
         QStringList{"SUPPLIES CENSUS REPORT", "100001 SALBUTAMOL 2.5MG/2.5ML NEBULE 4 0 0 4 1",
                     "GRAND TOTAL 10 0 0 10"},
         QStringList{}});
    // Only the unpaid note prints; the two notes listed as absent are the paid one and the revoked
    // one.
    reports.push_back(
        {"PromissoryNote", "PromissoryNote.RPT", QVariantList{start, end, kCompany},
         datesAndCompany, QString(), kCensusDay,
         QStringList{"PROMISSORY NOTE REPORT", "PA2002 12/13/2026 100003 CRUZ, MARIA LOURDES DIAZ",
                     "TOTAL UNPAID 150.00"},
         QStringList{"PA2001", "PA2003"}});  // paid; revoked
    reports.push_back(
        {"PulmoMonthlyReport_InPatient", "PulmoMonthlyReport_InPatient.rpt",
         QVariantList{start, end, kCompany, kAddress}, summary, QString(), kCensusDay,
         QStringList{"IN-PATIENT SUMMARY REPORT", "Total of AQUINO, BENJAMIN SY 22 12,252.00",
                     "GRAND TOTAL (14 line(s)) 31 17,747.00"},
         QStringList{"OR0045850"}});
    reports.push_back(
        {"PulmoMonthlyReport_OutPatient", "PulmoMonthlyReport_OutPatient.rpt",
         QVariantList{start, end, kCompany, kAddress}, summary, QString(), kCensusDay,
         QStringList{"OUT-PATIENT SUMMARY REPORT", "GRAND TOTAL (2 line(s)) 2 1,100.00"},
         QStringList{"W103"}});
    reports.push_back(
        {"PulmoMonthlyReport_Cash", "PulmoMonthlyReport_Cash.rpt",
         QVariantList{start, end, kCompany, kAddress}, summary, QString(), kCensusDay,
         QStringList{"CASH PATIENT SUMMARY REPORT", "OR0045902 SALAZAR, MIGUEL BONDOC W103 WALK-IN",
                     "GRAND TOTAL (2 line(s)) 2 540.00"},
         QStringList{}});
    reports.push_back({"PulmoMonthlyReport_Prepaid", "PulmoMonthlyReport_Prepaid.rpt",
                       QVariantList{start, end, kCompany, kAddress}, summary, QString(), kCensusDay,
                       QStringList{"PREPAID SUMMARY REPORT",
                                   "260087 AQUINO, BENJAMIN SY Hosp. No. 100007 Room 310",
                                   "GRAND TOTAL (1 line(s)) 390.00"},
                       QStringList{"OR0045871"}});  // a walk-in's payment
    // The company and address lead, and the preparer's name is printed after the label "Prepared
    // by:".
    reports.push_back(
        {"RentalReport", "RentalReport.rpt", QVariantList{kCompany, kAddress, start, end, kUser},
         QStringList{"Company", "Address", "Start", "End", "PreparedBy"}, QString(), kCensusDay,
         QStringList{"EQUIPMENT RENTAL REPORT",
                     "Subtotal RENTAL - VENTILATOR (1 rental(s)) 3 7,500.00",
                     "GRAND TOTAL (2 rental(s)) 7 8,700.00", "Prepared by: " + kUser},
         QStringList{}});
    // The daily income report reads the workstation's day.
    reports.push_back({"PulmoDailyIncomeReport, charge patients", "PulmoDailyIncomeReport.RPT",
                       QVariantList{QStringLiteral("A")}, QStringList{"Kind"}, QString(),
                       QDate(2026, 12, 9),
                       QStringList{"DAILY INCOME REPORT", "CHARGE PATIENTS (IN/OUT) 12/09/2026",
                                   "TOTAL FOR THE DAY (3 line(s)) 3 1,720.00"},
                       QStringList{"OR00"}});
    // Kind "B" prints the cash patients of the chosen day, while "A" in the previous case prints
    // charge patients; each case sets its own day.
    reports.push_back({"PulmoDailyIncomeReport, cash patients", "PulmoDailyIncomeReport.RPT",
                       QVariantList{QStringLiteral("B")}, QStringList{"Kind"}, QString(),
                       QDate(2026, 12, 12),
                       QStringList{"DAILY INCOME REPORT", "CASH PATIENTS 12/12/2026",
                                   "OR0045902 SALAZAR, MIGUEL BONDOC W103 WALK-IN",
                                   "TOTAL FOR THE DAY (1 line(s)) 1 150.00"},
                       QStringList{}});
    // Both census cases pass the day as text and name a procedure to run first; the two procedure
    // names differ in the case of their schema.
    reports.push_back({"CensusByStation", "CensusByStation.RPT", QVariantList{usDate(kCensusDay)},
                       QStringList{"CensusDate"}, "PATIENT_DATA.sp_adm_censusbystation", kCensusDay,
                       QStringList{"CENSUS BY STATION", "As of " + usDate(kCensusDay),
                                   "Patients in STN2: 3", "TOTAL PATIENTS: 9"},
                       QStringList{"260007", "260087"}});  // discharged
    reports.push_back({"GrandCensus", "GrandCensus.RPT", QVariantList{usDate(kCensusDay)},
                       QStringList{"CensusDate"}, "patient_data.sp_adm_censusallpatient",
                       kCensusDay,
                       QStringList{"ALL PATIENTS CENSUS", "As of " + usDate(kCensusDay),
                                   "TOTAL PATIENTS: 9", "STN4 2"},
                       QStringList{"260007"}});
    // PatientGroup 0 prints under "IN-PATIENTS"; 3 and 2 in the next cases print "ALL PATIENTS"
    // and "CASH PATIENTS".
    reports.push_back(
        {"PulmoMonthlyReport_PerExam", "PulmoMonthlyReport_PerExam.RPT",
         QVariantList{usDate(kStart), usDate(kEnd), 0, QStringLiteral("P004"), kAddress},
         QStringList{"Start", "End", "PatientGroup", "ExamCode", "Address"}, QString(), kCensusDay,
         QStringList{"TRANSACTION REPORT", "IN-PATIENTS", "P004 - NEBULIZATION",
                     "GRAND TOTAL (3 line(s)) 9 2,975.00"},
         QStringList{"P003"}});
    // With all patients, the 18 lines and 19,387.00 match the grand totals of the monthly income
    // templates above.
    reports.push_back(
        {"PulmoMonthlyReport.RPT, all patients", "PulmoMonthlyReport.RPT",
         QVariantList{usDate(kStart), usDate(kEnd), 3, kAddress},
         QStringList{"Start", "End", "PatientGroup", "Address"}, QString(), kCensusDay,
         QStringList{"TRANSACTION REPORT", "ALL PATIENTS", "GRAND TOTAL (18 line(s)) 35 19,387.00"},
         QStringList{}});
    reports.push_back({"PulmoMonthlyReport.RPT, cash patients", "PulmoMonthlyReport.RPT",
                       QVariantList{usDate(kStart), usDate(kEnd), 2, kAddress},
                       QStringList{"Start", "End", "PatientGroup", "Address"}, QString(),
                       kCensusDay, QStringList{"CASH PATIENTS", "GRAND TOTAL (2 line(s)) 2 540.00"},
                       QStringList{"C4990PA"}});
    reports.push_back({"PulmoStatisticalReport", "PulmoStatisticalReport.RPT",
                       QVariantList{start, end, kCompany}, datesAndCompany, QString(), kCensusDay,
                       QStringList{"STATISTICAL REPORT", kAddress, "GRAND TOTAL 12 2 2 16"},
                       QStringList{}});
    // The list is rebuilt on each call, so a caller may change its copy freely.
    return reports;
}

}  // namespace demoreports
