/*
 * Adds the window's own menus to the shared menu bar and gives every named item its command:
 * entries of a fixed table act on the main window, and report items go through runReportMenuItem.
 * installMenuCommands needs the bar to exist on the window and must build the menus before setting
 * commands, because setCommand ignores names it does not know. Each command is a function taking
 * the main window, so one table serves any window passed in.
 */
#include "shell/mainwindow/MenuCommands.h"

#include <QAction>

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/NamedWindows.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/NavigationCommands.h"
#include "shell/mainwindow/ReportCommandTable.h"
#include "shell/mainwindow/ReportCommands.h"
#include "shell/mainwindow/frmStandBy.h"

namespace {

using Action = std::function<void(frmMainMenu&)>;

Action menuOpensModal(const char* window) {
    // Each press opens the named window modally, blocking the main window until it closes.
    return [name = QString::fromLatin1(window)](frmMainMenu&) { NamedWindows::showModal(name); };
}

// Modeless: the main window stays usable; a second press brings the open window forward.
Action openModeless(const char* window) {
    return [name = QString::fromLatin1(window)](frmMainMenu&) { NamedWindows::showModeless(name); };
}

// The navigation bar's command of that button, with its right and gate: the menu item and
// the button are one command.
Action navigation(int group, int position) {
    // Group and position are copied into the function, so one table entry always dispatches the
    // same button.
    return [group, position](frmMainMenu& w) { dispatchNavigationCommand(w, group, position); };
}

// The stand-by window comes from the form registry and is shown modally, so the main window waits
// until it closes.
void lockComputer(frmMainMenu&) { FormRegistry::instance().get<frmStandBy>().showModal(); }

// Nebulization records belong to site ROSKE; elsewhere the window is only loaded, hidden.
void nebulization(frmMainMenu&) {
    const QString name = QStringLiteral("frmNebulization");
    // At ROSKE the window is shown modally; elsewhere it is only loaded and stays hidden, and a
    // window that is not a Form is left alone.
    if (Program().HospClientName == QLatin1String("ROSKE")) {
        NamedWindows::showModal(name);
        return;
    }
    if (auto* form = qobject_cast<Form*>(FormRegistry::instance().window(name)))
        form->ensureLoaded();
}

// Pairs each control name with its action; the shortcut notes repeat the keys given in
// buildWindowMenus, and mnuLedger belongs to the report menus built by MainMenuBar itself.
QList<MenuWindowCommand> buildMenuCommands() {
    return {
        {QStringLiteral("mnuLedger"), navigation(2, 2)},  // Ctrl+P, right "10"
        {QStringLiteral("mnuUserLog"), menuOpensModal("frmPassEntry")},
        {QStringLiteral("mnuNebulazation"), nebulization},                          // Ctrl+N
        {QStringLiteral("mnuChargeslip"), menuOpensModal("frmChargeslipsetting")},  // Ctrl+C
        {QStringLiteral("mnuLock"), lockComputer},                                  // Ctrl+L
        {QStringLiteral("mnuPending"), openModeless("frmCommunication")},           // F1
        {QStringLiteral("mnuInRequest"), navigation(0, 2)},                         // F2, right "3"
        {QStringLiteral("mnuPharma"), openModeless("frmPHEntry")},                  // F3
        {QStringLiteral("mnuCSR"), openModeless("frmCSEntry")},                     // F4
        {QStringLiteral("mnuCancellation"), navigation(2, 0)},                      // F5, right "8"
        {QStringLiteral("mnuSearchCSlip"), menuOpensModal("frmChargeSlipSearch")},  // F6
    };
}

// Every item is added first, each with the placeholder command, and only then hidden, so later
// setCommand calls find them all.
void buildWindowMenus(MainMenuBar& bar) {
    bar.addBarItem(QStringLiteral("mnuUserLog"), QStringLiteral("User Log"));

    QMenu* others = bar.addMenu(QStringLiteral("mnuOthers"), QStringLiteral("Others"));
    bar.addItem(others, QStringLiteral("mnuNebulazation"), QStringLiteral("Nebulization"),
                QStringLiteral("Ctrl+N"));

    QMenu* maintenance =
        bar.addMenu(QStringLiteral("mnuMaintenance"), QStringLiteral("File Maintenance"));
    bar.addItem(maintenance, QStringLiteral("mnuChargeslip"),
                QStringLiteral("Change Chargeslip Settings"), QStringLiteral("Ctrl+C"));
    bar.addItem(maintenance, QStringLiteral("mnuLock"), QStringLiteral("Lock Computer"),
                QStringLiteral("Ctrl+L"));
    bar.addSeparator(maintenance, QStringLiteral("mnu3"));
    bar.addItem(maintenance, QStringLiteral("mnuPending"), QStringLiteral("Pending Request"),
                QStringLiteral("F1"));
    bar.addItem(maintenance, QStringLiteral("mnuInRequest"),
                QStringLiteral("In-Patient Request Entry"), QStringLiteral("F2"));
    bar.addItem(maintenance, QStringLiteral("mnuPharma"), QStringLiteral("Pharmacy Request Entry"),
                QStringLiteral("F3"));
    bar.addItem(maintenance, QStringLiteral("mnuCSR"), QStringLiteral("CSR Request Entry"),
                QStringLiteral("F4"));
    bar.addItem(maintenance, QStringLiteral("mnuCancellation"),
                QStringLiteral("Request Cancellation"), QStringLiteral("F5"));
    bar.addItem(maintenance, QStringLiteral("mnuSearchCSlip"), QStringLiteral("Search ChargeSlip"),
                QStringLiteral("F6"));

    // Hidden as designed; no site shows them. "Others" hides its menu only: Ctrl+N is the
    // road to the nebulization records.
    for (const char* hidden : {"mnuChargeslip", "mnuSearchCSlip"})
        bar.item(QString::fromLatin1(hidden))->setVisible(false);
    // Must come after the Nebulization item is added, since only the items present now get their
    // Ctrl+N shortcut moved to the window.
    bar.hideKeepingShortcuts(QStringLiteral("mnuOthers"));
}

}  // namespace

const QList<MenuWindowCommand>& menuWindowCommands() {
    // A function-local static, built on the first call only; every later call returns the same
    // list.
    static const QList<MenuWindowCommand> commands = buildMenuCommands();
    return commands;
}

void installMenuCommands(frmMainMenu& window) {
    MainMenuBar& bar = *window.ui().menus;
    // Creates the window items before the loops below; without it their setCommand calls would
    // find no item and do nothing.
    buildWindowMenus(bar);
    frmMainMenu* w = &window;
    // Each command holds the window's address, not a copy of the window, and replaces the
    // placeholder that addItem or addBarItem gave the item.
    for (const MenuWindowCommand& c : menuWindowCommands())
        bar.setCommand(c.item, [w, action = c.action] { action(*w); });
    // Set after the table, so a name present in both lists keeps the report command, since
    // setCommand replaces the earlier one.
    for (const QString& item : reportMenuItems())
        bar.setCommand(item, [w, item] { runReportMenuItem(*w, item); });
}
