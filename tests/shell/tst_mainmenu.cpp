/*
 * Drives the main window through MainWindowFixture, which gives each test a database, a recorder
 * of modal windows and a recorder of message boxes. The tests check what loading, clicking and
 * closing leave behind. Each slot builds its own fixture and may change the database or Program()
 * first. It then loads the window and reads the navigation bar, menu items, timers, the drug list
 * and the login table. Rows that shape loading, such as the generic-name flag and the client name,
 * are written before load(), because the window reads them while it is built. Data-driven slots
 * pair a _data function with a body that fetches its columns by name.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "platform/agent/AgentCharacter.h"
#include "platform/components/clsListGeneric.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/NavigationBar.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProbeWindow.h"
#include "tests/support/TestMain.h"

namespace {

// Walks all NavigationBar::kSubButtons slots in index order and collects the caption of each
// sub-button visible relative to the bar. isVisibleTo ignores whether the top window itself is
// shown, so this works on a window that was loaded but never shown.
QStringList visibleSubCaptions(frmMainMenu& w) {
    QStringList captions;
    for (int k = 0; k < NavigationBar::kSubButtons; ++k)
        if (w.ui().picMainMenu->fltSubMenu(k)->isVisibleTo(w.ui().picMainMenu))
            captions << w.ui().picMainMenu->lblSubMenus(k)->text();
    return captions;
}

}  // namespace

// QTest runs each private slot as a test case. A slot ending in _data supplies the rows for the
// slot of the same name without that suffix.
class TestMainMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void loadShowsSplashThenBuildsTheBar();
    void groupTopsForEveryOpenGroup_data();
    void groupTopsForEveryOpenGroup();
    void groupClicksMoveTheBar();
    void itemListFollowsByGeneric_data();
    void itemListFollowsByGeneric();
    void failedSuppliesComponentsCloseTheWindow_data();
    void failedSuppliesComponentsCloseTheWindow();
    void siteRulesOfTheMenu_data();
    void siteRulesOfTheMenu();
    void inboxButtonChecksForRequests();
    void closingWritesTheExitRemarkAndLogOut();
};

// A normal load opens one modal window, builds five groups and opens group 0 with six sub-buttons.
// Each of those six carries a non-empty 32x32 icon pixmap. The second sub-button's tooltip differs
// from its caption.
void TestMainMenu::loadShowsSplashThenBuildsTheBar() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    // The comparison is with a one-item list, so any other modal window opened during load fails
    // here.
    QCOMPARE(f.modal.opened(), QStringList{QStringLiteral("frmshow")});
    QVERIFY(w.isLoaded());
    NavigationBar* bar = w.ui().picMainMenu;
    QCOMPARE(bar->groupCount(), 5);
    QStringList groups;
    for (int i = 0; i < 5; ++i) groups << bar->cmdMainMenu(i)->text();
    QCOMPARE(groups, (QStringList{"&Data Entry", "&Results", "&File Maintenance", "R&eports",
                                  "&Quit Application"}));
    QCOMPARE(bar->openGroup(), 0);
    QCOMPARE(visibleSubCaptions(w),
             (QStringList{"Assessment", "Charge Entry", "In-Patient Request Entry",
                          "Discharge Notice", "Pharmacy Request Entry", "CSR Request Entry"}));
    QCOMPARE(bar->fltSubMenu(1)->toolTip(), QStringLiteral("Out-Patient Request Entry (CHARGE)"));
    for (int k = 0; k < 6; ++k) QVERIFY(!bar->fltSubMenu(k)->icon().pixmap(32, 32).isNull());
    // Sub-buttons stand under the open group's button, 900 twips apart.
    QCOMPARE(bar->fltSubMenu(0)->y(), twips(600));
    // Worked example: sub-button 2 stands two 900-twip steps below sub-button 0, at 600 + 1800 =
    // 2400 twips, and its label starts another 600 twips lower.
    QCOMPARE(bar->fltSubMenu(2)->y(), twips(600) + 2 * twips(900));
    QCOMPARE(bar->lblSubMenus(2)->y(), bar->fltSubMenu(2)->y() + twips(600));

    // Both timers run after a normal load; the failed-load test checks that they are left stopped.
    QVERIFY(w.Timer1()->isActive());
    QVERIFY(w.tmrNotice()->isActive());
    QVERIFY(w.merlin() && w.Bonzi());
    QVERIFY(!w.Bonzi()->isVisible());
    QVERIFY(!w.ui().picLogo->pixmap().isNull());
    // With the fixture's default hospital row, the drug list exists and reports byGenericName() as
    // false.
    QVERIFY(Program().DrugList && !Program().DrugList->byGenericName());
    // No message box may appear at all during a normal load.
    QVERIFY(f.messages.calls().isEmpty());
}

// Each row gives the open group and the expected tops of five group buttons 315 twips tall, in a
// bar 8295 twips high. Groups up to and including the open one stack down from 0 in 315-twip
// steps. The rest stack up from the bottom: the last sits at 8295 - 60 - 315 = 7920, and each
// earlier one 315 above it. For open group 1 the tops are 0, 315, then 7290, 7605, 7920.
void TestMainMenu::groupTopsForEveryOpenGroup_data() {
    QTest::addColumn<int>("open");
    QTest::addColumn<QList<int>>("tops");
    QTest::newRow("Data Entry") << 0 << QList<int>{0, 6975, 7290, 7605, 7920};
    QTest::newRow("Results") << 1 << QList<int>{0, 315, 7290, 7605, 7920};
    QTest::newRow("File Maintenance") << 2 << QList<int>{0, 315, 630, 7605, 7920};
    QTest::newRow("Reports") << 3 << QList<int>{0, 315, 630, 945, 7920};
    QTest::newRow("Quit Application") << 4 << QList<int>{0, 315, 630, 945, 1260};
}

void TestMainMenu::groupTopsForEveryOpenGroup() {
    QFETCH(int, open);
    QFETCH(QList<int>, tops);
    // groupTops is checked as a plain function of its arguments, with no widget involved.
    QCOMPARE(groupTops(open, 5, 315, 8295), tops);
}

// The bar is resized to the same 8295 twips as the groupTops rows, so the last group's top is the
// height minus a 60-twip margin minus one button height.
void TestMainMenu::groupClicksMoveTheBar() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    NavigationBar* bar = w.ui().picMainMenu;
    bar->resize(bar->width(), twips(8295));
    const int bottomOfGroup4 = bar->height() - twips(60) - twips(315);
    QCOMPARE(bar->cmdMainMenu(4)->y(), bottomOfGroup4);

    // Clicking a closed group opens it: its button moves up under the group before it, and its own
    // sub-buttons replace those of the first group.
    bar->cmdMainMenu(1)->click();
    QCOMPARE(bar->openGroup(), 1);
    QCOMPARE(bar->cmdMainMenu(1)->y(), twips(315));
    QCOMPARE(visibleSubCaptions(w), (QStringList{"Result Entry", "Result Inquiry"}));
    QCOMPARE(bar->fltSubMenu(0)->y(), twips(315) + twips(600));

    bar->cmdMainMenu(1)->click();  // the open group again: nothing moves
    QCOMPARE(bar->openGroup(), 1);
    QCOMPARE(bar->cmdMainMenu(1)->y(), twips(315));

    // The Quit group shows two sub-buttons, and the first one's tooltip differs from its caption.
    bar->cmdMainMenu(4)->click();
    QCOMPARE(visibleSubCaptions(w), (QStringList{"Quit Application", "User Rights"}));
    QCOMPARE(bar->fltSubMenu(0)->toolTip(), QStringLiteral("Exit Application"));
    // In File Maintenance, tooltips are checked on slots 2 and 6, while slot 5 must be hidden.
    bar->cmdMainMenu(2)->click();
    QCOMPARE(bar->fltSubMenu(2)->toolTip(), QStringLiteral("Patient's LEdger"));
    QCOMPARE(bar->fltSubMenu(6)->toolTip(), QStringLiteral("Recievable Entry"));
    QVERIFY(!bar->fltSubMenu(5)->isVisibleTo(bar));
}

// Each row writes 0 or 1 into the hospital's ByGeneric column.
void TestMainMenu::itemListFollowsByGeneric_data() {
    QTest::addColumn<int>("byGeneric");
    QTest::newRow("by brand") << 0;
    QTest::newRow("by generic") << 1;
}

void TestMainMenu::itemListFollowsByGeneric() {
    QFETCH(int, byGeneric);
    MainWindowFixture f;
    // The flag is written before load(), so the loaded Program().HospByGeneric and the drug list
    // both reflect it.
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ByGeneric = ?"), {byGeneric});
    f.load();
    QCOMPARE(Program().HospByGeneric, byGeneric == 1);
    QVERIFY(Program().DrugList);
    QCOMPARE(Program().DrugList->byGenericName(), byGeneric == 1);
    // The drug list's connection is compared by address with the main connection, so it must share
    // that connection.
    QCOMPARE(Program().DrugList->connection(), &MainConnection());
}

// Gives two ways to break loading: renaming the inventory master table, or an empty SQL string
// that means dropping Program().DrugComponent. Each row names the single critical message it
// expects.
void TestMainMenu::failedSuppliesComponentsCloseTheWindow_data() {
    QTest::addColumn<QString>("breakIt");
    QTest::addColumn<QString>("message");
    QTest::newRow("item list") << "ALTER TABLE INVENTORY.tbInvMaster RENAME TO tbInvMasterGone"
                               << "Cannot load supplies list.";
    QTest::newRow("drug component") << ""
                                    << "Cannot load supplies information.";
}

void TestMainMenu::failedSuppliesComponentsCloseTheWindow() {
    QFETCH(QString, breakIt);
    QFETCH(QString, message);
    MainWindowFixture f;
    // An empty breakIt takes the component path; otherwise the SQL runs against the fixture
    // database before the window loads.
    if (breakIt.isEmpty())
        Program().DrugComponent.reset();
    else
        f.db.connection().execute(breakIt);
    frmMainMenu& w = f.window();
    // showModeless() is called on the window without a prior load() and must return false when the
    // supplies data cannot be built.
    QVERIFY(!w.showModeless());
    // Exactly one message appears, critical with an OK button and titled with the program title.
    QCOMPARE(f.messages.texts(), QStringList{message});
    QCOMPARE(f.messages.last().style, vbCritical | vbOKOnly);
    QCOMPARE(f.messages.last().title, programTitle());
    // After the failure the window is unloaded and hidden, and both timers are stopped.
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.isVisible());
    QVERIFY(!w.Timer1()->isActive());
    QVERIFY(!w.tmrNotice()->isActive());
    // The failed load still writes the login row of this run, found by its login sequence: its
    // remarks end with the exit text and a logout date is set.
    const db::RecordSet rs = f.db.connection().open(
        QStringLiteral(
            "SELECT Remarks, LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
        {f.db.connection().runLoginSequence});
    QVERIFY(rs.text(0).endsWith(QStringLiteral("Exit program;")));
    QVERIFY(!rs.value(1).isNull());
}

// Each row pairs a client-name code with the report items it shows. Two items are shown at every
// site listed here.
void TestMainMenu::siteRulesOfTheMenu_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QStringList>("shown");
    const QStringList always{"mnuDoctorContribution", "mnuLedger"};
    // The default row's code has no rules of its own, so it sees only the items shown everywhere
    // plus the two monthly items.
    QTest::newRow("default") << "BRENVALE"
                             << (always + QStringList{"mnuMonthRepMonth", "mnuMonthIncome"});
    QTest::newRow("TRVK") << "TRVK"
                          << (always + QStringList{"mnuMonthRepMonth", "mnuMonthIncome",
                                                   "mnuSummary", "mnuABGReport", "menuRental"});
    QTest::newRow("PZN") << "PZN"
                         << (always + QStringList{"mnuMonthRepMonth", "mnuMonthIncome", "mnuCensus",
                                                  "mnuPromissory"});
    QTest::newRow("GELTAV") << "GELTAV"
                            << (always +
                                QStringList{"mnuProcedure", "mnuMedsSupplies", "mnuMedsSupsSep"});
}

void TestMainMenu::siteRulesOfTheMenu() {
    QFETCH(QString, site);
    QFETCH(QStringList, shown);
    MainWindowFixture f;
    // The client name goes both into the hospital table and into Program().HospClientName before
    // load(), so the two agree while the menu is built.
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    Program().HospClientName = site;
    frmMainMenu& w = f.load();
    // Only these fifteen items are inspected; an item outside this list may be visible without
    // failing the test.
    const QStringList items{
        "mnuProcedure",     "mnuMedsSupplies",    "mnuMedsSupsSep", "mnuDoctorContribution",
        "mnuMonthRepMonth", "mnuMonthDiagnostic", "mnuMonthIncome", "mnuCommission",
        "mnuPharmaRequest", "mnuABGReport",       "mnuCensus",      "mnuPromissory",
        "mnuSummary",       "menuRental",         "mnuLedger"};
    QStringList visible;
    for (const QString& name : items)
        if (w.ui().menus->item(name)->isVisible()) visible << name;
    // Both lists are sorted, so the check ignores order and fails only on a missing or an extra
    // visible item.
    QStringList expected = shown;
    std::sort(expected.begin(), expected.end());
    std::sort(visible.begin(), visible.end());
    QCOMPARE(visible, expected);
}

// The inbox is registered as a probe before load(), so the window the button opens can be
// inspected without its real contents.
void TestMainMenu::inboxButtonChecksForRequests() {
    MainWindowFixture f;
    ProbeWindow::registerAs({QStringLiteral("frmCommunication")});
    frmMainMenu& w = f.load();

    // F2 on the active window is the menu's In-Patient Request Entry, not the inbox.
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_F2);
    // F2 opens the patient list modally once and creates no inbox.
    QCOMPARE(f.modal.opened().filter(QStringLiteral("frmListPatient")).size(), 1);
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmCommunication")));

    // Requests wait: the button opens the inbox modeless.
    w.ui().cmdCommunication->click();
    // With the fixture's rows, requests are waiting, so the click creates and shows the inbox. No
    // "Probe" entry in opened() shows that it was not opened modally.
    QWidget* inbox = FormRegistry::instance().window(QStringLiteral("frmCommunication"));
    QVERIFY(inbox->isVisible());
    QVERIFY(f.modal.opened().filter(QStringLiteral("Probe")).isEmpty());  // modeless
    inbox->close();

    // No request waits: the button says so, the agent path the same without an icon.
    f.db.connection().execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
    w.ui().cmdCommunication->click();
    QCOMPARE(f.messages.texts(), QStringList{"No data found."});
    QCOMPARE(f.messages.last().style, vbInformation);
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    // ShowCommunications reaches the same check by another path. It gives the same text, but its
    // style is only vbOKOnly, and the inbox stays closed.
    w.ShowCommunications();
    QCOMPARE(f.messages.last().prompt, QStringLiteral("No data found."));
    QCOMPARE(f.messages.last().style, vbOKOnly);
    QVERIFY(!inbox->isVisible());
}

// Closing a loaded window unloads it, stops Timer1, drops Program().DrugList, and writes the exit
// remark and logout date into this run's login row.
void TestMainMenu::closingWritesTheExitRemarkAndLogOut() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    // The login sequence is read before close(), so the row can still be found after the window is
    // gone.
    const QVariant run = f.db.connection().runLoginSequence;
    w.close();
    QVERIFY(!w.isLoaded());
    QVERIFY(!w.Timer1()->isActive());
    QVERIFY(!Program().DrugList);
    const db::RecordSet rs = f.db.connection().open(
        QStringLiteral(
            "SELECT Remarks, LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
        {run});
    // The whole remark is compared exactly here, while the failed-load test checks only its
    // ending.
    QCOMPARE(rs.text(0), QStringLiteral("LogIn:Exit program;"));
    QVERIFY(!rs.value(1).isNull());
}

// Expands to the test program's main for this class. The moc include follows because the Q_OBJECT
// class is declared in this .cpp.
PULMODESK_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
