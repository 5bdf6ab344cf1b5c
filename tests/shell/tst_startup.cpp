/*
 * Runs the program's start through Main() and End() against a fresh TestDatabase in each test. The
 * log-in dialog is driven by ModalScript handlers and message boxes are captured by
 * ScriptedMessages. Both are set up before Main() runs. Each test then checks the start's status,
 * the messages shown, the rows in CLINICAL_AREA.tbZOR_UserLogin and the fields of ProgramContext.
 * Other tests first damage, empty, downgrade or upgrade the data files, to check that the program
 * refuses or upgrades them before or during the log-in. Tests that reach the main window close
 * frmMainMenu themselves, so the next test starts without it.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QTest>
#include <QTimer>

#include "hospitaldb/HospitalDatabase.h"
#include "platform/Clock.h"
#include "platform/components/clsCodeSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDeptSearch.h"
#include "platform/components/frmUserLogin.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/Startup.h"
#include "shell/frmMainMenu.h"
#include "tests/support/FileDamage.h"
#include "tests/support/FolderContent.h"
#include "tests/support/ModalScript.h"
#include "tests/support/SchemaVersion.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Sets both boxes' texts directly instead of typing keys, then clicks OK, so each call is exactly
// one log-in attempt; wrongPasswordGetsAnotherTry calls it three times on one dialog.
void typeLogIn(frmUserLogin& dialog, const QString& user, const QString& password) {
    dialog.ui().txtUserID->setText(user);
    dialog.ui().txtPassword->setText(password);
    dialog.ui().cmdOK->click();
}

// The texts of the schema upgrade's window on the screen now.
QStringList upgradeTextsShown() {
    // Only visible top-level windows are searched, so a hidden window that still exists does not
    // count; an empty result means no upgrade text is on the screen.
    QStringList texts;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            for (const QLabel* label : window->findChildren<QLabel*>())
                if (label->text().startsWith(QStringLiteral("Updating the hospital database")))
                    texts << label->text();
    return texts;
}

// The status the program ends with after a start that ends before the main window:
// 0 when the log-in was cancelled, kCouldNotStart when the start failed and said why.
constexpr int kCouldNotStart = 1;
// Chosen to differ from both 0 and kCouldNotStart, so one comparison tells a start that went on
// apart from one that ended.
constexpr int kMainWindowShown = -1;  // the start did not end: the program runs on
int statusOfAnEndedStart() {
    // The outcome converts to true once the main window is shown; only otherwise is exitStatus
    // meaningful. For example, a cancelled log-in gives false with exitStatus 0, so this returns
    // 0.
    const StartOutcome started = Main();
    return started ? kMainWindowShown : started.exitStatus;
}

int loginRecords(TestDatabase& t) {
    // Counts through a second connection from openAnother rather than the program's own, so it
    // sees what the database holds whether or not the program's connection is open.
    auto c = t.openAnother();
    return c->open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbZOR_UserLogin"))
        .value(0)
        .toInt();
}

}  // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Passes an empty function so that no later test inherits the fixed time that
    // startupReadsSettingsAndOpensTheRecord installs.
    void cleanup() { Clock::setWorkstationClock({}); }
    void cancelledLogInWritesNothing();
    void wrongPasswordGetsAnotherTry();
    void keyboardLogIn();
    void startupReadsSettingsAndOpensTheRecord();
    void missingSettingsStopWithAMessage_data();
    void missingSettingsStopWithAMessage();
    void failedPatientSearchLeavesNoOpenRecord();
    void closingTheMainWindowClosesTheRecord();
    void endLetsGoOfTheConnectionAndTheWindows();
    void damagedFileRefusesToStart();
    void emptyFileRefusesToStart();
    void pageDamagedDeepInAFileStopsOnlyItsWrites_data();
    void pageDamagedDeepInAFileStopsOnlyItsWrites();
    void olderDataFolderIsUpdatedWithAWindowSayingSo();
    void newerDataFolderRefusesToStart();
};

void TestStartup::cancelledLogInWritesNothing() {
    TestDatabase t;
    const int before = loginRecords(t);
    ScriptedMessages messages;
    ModalScript modal;
    // Cancel is the only action, so the start must end with status 0, open no other dialog, show
    // no message and add no log-in row.
    modal.on<frmUserLogin>([](frmUserLogin& d) { d.ui().cmdCancel->click(); });
    QCOMPARE(statusOfAnEndedStart(), 0);
    QCOMPARE(modal.opened(), QStringList{QStringLiteral("frmUserLogin")});
    QVERIFY(messages.calls().isEmpty());
    QCOMPARE(loginRecords(t), before);
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmMainMenu")));
}

// Three tries in one dialog. The right user with a wrong password fails, and so does an unknown
// user with the right password. The lower-case "pa001" with the right password then succeeds. Each
// failure leaves the dialog open and gives the same message, so two identical texts are expected.
// CurrentEmployeeCode comes back as "PA001", not as typed.
void TestStartup::wrongPasswordGetsAnotherTry() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>([](frmUserLogin& d) {
        typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("wrong"));
        QVERIFY(d.isVisible());
        typeLogIn(d, QStringLiteral("NOBODY"), QStringLiteral("test"));
        QVERIFY(d.isVisible());
        typeLogIn(d, QStringLiteral("pa001"), QStringLiteral("test"));
    });
    QVERIFY(Main());
    QCOMPARE(messages.texts(),
             QStringList(2, QStringLiteral("Invalid user ID or password. Please try again.")));
    QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("PA001"));
    FormRegistry::instance().get<frmMainMenu>().close();
}

void TestStartup::keyboardLogIn() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>([](frmUserLogin& d) {
        // Enter in the user box moves on without trying to log in; Enter in the password box logs
        // in.
        QTest::keyClicks(d.ui().txtUserID, QStringLiteral("PA001"));
        // Enter in the user box must not close the dialog; only the Enter after the password logs
        // in.
        QTest::keyClick(d.ui().txtUserID, Qt::Key_Return);
        QVERIFY(d.isVisible());
        QTest::keyClicks(d.ui().txtPassword, QStringLiteral("test"));
        QTest::keyClick(d.ui().txtPassword, Qt::Key_Return);
    });
    QVERIFY(Main());
    QVERIFY(messages.calls().isEmpty());
    FormRegistry::instance().get<frmMainMenu>().close();
}

void TestStartup::startupReadsSettingsAndOpensTheRecord() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET Company = 'St. Test''s Hospital', "
                       "Address1 = '1 Main St', ClientName = ' QLB ', IsAllowWalkInEntry = 1"));
    t.connection().execute(
        QStringLiteral("UPDATE CLINICAL_AREA.tbHospitalInfo SET IsMarkup = 1, IsKestova = 0"));
    const QDateTime started(QDate(2026, 12, 14), QTime(7, 0, 5));
    // The clock is fixed at 7:00:05 before Main(). Inside the dialog it moves to 7:04:00, so
    // LoginTime and LoginDate reading 7:00:05 show that the start time is taken before the
    // password is accepted.
    Clock::setWorkstationClock([started] { return started; });
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>([](frmUserLogin& d) {
        // The password is accepted minutes later; the record keeps the start time.
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(7, 4, 0)); });
        typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test"));
    });
    QVERIFY(Main());
    const ProgramContext& p = Program();
    QCOMPARE(p.DeptCode, QStringLiteral("PA"));
    QCOMPARE(p.DeptRevenueID, QStringLiteral("PA"));
    QCOMPARE(p.HospCompany, QStringLiteral("St. Test's Hospital"));
    QCOMPARE(p.HospAddress1, QStringLiteral("1 Main St"));
    QCOMPARE(p.HospClientName, QStringLiteral("QLB"));
    QVERIFY(p.HospIsAllowWalkInEntry);
    QVERIFY(p.HospIsMarkup);
    QVERIFY(!p.HospIsKestova);
    // One connection object is shared: the current user, SharedConnection and MainConnection()
    // must all be the same instance, not equal copies.
    QCOMPARE(&MainConnection(), p.CurrentUser->SQLCONNECTION());
    QCOMPARE(&MainConnection(), p.SharedConnection.get());
    QCOMPARE(p.CodeSearch->CompanyName, p.HospCompany);
    QVERIFY(p.KeyPressComponent);
    QVERIFY(p.DeptSearch && p.DeptSearch->initialised());
    QCOMPARE(p.DeptSearch->InitConnection, &MainConnection());
    QCOMPARE(p.DeptSearch->Hospital, QStringLiteral("St. Test's Hospital"));
    QCOMPARE(p.DeptSearch->RevenueID, QStringLiteral("PA"));
    // LoginTime is text in month/day/year 12-hour form, while the row's LoginDate below is stored
    // as year-month-day 24-hour text.
    QCOMPARE(p.LoginTime, QStringLiteral("12/14/2026 7:00:05 AM"));

    const db::RecordSet rs = MainConnection().open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
        {MainConnection().runLoginSequence});
    QCOMPARE(rs.text("EmployeeID"), QStringLiteral("PA001"));
    QCOMPARE(rs.text("LoginDate"), QStringLiteral("2026-12-14 07:00:05"));
    QCOMPARE(rs.text("Remarks"), QStringLiteral("LogIn:"));
    QVERIFY(rs.value("LogOutDate").isNull());
    QVERIFY(FormRegistry::instance().get<frmMainMenu>().isVisible());
    FormRegistry::instance().get<frmMainMenu>().close();
}

// Each row breaks the settings in one way, by removing a settings row or nulling one field, and
// gives the exact message the start must show.
void TestStartup::missingSettingsStopWithAMessage_data() {
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("message");
    QTest::newRow("no hospital row")
        << "DELETE FROM PATIENT_DATA.tbHospitalInfo"
        << "The hospital settings are missing: PATIENT_DATA.tbHospitalInfo has no row.";
    QTest::newRow("no department row")
        << "DELETE FROM CLINICAL_AREA.tbHospitalInfo"
        << "The hospital settings are missing: CLINICAL_AREA.tbHospitalInfo has no row.";
    QTest::newRow("null flag")
        << "UPDATE CLINICAL_AREA.tbHospitalInfo SET IsKestova = NULL"
        << "The hospital setting IsKestova of CLINICAL_AREA.tbHospitalInfo is empty.";
    QTest::newRow("null company")
        << "UPDATE PATIENT_DATA.tbHospitalInfo SET Company = NULL"
        << "The hospital setting Company of PATIENT_DATA.tbHospitalInfo is empty.";
}

void TestStartup::missingSettingsStopWithAMessage() {
    QFETCH(QString, statement);
    QFETCH(QString, message);
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    t.connection().execute(statement);
    const int before = loginRecords(t);
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    // The password is right, yet the start ends with kCouldNotStart, one "Critical Error" message
    // and an unchanged row count, so no log-in row is left behind.
    QCOMPARE(statusOfAnEndedStart(), kCouldNotStart);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QStringLiteral("Critical Error"));
    QCOMPARE(loginRecords(t), before);
}

void TestStartup::failedPatientSearchLeavesNoOpenRecord() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    // Renaming IdNum makes the patient search fail after the log-in has written its row. That row
    // must then be closed ("LogIn:Exit program;" plus a LogOutDate), and no open row for PA001 may
    // remain.
    t.connection().execute(
        QStringLiteral("ALTER TABLE PATIENT_DATA.tbPatient RENAME COLUMN IdNum TO IdNumGone"));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    QCOMPARE(statusOfAnEndedStart(), kCouldNotStart);
    auto c = t.openAnother();
    const db::RecordSet rs = c->open(QStringLiteral(
        "SELECT Remarks, LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin WHERE EmployeeID = 'PA001' "
        "ORDER BY logsequence DESC LIMIT 1"));
    QCOMPARE(rs.text("Remarks"), QStringLiteral("LogIn:Exit program;"));
    QVERIFY(!rs.value("LogOutDate").isNull());
    QCOMPARE(
        c->open(QStringLiteral(
                    "SELECT COUNT(*) FROM CLINICAL_AREA.tbZOR_UserLogin WHERE LogOutDate IS NULL "
                    "AND EmployeeID = 'PA001'"))
            .value(0)
            .toInt(),
        0);
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmMainMenu")));
}

void TestStartup::closingTheMainWindowClosesTheRecord() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    QVERIFY(Main());
    // Read before closing the window, then used on a separate connection to find exactly this
    // run's row.
    const QVariant seq = MainConnection().runLoginSequence;
    FormRegistry::instance().get<frmMainMenu>().close();
    auto c = t.openAnother();
    const db::RecordSet rs = c->open(
        QStringLiteral(
            "SELECT Remarks, LogOutDate FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"),
        {seq});
    QCOMPARE(rs.text("Remarks"), QStringLiteral("LogIn:Exit program;"));
    QVERIFY(!rs.value("LogOutDate").isNull());
}

// After the event loop the program lets go of its connection while Qt's SQL layer is still
// there; left to static destruction, closing it crashed the program on every exit.
void TestStartup::endLetsGoOfTheConnectionAndTheWindows() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    // A snapshot of Qt's connection names; Main() must add at least one, and End() must leave
    // exactly this list again.
    const QStringList connectionsBefore = QSqlDatabase::connectionNames();
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    QVERIFY(Main());
    QVERIFY(QSqlDatabase::connectionNames().size() > connectionsBefore.size());
    FormRegistry::instance().get<frmMainMenu>().close();
    End();
    QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmMainMenu")));
    // After End() the program has no main connection, and asking for it throws DbError.
    QVERIFY_THROWS_EXCEPTION(db::DbError, MainConnection());
}

void TestStartup::damagedFileRefusesToStart() {
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    const QString path = QDir(t.dir()).filePath(QStringLiteral("PATIENT_DATA.db"));
    // Keeps the first 4096 bytes and overwrites everything after them, so the file is damaged from
    // early on.
    QVERIFY(overwriteWithGarbage(path, 4096, QFileInfo(path).size() - 4096));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    // Besides hiding the warning, QTest fails if no warning matching PATIENT_DATA is logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PATIENT_DATA")));
    QCOMPARE(statusOfAnEndedStart(), kCouldNotStart);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("The hospital database PATIENT_DATA (%1) is damaged.")
                             .arg(QDir::toNativeSeparators(path))});
    QCOMPARE(messages.last().title, QStringLiteral("Critical Error"));
    // No dialog opened: the damage is found before the log-in window is shown.
    QVERIFY(modal.opened().isEmpty());
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmMainMenu")));
}

// No test password is set because the log-in window is never reached; a file cut to zero bytes
// gets the same "damaged" message as garbage does.
void TestStartup::emptyFileRefusesToStart() {
    TestDatabase t;
    const QString path = QDir(t.dir()).filePath(QStringLiteral("PATIENT_DATA.db"));
    QVERIFY(QFile::resize(path, 0));
    ScriptedMessages messages;
    ModalScript modal;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("PATIENT_DATA")));
    QCOMPARE(statusOfAnEndedStart(), kCouldNotStart);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("The hospital database PATIENT_DATA (%1) is damaged.")
                             .arg(QDir::toNativeSeparators(path))});
    QVERIFY(modal.opened().isEmpty());
}

// The damaged database, and whether the log-in should still succeed: it fails only when the damage
// is in CLINICAL_AREA, which holds the log-in row.
void TestStartup::pageDamagedDeepInAFileStopsOnlyItsWrites_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("loggedIn");
    QTest::newRow("the file the log-in writes") << "CLINICAL_AREA" << false;
    QTest::newRow("a file the log-in does not write") << "PATIENT_DATA" << true;
}

// Only reading every page finds this damage; that runs while the log-in window waits for the
// password and the user works, and a write into a file waits for that file's verdict: the
// log-in (which writes its record) ends when that file is damaged, and goes on when another
// one is, which is then named before anything is written into it.
void TestStartup::pageDamagedDeepInAFileStopsOnlyItsWrites() {
    QFETCH(QString, database);
    QFETCH(bool, loggedIn);
    TestDatabase t;
    t.setTestPassword(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE %1.tbArchive (Note BLOB)").arg(database));
    // 200 rows of 900 zero bytes add about 180,000 bytes, so the last 4096 bytes overwritten below
    // lie far past what the start reads at once.
    for (int i = 0; i < 200; ++i)
        c.execute(
            QStringLiteral("INSERT INTO %1.tbArchive (Note) VALUES (zeroblob(900))").arg(database));
    // Counts through the test's own connection; with PATIENT_DATA damaged, one more row is
    // expected after the log-in.
    const auto records = [&c] {
        return c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbZOR_UserLogin"))
            .value(0)
            .toInt();
    };
    const int before = records();
    const QString path = QDir(t.dir()).filePath(database + QStringLiteral(".db"));
    const qint64 size = QFileInfo(path).size();
    // Overwrites only the last 4096 bytes of the file.
    QVERIFY(overwriteWithGarbage(path, size - 4096, 4096));
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>(
        [](frmUserLogin& d) { typeLogIn(d, QStringLiteral("PA001"), QStringLiteral("test")); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(database));
    const QString damaged = QStringLiteral("The hospital database %1 (%2) is damaged.")
                                .arg(database, QDir::toNativeSeparators(path));
    QCOMPARE(statusOfAnEndedStart(), loggedIn ? kMainWindowShown : kCouldNotStart);
    QCOMPARE(records(), before + (loggedIn ? 1 : 0));
    QCOMPARE(FormRegistry::instance().exists(QStringLiteral("frmMainMenu")), loggedIn);
    if (!loggedIn) {
        QCOMPARE(messages.texts(), QStringList{damaged});
        QCOMPARE(messages.last().title, QStringLiteral("Critical Error"));
        return;
    }
    QVERIFY(messages.texts().isEmpty());
    // The log-in succeeded, yet a write into the damaged PATIENT_DATA must throw DbError naming
    // that file; reaching QFAIL means the write was allowed.
    try {
        MainConnection().execute(
            QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ByGeneric = ByGeneric"));
        QFAIL("a write into the damaged file went through");
    } catch (const db::DbError& e) {
        QCOMPARE(e.message(), damaged);
    }
    FormRegistry::instance().get<frmMainMenu>().close();
}

// A data folder of an earlier version is brought up to date as the program opens it; the window
// that says so stands on the screen while the upgrade runs and is gone when the log-in comes.
void TestStartup::olderDataFolderIsUpdatedWithAWindowSayingSo() {
    TestDatabase t;
    {
        auto c = t.openAnother();
        c->execute(QStringLiteral("DROP INDEX CLINICAL_AREA.ix_pulmomaster_stockitem"));
        c->execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = 2"));
    }
    QStringList seenDuringUpgrade;
    QTimer watch;  // runs whenever the program lets events through
    connect(&watch, &QTimer::timeout,
            [&seenDuringUpgrade] { seenDuringUpgrade << upgradeTextsShown(); });
    // An interval of 0 fires whenever the event loop runs, which samples the screen during the
    // upgrade and also afterwards.
    watch.start(0);
    // Starts with a non-empty marker, so if the log-in dialog never opens, the comparison with an
    // empty list fails.
    QStringList seenAtLogIn = {QStringLiteral("not reached")};
    ScriptedMessages messages;
    ModalScript modal;
    modal.on<frmUserLogin>([&seenAtLogIn](frmUserLogin& d) {
        seenAtLogIn = upgradeTextsShown();
        d.ui().cmdCancel->click();
    });
    QCOMPARE(statusOfAnEndedStart(), 0);
    watch.stop();
    QVERIFY(!seenDuringUpgrade.isEmpty());
    // The first text seen must be the upgrade notice. Seeing nothing at the log-in shows the
    // window closed before the log-in appeared.
    QCOMPARE(seenDuringUpgrade.constFirst(),
             QStringLiteral("Updating the hospital database \u2026\n"
                            "This is done once and may take a minute."));
    QCOMPARE(seenAtLogIn, QStringList());
    QVERIFY(messages.calls().isEmpty());
    auto c = t.openAnother();
    // The upgrade leaves the stored version equal to the one the program expects.
    QCOMPARE(c->open(QStringLiteral("SELECT Version FROM main.SchemaVersion")).value(0).toInt(),
             hospitaldb::currentSchemaVersion());
}

// A workstation whose program is older than the data folder (the site upgrades its workstations one
// by one) stops as for a damaged file: it says so, shows no log-in, and leaves every file as the
// newer version left it.
void TestStartup::newerDataFolderRefusesToStart() {
    TestDatabase t;
    // One past the program's own version, so the folder is newer than the program can handle.
    const int newer = hospitaldb::currentSchemaVersion() + 1;
    setSchemaVersionBeside(t.dir(), newer);
    // A snapshot of the folder before the start, so that any file the refused start touched is
    // listed by filesChangedSince.
    const FolderContent before = folderContent(t.dir());
    ScriptedMessages messages;
    ModalScript modal;
    QCOMPARE(statusOfAnEndedStart(), kCouldNotStart);
    QCOMPARE(messages.texts(), QStringList{newerVersionRefusal(t.dir(), newer)});
    QCOMPARE(messages.last().title, QStringLiteral("Critical Error"));
    // The refusal comes before the log-in: no dialog is opened and no main window exists.
    QVERIFY(modal.opened().isEmpty());
    QVERIFY(!FormRegistry::instance().exists(QStringLiteral("frmMainMenu")));
    QCOMPARE(filesChangedSince(before, t.dir()), QStringList());
}

PULMODESK_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
