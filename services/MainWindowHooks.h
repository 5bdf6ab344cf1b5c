#pragma once

class AgentCharacter;
class QLabel;
class QTimer;

// What the other windows may use of the main window: its polls' timers, its two characters
// and the label of the next charge-slip number. The main window implements this and
// registers itself while it exists; before it exists (and in tests without one) there is
// none, and the callers do without.
class MainWindowHooks {
public:
    virtual ~MainWindowHooks() = default;

    // The pending-request poll; the charge-entry windows restart it after an in-patient save.
    virtual QTimer* Timer1() const = 0;
    // The discharge-notice poll and its announcer; the discharge-notice list pauses both
    // while it is open.
    virtual QTimer* tmrNotice() const = 0;
    virtual QTimer* tmrMerlin() const = 0;
    // The characters; nullptr until the main window's load has loaded them.
    virtual AgentCharacter* Bonzi() const = 0;
    virtual AgentCharacter* merlin() const = 0;
    // Shows the next charge-slip number.
    virtual QLabel* lblChargeslip() const = 0;
};

// The main window's hooks while there is a main window, else nullptr.
MainWindowHooks* mainWindowHooks();
// Registers the hooks of the main window (nullptr withdraws them).
void setMainWindowHooks(MainWindowHooks* hooks);
