/*
 * Checks the main window's menu bar: the item tree with its captions and shortcuts, which items
 * each client site puts in the bar, and which windows the keys and item triggers open under a
 * user's rights. initTestCase registers every target window as a ProbeWindow once for the whole
 * run. Each slot then builds a fresh MainWindowFixture and sets the site before load(); key tests
 * also make the window active so that shortcuts are delivered. Modal openings are seen through the
 * fixture's modal hooks. The three modeless windows are found through FormRegistry and are closed
 * again after the shortcut checks.
 */
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/MenuCommands.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProbeWindow.h"
#include "tests/support/TestMain.h"

namespace {

// The windows the menu commands open, as probes.
const QStringList kWindows{"frmCommunication", "frmPHEntry",          "frmCSEntry",
                           "frmResultEntry",   "frmChargeSlipSearch", "frmChargeslipsetting",
                           "frmNebulization",  "frmPatientLedger",    "frmPassEntry"};
// These are the kWindows entries that open modeless. openedProbes and closeModeless look them up
// in FormRegistry, because they never pass through the modal hook.
const QStringList kModeless{"frmCommunication", "frmPHEntry", "frmCSEntry"};

// Every item of the menu tree, in bar order.
const QStringList kItems{"mnuAuditReport",
                         "mnuInPatient",
                         "mnuOutPatient",
                         "mnuReportMonthly",
                         "mnuProcedure",
                         "mnuABGMonth",
                         "mnuABGDaily",
                         "mnuProcedureStat",
                         "mnuMedsSupplies",
                         "mnuMedsSuppliesDaily",
                         "mnuMedsSuppliesStat",
                         "mnuMedsSupsSep",
                         "mnuDoctorContribution",
                         "mnuMonthRepMonth",
                         "mnuMonthDiagnostic",
                         "mnuMonthIncome",
                         "mnuCommission",
                         "mnuPharmaRequest",
                         "mnuABGReport",
                         "mnuCensus",
                         "mnuProcedureCensus",
                         "mnuSuppliesCensus",
                         "mnuPromissory",
                         "mnuSummary",
                         "mnuInSummary",
                         "mnuOutSummary",
                         "mnuCashSummary",
                         "mnuPrepaid",
                         "menuRental",
                         "mnu2",
                         "mnuLedger",
                         "mnuReport",
                         "mnuCharge",
                         "mnuCash",
                         "mnuUserLog",
                         "mnuOthers",
                         "mnuNebulazation",
                         "mnuMaintenance",
                         "mnuChargeslip",
                         "mnuLock",
                         "mnu3",
                         "mnuPending",
                         "mnuInRequest",
                         "mnuPharma",
                         "mnuCSR",
                         "mnuCancellation",
                         "mnuSearchCSlip"};

// Writes the client name into the hospital table and into Program().HospClientName. Call it before
// load(), so that the menu is built for that site.
void setSite(MainWindowFixture& f, const QString& site) {
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    Program().HospClientName = site;
}

// The loaded main window, shown and active, so that its menu shortcuts take keys.
frmMainMenu& activeWindow(MainWindowFixture& f) {
    frmMainMenu& w = f.load();
    w.show();
    QApplication::setActiveWindow(&w);
    // A failed activation only warns, so a later key check fails instead of the helper stopping
    // the test here.
    if (!QTest::qWaitForWindowActive(&w)) qWarning("The main window did not become active.");
    return w;
}

void press(frmMainMenu& w, const QString& key) {
    // The window is made active again before each key, so the key goes to the main window even if
    // an earlier step activated another one.
    QApplication::setActiveWindow(&w);
    QTest::keySequence(&w, QKeySequence(key));
}

// The probe windows opened: modal ones as the script saw them, modeless ones still shown.
QStringList openedProbes(const QStringList& modal) {
    // Starts from the modal names the hook recorded and appends each modeless window that exists
    // and is visible, so a modeless window already closed does not count.
    QStringList opened = modal;
    for (const QString& name : kModeless)
        if (FormRegistry::instance().exists(name) &&
            FormRegistry::instance().window(name)->isVisible())
            opened << name;
    return opened;
}

void closeModeless() {
    // Closes only the modeless windows that exist, so the call does nothing when none were opened.
    for (const QString& name : kModeless)
        if (FormRegistry::instance().exists(name)) FormRegistry::instance().window(name)->close();
}

}  // namespace

class TestMenuBar : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Registration runs once, before any fixture loads, so every listed window opens as a probe in
    // every slot.
    void initTestCase() { ProbeWindow::registerAs(kWindows); }
    void menuTree();
    void siteRules_data();
    void siteRules();
    void shortcuts_data();
    void shortcuts();
    void hiddenItemsKeepTheirKeys_data();
    void hiddenItemsKeepTheirKeys();
    void nebulizationBelongsToRoske();
    void ctrlNReachesTheNebulizationRecords_data();
    void ctrlNReachesTheNebulizationRecords();
    void cancellationWithNothingPending();
};

// Checks the caption and shortcut of a fixed set of items, that three items are separators, and
// the order of the bar's top-level actions.
void TestMenuBar::menuTree() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    struct Entry {
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    // An empty shortcut string builds an empty QKeySequence, so those rows assert that the item
    // has no shortcut.
    const Entry entries[] = {
        {"mnuAuditReport", "AuditReport", ""},
        {"mnuReportMonthly", "Monthly Report", ""},
        {"mnuProcedure", "Procedures", ""},
        {"mnuABGMonth", "ABG Monthly", ""},
        {"mnuABGDaily", "ABG Daily", ""},
        {"mnuMedsSuppliesDaily", "Daily Report", ""},
        {"mnuMonthRepMonth", "Monthly Report", ""},
        {"mnuPromissory", "Promissory Note Reports", ""},
        {"menuRental", "Equipment Rental Report", ""},
        {"mnuLedger", "Patient Ledger", "Ctrl+P"},
        {"mnuReport", "Daily Income Report", ""},
        {"mnuCharge", "Charge Patients (In/Out)", ""},
        {"mnuUserLog", "User Log", ""},
        {"mnuOthers", "Others", ""},
        {"mnuNebulazation", "Nebulization", "Ctrl+N"},
        {"mnuMaintenance", "File Maintenance", ""},
        {"mnuChargeslip", "Change Chargeslip Settings", "Ctrl+C"},
        {"mnuLock", "Lock Computer", "Ctrl+L"},
        {"mnuPending", "Pending Request", "F1"},
        {"mnuInRequest", "In-Patient Request Entry", "F2"},
        {"mnuPharma", "Pharmacy Request Entry", "F3"},
        {"mnuCSR", "CSR Request Entry", "F4"},
        {"mnuCancellation", "Request Cancellation", "F5"},
        {"mnuSearchCSlip", "Search ChargeSlip", "F6"},
    };
    for (const Entry& e : entries) {
        QAction* item = w.ui().menus->item(QString::fromLatin1(e.name));
        // QVERIFY2 stops with the item's name if the lookup returns null, before the pointer is
        // used below.
        QVERIFY2(item, e.name);
        QCOMPARE(item->text(), QString::fromLatin1(e.caption));
        QCOMPARE(item->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut)));
    }
    for (const char* separator : {"mnuMedsSupsSep", "mnu2", "mnu3"})
        QVERIFY(w.ui().menus->item(QString::fromLatin1(separator))->isSeparator());

    // The bar's own order; the pop-up menus are not in it, "User Log" runs by itself.
    QStringList bar;
    // menuBar()->actions() lists only top-level actions, so nested items and the pop-up menus do
    // not appear here.
    for (QAction* a : w.menuBar()->actions()) bar << a->objectName();
    QCOMPARE(bar, (QStringList{"mnuReportMonthly", "mnuUserLog", "mnuOthers", "mnuMaintenance"}));
    // User Log has no submenu: it is a top-level action that runs by itself.
    QVERIFY(!w.ui().menus->item(QStringLiteral("mnuUserLog"))->menu());
    // The daily income report item exists but is disabled.
    QVERIFY(!w.ui().menus->item(QStringLiteral("mnuReport"))->isEnabled());
}

// Each row gives the items the bar reaches for one site code. Thirteen items are reached at every
// site. Most codes, and the empty code, add only the two monthly items.
void TestMenuBar::siteRules_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("shown");  // the items reached through the menu bar
    const QStringList always{"mnuReportMonthly", "mnuDoctorContribution", "mnu2",      "mnuLedger",
                             "mnuUserLog",       "mnuMaintenance",        "mnuLock",   "mnu3",
                             "mnuPending",       "mnuInRequest",          "mnuPharma", "mnuCSR",
                             "mnuCancellation"};
    const QStringList monthlyAndIncome{"mnuMonthRepMonth", "mnuMonthIncome"};
    // *site tests the first character, so the empty code gets a readable row name instead of an
    // empty one.
    for (const char* site : {"BRENVALE", "QLB", "ROSKE", "DALV", "KWEN", ""})
        QTest::newRow(*site ? site : "empty code") << site << always + monthlyAndIncome;
    QTest::newRow("TRVK") << "TRVK"
                          << always + monthlyAndIncome +
                                 QStringList{"mnuABGReport",  "mnuSummary",     "mnuInSummary",
                                             "mnuOutSummary", "mnuCashSummary", "mnuPrepaid",
                                             "menuRental"};
    QTest::newRow("PZN") << "PZN"
                         << always + monthlyAndIncome +
                                QStringList{"mnuCensus", "mnuProcedureCensus", "mnuSuppliesCensus",
                                            "mnuPromissory"};
    QTest::newRow("GELTAV") << "GELTAV"
                            << always + QStringList{"mnuProcedure",        "mnuABGMonth",
                                                    "mnuABGDaily",         "mnuProcedureStat",
                                                    "mnuMedsSupplies",     "mnuMedsSuppliesDaily",
                                                    "mnuMedsSuppliesStat", "mnuMedsSupsSep"};
    // Site matching is case-sensitive: a lower-case code falls back to the default set, without
    // the census items.
    QTest::newRow("lower-case pzn is another site") << "pzn" << always + monthlyAndIncome;
}

void TestMenuBar::siteRules() {
    QFETCH(QString, site);
    QFETCH(QStringList, shown);
    MainWindowFixture f;
    setSite(f, site);
    frmMainMenu& w = f.load();
    QStringList inBar;
    // isInBar is asked for every item in kItems, so an extra item in the bar fails just like a
    // missing one.
    for (const QString& name : kItems)
        if (w.ui().menus->isInBar(name)) inBar << name;
    QStringList expected;
    // expected is rebuilt in kItems order, so both lists can be compared element by element
    // without sorting.
    for (const QString& name : kItems)  // in bar order
        if (shown.contains(name)) expected << name;
    QCOMPARE(inBar, expected);
    // The pop-up menus stay out of the bar, their items are offered through the navigation bar.
    for (const char* popUpItem : {"mnuInPatient", "mnuOutPatient", "mnuCharge", "mnuCash"}) {
        QVERIFY(!w.ui().menus->isInBar(QString::fromLatin1(popUpItem)));
        // isShown stays true for the pop-up items while isInBar is false, so the two queries
        // answer different questions.
        QVERIFY(w.ui().menus->isShown(QString::fromLatin1(popUpItem)));
    }
}

// Each row gives a key (empty means the item is triggered), the item, the rights value the user
// must hold (empty when none is checked) and the name recorded when the window opens. A name
// ending in " cancel" means the worklist opened with Program().IsCancelMode set.
void TestMenuBar::shortcuts_data() {
    QTest::addColumn<QString>("key");  // "" = the item is clicked
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("window");
    QTest::newRow("F1 Pending Request") << "F1"
                                        << "mnuPending"
                                        << ""
                                        << "frmCommunication";
    QTest::newRow("F2 In-Patient Request Entry") << "F2"
                                                 << "mnuInRequest"
                                                 << "3"
                                                 << "frmListPatient";
    QTest::newRow("F3 Pharmacy Request Entry") << "F3"
                                               << "mnuPharma"
                                               << ""
                                               << "frmPHEntry";
    QTest::newRow("F4 CSR Request Entry") << "F4"
                                          << "mnuCSR"
                                          << ""
                                          << "frmCSEntry";
    QTest::newRow("F5 Request Cancellation") << "F5"
                                             << "mnuCancellation"
                                             << "8"
                                             << "frmResultEntry cancel";
    QTest::newRow("Ctrl+P Patient Ledger") << "Ctrl+P"
                                           << "mnuLedger"
                                           << "10"
                                           << "frmPatientLedger";
    QTest::newRow("Ctrl+L Lock Computer") << "Ctrl+L"
                                          << "mnuLock"
                                          << ""
                                          << "frmStandBy";
    QTest::newRow("User Log") << ""
                              << "mnuUserLog"
                              << ""
                              << "frmPassEntry";
}

void TestMenuBar::shortcuts() {
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, right);
    QFETCH(QString, window);
    MainWindowFixture f(QStringLiteral("PA002"));
    QStringList modal;
    // Each probe opened modally is recorded by object name. The result-entry probe gets " cancel"
    // appended when cancel mode is on at the moment it opens.
    f.modal.on(QStringLiteral("ProbeWindow"), [&modal](Form& form) {
        const bool worklist = form.objectName() == QLatin1String("frmResultEntry");
        modal << form.objectName() +
                     (worklist && Program().IsCancelMode ? QStringLiteral(" cancel") : QString());
    });
    // The standby and patient-list windows are not probes, so separate hooks record their names.
    for (const char* window : {"frmStandBy", "frmListPatient"})
        f.modal.on(QString::fromLatin1(window), [&modal, window](Form&) { modal << window; });
    frmMainMenu& w = activeWindow(f);
    // run triggers the item directly when key is empty; otherwise it presses the key on the active
    // window.
    const auto run = [&] {
        if (key.isEmpty())
            w.ui().menus->item(item)->trigger();
        else
            press(w, key);
    };

    // A user without the right: "Access denied" with the program's title, nothing opens.
    f.setRights(QStringLiteral("PA002"), QStringLiteral("|13"));
    // Rows with no right skip the denial phase.
    if (!right.isEmpty()) {
        run();
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});
        QCOMPARE(f.messages.last().style, vbCritical);
        QCOMPARE(f.messages.last().title, programTitle());
        QCOMPARE(openedProbes(modal), QStringList{});
        // Clearing the recorder lets the next phase demand an empty message list.
        f.messages.clear();
    }

    // With the right (or none asked): the window opens, in its mode.
    f.setRights(QStringLiteral("PA002"), right.isEmpty() ? QString() : QStringLiteral("|") + right);
    // Cancel mode is reset before the run, so the " cancel" suffix appears only when this command
    // sets it.
    Program().IsCancelMode = false;
    run();
    QVERIFY(f.messages.calls().isEmpty());
    QCOMPARE(openedProbes(modal), QStringList{window});

    // A modeless window pressed again comes forward; no second one opens.
    if (kModeless.contains(window)) {
        QWidget* first = FormRegistry::instance().window(window);
        run();
        // The registry returns the same widget, so the second run brought the first window forward
        // instead of creating another.
        QCOMPARE(FormRegistry::instance().window(window), first);
        QCOMPARE(openedProbes(modal), QStringList{window});
        // modal stays empty because modeless windows never pass through the modal hook.
        QVERIFY(modal.isEmpty());
        closeModeless();
    }
}

// Crosses eight site codes with the two keys whose items stay hidden at each of these sites; the
// row names come from the addRow format.
void TestMenuBar::hiddenItemsKeepTheirKeys_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    for (const char* site : {"BRENVALE", "QLB", "TRVK", "PZN", "GELTAV", "ROSKE", "DALV", "KWEN"}) {
        QTest::addRow("%s Ctrl+C", site) << site << "Ctrl+C"
                                         << "mnuChargeslip"
                                         << "frmChargeslipsetting";
        QTest::addRow("%s F6", site) << site << "F6"
                                     << "mnuSearchCSlip"
                                     << "frmChargeSlipSearch";
    }
}

// A shortcut never reaches a window that its menu item hides: not the slip-number
// settings, not the slip search.
void TestMenuBar::hiddenItemsKeepTheirKeys() {
    QFETCH(QString, site);
    QFETCH(QString, key);
    QFETCH(QString, item);
    QFETCH(QString, window);
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setSite(f, site);
    frmMainMenu& w = activeWindow(f);
    // Precondition: the item is hidden at this site, so nothing it opens can be excused as reached
    // through the menu.
    QVERIFY(!w.ui().menus->isShown(item));
    press(w, key);
    w.ui().menus->item(item)->trigger();  // however the item is activated
    // Only the load's one modal window has been opened, no message appeared, and the target window
    // was never created.
    QCOMPARE(f.modal.opened(), QStringList{QStringLiteral("frmshow")});
    QVERIFY(f.messages.calls().isEmpty());
    QVERIFY(!FormRegistry::instance().exists(window));

    // The keys of the shown items still work at the same site.
    press(w, QStringLiteral("Ctrl+L"));
    // Ctrl+L still opens the standby window, so shortcuts in general keep working at the same
    // site.
    QCOMPARE(f.modal.opened().last(), QStringLiteral("frmStandBy"));
}

// Runs the nebulization command taken from menuWindowCommands(), skipping keys and menu
// visibility. Under the first fixture's site it only loads the records hidden; under the second it
// opens them modally.
void TestMenuBar::nebulizationBelongsToRoske() {
    const auto nebulization = [](frmMainMenu& w) {
        // The command is looked up by item name; if no entry matches, nothing runs.
        for (const MenuWindowCommand& c : menuWindowCommands())
            if (c.item == QLatin1String("mnuNebulazation")) c.action(w);
    };
    {
        MainWindowFixture f;
        setSite(f, QStringLiteral("QLB"));
        frmMainMenu& w = f.load();
        nebulization(w);  // loaded hidden: nothing opens, nothing is said
        QVERIFY(f.messages.calls().isEmpty());
        QVERIFY(!f.modal.opened().contains(QStringLiteral("ProbeWindow")));
        // The records window is in the registry and loaded, but not shown.
        auto* records =
            qobject_cast<Form*>(FormRegistry::instance().window(QStringLiteral("frmNebulization")));
        QVERIFY(records->isLoaded());
        QVERIFY(!records->isVisible());
    }
    MainWindowFixture f;
    setSite(f, QStringLiteral("ROSKE"));
    frmMainMenu& w = f.load();
    nebulization(w);
    QCOMPARE(f.modal.opened().last(), QStringLiteral("ProbeWindow"));
}

// "Others" is hidden at every site, yet Ctrl+N is ROSKE's road to the nebulization records;
// elsewhere the key loads them hidden and says nothing.
void TestMenuBar::ctrlNReachesTheNebulizationRecords_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<bool>("opens");
    QTest::newRow("ROSKE") << "ROSKE" << true;
    QTest::newRow("QLB") << "QLB" << false;
}

void TestMenuBar::ctrlNReachesTheNebulizationRecords() {
    QFETCH(QString, site);
    QFETCH(bool, opens);
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setSite(f, site);
    frmMainMenu& w = activeWindow(f);
    QVERIFY(!w.ui().menus->isShown(QStringLiteral("mnuNebulazation")));
    press(w, QStringLiteral("Ctrl+N"));
    // opens is true only for the row whose site opens the records modally; the other row must see
    // no probe at all.
    QCOMPARE(f.modal.opened().contains(QStringLiteral("ProbeWindow")), opens);
    QVERIFY(f.messages.calls().isEmpty());
    auto* records =
        qobject_cast<Form*>(FormRegistry::instance().window(QStringLiteral("frmNebulization")));
    // Where the records do not open, they must at least be loaded; in both rows the records window
    // is not visible afterwards.
    QVERIFY(records->isLoaded() || opens);
    QVERIFY(!records->isVisible());
}

// With no request left in status 'X', F5 reports no patient, leaves cancel mode off and opens no
// worklist.
void TestMenuBar::cancellationWithNothingPending() {
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    frmMainMenu& w = activeWindow(f);
    // Every 'X' request is turned back to 'W', so the cancellation list finds nothing.
    f.db.connection().execute(QStringLiteral(
        "UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = 'W' WHERE requeststatus = 'X'"));
    Program().IsCancelMode = false;
    press(w, QStringLiteral("F5"));
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No Patient Found.")});
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QVERIFY(!Program().IsCancelMode);
    QVERIFY(!f.modal.opened().contains(QStringLiteral("ProbeWindow")));
}

// Expands to the test program's main for this class. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
PULMODESK_TEST_MAIN(TestMenuBar)
#include "tst_menubar.moc"
