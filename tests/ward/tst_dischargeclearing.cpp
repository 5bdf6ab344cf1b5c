/*
 * Tests the ward discharge-clearing flow against the fixture database. The main menu opens the
 * notice list modally, choosing a notice checks the admission's pending ward requests, and the
 * clearing window stamps the notice and writes one audit line. ClearingFixture builds on
 * MainWindowFixture for user PA002, pins the server clock and registers the ward and periphery
 * windows. Its helpers read the notice's clearing columns and the audit log back with plain SQL.
 * Modal windows are scripted through f.modal.on<...> handlers installed before the action that
 * opens them, and clearPatientForDischarge is also called directly, including under injected
 * statement failures.
 */
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include "platform/agent/AgentCharacter.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "services/passcode/frmPassCode.h"
#include "shell/PeripheryWindows.h"
#include "shell/frmMainMenu.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "ward/DischargeClearing.h"
#include "ward/WardWindows.h"
#include "ward/frmClearPatient.h"
#include "ward/frmDischargeNotice.h"

namespace {

// The server clock returns this moment, so every clearing date read back in these tests is this
// exact time.
const QDateTime kNow(QDate(2026, 12, 13), QTime(18, 45));
// Both the list's choice and the clearing's save show this text when the admission has an
// unprocessed request; the tests compare it verbatim, wording included.
const QString kPending = QStringLiteral(
    "The patient still have pending requests. Please process the requests before clearing the "
    "patient for discharge.");

// The demo hospital on the day of its notices (260004 has a pending ward request, 260005
// none, 260010 was cleared that day), the ward and periphery windows registered.
// The windows of the discharge flow opened modally, in order (the main window's own splash
// left out).
QStringList flowWindows(const ModalScript& modal) {
    // Keeps the order in which the modal script saw the windows open, so tests can assert the
    // exact sequence of the flow.
    QStringList flow;
    for (const QString& name : modal.opened())
        if (name != QLatin1String("frmshow")) flow << name;
    return flow;
}

// Each test builds its own fixture, so registered windows and client settings start fresh per
// test.
struct ClearingFixture : MainWindowFixture {
    ClearingFixture() : MainWindowFixture(QStringLiteral("PA002")) {
        // With a fixed clock the stored PAClearDate is predictable, to the second.
        db.connection().setServerClock([] { return kNow; });
        registerWardWindows();
        registerPeripheryWindows();
    }
    // Clearing the registry drops the windows this test loaded, and clearing HospClientName keeps
    // the QLB setting of one test from reaching the next.
    ~ClearingFixture() {
        FormRegistry::instance().clear();
        Program().HospClientName.clear();
    }

    frmDischargeNotice& list() { return FormRegistry::instance().get<frmDischargeNotice>(); }
    frmClearPatient& clearing() { return FormRegistry::instance().get<frmClearPatient>(); }
    // Matches column 2, the admission number, and makes that row current; with no match the
    // selection is left as it was, and with duplicates the last match wins.
    void select(const QString& idNum) {
        QTreeWidget& notices = *list().ui().lvwRequest;
        for (int row = 0; row < notices.topLevelItemCount(); ++row)
            if (notices.topLevelItem(row)->text(2) == idNum)
                notices.setCurrentItem(notices.topLevelItem(row));
    }
    // "PAClearDate|PAClearBy|PAClearRemarks" of the notice.
    QString clearingOf(const QString& idNum) {
        // Each missing column reads as '-', so a notice that was never cleared reads "-|-|-".
        const db::RecordSet rs = db.connection().open(
            QStringLiteral("SELECT COALESCE(PAClearDate, '-') || '|' || COALESCE(PAClearBy, '-') "
                           "|| '|' || COALESCE(PAClearRemarks, '-') FROM "
                           "STATION.tbNurseDischargeNotice WHERE IdNum = ?"),
            {idNum});
        return rs.text(0);
    }
    QStringList audit() {
        QStringList lines;
        // Ordered by LogID, so lines come back in the order they were written; only
        // discharge-notice actions are counted.
        for (db::RecordSet rs = db.connection().open(QStringLiteral(
                 "SELECT EmployeeID || ' ' || Action FROM BUILD_FILE.tbUserUpdateLog WHERE "
                 "Action LIKE 'DISCHARGE NOTICE%' ORDER BY LogID"));
             !rs.eof(); rs.moveNext())
            lines << rs.text(0);
        return lines;
    }
    // An empty RecordStatus leaves the request pending; choosingChecksPendingRequests sets it to
    // 'X' to mark it processed.
    void addPendingRequest(const QString& idNum) {
        db.connection().execute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (IdNum, ItemID, "
                           "DepartmentID, RequestNum, RecordStatus) VALUES (?, 'P006', 'PA', "
                           "'50030', '')"),
            {idNum});
    }
    // Opens the clearing window for the admission, as the main window does.
    frmClearPatient& openClearing(const QString& idNum) {
        // The hand-over must come before showModeless so the window loads the given admission.
        frmClearPatient& w = clearing();
        w.takeHandOver(ClearPatientHandOver{idNum});
        w.showModeless();
        return w;
    }
};

}  // namespace

class TestDischargeClearing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listShowsNoticesAndRestsThePoll();
    void choosingChecksPendingRequests();
    void clearingRecordsTheNoticeWithItsAuditLine();
    void clearedNoticeIsShownLocked();
    void clearingIsRefusedWhenItCannotBeDone();
    void clearingRollsBackWithoutItsAuditLine();
    void qlbClearsAfterTheAccessCodeOnly();
};

// While the notice list is open the main window's notice and Merlin timers are stopped and Merlin
// is hidden; the notice timer runs again once the list closes.
void TestDischargeClearing::listShowsNoticesAndRestsThePoll() {
    ClearingFixture f;
    frmMainMenu& main = f.load();
    QVERIFY(main.tmrNotice()->isActive());
    bool restingWhileOpen = false;
    // The checks run inside the handler because the list is modal: once OpenDischargeNotice
    // returns, the list is already closed.
    f.modal.on<frmDischargeNotice>([&](frmDischargeNotice& list) {
        restingWhileOpen = !main.tmrNotice()->isActive() && !main.tmrMerlin()->isActive() &&
                           !main.merlin()->isVisible();
        QTreeWidget& notices = *list.ui().lvwRequest;
        QStringList rows;
        for (int row = 0; row < notices.topLevelItemCount(); ++row) {
            QStringList cells;
            for (int c = 0; c < notices.columnCount(); ++c)
                cells << notices.topLevelItem(row)->text(c);
            // Each row becomes its cells joined by '|' plus the icon key, so one compare covers
            // text, order and cleared/open state.
            rows << cells.join(QLatin1Char('|')) + QLatin1Char('|') + list.iconKeyOf(row);
        }
        QCOMPARE(notices.headerItem()->text(2), QStringLiteral("Adm. #"));
        // Open notices and the one cleared today, by notice time.
        QCOMPARE(
            rows,
            (QStringList{
                "GATCHALIAN, ROMEO SISON|402|260010|BALDERAMA, MAE|12/13/2026 10:20:00 AM|clear",
                "AQUINO, BENJAMIN SY|205|260005|BALDERAMA, MAE|12/13/2026 05:30:00 PM|open",
                "RAMOS, ANGELICA TORRES|201|260004|AGUILAR, ROSE|12/13/2026 06:10:00 PM|open",
            }));
        list.selectNotice();  // nothing selected: nothing happens
        QVERIFY(list.isVisible());
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(!list.isLoaded());
    });
    // Returns only after the modal list has closed.
    main.OpenDischargeNotice();
    QVERIFY(restingWhileOpen);
    QCOMPARE(flowWindows(f.modal), QStringList{QStringLiteral("frmDischargeNotice")});
    // Leaving by Escape does not mark a notice as chosen.
    QVERIFY(!f.list().Valid);
    QVERIFY(main.tmrNotice()->isActive());
}

// Choosing 260004, which has a pending request, stops at the list with a message; the choice is
// remembered but not accepted.
void TestDischargeClearing::choosingChecksPendingRequests() {
    ClearingFixture f;
    f.modal.on<frmDischargeNotice>([&](frmDischargeNotice& list) {
        f.select(QStringLiteral("260004"));
        list.ui().cmdSelect->click();
    });
    frmMainMenu& main = f.load();
    main.OpenDischargeNotice();
    QCOMPARE(f.messages.texts(), QStringList{kPending});
    // Choosing shows the pending message as information; saving in the clearing window shows it as
    // critical.
    QCOMPARE(f.messages.last().style, vbInformation);
    QCOMPARE(f.list().IDNum, QStringLiteral("260004"));
    QVERIFY(!f.list().Valid);
    QCOMPARE(flowWindows(f.modal), QStringList{QStringLiteral("frmDischargeNotice")});

    // Once the request is processed the same notice leads to its clearing.
    f.db.connection().execute(QStringLiteral(
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X' WHERE IdNum = '260004'"));
    // The list handler installed earlier still selects 260004; this adds a Save click once the
    // clearing window opens.
    f.modal.on<frmClearPatient>([](frmClearPatient& w) { w.ui().cmdSave->click(); });
    main.OpenDischargeNotice();
    QVERIFY(f.list().Valid);
    QCOMPARE(flowWindows(f.modal).last(), QStringLiteral("frmClearPatient"));
    // The clearing time is the fixed server clock.
    QVERIFY(f.clearingOf(QStringLiteral("260004")).startsWith(QStringLiteral("2026-12-13 18:45")));
}

void TestDischargeClearing::clearingRecordsTheNoticeWithItsAuditLine() {
    ClearingFixture f;
    frmClearPatient& w = f.openClearing(QStringLiteral("260005"));
    const frmClearPatientControls& c = w.ui();
    QCOMPARE(c.txtSname->text(), QStringLiteral("AQUINO"));
    QCOMPARE(c.txtAdmNo->text(), QStringLiteral("260005"));
    // Ten characters means a date with no time part.
    QCOMPARE(c.txtAdmDate->text().size(), 10);  // the date of the general form only
    QCOMPARE(c.txtNoticeDate->text(), QStringLiteral("12/13/2026 05:30:00 PM"));
    QCOMPARE(c.txtClearDate->text(), QStringLiteral("For clearing"));
    const QString name = Program().CurrentUser->employeename();
    // The current user's id in parentheses followed by at most the first 22 characters of the
    // employee name.
    QCOMPARE(c.txtClearedBy->text(), QStringLiteral("(PA002) ") + name.left(22));
    QVERIFY(c.cmdSave->isEnabled());
    QCOMPARE(c.cmdIgnore->text(), QStringLiteral("&Ignore"));

    // The remarks keep 30 characters; an apostrophe is stored as a back-quote.
    c.txtClearRemarks->setPlainText(
        QStringLiteral("PATIENT'S \"CHART\" OK; NO PENDING REQUEST AT ALL"));
    // Typing past the limit is cut at 30: the nine characters PATIENT'S, a space, the seven of
    // "CHART", a space, OK;, a space, NO, a space and PENDI make exactly 30.
    QCOMPARE(c.txtClearRemarks->toPlainText(), QStringLiteral("PATIENT'S \"CHART\" OK; NO PENDI"));
    c.cmdSave->click();
    QCOMPARE(f.messages.texts(), QStringList{"Patient has been cleared for discharge."});
    QVERIFY(!w.isLoaded());
    // Stored with the fixed clock, the logged-in user and the apostrophe turned into a back-quote.
    QCOMPARE(f.clearingOf(QStringLiteral("260005")),
             QStringLiteral("2026-12-13 18:45:00|PA002|PATIENT`S \"CHART\" OK; NO PENDI"));
    QCOMPARE(f.audit(), QStringList{"PA002 DISCHARGE NOTICE(CLEAR PATIENT) 260005"});
    // The activity trail records opening, saving and leaving the window, in that order.
    QVERIFY(f.remarks().endsWith(
        QStringLiteral("Open Clear Patient Form; Click Save; Exit Clear Patient Form; ")));
    // Every apostrophe is replaced, so a doubled one becomes two back-quotes.
    QCOMPARE(clearingRemarks(QStringLiteral("'a''b' c")), QStringLiteral("`a``b` c"));
}

// 260007 was cleared before by PA001: the window shows the stored id without a name, locks the
// remarks, disables Save and relabels Ignore as Close.
void TestDischargeClearing::clearedNoticeIsShownLocked() {
    ClearingFixture f;
    frmClearPatient& w = f.openClearing(QStringLiteral("260007"));
    const frmClearPatientControls& c = w.ui();
    QCOMPARE(c.txtClearedBy->text(), QStringLiteral("PA001"));
    QCOMPARE(c.txtClearDate->text(), QStringLiteral("12/04/2026 04:10:00 PM"));
    QCOMPARE(c.txtClearRemarks->toPlainText(), QStringLiteral("NO PENDING REQUEST"));
    QVERIFY(c.txtClearRemarks->isReadOnly());
    QVERIFY(!c.cmdSave->isEnabled());
    QCOMPARE(c.cmdIgnore->text(), QStringLiteral("&Close"));
    c.cmdIgnore->click();
    QVERIFY(!w.isLoaded());
    QVERIFY(f.remarks().endsWith(
        QStringLiteral("Open Clear Patient Form; Click Ignore; Exit Clear Patient Form; ")));
}

void TestDischargeClearing::clearingIsRefusedWhenItCannotBeDone() {
    ClearingFixture f;
    // A request arrives while the window is open: the clearing checks again.
    frmClearPatient& w = f.openClearing(QStringLiteral("260005"));
    // The request is added after the window opened, so only the check made at Save time can catch
    // it.
    f.addPendingRequest(QStringLiteral("260005"));
    w.ui().cmdSave->click();
    QCOMPARE(f.messages.texts(), QStringList{kPending});
    // The refusal keeps the window open and leaves the notice untouched.
    QCOMPARE(f.messages.last().style, vbCritical);
    QVERIFY(w.isVisible());
    QCOMPARE(f.clearingOf(QStringLiteral("260005")), QStringLiteral("-|-|-"));
    w.unload();

    // An admission without a notice leaves the window empty, and it is never cleared.
    f.messages.clear();
    // 269999 has no notice, so the fields stay empty and Save refuses with its own message.
    frmClearPatient& none = f.openClearing(QStringLiteral("269999"));
    QCOMPARE(none.ui().txtAdmNo->text(), QString());
    none.ui().cmdSave->click();
    QCOMPARE(f.messages.texts(), QStringList{"There is no discharge notice to clear."});
    // Called directly, a blank admission number and an already-cleared notice both raise DbError,
    // and neither leaves an audit line.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             clearPatientForDischarge(f.db.connection(), QStringLiteral("  "),
                                                      QStringLiteral("PA002"), QString()));
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             clearPatientForDischarge(f.db.connection(), QStringLiteral("260007"),
                                                      QStringLiteral("PA002"), QString()));
    QCOMPARE(f.audit(), QStringList());
}

void TestDischargeClearing::clearingRollsBackWithoutItsAuditLine() {
    ClearingFixture f;
    db::Connection& c = f.db.connection();
    // Every statement of the clearing fails once in turn: the notice stays uncleared and
    // no audit line is left.
    int statements = 0;
    // For each n the call runs with failStatementAfter(n) armed; every failing run must leave the
    // notice uncleared and no audit line. The first n at which the call succeeds gives statements
    // as n - 1, e.g. first success at n = 5 gives 4.
    for (int n = 1;; ++n) {
        db::failStatementAfter(n);
        try {
            clearPatientForDischarge(c, QStringLiteral("260005"), QStringLiteral("PA002"), {});
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("injected failure")),
                     qPrintable(e.message()));
            QCOMPARE(f.clearingOf(QStringLiteral("260005")), QStringLiteral("-|-|-"));
            QCOMPARE(f.audit(), QStringList());
            continue;
        }
        // Disarms the injection before the checks that follow.
        db::failStatementAfter(0);
        statements = n - 1;
        break;
    }
    QVERIFY(statements >= 3);  // the notice, the pending check, the clearing, the audit line
    // Only the successful run wrote an audit line, so none of the failed runs left one behind.
    QCOMPARE(f.audit(), QStringList{"PA002 DISCHARGE NOTICE(CLEAR PATIENT) 260005"});
}

// For client QLB an access code is asked after the list closes, and the clearing is recorded under
// the user whose code was accepted, not the logged-in PA002.
void TestDischargeClearing::qlbClearsAfterTheAccessCodeOnly() {
    ClearingFixture f;
    Program().HospClientName = QStringLiteral("QLB");
    frmMainMenu& main = f.load();
    main.show();
    QApplication::setActiveWindow(&main);
    f.modal.on<frmDischargeNotice>([&](frmDischargeNotice& list) {
        f.select(QStringLiteral("260005"));
        list.ui().cmdSelect->click();
    });
    // The access-code entry, opened as the list closes, keeps the keyboard. A wrong code
    // first, then the right one of user PA001.
    bool passCodeKeptTheKeyboard = false;
    // The wrong password is answered with "Invalid Password! (-)" before the right one is
    // accepted; the spaces around the user id are not kept in what is recorded.
    f.modal.on<frmPassCode>([&](frmPassCode& pass) {
        QApplication::setActiveWindow(&pass);
        QCoreApplication::processEvents();
        passCodeKeptTheKeyboard = QApplication::activeWindow() == &pass;
        pass.ui().txtUserID->setText(QStringLiteral(" PA001 "));
        pass.ui().txtPassword->setText(QStringLiteral("1111"));
        pass.validateEntry();
        pass.ui().txtPassword->setText(QStringLiteral("4827"));
        pass.validateEntry();
    });
    QString clearedByShown;
    f.modal.on<frmClearPatient>([&](frmClearPatient& w) {
        clearedByShown = w.ui().txtClearedBy->text();
        w.ui().cmdSave->click();
    });
    // Double-clicking Merlin starts the same flow as OpenDischargeNotice.
    QTest::mouseDClick(main.merlin(), Qt::LeftButton);
    QCOMPARE(flowWindows(f.modal),
             (QStringList{"frmDischargeNotice", "frmPassCode", "frmClearPatient"}));
    QVERIFY(passCodeKeptTheKeyboard);
    // Lets pending activation events run so focus returns to the main window after the flow's
    // windows close.
    QCoreApplication::processEvents();  // the flow's windows closed: the main window again
    QCOMPARE(QApplication::activeWindow(), &main);
    // For an access-code user the field shows only the id in parentheses, with no name.
    QCOMPARE(clearedByShown, QStringLiteral("(PA001) "));
    QCOMPARE(f.clearingOf(QStringLiteral("260005")).section(QLatin1Char('|'), 1, 1),
             QStringLiteral("PA001"));
    QCOMPARE(f.audit(), QStringList{"PA001 DISCHARGE NOTICE(CLEAR PATIENT) 260005"});
    QCOMPARE(f.messages.texts(),
             (QStringList{"Invalid Password! (-)", "Patient has been cleared for discharge."}));

    // Without an accepted code the clearing window records nothing.
    FormRegistry::instance().get<frmPassCode>().ValidUserID.clear();
    f.messages.clear();
    frmClearPatient& w = f.openClearing(QStringLiteral("260004"));
    w.ui().cmdSave->click();
    QCOMPARE(f.messages.texts(),
             QStringList{"Enter your access code before clearing the patient."});
    QCOMPARE(f.clearingOf(QStringLiteral("260004")), QStringLiteral("-|-|-"));
    w.unload();
}

PULMODESK_TEST_MAIN(TestDischargeClearing)
#include "tst_dischargeclearing.moc"
