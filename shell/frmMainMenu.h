#pragma once

#include <QMainWindow>
#include <memory>

#include "services/MainWindowHooks.h"

class AgentCharacter;
class AgentControl;
class DischargeNotices;
class HolidayBanner;
class MainMenuBar;
class NavigationBar;
class PendingRequestPoll;
class QLabel;
class QPushButton;
class QTimer;
class QToolButton;
class clsCheckAccess;

// The main window's controls; they exist from the window's construction.
struct frmMainMenuControls {
    NavigationBar* picMainMenu = nullptr;
    QPushButton* cmdCommunication = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* btnTransaction = nullptr;
    QLabel* picLogo = nullptr;
    QLabel* lblChargeslip = nullptr;
    QLabel* labelnext = nullptr;
    MainMenuBar* menus = nullptr;
    QLabel* statusDate = nullptr;
    QLabel* statusTime = nullptr;
};

// The main window, the hub of the program: the navigation bar on the left, the
// pending-request button and holiday banner across the top, the logo, the menu bar and
// the status bar. Its load shows the splash, builds the bar, binds the item-list and
// drug components and starts the polls; closing it closes the run's log-in record.
class frmMainMenu : public QMainWindow, public MainWindowHooks {
    Q_OBJECT
public:
    explicit frmMainMenu(QWidget* parent = nullptr);
    ~frmMainMenu() override;

    bool isLoaded() const { return m_loaded; }
    // Runs the load once; a load that cannot bind the supplies components unloads the
    // window again.
    void load();
    // Loads and shows the window maximized; false when the load unloaded it.
    bool showModeless();
    // Closes the window as its close button does: the run's log-in record is closed.
    bool unload();

    // Members other windows use, through MainWindowHooks (registered while the window
    // exists).
    QTimer* Timer1() const override;
    QTimer* tmrNotice() const override;
    QTimer* tmrMerlin() const override;
    AgentCharacter* Bonzi() const override;
    AgentCharacter* merlin() const override;
    QLabel* lblChargeslip() const override { return m_ui.lblChargeslip; }

    QTimer* Timer2() const;
    QTimer* tmrLight() const;
    AgentControl* Agent1() const { return m_agent1; }
    AgentControl* Agent2() const { return m_agent2; }

    const frmMainMenuControls& ui() const { return m_ui; }

    // The rights check of the window's commands, created on first use.
    clsCheckAccess& checkAccess();

    // Commands.
    void DispatchSubMenu(int position);
    void ShowCommunications();
    void cmdCommunication_Click();
    void btnTransaction_Click();
    void OpenDischargeNotice();
    void AnnounceDischarge();
    void AnnouncePending();

public Q_SLOTS:
    void Timer1_Timer();
    void Timer2_Timer();
    void tmrNotice_Timer();
    void tmrMerlin_Timer();
    void tmrLight_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildUi();
    void loadCharacters();
    void loadLogo();
    bool bindSuppliesComponents();
    void subMenuClick(int position);

    bool m_loaded = false;
    frmMainMenuControls m_ui;
    AgentControl* m_agent1 = nullptr;
    AgentControl* m_agent2 = nullptr;
    PendingRequestPoll* m_pending = nullptr;
    DischargeNotices* m_notices = nullptr;
    HolidayBanner* m_banner = nullptr;
    QTimer* m_clock = nullptr;
    std::unique_ptr<clsCheckAccess> m_checkAccess;
};
