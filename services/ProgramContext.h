#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}
namespace reports {
class Report;
}
class clsCurrentUser;
class clsCodeSearch;
class clsDeptSearch;
class KeyPress;
class clsPatientSearch;
class clsPatient;
class clsAdmission;
class clsPatientMaster;
class clsDrug;
class clsListdrugs;
class clsRevenueCode;
class clsLoadExam;

// The values every window reads: the department, the logged-in user and the one
// connection, the hospital settings and the shared components. Start-up fills it;
// the few values other windows write are named with their writer.
struct ProgramContext {
    // Department
    QString DeptCode;       // "PA"
    QString DeptRevenueID;  // "PA"

    // User and connection. The run's one connection is reached through MainConnection().
    std::shared_ptr<clsCurrentUser> CurrentUser;       // replaced by the lock screen's unlock
    QString CurrentEmployeeCode;                       // the user who started the program
    std::shared_ptr<db::Connection> SharedConnection;  // keeps the connection for the run
    QString LoginTime;  // workstation time at start, general date form

    // Hospital settings
    QString HospCompany;
    QString HospAddress1;
    QString HospClientName;  // client-site code
    bool HospIsAllowWalkInEntry = false;
    bool HospIsMarkup = false;
    bool HospIsKestova = false;
    bool HospByGeneric = false;  // read by the main window's load

    // Shared components
    std::shared_ptr<KeyPress> KeyPressComponent;  // upper-casing of typed keys
    std::shared_ptr<clsCodeSearch> CodeSearch;
    std::shared_ptr<clsDeptSearch> DeptSearch;  // the department's in- and out-patient listings
    std::shared_ptr<clsPatientSearch> PatientSearch;
    std::shared_ptr<clsPatient> PatientComponent;      // opened on the main connection
    std::shared_ptr<clsAdmission> AdmissionComponent;  // PatientComponent's admission object
    std::shared_ptr<clsPatientMaster> PatientMasterComponent;  // PatientComponent's patient master
    std::shared_ptr<clsDrug> DrugComponent;  // its connection is given by the main window's load
    std::shared_ptr<clsListdrugs> DrugList;  // the item list, created by the main window's load

    // Shared class instances, created on first use (services/lookups: RevenueCodeLookup(),
    // ExamLoader())
    std::shared_ptr<clsRevenueCode> RevenueCodeLookupInstance;
    std::shared_ptr<clsLoadExam> ExamLoaderInstance;  // released by the cash patient listing

    // Written by other windows
    bool IsCancelMode = false;  // mode of the pending-request worklist
    QVariant ServerDate;        // last server date-time read
    QString SuppliesRevenueID;
    QString MedsRevenueID;
    bool IsDisplaySelected = false;

    // Report questions, written by the report option dialogs (shell/reports) and read by the
    // report commands right after the dialog closed. Handed over typed: dates as dates,
    // the exam code whole.
    QVariant
        ReportStartDate;  // the start date (a QDate), or the text "CANCEL" when the user cancelled
    QDate ReportEndDate;
    int ReportPatientGroup =
        -1;  // 0 in-, 1 out-, 2 cash, 3 all patients, 4 exit; -1 before the first use
    bool ReportPerExam = false;   // the transaction report is wanted per exam
    QString ReportProcedureCode;  // item code of the exam chosen for it

    // The one open report (services/reports): opened by OpenReport, released by the viewer or a
    // direct print.
    std::shared_ptr<reports::Report> CurrentReport;
};

// The program's one context.
ProgramContext& Program();
// Starts again from an empty context (tests, and the program's end).
void resetProgramContext();

// The run's one connection: the logged-in user's (also the one the log-in record and the
// activity log write to). Raises db::DbError "No user is logged in." before the log-in.
// Everything the program reads and writes goes through it.
db::Connection& MainConnection();
