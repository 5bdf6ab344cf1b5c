#pragma once

#include <QColor>
#include <QObject>
#include <QTimer>

class AgentControl;
class QLabel;
class QPushButton;

// The pending-request poll: every second the count of ward requests waiting for the
// department; while any wait, the "Nurse Pending Requests" button and its label show
// and the button's background flashes through twelve phases of 50 ms.
class PendingRequestPoll : public QObject {
    Q_OBJECT
public:
    PendingRequestPoll(QPushButton* button, QLabel* label, AgentControl* agents,
                       QObject* parent = nullptr);

    QTimer Timer1;  // 1000 ms, the poll
    QTimer Timer2;  // 50 ms, the flashing

    void poll();
    void flashStep();
    int phase() const { return m_phase; }
    // The button's background in each phase (0 to 11): light, dark, light again.
    static QColor phaseColour(int phase);

    // The "Bonzi" character's announcement of pending requests. Nothing calls it.
    void AnnouncePending();

private:
    QPushButton* m_button;
    QLabel* m_label;
    AgentControl* m_agents;
    int m_phase = 0;  // not reset when the flashing stops
};
