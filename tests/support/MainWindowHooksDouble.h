#pragma once

#include <QLabel>
#include <QTimer>

#include "services/MainWindowHooks.h"

// Stands in for the main window in tests that need none: its timers and next-slip label
// are plain objects, it has no characters, and it is registered while it lives.
class MainWindowHooksDouble : public MainWindowHooks {
public:
    MainWindowHooksDouble() { setMainWindowHooks(this); }
    ~MainWindowHooksDouble() override { setMainWindowHooks(nullptr); }
    MainWindowHooksDouble(const MainWindowHooksDouble&) = delete;
    MainWindowHooksDouble& operator=(const MainWindowHooksDouble&) = delete;

    QTimer* Timer1() const override { return &m_timer1; }
    QTimer* tmrNotice() const override { return &m_notice; }
    QTimer* tmrMerlin() const override { return &m_merlin; }
    AgentCharacter* Bonzi() const override { return nullptr; }
    AgentCharacter* merlin() const override { return nullptr; }
    QLabel* lblChargeslip() const override { return &m_slip; }

private:
    mutable QTimer m_timer1, m_notice, m_merlin;
    mutable QLabel m_slip;
};
