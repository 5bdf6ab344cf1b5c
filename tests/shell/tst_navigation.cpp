/*
 * Exercises the main menu's commands end to end: for each command it checks the refusal without
 * the right, the window opened with it, and any gate that refuses when its rows are empty.
 * initTestCase registers the command windows as ProbeWindow, so opening one reaches the handler
 * set up by recordProbes instead of a real form. Each test builds a MainWindowFixture logged in as
 * some user, sets that user's rights string, drives the menu through click, and reads the
 * fixture's scripted message list and opened-window list. Further tests cover the report buttons,
 * pop-up menus, quitting, user rights, unavailable windows, the closed-bill rule and charge entry.
 */
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "patients/frmListPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/NavigationBar.h"
#include "shell/mainwindow/OpenChargeEntry.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProbeWindow.h"
#include "tests/support/TestMain.h"

namespace {

// Names opened as ProbeWindow; windowsNotBuiltYetAreAnnounced registers this list again at its
// end, because it marks two of them unavailable and later tests need the full set.
const QStringList kNavigationWindows{"frmAssessment",    "frmDischargeNotice", "frmClearPatient",
                                     "frmPHEntry",       "frmCSEntry",         "frmListCashComm",
                                     "frmResultEntry",   "frmResultInquiry",   "frmRePrinting",
                                     "frmPatientLedger", "frmListAssessment",  "frmPHStatus",
                                     "frmCSRStatus",     "frmOutRequest",      "frmDateEntry",
                                     "frmDailyReport",   "frmCommunication"};

// Compared as the entire message list, so the text must match exactly.
const QString kNotAvailable = QStringLiteral("This window is not available yet.");

// What a command opened: the probe windows (the worklist with its mode at that moment),
// and whether the clicked sub-button was disabled while its window was open.
struct Opened {
    // Probe window names in opening order, including the " cancel" suffix for the worklist.
    QStringList windows;
    // Starts true and is ANDed at each opening, so it stays true only if the button was disabled
    // every time; it also stays true when nothing opens, which is why callers check windows
    // separately.
    bool buttonDisabled = true;
};

// Opens the group and clicks the sub-button; position 6 of group 0 has none, its
// command is run directly. True when a button was clicked.
bool click(frmMainMenu& w, int group, int position) {
    // Opens the group first, so that fltSubMenu(position) refers to that group's sub-buttons.
    w.ui().picMainMenu->cmdMainMenu(group)->click();
    QToolButton* button = w.ui().picMainMenu->fltSubMenu(position);
    // Visibility is tested relative to picMainMenu, so the check works while the main window
    // itself is not shown.
    if (!button->isVisibleTo(w.ui().picMainMenu)) {
        // Runs the same dispatch the button would have triggered, for the one position that has no
        // button.
        w.DispatchSubMenu(position);
        return false;
    }
    button->click();
    return true;
}

// The handlers capture w and opened by reference, so both must outlive every click made after this
// call, as they do within one test function.
void recordProbes(MainWindowFixture& f, frmMainMenu& w, int position, Opened& opened) {
    // Charge-slip re-printing is the program's own window.
    f.modal.on(QStringLiteral("frmRePrinting"),
               [&opened](Form&) { opened.windows << QStringLiteral("frmRePrinting"); });
    // Result Entry and Request Cancellation both open frmResultEntry; the " cancel" suffix, read
    // from IsCancelMode at the moment of opening, tells them apart.
    f.modal.on(QStringLiteral("ProbeWindow"), [&w, position, &opened](Form& form) {
        const bool worklist = form.objectName() == QLatin1String("frmResultEntry");
        opened.windows << form.objectName() + (worklist && Program().IsCancelMode
                                                   ? QStringLiteral(" cancel")
                                                   : QString());
        // Reads the sub-button while the modal window is still open, which is the only time its
        // disabled state matters.
        opened.buttonDisabled =
            opened.buttonDisabled && !w.ui().picMainMenu->fltSubMenu(position)->isEnabled();
    });
}

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { ProbeWindow::registerAs(kNavigationWindows); }
    void commandTable_data();
    void commandTable();
    void inPatientListIsPreparedForRequestEntry();
    void reportButtons_data();
    void reportButtons();
    void popUpMenus_data();
    void popUpMenus();
    void auditReportAtGeltavNeedsNoRight();
    void quitAsksFirst();
    void userRightsFollowsTheUserComponent();
    void windowsNotBuiltYetAreAnnounced();
    void closedBillOnRegistrationDay_data();
    void closedBillOnRegistrationDay();
    void chargeEntryValidatesAnOutPatientFirst();
};

// One row per command; the right is granted as "|" plus its number, an empty right means the
// command needs none, and an empty gate means the command has no data check. Example: Request
// Cancellation is group 2, position 0, right "8", and must open "frmResultEntry cancel".
void TestNavigation::commandTable_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("emptyGate");  // statement that leaves the gate without rows
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("refusalTitle");
    QTest::addColumn<QString>("window");  // as opened, " cancel" when IsCancelMode was set
    const auto row = [](const char* name, int group, int position, const char* right,
                        const char* window, const QString& emptyGate = {},
                        const QString& refusal = {}, const QString& title = {}) {
        QTest::newRow(name) << group << position << QString::fromLatin1(right) << emptyGate
                            << refusal << title << QString::fromLatin1(window);
    };
    // Moves every 'X' status to 'W', so the worklist gate finds no rows and answers with
    // noPatient.
    const QString noX = QStringLiteral(
        "UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = 'W' WHERE requeststatus = 'X'");
    const QString noAssessment = QStringLiteral("DELETE FROM BILLING.tbCashAssessment");
    const QString noPatient = QStringLiteral("No Patient Found.");
    const QString message = QStringLiteral("Message");
    row("Assessment", 0, 0, "1", "frmAssessment");
    row("Discharge Notice", 0, 3, "4", "frmDischargeNotice");
    row("Pharmacy Request Entry", 0, 4, "5", "frmPHEntry");
    row("CSR Request Entry", 0, 5, "5", "frmCSEntry");
    // Position 6 of group 0 has no visible button, so click dispatches it directly; it needs no
    // right, so commandTable skips the refusal step.
    row("cash link", 0, 6, "", "frmListCashComm", noAssessment,
        QStringLiteral("No Data to Process."), message);
    row("Result Entry", 1, 0, "6", "frmResultEntry", noX, noPatient, message);
    row("Result Inquiry", 1, 1, "7", "frmResultInquiry");
    row("Request Cancellation", 2, 0, "8", "frmResultEntry cancel", noX, noPatient, message);
    row("Re-Print Chargeslip", 2, 1, "9", "frmRePrinting");
    row("Patient's Ledger", 2, 2, "10", "frmPatientLedger");
    // The only gate whose refusal carries the program title instead of "Message".
    row("Assessment Status", 3, 4, "18", "frmListAssessment", noAssessment,
        QStringLiteral("No Patient Found!"), programTitle());
    row("Pharmacy Request Status", 3, 5, "19", "frmPHStatus");
    row("CSR Request Status", 3, 6, "19", "frmCSRStatus");
}

void TestNavigation::commandTable() {
    QFETCH(int, group);
    QFETCH(int, position);
    QFETCH(QString, right);
    QFETCH(QString, emptyGate);
    QFETCH(QString, refusal);
    QFETCH(QString, refusalTitle);
    QFETCH(QString, window);
    MainWindowFixture f(QStringLiteral("PA002"));
    frmMainMenu& w = f.load();
    Opened opened;
    recordProbes(f, w, position, opened);
    const bool cancelMode = window.endsWith(QLatin1String(" cancel"));

    // Refused: "Access denied", nothing opens.
    f.setRights(QStringLiteral("PA002"), QStringLiteral("|13"));
    if (!right.isEmpty()) {
        click(w, group, position);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});
        QCOMPARE(f.messages.last().style, vbCritical);
        QCOMPARE(f.messages.last().title, programTitle());
        QVERIFY(opened.windows.isEmpty());
        f.messages.clear();
    }

    // Granted: the window opens modally, in the worklist mode the command gives.
    f.setRights(QStringLiteral("PA002"), QStringLiteral("|") + right);
    // Set opposite to what the command should give: the row for Request Cancellation starts with
    // false, and "frmResultEntry cancel" then proves the command itself set the mode to true.
    Program().IsCancelMode = !cancelMode;
    const bool byButton = click(w, group, position);
    QVERIFY(f.messages.calls().isEmpty());
    QCOMPARE(opened.windows, QStringList{window});
    // The disabled-while-open check applies only to commands reached through a button.
    QVERIFY(opened.buttonDisabled || !byButton);
    // After the modal closes, the button must be usable again.
    QVERIFY(w.ui().picMainMenu->fltSubMenu(position)->isEnabled());

    // A gate without rows: its own message, no window, the worklist mode untouched.
    if (!emptyGate.isEmpty()) {
        // Rights remain granted, so the empty gate is the only thing that changes from the
        // previous step.
        f.db.connection().execute(emptyGate);
        opened.windows.clear();
        Program().IsCancelMode = !cancelMode;
        click(w, group, position);
        QCOMPARE(f.messages.texts(), QStringList{refusal});
        QCOMPARE(f.messages.last().style, vbOKOnly);
        QCOMPARE(f.messages.last().title, refusalTitle);
        QVERIFY(opened.windows.isEmpty());
        // The test expects the mode to be left as it was set, so the gate must refuse before the
        // command changes the mode.
        QCOMPARE(Program().IsCancelMode, !cancelMode);
    }
}

// The list's controls are read inside the handler, because they are only inspected while the
// window is open; the test expects patient type 0, a locked type box, a hidden add-cash button and
// two empty cash labels.
void TestNavigation::inPatientListIsPreparedForRequestEntry() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    QStringList state;
    f.modal.on<frmListPatient>([&state](frmListPatient& list) {
        const frmListPatientControls& ui = list.ui();
        state << QString::number(ui.cboPatientType->currentIndex())
              << (ui.cboPatientType->isEnabled() ? "enabled" : "disabled")
              << (ui.cmdAddCashPatient->isHidden() ? "hidden" : "shown")
              << ui.lblCashPatient[0]->text() << ui.lblCashPatient[1]->text();
    });
    click(w, 0, 2);
    QCOMPARE(state, (QStringList{"0", "disabled", "hidden", "", ""}));
}

// An empty dialog means the report opens without first asking for options.
void TestNavigation::reportButtons_data() {
    QTest::addColumn<int>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("dialog");  // the option dialog asked first
    QTest::newRow("Census by Station") << 2 << 3 << "11" << QString();
    QTest::newRow("All Patient Census") << 2 << 4 << "12" << QString();
    QTest::newRow("Audit Report") << 3 << 0 << "14"
                                  << "frmDailyReport";
    QTest::newRow("Statistical Report") << 3 << 1 << "15"
                                        << "frmDateEntry";
}

void TestNavigation::reportButtons() {
    QFETCH(int, group);
    QFETCH(int, position);
    QFETCH(QString, right);
    QFETCH(QString, dialog);
    MainWindowFixture f(QStringLiteral("PA002"));
    // Takes the report templates from the PULMODESK_SOURCE tree, so that variable must be set for
    // the viewer step.
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    frmMainMenu& w = f.load();
    Opened opened;
    recordProbes(f, w, position, opened);
    // An empty rights string leaves the user with no rights at all.
    f.setRights(QStringLiteral("PA002"), QString());
    click(w, group, position);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});
    f.messages.clear();

    f.setRights(QStringLiteral("PA002"), QStringLiteral("|") + right);
    // The option dialog opens as a probe that writes nothing, so presetting "CANCEL" makes its
    // answer a cancellation.
    Program().ReportStartDate = QStringLiteral("CANCEL");
    click(w, group, position);
    if (!dialog.isEmpty()) {
        // A cancelled option dialog ends the command silently.
        QCOMPARE(opened.windows, QStringList{dialog});
        QVERIFY(f.messages.calls().isEmpty());
        // A real date makes the second click look like an answered dialog, so it goes on to the
        // report.
        Program().ReportStartDate = QDate(2026, 12, 1);
        click(w, group, position);
    }
    // The report opens in the viewer (its templates and values: tst_reportmenu).
    QVERIFY(f.messages.calls().isEmpty());
    // Rows without a dialog reach the viewer on the first click, even with "CANCEL" preset.
    QCOMPARE(f.modal.opened().last(), QStringLiteral("frmReportViewer"));
}

// Positions belong to group 3; refusal is the message list expected without rights, which is empty
// for Monthly Report, yet in both cases the menu stays hidden.
void TestNavigation::popUpMenus_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QStringList>("refusal");
    QTest::newRow("Monthly Report") << 2 << "16"
                                    << "mnuReportMonthly" << QStringList{};
    QTest::newRow("Daily Income Report") << 3 << "17"
                                         << "mnuReport" << QStringList{"Access denied"};
}

void TestNavigation::popUpMenus() {
    QFETCH(int, position);
    QFETCH(QString, right);
    QFETCH(QString, menu);
    QFETCH(QStringList, refusal);
    MainWindowFixture f(QStringLiteral("PA002"));
    frmMainMenu& w = f.load();
    QMenu* popUp = w.ui().menus->menu(menu);
    f.setRights(QStringLiteral("PA002"), QString());
    click(w, 3, position);
    QCOMPARE(f.messages.texts(), refusal);
    QVERIFY(!popUp->isVisible());

    f.setRights(QStringLiteral("PA002"), QStringLiteral("|") + right);
    click(w, 3, position);
    QVERIFY(popUp->isVisible());
    popUp->close();
}

// With the client name GELTAV set before load, the audit command shows its two-entry menu with no
// rights and no message, whereas reportButtons expects "Access denied" for the same button.
void TestNavigation::auditReportAtGeltavNeedsNoRight() {
    MainWindowFixture f(QStringLiteral("PA002"));
    Program().HospClientName = QStringLiteral("GELTAV");
    frmMainMenu& w = f.load();
    f.setRights(QStringLiteral("PA002"), QString());
    click(w, 3, 0);
    QVERIFY(f.messages.calls().isEmpty());
    QMenu* popUp = w.ui().menus->menu(QStringLiteral("mnuAuditReport"));
    QVERIFY(popUp->isVisible());
    QCOMPARE(popUp->actions().size(), 2);
    popUp->close();
}

void TestNavigation::quitAsksFirst() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    // Only the first question is answered No; the next one takes the fixture's default.
    f.messages.answer(vbNo);
    click(w, 4, 0);
    QCOMPARE(f.messages.texts(),
             QStringList{QStringLiteral("Are you sure you want to exit the program?")});
    QCOMPARE(f.messages.last().style, vbQuestion | vbYesNo);
    QCOMPARE(f.messages.last().title, QStringLiteral("Message"));
    QVERIFY(w.isLoaded());
    QVERIFY(w.ui().picMainMenu->fltSubMenu(0)->isEnabled());

    click(w, 4, 0);  // the first button, Yes, as Enter gives
    QVERIFY(!w.isLoaded());
    // The remark log of the session must end with the exit entry.
    QVERIFY(f.remarks().endsWith(QStringLiteral("Exit program;")));
    // The session's login row, found by runLoginSequence, must have a log-out date once the
    // program has closed.
    const QVariant closed =
        f.db.connection()
            .open(QStringLiteral("SELECT LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin "
                                 "WHERE logsequence = ?"),
                  {f.db.connection().runLoginSequence})
            .value(0);
    QVERIFY(!closed.isNull());
}

// The first fixture lives in an inner block, so it is destroyed before the ADMIN01 fixture is
// built. PA001 gets frmshow only, while ADMIN01 gets frmshow and then frmUserRights.
void TestNavigation::userRightsFollowsTheUserComponent() {
    {
        MainWindowFixture f(QStringLiteral("PA001"));  // holds rights, may not administer them
        frmMainMenu& w = f.load();
        click(w, 4, 1);
        QCOMPARE(f.modal.opened(), QStringList{QStringLiteral("frmshow")});
        QVERIFY(f.messages.calls().isEmpty());
    }
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    f.setRights(QStringLiteral("ADMIN01"), QString());  // the rights table is not asked
    frmMainMenu& w = f.load();
    click(w, 4, 1);
    QCOMPARE(f.modal.opened(), (QStringList{"frmshow", "frmUserRights"}));
}

void TestNavigation::windowsNotBuiltYetAreAnnounced() {
    MainWindowFixture f;
    // Marked before load, so the main window is built with both windows unavailable.
    ProbeWindow::unavailable({QStringLiteral("frmAssessment"), QStringLiteral("frmResultEntry")});
    frmMainMenu& w = f.load();
    click(w, 0, 0);
    QCOMPARE(f.messages.texts(), QStringList{kNotAvailable});
    // The mode is set before the window is asked for, as the command gives it.
    Program().IsCancelMode = false;
    // Group 2, position 0 is Request Cancellation; the mode turns true even though no window can
    // open.
    click(w, 2, 0);
    QVERIFY(Program().IsCancelMode);
    QCOMPARE(f.messages.texts(), (QStringList{kNotAvailable, kNotAvailable}));
    ProbeWindow::registerAs(kNavigationWindows);
}

// With today fixed at 12/14/2026, refusal happens only for a filled billing date together with an
// admission on that same day; an empty billing date or a missing admission date is never refused.
void TestNavigation::closedBillOnRegistrationDay_data() {
    QTest::addColumn<QString>("billingDate");
    QTest::addColumn<QString>("admDate");
    QTest::addColumn<bool>("refused");
    QTest::newRow("closed, registered today") << "12/14/2026"
                                              << "12/14/2026" << true;
    QTest::newRow("closed, registered earlier") << "12/14/2026"
                                                << "12/13/2026" << false;
    QTest::newRow("open bill") << ""
                               << "12/14/2026" << false;
    QTest::newRow("not a date") << "12/14/2026" << QString() << false;
}

void TestNavigation::closedBillOnRegistrationDay() {
    QFETCH(QString, billingDate);
    QFETCH(QString, admDate);
    QFETCH(bool, refused);
    QCOMPARE(isBillClosedOnRegistrationDay(billingDate, admDate, QDate(2026, 12, 14)), refused);
}

// Right 2 opens frmRegisteredOPD first; because the picker closes without a pick, no charge-entry
// probe opens after it.
void TestNavigation::chargeEntryValidatesAnOutPatientFirst() {
    MainWindowFixture f(QStringLiteral("PA002"));
    frmMainMenu& w = f.load();
    f.setRights(QStringLiteral("PA002"), QString());
    click(w, 0, 1);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});
    f.messages.clear();

    // Granted: the out-patient picker comes first; closed without a pick, nothing opens.
    f.setRights(QStringLiteral("PA002"), QStringLiteral("|2"));
    click(w, 0, 1);
    QVERIFY(f.messages.calls().isEmpty());
    QVERIFY(!f.modal.opened().contains(QStringLiteral("ProbeWindow")));
    QCOMPARE(f.modal.opened().last(), QStringLiteral("frmRegisteredOPD"));
}

PULMODESK_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
