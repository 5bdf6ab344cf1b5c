/*
 * Polls the count of uncleared discharge notices and drives the "merlin" character from it. Each
 * poll either announces at once and restarts the repeat timer, or stops the repeats and hides the
 * character. The constructor starts neither timer, so the cycle begins with the first poll call.
 * OpenDischargeNotice pauses both timers while its windows run, then calls poll to resume.
 */
#include "shell/mainwindow/DischargeNotices.h"

#include <QDebug>

#include "platform/agent/AgentCharacter.h"
#include "platform/agent/AgentControl.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/Form.h"
#include "platform/ui/HandOver.h"
#include "platform/ui/NamedWindows.h"
#include "services/ProgramContext.h"
#include "ward/DischargeNoticeHandOver.h"

DischargeNotices::DischargeNotices(AgentControl* agents, QObject* parent)
    : QObject(parent), m_agents(agents) {
    tmrNotice.setInterval(3000);
    tmrMerlin.setInterval(3000);
    connect(&tmrNotice, &QTimer::timeout, this, &DischargeNotices::poll);
    connect(&tmrMerlin, &QTimer::timeout, this, &DischargeNotices::AnnounceDischarge);
}

AgentCharacter* DischargeNotices::merlin() const {
    return m_agents->Characters(QStringLiteral("merlin"));
}

void DischargeNotices::poll() {
    // Stopped here and started again at the end, so the next poll comes 3000 ms after this one
    // finishes, however long the query takes.
    tmrNotice.stop();
    int notices = 0;
    try {
        const db::RecordSet rs = MainConnection().call(
            QStringLiteral("Clinical_Area.sp_Pulmo_LoadDischargeNoticeCount"));
        notices = rs.value(QStringLiteral("recCount")).toInt();
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Discharge-notice poll failed:" << e.message();
    }
    if (notices > 0) {
        // Stopping before announcing and starting after gives the next repeat a full 3000 ms from
        // this announcement, so a poll and a repeat do not announce back to back.
        tmrMerlin.stop();
        AnnounceDischarge();
        tmrMerlin.start();
    } else {
        tmrMerlin.stop();
        if (AgentCharacter* m = merlin()) m->Hide();
    }
    tmrNotice.start();
}

void DischargeNotices::AnnounceDischarge() {
    AgentCharacter* m = merlin();
    // Returns when no "merlin" character is loaded or when its queue still holds requests.
    if (!m || m->pendingRequests() > 0) return;
    m->Show();
    m->Balloon().setStyle(1);
    m->MoveTo(200, 1);
    m->Play(QStringLiteral("announce"));
    m->Speak(QStringLiteral("You have discharge notice."));
    m->Balloon().setVisible(false);
    m->Play(QStringLiteral("idle1_1"));
}

void DischargeNotices::OpenDischargeNotice() {
    // Both timers stop so neither a poll nor a repeat plays the character over the modal windows.
    tmrNotice.stop();
    tmrMerlin.stop();
    if (AgentCharacter* m = merlin()) {
        m->Stop();
        m->Hide();
    }
    if (Form* list = NamedWindows::window(QStringLiteral("frmDischargeNotice"))) {
        list->showModal();
        const auto* notices = dynamic_cast<const DischargeNoticeList*>(list);
        // A window that does not implement DischargeNoticeList only logs a warning, and no
        // clearing opens.
        if (!notices) {
            qWarning().noquote() << "frmDischargeNotice does not tell the notice chosen.";
        } else if (const DischargeNoticeChoice chosen = notices->chosenNotice(); chosen.Valid) {
            if (Form* clear = handOverTo(QStringLiteral("frmClearPatient"),
                                         ClearPatientHandOver{chosen.IDNum})) {
                // At QLB the access code comes first: its window opens the clearing once
                // the code is accepted, and the clearing records that user.
                if (Program().HospClientName == QLatin1String("QLB"))
                    NamedWindows::showModal(QStringLiteral("frmPassCode"));
                else
                    clear->showModal();
            }
        }
    }
    // Resumes the cycle: tmrNotice always restarts, and tmrMerlin restarts only when notices
    // remain.
    poll();
}
