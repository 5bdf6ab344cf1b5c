#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The department's management reports the main window opens: one row per report
// command of the menu bar and per report launch of the navigation bar's report buttons.

// A value of a report's parameter list, read when the command runs.
enum class ReportValue {
    Start,          // ReportStartDate as the date question left it
    End,            // ReportEndDate as the date question left it
    StartText,      // ReportStartDate as "mm/dd/yyyy"
    EndText,        // ReportEndDate as "mm/dd/yyyy"
    Company,        // HospCompany
    Address,        // HospAddress1
    User,           // the logged-in user's name, read from the user component
    Today,          // the workstation's date as "mm/dd/yyyy"
    PatientGroup,   // ReportPatientGroup as text ("0" in, "1" out, "2" cash, "3" all)
    ProcedureCode,  // ReportProcedureCode
    Fixed,          // the row's own text
};

struct ReportParameter {
    ReportValue value = ReportValue::Fixed;
    QString text;  // for Fixed
};

// What a command asks before it opens its report.
enum class ReportQuestion {
    None,
    DateRange,  // frmDateEntry
};

struct ReportCommand {
    QString item;                // the menu item's control name, or the navigation button's report
    bool navigationBar = false;  // a launch of a navigation-bar button, not a menu item
    QString onlyAt;              // the row runs only at this client site ("" = any site)
    QString notAt;               // the row runs at every site but this one ("" = none excluded)
    QString right;               // the right asked first ("" = none)
    ReportQuestion question = ReportQuestion::None;
    QString prepare;  // catalogue procedure run first with today's date ("" = none)
    QString templateName;
    QList<ReportParameter> parameters;
    QString caption;             // the viewer's caption
    bool checkTemplate = false;  // a missing template file is told before anything opens
    bool offerExport = false;    // asks whether to export the report to a spreadsheet
};

// Item names of the navigation bar's report launches. Their right and option dialog are
// asked by the navigation command before the launch; the transaction report offers its
// export at site PZN, as the navigation command passes it.
namespace NavigationReportItem {
inline const QString CensusByStation = QStringLiteral("Census by Station");
inline const QString AllPatientCensus = QStringLiteral("All Patient Census");
inline const QString TransactionReport = QStringLiteral("Audit Report");
inline const QString TransactionReportPerExam = QStringLiteral("Audit Report, per exam");
inline const QString StatisticalReport = QStringLiteral("Statistical Report");
}  // namespace NavigationReportItem

// Every row, in the order of the menu tree, then the navigation bar's launches.
const QList<ReportCommand>& reportCommands();
// The row an item runs at the client site; nullptr when the item has none there.
const ReportCommand* findReportCommand(const QString& item, const QString& site);
// The menu items that run a report command (each once).
QStringList reportMenuItems();
