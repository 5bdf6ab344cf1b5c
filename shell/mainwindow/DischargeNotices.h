#pragma once

#include <QObject>
#include <QTimer>

class AgentCharacter;
class AgentControl;

// The discharge-notice poll: every three seconds the count of discharge notices the
// department has not cleared; while any exist the "merlin" character announces them,
// again every three seconds. A double click on the character opens the notice list and
// the clearing of the chosen patient.
class DischargeNotices : public QObject {
    Q_OBJECT
public:
    explicit DischargeNotices(AgentControl* agents, QObject* parent = nullptr);

    QTimer tmrNotice;  // 3000 ms, the poll; off while its own tick runs
    QTimer tmrMerlin;  // 3000 ms, the repeat of the announcement

    void poll();
    // merlin's announcement. While an announcement is still being acted out, another
    // one is not queued behind it, so the character's queue stays bounded.
    void AnnounceDischarge();
    void OpenDischargeNotice();

private:
    AgentCharacter* merlin() const;
    AgentControl* m_agents;
};
