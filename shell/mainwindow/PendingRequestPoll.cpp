/*
 * Polls the database each second for pending ward requests and shows or hides the button and its
 * label to match, flashing the button through twelve colours while any request waits. Timer1
 * drives poll and Timer2 drives flashStep. The constructor only sets the intervals and
 * connections, so the owner has to start Timer1; poll then starts and stops Timer2 itself. The
 * agent control is asked for its "Bonzi" character on each poll, and a missing character is
 * skipped.
 */
#include "shell/mainwindow/PendingRequestPoll.h"

#include <QDebug>
#include <QLabel>
#include <QPushButton>

#include "platform/agent/AgentCharacter.h"
#include "platform/agent/AgentControl.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

namespace {

// Colours as the design gives them, 0x00BBGGRR.
constexpr unsigned kPhaseColours[12] = {0xC0FFFF, 0x80FFFF, 0xFFFF, 0xC0C0, 0x8080,   0x4040,
                                        0x4040,   0x8080,   0xC0C0, 0xFFFF, 0x80FFFF, 0xC0FFFF};

}  // namespace

PendingRequestPoll::PendingRequestPoll(QPushButton* button, QLabel* label, AgentControl* agents,
                                       QObject* parent)
    : QObject(parent), m_button(button), m_label(label), m_agents(agents) {
    Timer1.setInterval(1000);
    Timer2.setInterval(50);
    connect(&Timer1, &QTimer::timeout, this, &PendingRequestPoll::poll);
    connect(&Timer2, &QTimer::timeout, this, &PendingRequestPoll::flashStep);
}

QColor PendingRequestPoll::phaseColour(int phase) {
    // The phase is wrapped with % 12, so phase 13 uses entry 1. Each entry keeps blue in its high
    // byte, so red is taken from the low byte.
    const unsigned bgr = kPhaseColours[phase % 12];
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void PendingRequestPoll::poll() {
    int pending = 0;
    try {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_area.sp_PulmoCheckPending"));
        // A failed query leaves pending at 0, so the button hides as if nothing were waiting.
        pending = rs.value(QStringLiteral("TotalPending")).toInt();
    } catch (const db::DbError& e) {
        // A poll runs every second: a failure goes to the log, not into a box a second.
        qWarning().noquote() << "Pending-request poll failed:" << e.message();
    }
    AgentCharacter* bonzi = m_agents->Characters(QStringLiteral("Bonzi"));
    if (pending > 0) {
        m_button->show();
        m_label->show();
        // Starting the timer only when it is inactive keeps a running flash from restarting every
        // second.
        if (!Timer2.isActive()) Timer2.start();
    } else {
        if (bonzi) bonzi->Stop();
        Timer2.stop();
        m_label->hide();
        m_button->hide();
        if (bonzi) bonzi->Hide();
    }
}

void PendingRequestPoll::flashStep() {
    QPalette p = m_button->palette();
    p.setColor(QPalette::Button, phaseColour(m_phase));
    m_button->setPalette(p);
    // Wraps from 11 back to 0. The phase is kept when flashing stops, so the next flash resumes
    // from there.
    m_phase = m_phase == 11 ? 0 : m_phase + 1;
}

void PendingRequestPoll::AnnouncePending() {
    AgentCharacter* bonzi = m_agents->Characters(QStringLiteral("Bonzi"));
    // Without the character, nothing is announced.
    if (!bonzi) return;
    const QString pending = QStringLiteral("You have a pending request!");
    const QString check = QStringLiteral("Check your pending request list!");
    bonzi->Play(QStringLiteral("Wave"));
    bonzi->Hide();
    // The character is moved while hidden, then shown at the new place.
    bonzi->MoveTo(640, 125);
    bonzi->Show();
    bonzi->Play(QStringLiteral("MailCheckFull"));
    bonzi->Speak(pending);
    bonzi->Play(QStringLiteral("MailNext"));
    bonzi->Speak(pending);
    bonzi->Speak(pending);
    bonzi->Play(QStringLiteral("MailReturn"));
    bonzi->Play(QStringLiteral("GetAttention"));
    bonzi->Speak(pending);
    bonzi->Speak(check);
    bonzi->Speak(pending);
    bonzi->Speak(check);
    bonzi->IdleOn = true;
}
