/*
 * Holds the navigation bar's command table and runs its entries. Each command names a group and
 * position, a right number, an optional gate query and an action. buildNavigationCommands makes
 * the list once, using small helpers that turn window names, report kinds and menu names into
 * actions. dispatchNavigationCommand looks a command up by group and position, checks the current
 * user's right, runs the gate query, and only then calls the action with the main window, so a
 * refused right or an empty gate result never opens anything.
 */
#include "shell/mainwindow/NavigationCommands.h"

#include <QCursor>
#include <QMenu>

#include "patients/frmListPatient.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/NamedWindows.h"
#include "services/ProgramContext.h"
#include "services/rights/clsCheckAccess.h"
#include "services/rights/frmUserRights.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/NavigationReports.h"
#include "shell/mainwindow/OpenChargeEntry.h"

namespace {

// Keeps a QString copy of the name instead of the char pointer; the result of showModal is not
// used.
NavigationAction buttonOpensModal(const char* window) {
    return [name = QString::fromLatin1(window)](frmMainMenu&) { NamedWindows::showModal(name); };
}

// Result entry and request cancellation both open frmResultEntry and differ only in
// Program().IsCancelMode, which is set on every run before the window is shown.
NavigationAction openWorklist(bool cancelMode) {
    return [cancelMode](frmMainMenu&) {
        Program().IsCancelMode = cancelMode;
        NamedWindows::showModal(QStringLiteral("frmResultEntry"));
    };
}

// Shows a menu of the menu tree as a pop-up at the pointer.
NavigationAction popUp(const char* menu) {
    // The menu is looked up by name in the window's menu bar at click time; a name with no menu
    // shows nothing.
    return [name = QString::fromLatin1(menu)](frmMainMenu& w) {
        if (QMenu* m = w.ui().menus->menu(name)) m->popup(QCursor::pos());
    };
}

NavigationAction report(NavigationReport which) {
    return [which](frmMainMenu&) { openNavigationReport(which); };
}

void openInPatientList(frmMainMenu&) {
    FormRegistry::instance().get<frmListPatient>().openForInPatientRequests();
}

// A report that asks its option dialog first; a cancelled dialog ends the command.
bool askReportOptions(const QString& dialog) {
    // Ends the command when the dialog's showModal returns false, or when the dialog left
    // ReportStartDate reading "CANCEL".
    if (!NamedWindows::showModal(dialog)) return false;
    return Program().ReportStartDate.toString() != QLatin1String("CANCEL");
}

// At GELTAV the button pops up the mnuAuditReport menu and no options dialog runs. At other sites
// the options dialog runs first, and the transaction report offers an export only at PZN.
void auditReport(frmMainMenu& w) {
    const QString site = Program().HospClientName;
    if (site == QLatin1String("GELTAV")) {
        popUp("mnuAuditReport")(w);
        return;
    }
    if (!askReportOptions(QStringLiteral("frmDailyReport"))) return;
    openNavigationReport(NavigationReport::TransactionReport, site == QLatin1String("PZN"));
}

void statisticalReport(frmMainMenu&) {
    if (!askReportOptions(QStringLiteral("frmDateEntry"))) return;
    openNavigationReport(NavigationReport::StatisticalReport);
}

// The window closes only on a Yes answer.
void quitApplication(frmMainMenu& w) {
    if (MsgBox(QStringLiteral("Are you sure you want to exit the program?"), vbQuestion | vbYesNo,
               QStringLiteral("Message")) == vbYes)
        w.close();
}

// No signed-in user, or CheckUserSettings returning false, ends the command without a message.
// This command has no right number, so this check is its only gate.
void userRights(frmMainMenu&) {
    const auto& user = Program().CurrentUser;
    if (!user || !user->CheckUserSettings()) return;
    FormRegistry::instance().get<frmUserRights>().showModal();
}

// The caption is read as UTF-8 and the right as Latin-1. The default gate has an empty procedure,
// which dispatch treats as no gate.
NavigationCommand command(int group, int position, const char* button, const char* right,
                          NavigationAction action, NavigationGate gate = {}) {
    NavigationCommand c;
    c.group = group;
    c.position = position;
    c.button = QString::fromUtf8(button);
    c.right = QString::fromLatin1(right);
    c.gate = std::move(gate);
    c.action = std::move(action);
    return c;
}

NavigationGate gate(const char* procedure, QVariantList args, const char* refusal,
                    const QString& title) {
    return {QString::fromLatin1(procedure), std::move(args), QString::fromLatin1(refusal), title};
}

QList<NavigationCommand> buildNavigationCommands() {
    const QString message = QStringLiteral("Message");
    // The pending gate passes one empty string argument; the other gates pass none.
    const NavigationGate pending =
        gate("Clinical_Area.sp_pulmoGetResultsEntry", {QString()}, "No Patient Found.", message);
    const NavigationGate cancellable =
        gate("Clinical_Area.sp_PulmoGetCancelRequest", {}, "No Patient Found.", message);
    const NavigationGate cashLinks =
        gate("Clinical_Area.sp_pulmocashlink", {}, "No Data to Process.", message);
    const NavigationGate assessments =
        gate("CLINICAL_AREA.sp_pulmoassessment", {}, "No Patient Found!", QString());

    // Rights "5" and "19" each cover two buttons. Data Entry has only six captions, so the
    // sub-button at group 0 position 6 stays hidden.
    QList<NavigationCommand> list{
        command(0, 0, "Assessment", "1", buttonOpensModal("frmAssessment")),
        command(0, 1, "Charge Entry", "2", [](frmMainMenu&) { OpenChargeEntry(); }),
        command(0, 2, "In-Patient Request Entry", "3", openInPatientList),
        command(0, 3, "Discharge Notice", "4", [](frmMainMenu& w) { w.OpenDischargeNotice(); }),
        command(0, 4, "Pharmacy Request Entry", "5", buttonOpensModal("frmPHEntry")),
        command(0, 5, "CSR Request Entry", "5", buttonOpensModal("frmCSEntry")),
        command(0, 6, "", "", buttonOpensModal("frmListCashComm"), cashLinks),  // no button
        command(1, 0, "Result Entry", "6", openWorklist(false), pending),
        command(1, 1, "Result Inquiry", "7", buttonOpensModal("frmResultInquiry")),
        command(2, 0, "Request Cancellation", "8", openWorklist(true), cancellable),
        command(2, 1, "Re-Print Chargeslip", "9", buttonOpensModal("frmRePrinting")),
        command(2, 2, "Patient's Ledger", "10", buttonOpensModal("frmPatientLedger")),
        command(2, 3, "Census by Station", "11", report(NavigationReport::CensusByStation)),
        command(2, 4, "All Patient Census", "12", report(NavigationReport::AllPatientCensus)),
        command(3, 0, "Audit Report", "14", auditReport),
        command(3, 1, "Statistical Report", "15", statisticalReport),
        command(3, 2, "Monthly Report", "16", popUp("mnuReportMonthly")),
        command(3, 3, "Daily Income Report", "17", popUp("mnuReport")),
        command(3, 4, "Assessment Status", "18", buttonOpensModal("frmListAssessment"),
                assessments),
        command(3, 5, "Pharmacy Request Status", "19", buttonOpensModal("frmPHStatus")),
        command(3, 6, "CSR Request Status", "19", buttonOpensModal("frmCSRStatus")),
        command(4, 0, "Quit Application", "", quitApplication),
        command(4, 1, "User Rights", "", userRights),  // CheckUserSettings instead of a right
    };
    // These flags are matched by caption text, so they follow the captions written above.
    for (NavigationCommand& c : list) {
        // The audit report is a pop-up menu for everyone at GELTAV; a refused monthly
        // report says nothing.
        if (c.button == QLatin1String("Audit Report")) c.noRightAtSite = QStringLiteral("GELTAV");
        if (c.button == QLatin1String("Monthly Report")) c.silentRefusal = true;
    }
    return list;
}

}  // namespace

// Built on first call and kept for the program's life, so pointers returned by
// findNavigationCommand stay valid.
const QList<NavigationCommand>& navigationCommands() {
    static const QList<NavigationCommand> commands = buildNavigationCommands();
    return commands;
}

// Returns the first command with this group and position, or nullptr when there is none.
const NavigationCommand* findNavigationCommand(int group, int position) {
    for (const NavigationCommand& c : navigationCommands())
        if (c.group == group && c.position == position) return &c;
    return nullptr;
}

void dispatchNavigationCommand(frmMainMenu& window, int group, int position) {
    const NavigationCommand* command = findNavigationCommand(group, position);
    if (!command) return;
    runShowingErrors([&] {
        ProgramContext& p = Program();
        // The Audit Report has right "14" and noRightAtSite GELTAV, so at GELTAV no right is
        // checked, while at any other site right 14 must pass.
        const bool asksRight =
            !command->right.isEmpty() &&
            (command->noRightAtSite.isEmpty() || p.HospClientName != command->noRightAtSite);
        if (asksRight) {
            // The user logged in now, whoever unlocked the lock screen last.
            const QString employee = p.CurrentUser ? p.CurrentUser->EmployeeCode() : QString();
            if (!window.checkAccess().WithRights(employee, command->right)) {
                if (!command->silentRefusal) MsgBox(QStringLiteral("Access denied"), vbCritical);
                return;
            }
        }
        // The gate's procedure is called with its arguments; an empty result shows the refusal and
        // stops before the action.
        if (!command->gate.procedure.isEmpty()) {
            const db::RecordSet rows =
                MainConnection().call(command->gate.procedure, command->gate.args);
            if (rows.isEmpty()) {
                MsgBox(command->gate.refusal, vbOKOnly, command->gate.refusalTitle);
                return;
            }
        }
        // Reached only after both the right and the gate have passed. A throw anywhere in this
        // lambda stops the steps after it.
        command->action(window);
    });
}
