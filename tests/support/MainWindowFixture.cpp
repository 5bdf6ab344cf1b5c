/*
 * Prepares a logged-in session for the main menu window and lets tests replace a user's rights and
 * read the run's log-in remarks. Because gateStandIns is declared before db, its overrides are
 * registered before the test database is built. The constructor logs in, then creates the drug
 * component and registers the charge windows. window() fetches the frmMainMenu from FormRegistry,
 * and load() runs its load step. MainWindowGateStandIns keeps each ProcedureOverride it creates in
 * m_standIns, so they last as long as the fixture.
 */
#include "tests/support/MainWindowFixture.h"

#include "charges/ChargeWindows.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/ProcedureCatalog.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"

MainWindowFixture::MainWindowFixture(const QString& employeeId) {
    // Logs in first, then creates the drug component and registers the charge windows to match
    // what start-up leaves behind.
    db.logIn(employeeId);
    Program().DrugComponent = std::make_shared<clsDrug>();
    registerChargeWindows();
}

frmMainMenu& MainWindowFixture::window() { return FormRegistry::instance().get<frmMainMenu>(); }

frmMainMenu& MainWindowFixture::load() {
    frmMainMenu& w = window();
    w.load();
    return w;
}

// Deleting before inserting leaves the user with exactly one saved-rights row; an empty
// savedRights still inserts a row.
void MainWindowFixture::setRights(const QString& employeeId, const QString& savedRights) {
    db.connection().execute(
        QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoUserRights WHERE EmployeeID = ?"),
        {employeeId});
    db.connection().execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoUserRights "
                                           "(EmployeeID, EmployeeRights) VALUES (?, ?)"),
                            {employeeId, savedRights});
}

// Looks up the log-in record by the connection's runLoginSequence and returns its Remarks text.
QString MainWindowFixture::remarks() {
    db::Connection& c = db.connection();
    return c
        .open(QStringLiteral(
                  "SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
              {c.runLoginSequence})
        .text(0);
}

MainWindowGateStandIns::MainWindowGateStandIns() {
    struct StandIn {
        const char* name;
        const char* sql;
        QStringList arguments;
    };
    const StandIn standIns[] = {
        {"CLINICAL_AREA.sp_pulmoCommunication",
         "SELECT IdNum, RequestCode FROM STATION.tbNurseCommunicationFile WHERE DepartmentID = "
         "'PA' "
         "AND COALESCE(RecordStatus, '') NOT IN ('X', 'W', 'R', '1', 'C') GROUP BY IdNum, "
         "RequestCode",
         {}},
        {"CLINICAL_AREA.sp_pulmoGetResultsEntry",
         "SELECT requestnum FROM CLINICAL_AREA.tbPulmoMaster WHERE requeststatus = 'X'",
         {QStringLiteral("Text")}},
        {"CLINICAL_AREA.sp_PulmoGetCancelRequest",
         "SELECT requestnum FROM CLINICAL_AREA.tbPulmoMaster WHERE requeststatus = 'X'",
         {}},
        {"CLINICAL_AREA.sp_pulmoassessment", "SELECT refnum FROM BILLING.tbCashAssessment", {}},
        {"CLINICAL_AREA.sp_pulmocashlink",
         "SELECT Ornumber FROM BILLING.tbCashAssessment WHERE COALESCE(Ornumber, '') <> '' AND "
         "RevenueID = 'PA' "
         "AND LinkStatus IS NULL AND CancelStatus IS NULL",
         {}},
    };
    for (const StandIn& s : standIns) {
        const QString name = QString::fromLatin1(s.name);
        // A procedure the catalogue already has keeps its own implementation; only missing names
        // get an override.
        if (db::ProcedureCatalog::instance().contains(name)) continue;
        const QString sql = QString::fromLatin1(s.sql);
        // The lambda captures sql by value so the query outlives the loop, and it ignores its call
        // arguments; s.arguments is passed to ProcedureOverride unchanged.
        m_standIns.push_back(std::make_unique<ProcedureOverride>(
            name, [sql](db::Connection& c, const QVariantList&) { return c.open(sql); },
            s.arguments));
    }
}
