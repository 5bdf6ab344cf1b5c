/*
 * Qt Test suite for main-window startup and the lock screen. Tests build a MainWindowFixture
 * logged in as a user and register handlers that run when the splash, the lock screen or the login
 * dialog is shown modally. They then check the current user, the login runs read through
 * runsSince, and the messages shown. The cases cover the holiday question asked only with
 * surcharges, handing the session to another user, unlocking as the same user, cancelled unlocks,
 * and a hand-over that fails at the database.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "patients/clsCashPatientSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/frmUserLogin.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/ui/FormRegistry.h"
#include "services/AuditLine.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/NavigationBar.h"
#include "shell/mainwindow/frmStandBy.h"
#include "shell/mainwindow/frmshow.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

// Fills the user and the test password and clicks OK, as a user at the login dialog would.
void logInAs(frmUserLogin& dialog, const QString& user) {
    dialog.ui().txtUserID->setText(user);
    dialog.ui().txtPassword->setText(QStringLiteral("test"));
    dialog.ui().cmdOK->click();
}

// One login run, where open is true while LogOutDate is null, that is, while the session has not
// ended.
struct LoginRow {
    QString employee;
    QString remarks;
    bool open = false;
};

// Returns the login runs whose sequence is at or after firstSequence, in sequence order, so a test
// sees only the run it started with and later ones.
QList<LoginRow> runsSince(TestDatabase& t, int firstSequence) {
    const db::RecordSet rs = t.connection().open(
        QStringLiteral("SELECT EmployeeID, Remarks, LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin "
                       "WHERE logsequence >= ? ORDER BY logsequence"),
        {firstSequence});
    QList<LoginRow> rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << LoginRow{db::textOf(rs.at(r, 0)), db::textOf(rs.at(r, 1)), rs.at(r, 2).isNull()};
    return rows;
}

}  // namespace

class TestLockScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void holidayQuestionOnlyWithSurcharges_data();
    void holidayQuestionOnlyWithSurcharges();
    void unlockByAnotherUser();
    void unlockBySameUserKeepsTheRecord();
    void failedUnlocksKeepTheScreen();
    void failedSwitchKeepsTheFirstUser();
};

// Surcharges on with Yes shows the banner, and with No hides it; with surcharges off nothing is
// asked and the banner stays hidden even though Yes is queued.
void TestLockScreen::holidayQuestionOnlyWithSurcharges_data() {
    QTest::addColumn<int>("markup");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("banner");
    QTest::newRow("no surcharges") << 0 << int(vbYes) << false << false;
    QTest::newRow("holiday") << 1 << int(vbYes) << true << true;
    QTest::newRow("no holiday") << 1 << int(vbNo) << true << false;
}

void TestLockScreen::holidayQuestionOnlyWithSurcharges() {
    QFETCH(int, markup);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, banner);
    MainWindowFixture f;
    Program().HospIsMarkup = markup != 0;
    bool shownBeforeMainWindow = false;
    // The splash must have its one-second timer running and appear before the main window. The
    // timer handler is fired by hand and unloads the splash.
    f.modal.on<frmshow>([&](frmshow& splash) {
        QVERIFY(splash.Timer1()->isActive());
        QCOMPARE(splash.Timer1()->interval(), 1000);
        shownBeforeMainWindow = !f.window().isVisible();
        splash.Timer1_Timer();
        QVERIFY(!splash.isLoaded());
    });
    // The answer is queued before the window is shown so the holiday question box returns it.
    f.messages.answer(answer);
    frmMainMenu& w = f.window();
    QVERIFY(w.showModeless());
    QVERIFY(shownBeforeMainWindow);
    if (asked) {
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Is it Holiday?")});
        // The question defaults to No.
        QCOMPARE(f.messages.last().style, vbQuestion | vbYesNo | vbDefaultButton2);
        QCOMPARE(f.messages.last().title, QStringLiteral("Holiday"));
    } else {
        QVERIFY(f.messages.calls().isEmpty());
    }
    QCOMPARE(w.ui().labelnext->isVisible(), banner);
}

void TestLockScreen::unlockByAnotherUser() {
    MainWindowFixture f(QStringLiteral("PA001"));
    f.db.setTestPassword(QStringLiteral("ADMIN01"));
    Program().HospIsMarkup = false;
    frmMainMenu& w = f.load();
    // firstRun is PA001's run, so runsSince below sees it and anything after it.
    const int firstRun = f.db.connection().runLoginSequence.toInt();
    w.ui().picMainMenu->cmdMainMenu(2)->click();
    // Submenu 3 of main menu button 2 needs a right PA001 lacks, so access is denied.
    w.DispatchSubMenu(3);
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});

    f.modal.on<frmStandBy>([](frmStandBy& lock) { lock.ui().cmdOK->click(); });
    f.modal.on<frmUserLogin>([](frmUserLogin& d) { logInAs(d, QStringLiteral("ADMIN01")); });
    FormRegistry::instance().get<frmStandBy>().showModal();
    QVERIFY(!FormRegistry::instance().get<frmStandBy>().isLoaded());
    QVERIFY(w.windowState() & Qt::WindowMaximized);

    // The first user's record is closed; the user at the keyboard has a record of their own.
    QCOMPARE(Program().CurrentUser->EmployeeCode(), QStringLiteral("ADMIN01"));
    QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("ADMIN01"));
    // After the hand-over, the user component, the employee code and the main connection all
    // belong to ADMIN01.
    QCOMPARE(&MainConnection(), Program().CurrentUser->SQLCONNECTION());
    // Activity and audit lines written after unlocking must be credited to the new user.
    UserActivityLog().Update_LogFile(Program().CurrentEmployeeCode, QStringLiteral("Click Save; "));
    writeAuditLine(MainConnection(), QStringLiteral("PA"), QStringLiteral("SAVE OPD CHARGES "),
                   QStringLiteral("C5003PA"));
    const QList<LoginRow> runs = runsSince(f.db, firstRun);
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.at(0).employee, QStringLiteral("PA001"));
    QCOMPARE(runs.at(0).remarks, QStringLiteral("LogIn:Locked; another user logged in;"));
    QVERIFY(!runs.at(0).open);
    QCOMPARE(runs.at(1).employee, QStringLiteral("ADMIN01"));
    // The new run's remarks begin with "LogIn:", followed by the activity written after the
    // hand-over.
    QCOMPARE(runs.at(1).remarks, QStringLiteral("LogIn:Click Save; "));
    QVERIFY(runs.at(1).open);
    QCOMPARE(
        f.db.connection()
            .open(QStringLiteral(
                "SELECT EmployeeID FROM BUILD_FILE.tbUserUpdateLog ORDER BY LogID DESC LIMIT 1"))
            .text(0),
        QStringLiteral("ADMIN01"));

    // The new user's rights apply: PA001 lacks right 11 (census by station), ADMIN01 holds it.
    f.messages.clear();
    // A real reports folder lets the report viewer open; it is reset to empty afterwards.
    setReportsFolder(qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports"));
    w.ui().picMainMenu->cmdMainMenu(2)->click();
    w.DispatchSubMenu(3);
    setReportsFolder(QString());
    QVERIFY(f.messages.calls().isEmpty());
    QCOMPARE(f.modal.opened().last(), QStringLiteral("frmReportViewer"));
    w.close();
    // Closing the main window ends ADMIN01's run.
    QVERIFY(!runsSince(f.db, firstRun).at(1).open);
}

void TestLockScreen::unlockBySameUserKeepsTheRecord() {
    MainWindowFixture f(QStringLiteral("PA001"));
    Program().HospIsMarkup = true;
    f.load();
    const int run = f.db.connection().runLoginSequence.toInt();
    f.modal.on<frmStandBy>([](frmStandBy& lock) { lock.ui().cmdOK->click(); });
    f.modal.on<frmUserLogin>([](frmUserLogin& d) { logInAs(d, QStringLiteral("PA001")); });
    f.messages.answer(vbNo);
    FormRegistry::instance().get<frmStandBy>().showModal();
    // Unlocking as the same user starts no new run and leaves the existing one open.
    QCOMPARE(runsSince(f.db, run).size(), 1);
    QVERIFY(runsSince(f.db, run).at(0).open);
    // The holiday question is asked again after unlocking, and No keeps the banner hidden.
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Is it Holiday?")});
    QVERIFY(!f.window().ui().labelnext->isVisible());
}

void TestLockScreen::failedUnlocksKeepTheScreen() {
    MainWindowFixture f(QStringLiteral("PA001"));
    f.load();
    const auto firstUser = Program().CurrentUser;
    int attempts = 0;
    f.modal.on<frmStandBy>([&](frmStandBy& lock) {
        lock.ui().cmdOK->click();
        // Two unlock attempts, each cancelled at the login dialog, leave the lock screen loaded,
        // and close() does not dismiss it either.
        lock.ui().cmdOK->click();
        QVERIFY(lock.isLoaded());
        lock.close();  // no close box: the screen stays
        QVERIFY(lock.isLoaded());
    });
    f.modal.on<frmUserLogin>([&](frmUserLogin& d) {
        ++attempts;
        // Each attempt works on a fresh user component.
        QVERIFY(d.User != firstUser.get());
        d.ui().cmdCancel->click();
    });
    FormRegistry::instance().get<frmStandBy>().showModal();
    QCOMPARE(attempts, 2);
    QVERIFY(f.messages.calls().isEmpty());
}

// The first hand-over to ADMIN01 fails at the database and the second succeeds. The checks inside
// the lock handler run between the two attempts.
void TestLockScreen::failedSwitchKeepsTheFirstUser() {
    MainWindowFixture f(QStringLiteral("PA001"));
    f.db.setTestPassword(QStringLiteral("ADMIN01"));
    Program().HospIsMarkup = false;
    f.load();
    const int firstRun = f.db.connection().runLoginSequence.toInt();
    const auto firstUser = Program().CurrentUser;
    int attempts = 0;
    f.modal.on<frmStandBy>([&](frmStandBy& lock) {
        lock.ui().cmdOK->click();
        // The hand-over failed: the screen stays locked and the first user is still logged in.
        QVERIFY(lock.isLoaded());
        QCOMPARE(Program().CurrentUser, firstUser);
        QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("PA001"));
        QCOMPARE(f.db.connection().runLoginSequence.toInt(), firstRun);
        QCOMPARE(runsSince(f.db, firstRun).size(), 1);
        QVERIFY(runsSince(f.db, firstRun).at(0).open);
        lock.ui().cmdOK->click();
    });
    f.modal.on<frmUserLogin>([&](frmUserLogin& d) {
        logInAs(d, QStringLiteral("ADMIN01"));
        // The first attempt fails at the first statement of the hand-over.
        if (++attempts == 1) db::failStatementAfter(1);
    });
    FormRegistry::instance().get<frmStandBy>().showModal();
    QCOMPARE(attempts, 2);
    // The failed hand-over produces exactly one database error message.
    QCOMPARE(f.messages.texts().size(), 1);
    QVERIFY(f.messages.texts().at(0).startsWith(
        QStringLiteral("The hospital database could not carry out")));
    QVERIFY(!FormRegistry::instance().get<frmStandBy>().isLoaded());
    QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("ADMIN01"));
    const QList<LoginRow> runs = runsSince(f.db, firstRun);
    QCOMPARE(runs.size(), 2);
    // After the retry, the runs match a successful hand-over: PA001's run is closed as locked and
    // ADMIN01's run is open.
    QCOMPARE(runs.at(0).remarks, QStringLiteral("LogIn:Locked; another user logged in;"));
    QVERIFY(!runs.at(0).open);
    QCOMPARE(runs.at(1).employee, QStringLiteral("ADMIN01"));
    QVERIFY(runs.at(1).open);
}

PULMODESK_TEST_MAIN(TestLockScreen)
#include "tst_lockscreen.moc"
