#pragma once

#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
}
class clsCurrentUser;
class clsCodeSearch;
class clsPatientSearch;
class clsDrug;

// The values every window reads: the department, the logged-in user and the one
// connection, the hospital settings and the shared components. Start-up fills it;
// the few values other windows write are named with their writer.
struct ProgramContext {
    // Department
    QString DeptCode;       // "PA"
    QString DeptRevenueID;  // "PA"

    // User and connection. MainConnection and LogConnection are the user's one connection.
    std::shared_ptr<clsCurrentUser> CurrentUser;  // replaced by the lock screen's unlock
    QString CurrentEmployeeCode;                  // the user who started the program
    std::shared_ptr<db::Connection> SharedConnection;  // keeps the connection for the run
    db::Connection* MainConnection = nullptr;
    db::Connection* LogConnection = nullptr;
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
    std::shared_ptr<clsCodeSearch> CodeSearch;
    std::shared_ptr<clsPatientSearch> PatientSearch;
    std::shared_ptr<clsDrug> DrugComponent;  // its connection is given by the main window's load

    // Written by other windows
    bool IsCancelMode = false;  // mode of the pending-request worklist
    QVariant ServerDate;        // last server date-time read
    QString SuppliesRevenueID;
    QString MedsRevenueID;
    bool IsDisplaySelected = false;

    // Report questions, written by the report option dialogs
    QString ReportStartDate;  // start date, or "CANCEL"
    QString ReportEndDate;
    QString ReportPatientGroup;
    QString ReportPerExam;
    QString ReportProcedureCode;
};

// The program's one context.
ProgramContext& Program();
// Tests: start again from an empty context.
void resetProgramContext();
