/*
 * Runs the program's start in one pass: department and log-in time, the log-in dialog and its
 * connection, hospital settings, the shared search components, the log-in record, then the main
 * window. Each failure after the log-in ends the start with exit status 1. A failure after the
 * log-in record is written also writes the log-out: directly when patient search fails, and
 * through the main window's unload when binding fails. End then lets the windows go before the
 * shared context is reset.
 */
#include "shell/Startup.h"

#include <QDebug>

#include "assessment/AssessmentWindows.h"
#include "charges/ChargeWindows.h"
#include "patients/PatientWindows.h"
#include "platform/Clock.h"
#include "platform/components/KeyPress.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsPatient.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "receivables/LedgerWindows.h"
#include "receivables/ReceivableWindows.h"
#include "results/ResultWindows.h"
#include "services/HospitalSettings.h"
#include "services/LoginRecord.h"
#include "services/PatientComponents.h"
#include "services/ProgramContext.h"
#include "shell/PeripheryWindows.h"
#include "shell/SchemaUpgradeWindow.h"
#include "shell/frmMainMenu.h"
#include "shell/reports/ReportWindows.h"
#include "ward/WardWindows.h"

// Any code other than "8" changes nothing, leaving DeptCode and DeptRevenueID as they were.
void InitDepartment(const QString& code) {
    if (code == QLatin1String("8")) {
        Program().DeptCode = QStringLiteral("PA");
        Program().DeptRevenueID = QStringLiteral("PA");
    }
}

namespace {

// Dereferences p.CodeSearch, so it is called only after Main creates that component. HospCompany
// comes from the hospital settings loaded just before.
void initialiseCodeSearch(ProgramContext& p) {
    p.CodeSearch->MTS_Server = QString();
    p.CodeSearch->Initialize_Classes();
    p.CodeSearch->CompanyName = p.HospCompany;
    p.CodeSearch->SearchMode = true;
    p.CodeSearch->Connection = &MainConnection();
}

// RevenueID takes the department code, which Main sets to "PA".
void initialiseDeptSearch(ProgramContext& p) {
    p.DeptSearch->Initialize_Classes();
    p.DeptSearch->InitConnection = &MainConnection();
    p.DeptSearch->Hospital = p.HospCompany;
    p.DeptSearch->RevenueID = p.DeptCode;
}

}  // namespace

StartOutcome Main() {
    // Returned for every failure the user has already been told about. A default-built outcome
    // ({}) means the log-in was cancelled, with exit status 0.
    const StartOutcome couldNotStart{false, 1};
    ProgramContext& p = Program();
    InitDepartment(QStringLiteral("8"));

    // The log-in time is the moment the program started, before the password is typed.
    const QDateTime loginTime = Clock::workstationNow();
    p.LoginTime = generalDateText(loginTime);

    p.CurrentUser = std::make_shared<clsCurrentUser>();
    // Set again after InitDepartment, so DeptCode is "PA" whatever code that call received.
    p.DeptCode = QStringLiteral("PA");
    p.CurrentUser->PasswordDeptcode = QStringLiteral("PA");
    // Opening the data folder brings one of an earlier version up to date first.
    showSchemaUpgradeProgress();
    p.CurrentUser->showmain();
    // Without a connection the data folder was refused, the user told why, before any log-in.
    if (!p.CurrentUser->SQLCONNECTION()) return couldNotStart;
    if (!p.CurrentUser->Connected()) return {};  // the log-in cancelled

    // The connection opened by the log-in becomes the program's shared one, and its default
    // database is set before any query below.
    p.SharedConnection = p.CurrentUser->sharedConnection();
    db::Connection& connection = MainConnection();
    connection.defaultDatabase = QStringLiteral("CLINICAL_AREA");
    p.CurrentEmployeeCode = p.CurrentUser->EmployeeCode();

    QString settingsError;
    // Settings are loaded before the search components because initialiseCodeSearch reads
    // HospCompany from them.
    if (!loadHospitalSettings(connection, p, &settingsError)) {
        MsgBox(settingsError, vbCritical, QStringLiteral("Critical Error"));
        return couldNotStart;
    }

    p.KeyPressComponent = std::make_shared<KeyPress>();
    p.PatientSearch = std::make_shared<clsPatientSearch>();
    p.CodeSearch = std::make_shared<clsCodeSearch>();
    p.DeptSearch = std::make_shared<clsDeptSearch>();
    initialiseCodeSearch(p);
    initialiseDeptSearch(p);

    // If the log-in record fails, the start ends before any window is registered, and no log-out
    // is written for a log-in that was never recorded.
    try {
        writeLoginRecord(connection, p.CurrentEmployeeCode, loginTime);
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbCritical, QStringLiteral("Critical Error"));
        return couldNotStart;
    }

    if (!p.PatientSearch->InitConnection(QString(), connection.connectionString(), &connection)) {
        // Nothing can be done without patient look-ups; close the record just written so
        // the run leaves no open log-in behind.
        qWarning("The patient-search component could not be initialised; the program ends.");
        try {
            writeLogout(connection, p.CurrentEmployeeCode);
        } catch (const db::DbError& e) {
            qWarning().noquote() << e.message();
        }
        return couldNotStart;
    }

    openPatientComponents(p);
    p.DrugComponent = std::make_shared<clsDrug>();

    // Every window is registered before the main window is fetched from the registry, so its
    // commands can open any of them.
    registerProgramWindows();
    frmMainMenu& mainWindow = FormRegistry::instance().get<frmMainMenu>();
    // A main window that cannot bind the supplies components closes itself during its
    // load, and with it the program.
    if (!mainWindow.showModeless()) return couldNotStart;
    return {true, 0};
}

// Clears the registry first, so all windows are gone before the program context and its components
// are reset.
void End() {
    FormRegistry::instance().clear();
    resetProgramContext();
}

void registerProgramWindows() {
    registerPeripheryWindows();
    registerPatientWindows();
    registerReportWindows();
    registerChargeWindows();
    registerAssessmentWindows();
    registerResultWindows();
    registerWardWindows();
    registerReceivableWindows();
    registerLedgerWindows();
}
