/*
 * Keeps every menu, submenu, item and separator in hashes keyed by lower-case control name, so
 * lookups ignore case. m_parents links each entry to its menu, and the visibility checks walk that
 * chain to the top-level menu, which has no parent entry. Commands are connected through a wrapper
 * that asks runsCommand at trigger time, so later visibility changes take effect without
 * reconnecting. The report menus exist from construction, which lets applySiteRules and setCommand
 * run right after the bar is made.
 */
#include "shell/mainwindow/MainMenuBar.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/MsgBox.h"

// The bar is the QObject parent, so this object is deleted with it.
MainMenuBar::MainMenuBar(QMenuBar* bar) : QObject(bar), m_bar(bar) { buildReportMenus(); }

QMenu* MainMenuBar::addMenu(const QString& name, const QString& caption, bool inBar) {
    // Parented to the bar even when it stays out of it, so pop-up menus are owned too.
    auto* menu = new QMenu(caption, m_bar);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    if (inBar) m_bar->addMenu(menu);
    // Registering a name again replaces the earlier entry, because QHash::insert overwrites.
    m_menus.insert(name.toLower(), menu);
    remember(name, menu->menuAction(), QString());
    m_inBar.insert(name.toLower(), inBar);
    return menu;
}

QMenu* MainMenuBar::addSubMenu(QMenu* parent, const QString& name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name.toLower(), menu);
    // The parent is recorded by its objectName, so the parent menu must have been made through
    // these methods for the chain to link up.
    remember(name, menu->menuAction(), parent->objectName());
    return menu;
}

QAction* MainMenuBar::addItem(QMenu* parent, const QString& name, const QString& caption,
                              const QString& shortcut) {
    QAction* action = parent->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
    remember(name, action, parent->objectName());
    // A placeholder until setCommand gives the item its real command.
    setCommand(name,
               [] { MsgBox(QStringLiteral("This window is not available yet."), vbInformation); });
    return action;
}

QAction* MainMenuBar::addSeparator(QMenu* parent, const QString& name) {
    QAction* separator = parent->addSeparator();
    separator->setObjectName(name);
    remember(name, separator, parent->objectName());
    return separator;
}

QAction* MainMenuBar::addBarItem(const QString& name, const QString& caption) {
    QAction* action = m_bar->addAction(caption);
    action->setObjectName(name);
    remember(name, action, QString());
    // Bar items count as top-level: they have no parent entry and are marked as in the bar.
    m_inBar.insert(name.toLower(), true);
    setCommand(name,
               [] { MsgBox(QStringLiteral("This window is not available yet."), vbInformation); });
    return action;
}

void MainMenuBar::remember(const QString& name, QAction* action, const QString& parent) {
    m_items.insert(name.toLower(), action);
    // Top-level entries get no parent entry; an empty value is what ends the chain walks.
    if (!parent.isEmpty()) m_parents.insert(name.toLower(), parent.toLower());
}

QAction* MainMenuBar::item(const QString& name) const { return m_items.value(name.toLower()); }

bool MainMenuBar::isShown(const QString& name) const {
    // Walks from the item up through its menus; for example mnuABGMonth checks mnuabgmonth, then
    // mnuprocedure, which is hidden by default, so it is not shown unless the GELTAV rule shows
    // mnuProcedure. A pop-up menu's action is never hidden here, so it counts as shown.
    for (QString key = name.toLower(); !key.isEmpty(); key = m_parents.value(key)) {
        const QAction* action = m_items.value(key);
        if (!action || !action->isVisible()) return false;
    }
    return true;
}

void MainMenuBar::hideKeepingShortcuts(const QString& name) {
    QMenu* hidden = menu(name);
    if (!hidden) return;
    // Only the menu's action is hidden; the menu and its items stay registered and visible, so
    // runsCommand still lets them run.
    hidden->menuAction()->setVisible(false);
    m_shortcutsOnly.insert(name.toLower());
    // A hidden menu takes no keys: its items' shortcuts are offered by the window instead.
    for (QAction* action : hidden->actions())
        if (!action->shortcut().isEmpty()) m_bar->window()->addAction(action);
}

// For example mnuNebulazation runs although its menu mnuOthers is hidden, because mnuOthers is in
// m_shortcutsOnly and is skipped. A hidden item such as mnuChargeslip never runs, whatever its
// menus are.
bool MainMenuBar::runsCommand(const QString& name) const {
    const QString key = name.toLower();
    const QAction* action = m_items.value(key);
    if (!action || !action->isVisible()) return false;
    for (QString menu = m_parents.value(key); !menu.isEmpty(); menu = m_parents.value(menu)) {
        if (m_shortcutsOnly.contains(menu)) continue;
        const QAction* menuAction = m_items.value(menu);
        if (!menuAction || !menuAction->isVisible()) return false;
    }
    return true;
}

QString MainMenuBar::topMenuOf(const QString& name) const {
    QString key = name.toLower();
    while (m_parents.contains(key)) key = m_parents.value(key);
    return key;
}

bool MainMenuBar::isInBar(const QString& name) const {
    // Names missing from m_inBar read as false, so items under pop-up menus such as mnuAuditReport
    // are never in the bar, even when shown.
    return isShown(name) && m_inBar.value(topMenuOf(name));
}

void MainMenuBar::setCommand(const QString& name, std::function<void()> command) {
    QAction* action = item(name);
    // An unknown name is ignored, so setCommand must come after the item is added.
    if (!action) return;
    const QString key = name.toLower();
    // The old connection is removed first, so an item runs exactly one command.
    if (m_commands.contains(key)) disconnect(m_commands.take(key));
    // A hidden item's shortcut key must not reach the window the item would open.
    m_commands.insert(
        key, connect(action, &QAction::triggered, this, [this, key, command = std::move(command)] {
            // Checked on each trigger, so a shortcut of an item hidden later does nothing.
            if (runsCommand(key)) command();
        }));
}

void MainMenuBar::buildReportMenus() {
    QMenu* audit = addMenu(QStringLiteral("mnuAuditReport"), QStringLiteral("AuditReport"), false);
    addItem(audit, QStringLiteral("mnuInPatient"), QStringLiteral("In-Patient"));
    addItem(audit, QStringLiteral("mnuOutPatient"), QStringLiteral("Out-Patient"));

    QMenu* monthly = addMenu(QStringLiteral("mnuReportMonthly"), QStringLiteral("Monthly Report"));
    QMenu* procedures =
        addSubMenu(monthly, QStringLiteral("mnuProcedure"), QStringLiteral("Procedures"));
    addItem(procedures, QStringLiteral("mnuABGMonth"), QStringLiteral("ABG Monthly"));
    addItem(procedures, QStringLiteral("mnuABGDaily"), QStringLiteral("ABG Daily"));
    addItem(procedures, QStringLiteral("mnuProcedureStat"), QStringLiteral("Statistical Report"));
    QMenu* meds = addSubMenu(monthly, QStringLiteral("mnuMedsSupplies"),
                             QStringLiteral("Medicines and Supplies"));
    addItem(meds, QStringLiteral("mnuMedsSuppliesDaily"), QStringLiteral("Daily Report"));
    addItem(meds, QStringLiteral("mnuMedsSuppliesStat"), QStringLiteral("Statistical Report"));
    addSeparator(monthly, QStringLiteral("mnuMedsSupsSep"));
    addItem(monthly, QStringLiteral("mnuDoctorContribution"),
            QStringLiteral("Doctor Contribution Report"));
    addItem(monthly, QStringLiteral("mnuMonthRepMonth"), QStringLiteral("Monthly Report"));
    addItem(monthly, QStringLiteral("mnuMonthDiagnostic"), QStringLiteral("Diagnostic Report"));
    addItem(monthly, QStringLiteral("mnuMonthIncome"), QStringLiteral("Income Report"));
    addItem(monthly, QStringLiteral("mnuCommission"), QStringLiteral("Commission Report"));
    addItem(monthly, QStringLiteral("mnuPharmaRequest"),
            QStringLiteral("Requesting Status Report"));
    addItem(monthly, QStringLiteral("mnuABGReport"), QStringLiteral("Monthly ABG Report"));
    QMenu* census =
        addSubMenu(monthly, QStringLiteral("mnuCensus"), QStringLiteral("Monthly Census Report"));
    addItem(census, QStringLiteral("mnuProcedureCensus"),
            QStringLiteral("Procedure Census Report"));
    addItem(census, QStringLiteral("mnuSuppliesCensus"), QStringLiteral("Supplies Census Report"));
    addItem(monthly, QStringLiteral("mnuPromissory"), QStringLiteral("Promissory Note Reports"));
    QMenu* summary = addSubMenu(monthly, QStringLiteral("mnuSummary"),
                                QStringLiteral("Pulmonary Summary Report"));
    addItem(summary, QStringLiteral("mnuInSummary"), QStringLiteral("In Patient Summary Report"));
    addItem(summary, QStringLiteral("mnuOutSummary"), QStringLiteral("Out Patient Summary Report"));
    addItem(summary, QStringLiteral("mnuCashSummary"),
            QStringLiteral("Cash Patient Summary Report"));
    addItem(summary, QStringLiteral("mnuPrepaid"), QStringLiteral("Prepaid Summary Report"));
    addItem(monthly, QStringLiteral("menuRental"), QStringLiteral("Equipment Rental Report"));
    addSeparator(monthly, QStringLiteral("mnu2"));
    addItem(monthly, QStringLiteral("mnuLedger"), QStringLiteral("Patient Ledger"),
            QStringLiteral("Ctrl+P"));

    QMenu* daily =
        addMenu(QStringLiteral("mnuReport"), QStringLiteral("Daily Income Report"), false);
    // Disabled but still visible: isShown and runsCommand look only at visibility, so the disabled
    // state does not stop its items from running.
    daily->menuAction()->setEnabled(false);
    addItem(daily, QStringLiteral("mnuCharge"), QStringLiteral("Charge Patients (In/Out)"));
    addItem(daily, QStringLiteral("mnuCash"), QStringLiteral("Cash Patients"));

    // Hidden as designed; only the site rules show some of them.
    for (const char* hidden : {"mnuProcedure", "mnuMedsSupplies", "mnuMedsSupsSep",
                               "mnuMonthDiagnostic", "mnuCommission", "mnuPharmaRequest"})
        item(QString::fromLatin1(hidden))->setVisible(false);
}

void MainMenuBar::applySiteRules(const QString& clientName) {
    // Expects each listed name to be registered.
    const auto hide = [this](std::initializer_list<const char*> names) {
        for (const char* name : names) item(QString::fromLatin1(name))->setVisible(false);
    };
    // Each rule only hides, apart from the three items GELTAV shows, so an item hidden by one call
    // stays hidden after a later call with another client name. For example PZN hides mnuSummary,
    // mnuABGReport and menuRental but keeps mnuCensus and mnuPromissory.
    if (clientName != QLatin1String("TRVK")) hide({"mnuSummary", "mnuABGReport", "menuRental"});
    if (clientName != QLatin1String("PZN")) hide({"mnuCensus", "mnuPromissory"});
    // GELTAV also receives both hiding rules above, so only the Procedures and Medicines submenus
    // and their separator are added back.
    if (clientName == QLatin1String("GELTAV")) {
        hide({"mnuMonthRepMonth", "mnuMonthIncome"});
        for (const char* name : {"mnuProcedure", "mnuMedsSupplies", "mnuMedsSupsSep"})
            item(QString::fromLatin1(name))->setVisible(true);
    }
}
