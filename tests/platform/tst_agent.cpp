/*
 * Tests the animated agent characters: loading character files by name, playing named animations,
 * a queue of requests run one step at a time, double clicks passed on as a signal, and keyboard
 * focus staying with the main window. AgentControl loads each character file under a name and
 * hands the character back by that name regardless of case. An AgentCharacter queues Show, MoveTo,
 * Play, Speak and Hide requests; tests step the queue with runNextRequest instead of waiting on
 * timers. HomeWithAgent sets up a shown, active main window as the control's home, which the focus
 * tests compare against.
 */
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/agent/AgentCharacter.h"
#include "platform/agent/AgentControl.h"
#include "tests/support/TestMain.h"

class TestAgent : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void builtInCharactersHaveTheirAnimations();
    void unreadableCharacterFiles();
    void requestsRunInOrder();
    void stopDropsTheQueue();
    void doubleClickIsPassedOn();
    void charactersNeverTakeTheKeyboard();
    void keyboardReturnsHomeOnceTheFlowsWindowsClose();
};

void TestAgent::builtInCharactersHaveTheirAnimations() {
    // Both shipped character files load; the lookup ignores case, since "MERLIN" finds the
    // character loaded as "merlin", and loading alone does not show it.
    AgentControl agents;
    QVERIFY(
        agents.Load(QStringLiteral("merlin"), agentCharacterPath(QStringLiteral("merlin.acs"))));
    QVERIFY(agents.Load(QStringLiteral("Bonzi"), agentCharacterPath(QStringLiteral("Bonzi.acs"))));
    AgentCharacter* merlin = agents.Characters(QStringLiteral("MERLIN"));
    QVERIFY(merlin);
    QVERIFY(!merlin->isVisible());
    // Each named animation becomes the current one when played, and Stop clears it before the next
    // name is tried.
    for (const char* name : {"announce", "idle1_1"}) {
        merlin->Play(QString::fromLatin1(name));
        QCOMPARE(merlin->currentAnimation(), QString::fromLatin1(name));
        merlin->Stop();
    }
    AgentCharacter* bonzi = agents.Characters(QStringLiteral("Bonzi"));
    for (const char* name : {"Wave", "MailCheckFull", "MailNext", "MailReturn", "GetAttention"}) {
        bonzi->Play(QString::fromLatin1(name));
        QCOMPARE(bonzi->currentAnimation(), QString::fromLatin1(name));
        bonzi->Stop();
    }
}

void TestAgent::unreadableCharacterFiles() {
    // A missing file and a file that is not valid JSON fail with different error texts, and a
    // failed load leaves no character under that name.
    QTemporaryDir dir;
    QFile damaged(dir.filePath(QStringLiteral("damaged.acs")));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("{ not json");
    damaged.close();
    AgentControl agents;
    QString error;
    QVERIFY(!agents.Load(QStringLiteral("merlin"), dir.filePath(QStringLiteral("missing.acs")),
                         &error));
    QVERIFY(error.contains(QStringLiteral("cannot be read")));
    QVERIFY(!agents.Load(QStringLiteral("merlin"), damaged.fileName(), &error));
    QVERIFY(error.contains(QStringLiteral("damaged")));
    QVERIFY(!agents.Characters(QStringLiteral("merlin")));
}

void TestAgent::requestsRunInOrder() {
    AgentControl agents;
    QVERIFY(
        agents.Load(QStringLiteral("merlin"), agentCharacterPath(QStringLiteral("merlin.acs"))));
    AgentCharacter& m = *agents.Characters(QStringLiteral("merlin"));
    m.Balloon().setStyle(1);
    // Five requests go in: Show starts at once, which is why the character is visible before any
    // step, and the count of 5 includes it.
    m.Show();
    m.MoveTo(40, 30);
    m.Play(QStringLiteral("no such animation"));
    m.Speak(QStringLiteral("Hello."));
    m.Hide();
    QCOMPARE(m.pendingRequests(), 5);
    QVERIFY(m.isVisible());  // the first request starts at once
    // Each runNextRequest starts the next request, so the first call moves the character to (40,
    // 30) and the fifth, after Hide, leaves nothing pending.
    m.runNextRequest();
    QCOMPARE(m.pos(), QPoint(40, 30));
    // Playing an animation the character lacks leaves no current animation instead of failing the
    // queue.
    m.runNextRequest();  // an animation the character lacks is passed over
    QCOMPARE(m.currentAnimation(), QString());
    m.runNextRequest();
    QVERIFY(m.Balloon().Visible());
    QCOMPARE(m.Balloon().text(), QStringLiteral("Hello."));
    // The balloon can be hidden by hand while requests are still pending.
    m.Balloon().setVisible(false);
    QVERIFY(!m.Balloon().Visible());
    m.runNextRequest();
    QVERIFY(!m.isVisible());
    m.runNextRequest();
    QCOMPARE(m.pendingRequests(), 0);
}

void TestAgent::stopDropsTheQueue() {
    AgentControl agents;
    QVERIFY(
        agents.Load(QStringLiteral("merlin"), agentCharacterPath(QStringLiteral("merlin.acs"))));
    AgentCharacter& m = *agents.Characters(QStringLiteral("merlin"));
    m.Balloon().setStyle(1);
    m.Show();
    m.Speak(QStringLiteral("One."));
    m.Play(QStringLiteral("announce"));
    // One step puts "One." in the balloon while the announce animation still waits in the queue.
    m.runNextRequest();
    QVERIFY(m.Balloon().Visible());
    // Stop drops the waiting animation, hides the balloon and clears the current animation in one
    // call.
    m.Stop();
    QCOMPARE(m.pendingRequests(), 0);
    QVERIFY(!m.Balloon().Visible());
    QCOMPARE(m.currentAnimation(), QString());
}

void TestAgent::doubleClickIsPassedOn() {
    AgentControl agents;
    QVERIFY(agents.Load(QStringLiteral("Bonzi"), agentCharacterPath(QStringLiteral("Bonzi.acs"))));
    // DblClick carries the name the character was loaded under as its first argument.
    QSignalSpy spy(&agents, &AgentControl::DblClick);
    QTest::mouseDClick(agents.Characters(QStringLiteral("Bonzi")), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toString(), QStringLiteral("Bonzi"));
}

// A main window on the screen holding the keyboard, with its agent control.
struct HomeWithAgent {
    // Loads and shows the character, then shows and activates the home window, so the tests start
    // with the home holding the keyboard.
    HomeWithAgent() {
        // The home window is given to the control before loading, and the focus tests expect the
        // keyboard to return to it.
        agents.setHomeWindow(&home);
        agents.Load(QStringLiteral("Bonzi"), agentCharacterPath(QStringLiteral("Bonzi.acs")));
        character = agents.Characters(QStringLiteral("Bonzi"));
        character->Show();
        home.resize(400, 300);
        home.show();
        QApplication::setActiveWindow(&home);
    }
    QMainWindow home;
    AgentControl agents;
    // Left null if the character file fails to load; every test using the fixture dereferences it.
    AgentCharacter* character = nullptr;
};

void TestAgent::charactersNeverTakeTheKeyboard() {
    HomeWithAgent f;
    QVERIFY(QTest::qWaitForWindowActive(&f.home));
    AgentCharacter* c = f.character;
    QVERIFY(c->isVisible());
    // The window flag, the show-without-activating attribute and NoFocus together keep both the
    // character and its balloon from taking keyboard focus.
    QVERIFY(c->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    QVERIFY(c->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(c->focusPolicy(), Qt::NoFocus);
    QVERIFY(c->balloonWindow()->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    // A click and an explicit activateWindow still leave the home window active, yet the double
    // click is still passed on.
    QTest::mouseClick(c, Qt::LeftButton);
    c->activateWindow();  // what a window manager's hand-over would ask for
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activeWindow(), &f.home);
    QSignalSpy spy(&f.agents, &AgentControl::DblClick);
    QTest::mouseDClick(c, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
}

// The window holding the keyboard once a double click's flow has run (and the events after
// it are through), and once the window the flow left open is closed too.
void TestAgent::keyboardReturnsHomeOnceTheFlowsWindowsClose() {
    enum class FlowEnds { WindowClosed, WindowLeftOpen, ClosingOpensTheNext };
    for (const FlowEnds ends :
         {FlowEnds::WindowClosed, FlowEnds::WindowLeftOpen, FlowEnds::ClosingOpensTheNext}) {
        HomeWithAgent f;
        QVERIFY(QTest::qWaitForWindowActive(&f.home));
        QDialog first, next;
        // The slot stands in for a flow started by a double click: it opens a dialog and, by case,
        // leaves it open, closes it, or closes it and opens another.
        QObject::connect(&f.agents, &AgentControl::DblClick, [&] {
            first.show();
            QApplication::setActiveWindow(&first);
            if (ends == FlowEnds::WindowLeftOpen) return;
            first.hide();
            if (ends == FlowEnds::ClosingOpensTheNext) {
                next.show();
                QApplication::setActiveWindow(&next);
            }
        });
        QTest::mouseDClick(f.character, Qt::LeftButton);
        // Lets the events queued by the flow run before the active window is checked.
        QCoreApplication::processEvents();
        // The case's number goes into each failure message, so a failing case can be told apart.
        const QByteArray label = QByteArray::number(int(ends));
        if (ends == FlowEnds::WindowClosed) {
            QVERIFY2(QApplication::activeWindow() == &f.home, label);
            continue;
        }
        // Whichever dialog the flow leaves open keeps the keyboard until it is hidden; then the
        // keyboard goes back to the home window.
        QDialog& left = ends == FlowEnds::WindowLeftOpen ? first : next;
        QVERIFY2(QApplication::activeWindow() == &left, label);  // it keeps the keyboard
        left.hide();
        QCoreApplication::processEvents();
        QVERIFY2(QApplication::activeWindow() == &f.home, label);
    }
}

PULMODESK_TEST_MAIN(TestAgent)
#include "tst_agent.moc"
