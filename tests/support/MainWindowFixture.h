#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "tests/support/ModalScript.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"

class frmMainMenu;

// The list and gate procedures of other subsystems that the main window calls, as
// simple selections over the same tables, for as long as their own subsystem has not
// put them into the catalogue; a procedure the catalogue has is left as it is.
class MainWindowGateStandIns {
public:
    MainWindowGateStandIns();

private:
    std::vector<std::unique_ptr<ProcedureOverride>> m_standIns;
};

// A demo hospital with a user logged in as start-up leaves it (the drug component
// created), message boxes and modal windows scripted. load() loads the main window; its
// splash closes without waiting for its timer unless a test scripts it.
class MainWindowFixture {
public:
    explicit MainWindowFixture(const QString& employeeId = QStringLiteral("ADMIN01"));

    MainWindowGateStandIns gateStandIns;
    TestDatabase db;
    ScriptedMessages messages;
    ModalScript modal;

    frmMainMenu& window();
    frmMainMenu& load();
    // Replaces the user's saved rights ("|1|5" or "").
    void setRights(const QString& employeeId, const QString& savedRights);
    // The remark text of the run's log-in record.
    QString remarks();
};
