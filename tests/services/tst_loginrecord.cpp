/*
 * Tests the log-in record in CLINICAL_AREA.tbZOR_UserLogin and the audit trail in
 * BUILD_FILE.tbUserUpdateLog. A record opens at log-in with Remarks "LogIn:", gathers activity
 * remarks appended one after another, and is closed by log-out with "Exit program;" and a
 * LogOutDate. Other tests check that two connections never end up with the same record number and
 * that an audit line names the user currently holding the run. They also check that log-out and a
 * hand-over to another user either complete or leave every log-in row and the program's user state
 * as they were. Those last checks use failEachStatementInTurn to make each database statement fail
 * in turn, comparing allLoginRows snapshots after each failure.
 */
#include <QTest>

#include "patients/clsCashPatientSearch.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "services/ActivityLog.h"
#include "services/AuditLine.h"
#include "services/LoginRecord.h"
#include "services/ProgramContext.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Every log-in record, one line each: what a failed change must leave exactly as it was.
QString allLoginRows(db::Connection& c) {
    // Ordered by logsequence so two snapshots compare line for line.
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT logsequence, EmployeeID, Remarks, LogOutDate FROM "
                              "CLINICAL_AREA.tbZOR_UserLogin ORDER BY logsequence"));
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r)
        rows << QStringLiteral("%1|%2|%3|%4")
                    .arg(db::textOf(rs.at(r, 0)), db::textOf(rs.at(r, 1)), db::textOf(rs.at(r, 2)),
                         db::textOf(rs.at(r, 3)));
    return rows.join(QLatin1Char('\n'));
}

// Runs `change` with a failure injected at its first, second, ... statement until it runs
// through; `afterFailure` checks what a failed attempt left. Returns how many attempts failed.
int failEachStatementInTurn(const std::function<void()>& change,
                            const std::function<void()>& afterFailure) {
    // Each attempt makes one statement later fail, so every step of the change gets its turn to
    // fail.
    for (int n = 1;; ++n) {
        // Each retry starts from the state that afterFailure has just confirmed is unchanged.
        db::failStatementAfter(n);
        try {
            change();
        } catch (const db::DbError& e) {
            // Only injected failures count as attempts; any other database error is rethrown and
            // fails the test.
            if (!e.message().contains(QStringLiteral("injected failure"))) throw;
            afterFailure();
            // Stops at the first failed check so a broken state is not retried over and over.
            if (QTest::currentTestFailed()) return n;
            continue;
        }
        // Turns injection off so the statements the test runs afterwards work normally.
        db::failStatementAfter(0);
        // The attempt that ran through is not counted. With four statements, attempts 1 to 4 fail,
        // attempt 5 succeeds, and 4 is returned.
        return n - 1;
    }
}

db::RecordSet record(db::Connection& c, const QVariant& seq) {
    return c.open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbZOR_UserLogin WHERE logsequence = ?"), {seq});
}

}  // namespace

class TestLoginRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordLivesFromLogInToLogOut();
    void remarkWithoutOpenRecordIsDropped();
    void firstRemarkOnNullRemarks();
    void remarkWritesOnlyItsOwnFile();
    void nextSequenceOnEmptyTableIsNull();
    void twoWorkstationsNeverShareARecordNumber();
    void auditLineCarriesTheCurrentUser();
    void logOutIsWholeOrNothing();
    void userSwitchIsWholeOrNothing();
};

void TestLoginRecord::recordLivesFromLogInToLogOut() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    // logIn leaves the open record's number on the connection.
    const QVariant seq = c.runLoginSequence;
    QVERIFY(!seq.isNull());
    db::RecordSet rs = record(c, seq);
    QCOMPARE(rs.text("EmployeeID"), QStringLiteral("PA001"));
    QCOMPARE(rs.text("Remarks"), QStringLiteral("LogIn:"));
    QVERIFY(rs.value("LogOutDate").isNull());

    // Each remark is appended right after the last one; the remarks carry their own "; ".
    UserActivityLog().Update_LogFile(Program().CurrentEmployeeCode,
                                     QStringLiteral("Open Request Entry Form; "));
    UserActivityLog().Update_LogFile(Program().CurrentEmployeeCode, QStringLiteral("Click Save; "));
    UserActivityLog().Update_LogFile(Program().CurrentEmployeeCode,
                                     QStringLiteral("Exit Request Entry Form; "));
    // Log-out appends "Exit program;" and sets LogOutDate on the open record.
    writeLogout(c, Program().CurrentEmployeeCode);

    rs = record(c, seq);
    QCOMPARE(
        rs.text("Remarks"),
        QStringLiteral(
            "LogIn:Open Request Entry Form; Click Save; Exit Request Entry Form; Exit program;"));
    const QString closedAt = rs.text("LogOutDate");
    QVERIFY(!closedAt.isEmpty());

    // A second log-out finds no open record and changes nothing.
    writeLogout(c, Program().CurrentEmployeeCode);
    rs = record(c, seq);
    QCOMPARE(
        rs.text("Remarks"),
        QStringLiteral(
            "LogIn:Open Request Entry Form; Click Save; Exit Request Entry Form; Exit program;"));
    QCOMPARE(rs.text("LogOutDate"), closedAt);
}

void TestLoginRecord::remarkWithoutOpenRecordIsDropped() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    // Closes the record first, so the remarks below have no open record to go to.
    writeLogout(c, QStringLiteral("PA001"));
    const QString before = record(c, c.runLoginSequence).text("Remarks");
    // A remark with no record to go to is written to the program's log.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("Click Save; .*no open log-in record for PA001")));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("Click Save; .*no open log-in record for NOBODY")));
    UserActivityLog().Update_LogFile(QStringLiteral("PA001"), QStringLiteral("Click Save; "));
    UserActivityLog().Update_LogFile(QStringLiteral("NOBODY"), QStringLiteral("Click Save; "));
    QCOMPARE(record(c, c.runLoginSequence).text("Remarks"), before);
    // No row anywhere, closed or not, received the remark.
    QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbZOR_UserLogin WHERE "
                                   "Remarks LIKE '%Click Save%'"))
                 .value(0)
                 .toInt(),
             0);
}

void TestLoginRecord::firstRemarkOnNullRemarks() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    // With Remarks NULL, the first remark becomes the whole text with no "LogIn:" before it.
    c.execute(QStringLiteral(
                  "UPDATE CLINICAL_AREA.tbZOR_UserLogin SET Remarks = NULL WHERE logsequence = ?"),
              {c.runLoginSequence});
    UserActivityLog().Update_LogFile(QStringLiteral("PA001"),
                                     QStringLiteral("Open List of Patient Form; "));
    QCOMPARE(record(c, c.runLoginSequence).text("Remarks"),
             QStringLiteral("Open List of Patient Form; "));
}

void TestLoginRecord::remarkWritesOnlyItsOwnFile() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    // Another workstation is in the middle of a change to the patient files: a remark, which
    // lives in the department's file alone, goes in without waiting for it.
    auto other = t.openAnother();
    // The other connection holds an open transaction on a patient table. Everything runs on one
    // thread, so an append that waited on it would hang the test.
    other->execute(QStringLiteral("BEGIN"));
    other->execute(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName) "
                       "VALUES ('LOCK1', 'HOLDER')"));
    appendLogRemark(c, QStringLiteral("PA001"), QStringLiteral("Click Save; "));
    // Rolled back so the inserted patient row does not stay.
    other->execute(QStringLiteral("ROLLBACK"));
    QCOMPARE(record(c, c.runLoginSequence).text("Remarks"), QStringLiteral("LogIn:Click Save; "));
}

void TestLoginRecord::nextSequenceOnEmptyTableIsNull() {
    TestDatabase t;
    db::Connection& c = t.connection();
    // With the table empty there is no highest number to build on.
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbZOR_UserLogin"));
    QVERIFY(NextLogSequence(c).isNull());
    // The log-in still gets a number of its own.
    const QVariant seq = writeLoginRecord(c, QStringLiteral("PA001"), QDateTime::currentDateTime());
    QVERIFY(!seq.isNull());
    // Once one record exists, the next proposal is that record's number plus one.
    QCOMPARE(NextLogSequence(c).toLongLong(), seq.toLongLong() + 1);
}

void TestLoginRecord::twoWorkstationsNeverShareARecordNumber() {
    TestDatabase t;
    auto first = t.openAnother();
    auto second = t.openAnother();
    QSet<qlonglong> seen;
    // 25 rounds, each adding two records, so 50 numbers must all differ.
    for (int i = 0; i < 25; ++i) {
        // Both propose the same number before either writes: the second gets another one.
        const QVariant a = NextLogSequence(*first);
        const QVariant b = NextLogSequence(*second);
        QCOMPARE(a, b);
        // The stored procedure takes the proposed number, employee, remarks, log-in time and an
        // empty log-out value. The LogSequence column it returns is the number actually used.
        const qlonglong s1 = first
                                 ->call(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"),
                                        {a, QStringLiteral("PA001"), QStringLiteral("LogIn:"),
                                         QDateTime::currentDateTime(), QString()})
                                 .value("LogSequence")
                                 .toLongLong();
        const qlonglong s2 = second
                                 ->call(QStringLiteral("CLINICAL_AREA.SP_ZOR_UserLogin"),
                                        {b, QStringLiteral("PA002"), QStringLiteral("LogIn:"),
                                         QDateTime::currentDateTime(), QString()})
                                 .value("LogSequence")
                                 .toLongLong();
        // Checked against every earlier round too, not only against this round's other number.
        QVERIFY(!seen.contains(s1));
        seen.insert(s1);
        QVERIFY(!seen.contains(s2));
        seen.insert(s2);
    }
}

void TestLoginRecord::auditLineCarriesTheCurrentUser() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    // The action and its detail are joined with no blank added: "SAVE OPD CHARGES " and "C1001PA"
    // give "SAVE OPD CHARGES C1001PA".
    writeAuditLine(c, QStringLiteral("PA"), QStringLiteral("SAVE OPD CHARGES "),
                   QStringLiteral("C1001PA"));
    // After another user unlocked, the audit line names that user; remarks still go to the first
    // record.
    t.setTestPassword(QStringLiteral("PA002"));
    auto other = std::make_shared<clsCurrentUser>(t.sharedConnection());
    QString message;
    QVERIFY(other->tryLogin(QStringLiteral("PA002"), QStringLiteral("test"), &message));
    // The user is replaced directly, without handRunToUser, so the connection keeps PA001's log-in
    // record.
    Program().CurrentUser = other;
    writeAuditLine(c, QStringLiteral("User Rights"),
                   QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:"), QStringLiteral("PA001"));
    UserActivityLog().Update_LogFile(Program().CurrentEmployeeCode, QStringLiteral("Click Save; "));

    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT EmployeeID, ModuleID, Action FROM BUILD_FILE.tbUserUpdateLog "
                              "ORDER BY LogID DESC LIMIT 2"));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.at(0, "EmployeeID").toString(), QStringLiteral("PA002"));
    QCOMPARE(rs.at(0, "ModuleID").toString(), QStringLiteral("User Rights"));
    QCOMPARE(rs.at(0, "Action").toString(),
             QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:PA001"));
    QCOMPARE(rs.at(1, "EmployeeID").toString(), QStringLiteral("PA001"));
    QCOMPARE(rs.at(1, "ModuleID").toString(), QStringLiteral("PA"));
    QCOMPARE(rs.at(1, "Action").toString(), QStringLiteral("SAVE OPD CHARGES C1001PA"));
    QCOMPARE(record(c, c.runLoginSequence).text("EmployeeID"), QStringLiteral("PA001"));
    QVERIFY(record(c, c.runLoginSequence).text("Remarks").endsWith(QStringLiteral("Click Save; ")));
}

void TestLoginRecord::logOutIsWholeOrNothing() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    logRemark(QStringLiteral("Click Save; "));
    const QString before = allLoginRows(c);
    const int failed = failEachStatementInTurn([&] { writeLogout(c, QStringLiteral("PA001")); },
                                               [&] {
                                                   QCOMPARE(allLoginRows(c), before);
                                                   // A failed log-out must not leave a transaction open
                                                   // on the connection.
                                                   QCOMPARE(c.transactionDepth(), 0);
                                               });
    // Log-out must be made of at least four statements, each one tried as a failure point.
    QVERIFY2(failed >= 4, qPrintable(QString::number(failed)));
    const db::RecordSet rs = record(c, c.runLoginSequence);
    // After the retries the record holds the remark once and the exit once.
    QCOMPARE(rs.text("Remarks"), QStringLiteral("LogIn:Click Save; Exit program;"));
    QVERIFY(!rs.value("LogOutDate").isNull());
}

void TestLoginRecord::userSwitchIsWholeOrNothing() {
    TestDatabase t;
    t.logIn(QStringLiteral("PA001"));
    db::Connection& c = t.connection();
    const QVariant firstRecord = c.runLoginSequence;
    const auto firstUser = Program().CurrentUser;
    t.setTestPassword(QStringLiteral("PA002"));
    // PA002 is checked but not yet given the run; handRunToUser does that below.
    auto next = std::make_shared<clsCurrentUser>(t.sharedConnection());
    QString message;
    QVERIFY(next->tryLogin(QStringLiteral("PA002"), QStringLiteral("test"), &message));
    const QString before = allLoginRows(c);

    const int failed = failEachStatementInTurn(
        [&] { handRunToUser(next); },
        [&] {
            // The first user is still the one logged in.
            QCOMPARE(allLoginRows(c), before);
            QCOMPARE(c.transactionDepth(), 0);
            // A failed hand-over leaves the program's user and the connection's run fields with
            // PA001.
            QCOMPARE(Program().CurrentUser, firstUser);
            QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("PA001"));
            QCOMPARE(c.runLoginSequence, firstRecord);
            QCOMPARE(c.runEmployeeCode, QStringLiteral("PA001"));
        });
    // The hand-over must take at least six statements, each of which can fail without leaving a
    // trace.
    QVERIFY2(failed >= 6, qPrintable(QString::number(failed)));

    QCOMPARE(Program().CurrentUser, next);
    QCOMPARE(Program().CurrentEmployeeCode, QStringLiteral("PA002"));
    const db::RecordSet closed = record(c, firstRecord);
    // The first record is closed with the lock remark instead of "Exit program;".
    QCOMPARE(closed.text("Remarks"), QStringLiteral("LogIn:Locked; another user logged in;"));
    QVERIFY(!closed.value("LogOutDate").isNull());
    // PA002 gets a new open record of its own, starting again from "LogIn:".
    QVERIFY(c.runLoginSequence != firstRecord);
    const db::RecordSet opened = record(c, c.runLoginSequence);
    QCOMPARE(opened.text("EmployeeID"), QStringLiteral("PA002"));
    QCOMPARE(opened.text("Remarks"), QStringLiteral("LogIn:"));
    QVERIFY(opened.value("LogOutDate").isNull());
}

PULMODESK_TEST_MAIN(TestLoginRecord)
#include "tst_loginrecord.moc"
