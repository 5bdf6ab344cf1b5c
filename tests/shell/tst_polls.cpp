/*
 * Checks the main window's polling: the pending ward-request count from sp_PulmoCheckPending, the
 * flashing Communication button, the discharge-notice announcements spoken by the agent character,
 * and the holiday banner. Timer slots such as Timer1_Timer, Timer2_Timer, tmrNotice_Timer,
 * tmrMerlin_Timer and tmrLight_Timer are called directly, so no test waits on real time. Changes
 * made elsewhere go through f.db.openAnother(), and actOut runs the character's queued requests
 * and returns what it said.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/agent/AgentCharacter.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/PendingRequestPoll.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/ProbeWindow.h"
#include "tests/support/TestMain.h"

namespace {

// Tests compare counts before and after an insert, so the rows already in the database do not
// matter.
int pendingCount(db::Connection& c) {
    return c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoCheckPending"))
        .value(QStringLiteral("TotalPending"))
        .toInt();
}

// Inserts one fixed ward request; only the department and RecordStatus vary, both passed as bound
// parameters.
void addWardRequest(db::Connection& c, const QVariant& status,
                    const QString& department = QStringLiteral("PA")) {
    c.execute(
        QStringLiteral(
            "INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, PatientType, ItemID, "
            "DepartmentID, RequestingDeptID, RequestNum, RequestCode, RecordStatus) "
            "VALUES ('100004', '260004', 'I', 'P001', ?, 'STN2', '59001', '02', ?)"),
        {department, status});
}

// Runs the character's queued requests one by one; returns the balloon texts shown.
QStringList actOut(AgentCharacter& character) {
    QStringList spoken;
    // Caps the loop at 20 requests, so a queue that keeps refilling cannot loop forever; a text is
    // kept only when the balloon is visible after a request.
    for (int guard = 0; character.pendingRequests() > 0 && guard < 20; ++guard) {
        character.runNextRequest();
        if (character.Balloon().Visible()) spoken << character.Balloon().text();
    }
    return spoken;
}

}  // namespace

class TestPolls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pendingMeansAnyOtherStatus_data();
    void pendingMeansAnyOtherStatus();
    void flashColours();
    void pollTurnsTheButtonOnAndOff();
    void dischargeNoticesAreAnnounced();
    void announcementsDoNotPileUp();
    void doubleClickOnMerlinOpensTheNoticeFlow();
    void closedNoticeListOpensNoClearing();
    void holidayBannerScrolls();
};

// A PA request counts as pending when its status is empty, null, or any value other than X, W, R,
// 1 or C; a PH request with an empty status does not count.
void TestPolls::pendingMeansAnyOtherStatus_data() {
    QTest::addColumn<QVariant>("status");
    QTest::addColumn<QString>("department");
    QTest::addColumn<int>("added");
    QTest::newRow("empty") << QVariant(QString()) << "PA" << 1;
    QTest::newRow("null") << QVariant() << "PA" << 1;
    QTest::newRow("other letter") << QVariant(QStringLiteral("P")) << "PA" << 1;
    for (const char* done : {"X", "W", "R", "1", "C"})
        QTest::newRow(done) << QVariant(QString::fromLatin1(done)) << "PA" << 0;
    QTest::newRow("pharmacy request") << QVariant(QString()) << "PH" << 0;
}

void TestPolls::pendingMeansAnyOtherStatus() {
    QFETCH(QVariant, status);
    QFETCH(QString, department);
    QFETCH(int, added);
    TestDatabase t;
    const int before = pendingCount(t.connection());
    addWardRequest(t.connection(), status, department);
    QCOMPARE(pendingCount(t.connection()), before + added);
}

void TestPolls::flashColours() {
    // Twelve phases fade from pale yellow down to (64,64,0) and back again; phases 5 and 6 share
    // the darkest colour, so the cycle is symmetric.
    const QList<QColor> expected = {{255, 255, 192}, {255, 255, 128}, {255, 255, 0},
                                    {192, 192, 0},   {128, 128, 0},   {64, 64, 0},
                                    {64, 64, 0},     {128, 128, 0},   {192, 192, 0},
                                    {255, 255, 0},   {255, 255, 128}, {255, 255, 192}};
    for (int phase = 0; phase < 12; ++phase)
        QCOMPARE(PendingRequestPoll::phaseColour(phase), expected.at(phase));
}

void TestPolls::pollTurnsTheButtonOnAndOff() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    // The demo hospital has ward requests waiting: visible from the load's own poll.
    QVERIFY(w.ui().cmdCommunication->isVisibleTo(&w));
    QVERIFY(w.ui().Label1->isVisibleTo(&w));
    QVERIFY(w.Timer2()->isActive());
    // A full cycle is 12 ticks, so with phases shown as 0 to 11 and then 0 and 1, the fourteenth
    // tick should leave phase 1.
    for (int step = 0; step < 14; ++step) w.Timer2_Timer();  // a whole cycle and two phases more
    QCOMPARE(w.ui().cmdCommunication->palette().color(QPalette::Button),
             PendingRequestPoll::phaseColour(1));

    // Another workstation processes every request.
    auto other = f.db.openAnother();
    other->execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'X'"));
    // With nothing pending, this single poll must hide the button and label, stop the flashing and
    // hide Bonzi.
    w.Timer1_Timer();
    QVERIFY(!w.ui().cmdCommunication->isVisibleTo(&w));
    QVERIFY(!w.ui().Label1->isVisibleTo(&w));
    QVERIFY(!w.Timer2()->isActive());
    QVERIFY(!w.Bonzi()->isVisible());

    // A new request: the flashing goes on from the phase where it stopped.
    addWardRequest(*other, QString());
    w.Timer1_Timer();
    QVERIFY(w.ui().cmdCommunication->isVisibleTo(&w));
    QVERIFY(w.Timer2()->isActive());
    // One tick after the restart shows phase 2, so the phase resumes rather than resetting to 0.
    w.Timer2_Timer();
    QCOMPARE(w.ui().cmdCommunication->palette().color(QPalette::Button),
             PendingRequestPoll::phaseColour(2));
}

void TestPolls::dischargeNoticesAreAnnounced() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();  // the demo hospital has one notice not cleared
    AgentCharacter* merlin = w.merlin();
    QVERIFY(w.tmrMerlin()->isActive());
    QVERIFY(w.tmrNotice()->isActive());
    QVERIFY(merlin->isVisible());
    QCOMPARE(actOut(*merlin), QStringList{QStringLiteral("You have discharge notice.")});
    // The spot the character is expected to occupy after the load's announcement.
    QCOMPARE(merlin->pos(), QPoint(200, 1));

    // Cleared elsewhere: the next poll stops the repeat and hides the character.
    f.db.openAnother()->execute(QStringLiteral(
        "UPDATE STATION.tbNurseDischargeNotice SET PAClearDate = '2026-12-14 09:00:00'"));
    w.tmrNotice_Timer();
    // Drains the speech queued before the poll, so that visibility reflects the poll's decision.
    actOut(*merlin);
    QVERIFY(!w.tmrMerlin()->isActive());
    // Only the repeat stops; the notice poll keeps running so that a new notice can still be
    // found.
    QVERIFY(w.tmrNotice()->isActive());
    QVERIFY(!merlin->isVisible());
}

void TestPolls::announcementsDoNotPileUp() {
    MainWindowFixture f;
    frmMainMenu& w = f.load();
    AgentCharacter* merlin = w.merlin();
    // The queue length after load is taken as one announcement's worth of requests.
    const int oneAnnouncement = merlin->pendingRequests();
    QVERIFY(oneAnnouncement > 0);
    // Both timers keep firing while the character is still speaking.
    for (int tick = 0; tick < 20; ++tick) {
        w.tmrNotice_Timer();
        w.tmrMerlin_Timer();
    }
    QCOMPARE(merlin->pendingRequests(), oneAnnouncement);
    QCOMPARE(actOut(*merlin), QStringList{QStringLiteral("You have discharge notice.")});
    // Once the speech has been run out, a single repeat tick queues exactly one announcement
    // again.
    w.tmrMerlin_Timer();  // done speaking: the next repeat announces again
    QCOMPARE(merlin->pendingRequests(), oneAnnouncement);
}

void TestPolls::doubleClickOnMerlinOpensTheNoticeFlow() {
    MainWindowFixture f;
    ProbeWindow::registerAs(
        {QStringLiteral("frmDischargeNotice"), QStringLiteral("frmClearPatient")});
    frmMainMenu& w = f.load();
    // Shown so that window activation can be checked at the end.
    w.show();
    QStringList opened;
    bool pollOffWhileOpen = false;
    // The notice window opens with an empty IDNum, hence the trailing space in the first entry;
    // setting Valid and IDNum then makes the flow open frmClearPatient for 260005.
    f.modal.on(QStringLiteral("ProbeWindow"), [&](Form& form) {
        auto& probe = static_cast<ProbeWindow&>(form);
        opened << probe.objectName() + QLatin1Char(' ') + probe.IDNum;
        if (probe.objectName() == QLatin1String("frmDischargeNotice")) {
            pollOffWhileOpen = !w.tmrNotice()->isActive() && !w.tmrMerlin()->isActive() &&
                               !w.merlin()->isVisible();
            probe.Valid = true;
            probe.IDNum = QStringLiteral("260005");
        }
    });
    QTest::mouseDClick(w.merlin(), Qt::LeftButton);
    QCOMPARE(opened, (QStringList{"frmDischargeNotice ", "frmClearPatient 260005"}));
    QVERIFY(pollOffWhileOpen);
    // The flow ends with a poll: the notice still waits, so it is announced again.
    QVERIFY(w.tmrNotice()->isActive());
    QVERIFY(w.tmrMerlin()->isActive());
    QVERIFY(w.merlin()->pendingRequests() > 0);
    // Its windows closed, the main window takes the keyboard again.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &w);
}

void TestPolls::closedNoticeListOpensNoClearing() {
    MainWindowFixture f;
    ProbeWindow::registerAs(
        {QStringLiteral("frmDischargeNotice"), QStringLiteral("frmClearPatient")});
    frmMainMenu& w = f.load();
    QStringList opened;
    f.modal.on(QStringLiteral("ProbeWindow"), [&](Form& form) { opened << form.objectName(); });
    // The probe never sets Valid, so the list closes without any clearing window opening after it.
    w.OpenDischargeNotice();
    QCOMPARE(opened, QStringList{QStringLiteral("frmDischargeNotice")});
    QVERIFY(w.tmrNotice()->isActive());

    // Before the notice windows are part of the program the user is told so.
    ProbeWindow::unavailable({QStringLiteral("frmDischargeNotice")});
    // Cleared before reloading, so the main window loaded next runs with frmDischargeNotice
    // unavailable.
    FormRegistry::instance().clear();
    frmMainMenu& again = f.load();
    f.messages.clear();
    again.OpenDischargeNotice();
    QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("This window is not available yet.")});
    QVERIFY(again.tmrNotice()->isActive());
}

void TestPolls::holidayBannerScrolls() {
    // Built without a fixture or load; only the banner timer slot is driven.
    frmMainMenu w;
    QStringList captions;
    for (int step = 0; step < 19; ++step) {
        w.tmrLight_Timer();
        captions << w.ui().labelnext->text();
    }
    // The text is 16 characters: the first tick shows nothing, the next 16 grow it one character
    // at a time, the full text stays for one more tick, and the restart begins at "T" rather than
    // at an empty caption.
    const QString text = QStringLiteral("Today is Holiday");
    QStringList expected{QString()};
    for (int n = 1; n <= 16; ++n) expected << text.left(n);
    expected << text << QStringLiteral("T");
    QCOMPARE(captions, expected);
}

PULMODESK_TEST_MAIN(TestPolls)
#include "tst_polls.moc"
