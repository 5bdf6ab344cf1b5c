/*
 * Builds and runs the main window: a navigation bar, a top strip with the pending-requests button,
 * holiday label and transaction button, a logo, the menu bar and a status-bar clock. Three helper
 * objects own the timers: pending requests with agent two, discharge notices with agent one, and
 * the holiday banner. The timer accessors and the *_Timer methods only forward to them. load runs
 * once per show and binds the supplies components last; a failed bind unloads the window, which
 * showModeless reports as false. unload stops every timer, writes the log-out and drops the drug
 * list.
 */
#include "shell/frmMainMenu.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/Clock.h"
#include "platform/ProgramResources.h"
#include "platform/agent/AgentCharacter.h"
#include "platform/agent/AgentControl.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDrug.h"
#include "platform/components/clsListGeneric.h"
#include "platform/components/clsListdrugs.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/NamedWindows.h"
#include "services/HospitalSettings.h"
#include "services/LoginRecord.h"
#include "services/ProgramContext.h"
#include "services/rights/clsCheckAccess.h"
#include "shell/mainwindow/DischargeNotices.h"
#include "shell/mainwindow/HolidayBanner.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/MenuCommands.h"
#include "shell/mainwindow/NavigationBar.h"
#include "shell/mainwindow/NavigationCommands.h"
#include "shell/mainwindow/PendingRequestPoll.h"
#include "shell/mainwindow/frmshow.h"

namespace {

const QColor kBackColour(22, 44, 131);

// The window's pictures: a site's own file in the program's folder, else the built-in one.
QString programFile(const QString& fileName, const QString& builtIn) {
    // Looks in the executable's folder, so a file placed there replaces the built-in picture; if
    // no such file exists, the :/ resource path is returned.
    const QString local = QDir(QCoreApplication::applicationDirPath()).filePath(fileName);
    return QFileInfo::exists(local) ? local : builtIn;
}

// Makes a sunken panel. With stretch it goes on the left and takes the spare width; otherwise it
// becomes a permanent widget on the right, placed in call order.
QLabel* statusPanel(QStatusBar* bar, bool stretch) {
    auto* panel = new QLabel(bar);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    if (stretch)
        bar->addWidget(panel, 1);
    else
        bar->addPermanentWidget(panel);
    return panel;
}

}  // namespace

// The agents must exist before buildUi and the helpers use them. PendingRequestPoll takes
// cmdCommunication and Label1, which buildUi creates, so it is built after buildUi. The window
// registers itself with the hooks only once every member is built.
frmMainMenu::frmMainMenu(QWidget* parent) : QMainWindow(parent) {
    initProgramResources();
    m_agent1 = new AgentControl(this);
    m_agent2 = new AgentControl(this);
    buildUi();
    m_pending = new PendingRequestPoll(m_ui.cmdCommunication, m_ui.Label1, m_agent2, this);
    m_notices = new DischargeNotices(m_agent1, this);
    m_banner = new HolidayBanner(m_ui.labelnext, this);
    for (AgentControl* agents : {m_agent1, m_agent2}) agents->setHomeWindow(this);
    connect(m_agent1, &AgentControl::DblClick, this, [this] { OpenDischargeNotice(); });
    connect(m_agent2, &AgentControl::DblClick, this, [this] { ShowCommunications(); });
    connect(m_ui.picMainMenu, &NavigationBar::subMenuClicked, this, &frmMainMenu::subMenuClick);
    setMainWindowHooks(this);
}

// Clears the hooks only if they still point to this window, so a main window registered since then
// is left in place.
frmMainMenu::~frmMainMenu() {
    if (mainWindowHooks() == this) setMainWindowHooks(nullptr);
}

void frmMainMenu::buildUi() {
    setWindowTitle(programTitle());
    resize(twips(12045), twips(8595));
    auto* central = new QWidget(this);
    central->setAutoFillBackground(true);
    QPalette back = central->palette();
    back.setColor(QPalette::Window, kBackColour);
    central->setPalette(back);
    setCentralWidget(central);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(twips(45));

    m_ui.picMainMenu = newControl<NavigationBar>(central, QStringLiteral("picMainMenu"));
    columns->addWidget(m_ui.picMainMenu);

    auto* right = new QVBoxLayout();
    right->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(right, 1);

    auto* frame1 = newControl<QWidget>(central, QStringLiteral("Frame1"));
    frame1->setFixedHeight(twips(855));
    right->addWidget(frame1);

    m_ui.btnTransaction = newControl<QToolButton>(frame1, QStringLiteral("btnTransaction"));
    m_ui.btnTransaction->setGeometry(twips(1380), twips(120), twips(885), twips(525));
    // Hidden at start; btnTransaction_Click hides it again whenever HospClientName is not the one
    // code it accepts.
    m_ui.btnTransaction->hide();
    connect(m_ui.btnTransaction, &QToolButton::clicked, this, &frmMainMenu::btnTransaction_Click);

    m_ui.Label1 = newControl<QLabel>(frame1, QStringLiteral("Label1"),
                                     QStringLiteral("Nurse Pending Requests"));
    QFont bold(QStringLiteral("MS Sans Serif"));
    bold.setPointSizeF(8.25);
    bold.setBold(true);
    m_ui.Label1->setFont(bold);
    QPalette white = m_ui.Label1->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    m_ui.Label1->setPalette(white);
    m_ui.Label1->move(twips(6060), twips(420));
    m_ui.Label1->adjustSize();
    // Hidden at start; PendingRequestPoll receives this label together with the pending-requests
    // button.
    m_ui.Label1->hide();

    m_ui.cmdCommunication = newControl<QPushButton>(frame1, QStringLiteral("cmdCommunication"));
    m_ui.cmdCommunication->setToolTip(QStringLiteral("Nurse Pending Requests"));
    m_ui.cmdCommunication->setIcon(QIcon(QStringLiteral(":/resources/images/nurse.svg")));
    m_ui.cmdCommunication->setIconSize(QSize(32, 32));
    m_ui.cmdCommunication->setAutoFillBackground(true);
    m_ui.cmdCommunication->setGeometry(twips(8310), twips(150), twips(735), twips(675));
    connect(m_ui.cmdCommunication, &QPushButton::clicked, this,
            &frmMainMenu::cmdCommunication_Click);

    m_ui.labelnext =
        newControl<QLabel>(frame1, QStringLiteral("labelnext"), QStringLiteral("Today is Holiday"));
    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPointSize(18);
    comic.setBold(true);
    m_ui.labelnext->setFont(comic);
    QPalette red = m_ui.labelnext->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_ui.labelnext->setPalette(red);
    m_ui.labelnext->setGeometry(twips(9300), twips(60), twips(3255), twips(735));
    m_ui.labelnext->hide();  // the holiday question shows it

    m_ui.picLogo = newControl<QLabel>(central, QStringLiteral("picLogo"));
    m_ui.picLogo->setAlignment(Qt::AlignCenter);
    // The minimum size is half the size loadLogo renders the picture at.
    m_ui.picLogo->setMinimumSize(twips(9615) / 2, twips(7395) / 2);
    right->addWidget(m_ui.picLogo, 1);

    // A child of the logo label, so it sits over the picture at a fixed offset.
    m_ui.lblChargeslip = newControl<QLabel>(m_ui.picLogo, QStringLiteral("lblChargeslip"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(18);
    m_ui.lblChargeslip->setFont(tahoma);
    QPalette pink = m_ui.lblChargeslip->palette();
    pink.setColor(QPalette::WindowText, QColor(0xFF, 0xC0, 0xC0));
    m_ui.lblChargeslip->setPalette(pink);
    m_ui.lblChargeslip->move(twips(3300), twips(150));
    m_ui.lblChargeslip->hide();

    m_ui.menus = new MainMenuBar(menuBar());
    installMenuCommands(*this);

    // The status bar keeps its own date and time.
    statusPanel(statusBar(), true);
    // The first, stretching panel stays empty; the date and time go in the two fixed panels on the
    // right.
    m_ui.statusDate = statusPanel(statusBar(), false);
    m_ui.statusTime = statusPanel(statusBar(), false);
    m_clock = new QTimer(this);
    const auto tick = [this] {
        const QDateTime now = Clock::workstationNow();
        m_ui.statusDate->setText(shownDate(now.date()));
        m_ui.statusTime->setText(now.toString(QStringLiteral("hh:mm AP")));
    };
    connect(m_clock, &QTimer::timeout, this, tick);
    // tick runs once right away so the panels are filled before the first second passes, then
    // every 1000 ms. The time uses 12-hour form, e.g. 14:05 shows as 02:05 PM.
    tick();
    m_clock->start(1000);
}

// The timers are members of the helper objects. These return pointers into them, valid while the
// helpers, created with this window as parent, exist.
QTimer* frmMainMenu::Timer1() const { return &m_pending->Timer1; }
QTimer* frmMainMenu::Timer2() const { return &m_pending->Timer2; }
QTimer* frmMainMenu::tmrNotice() const { return &m_notices->tmrNotice; }
QTimer* frmMainMenu::tmrMerlin() const { return &m_notices->tmrMerlin; }
QTimer* frmMainMenu::tmrLight() const { return &m_banner->tmrLight; }
// Characters are looked up by the names loadCharacters gave them: Bonzi on agent two, merlin on
// agent one.
AgentCharacter* frmMainMenu::Bonzi() const { return m_agent2->Characters(QStringLiteral("Bonzi")); }
AgentCharacter* frmMainMenu::merlin() const {
    return m_agent1->Characters(QStringLiteral("merlin"));
}

// Created on first use and then kept for the window's life.
clsCheckAccess& frmMainMenu::checkAccess() {
    if (!m_checkAccess) m_checkAccess = std::make_unique<clsCheckAccess>();
    return *m_checkAccess;
}

// Runs once until unload clears m_loaded. The generic-setting call comes before
// bindSuppliesComponents, which reads HospByGeneric to choose the drug list class. If that call
// fails, the error goes through runShowingErrors and binding still goes ahead.
void frmMainMenu::load() {
    if (m_loaded) return;
    m_loaded = true;
    ProgramContext& p = Program();

    loadCharacters();
    loadLogo();
    // frmshow runs modally, so navigation setup and the rest of loading wait until it closes.
    FormRegistry::instance().get<frmshow>().showModal();
    m_ui.picMainMenu->InitGroups();
    m_ui.picMainMenu->openFirstGroup();

    runShowingErrors([&p] { loadByGenericSetting(MainConnection(), p); });
    // A failed bind has already unloaded the window and cleared m_loaded, so showModeless returns
    // false.
    if (!bindSuppliesComponents()) return;

    // The notice and pending polls each run once right away; only Timer1 is started here.
    tmrNotice_Timer();
    Timer1_Timer();
    Timer1()->start();
    m_ui.menus->applySiteRules(p.HospClientName);
}

// A character that fails to load is only logged, and the window goes on without it. The same error
// string is reused for both loads.
void frmMainMenu::loadCharacters() {
    QString error;
    if (!m_agent1->Load(QStringLiteral("merlin"), agentCharacterPath(QStringLiteral("merlin.acs")),
                        &error))
        qWarning().noquote() << error;
    if (!m_agent2->Load(QStringLiteral("Bonzi"), agentCharacterPath(QStringLiteral("Bonzi.acs")),
                        &error))
        qWarning().noquote() << error;
}

// Renders the picture at full logo size, taking a site file from the program folder if one is
// present.
void frmMainMenu::loadLogo() {
    const QString path =
        programFile(QStringLiteral("Brenvale.JPG"), QStringLiteral(":/resources/images/logo.svg"));
    m_ui.picLogo->setPixmap(QIcon(path).pixmap(twips(9615), twips(7395)));
}

// Picks the drug list class by HospByGeneric, then binds it and the drug component to the main
// connection. Either failure, including a missing DrugComponent, shows a message, unloads the
// window and returns false.
bool frmMainMenu::bindSuppliesComponents() {
    ProgramContext& p = Program();
    db::Connection* connection = &MainConnection();
    if (p.HospByGeneric)
        p.DrugList = std::make_shared<clsListGeneric>();
    else
        p.DrugList = std::make_shared<clsListdrugs>();
    if (!p.DrugList->InitConnection(connection)) {
        MsgBox(QStringLiteral("Cannot load supplies list."), vbCritical | vbOKOnly);
        unload();
        return false;
    }
    if (!p.DrugComponent || !p.DrugComponent->InitConnect(connection)) {
        MsgBox(QStringLiteral("Cannot load supplies information."), vbCritical | vbOKOnly);
        unload();
        return false;
    }
    return true;
}

// load can leave m_loaded false after a failed bind, and then the window is not shown. A later
// call skips load while still loaded and just shows the window again.
bool frmMainMenu::showModeless() {
    load();
    if (!m_loaded) return false;
    showMaximized();
    return true;
}

// Does nothing when not loaded, so a close after an earlier unload writes no second log-out. A
// failed log-out is only logged, and the rest of the teardown goes on. The window is hidden, not
// destroyed.
bool frmMainMenu::unload() {
    if (!m_loaded) return true;
    m_loaded = false;
    for (QTimer* timer : {Timer1(), Timer2(), tmrNotice(), tmrMerlin(), tmrLight()}) timer->stop();
    m_agent1->unloadAll();
    m_agent2->unloadAll();
    ProgramContext& p = Program();
    try {
        writeLogout(MainConnection(), p.CurrentEmployeeCode);
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Log-out not recorded:" << e.message();
    }
    p.DrugList.reset();
    hide();
    return true;
}

// Closing always unloads, and the close is accepted even if the log-out could not be written.
void frmMainMenu::closeEvent(QCloseEvent* event) {
    unload();
    event->accept();
}

// F2 acts like the pending-requests button; other keys go to the base window.
void frmMainMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F2) {
        cmdCommunication_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// The button stays disabled while its command runs. It is re-enabled only if the window is still
// loaded, because a command may have unloaded it.
void frmMainMenu::subMenuClick(int position) {
    QToolButton* button = m_ui.picMainMenu->fltSubMenu(position);
    button->setEnabled(false);
    DispatchSubMenu(position);
    if (m_loaded) button->setEnabled(true);
}

// Dispatches by the group currently open in the navigation bar and the button's position within
// it.
void frmMainMenu::DispatchSubMenu(int position) {
    dispatchNavigationCommand(*this, m_ui.picMainMenu->openGroup(), position);
}

// Opens the communications window only when the procedure returns rows; a database error is shown
// in a message box.
void frmMainMenu::ShowCommunications() {
    try {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.sp_pulmoCommunication"));
        if (rs.isEmpty())
            MsgBox(QStringLiteral("No data found."), vbOKOnly, QStringLiteral("Message"));
        else
            NamedWindows::showModeless(QStringLiteral("frmCommunication"));
    } catch (const db::DbError& e) {
        MsgBox(e.message(), vbOKOnly);
    }
}

// Makes the same check as ShowCommunications, but errors go through runShowingErrors.
void frmMainMenu::cmdCommunication_Click() {
    runShowingErrors([] {
        const db::RecordSet rs =
            MainConnection().call(QStringLiteral("Clinical_Area.sp_PulmoCommunication"));
        if (rs.isEmpty())
            MsgBox(QStringLiteral("No data found."), vbInformation, QStringLiteral("Message"));
        else
            NamedWindows::showModeless(QStringLiteral("frmCommunication"));
    });
}

// Opens the transaction window only when HospClientName matches one site code; on any other site
// the click hides the button.
void frmMainMenu::btnTransaction_Click() {
    if (Program().HospClientName == QLatin1String("QLB"))
        NamedWindows::showModal(QStringLiteral("frmTransaction"));
    else
        m_ui.btnTransaction->hide();
}

void frmMainMenu::OpenDischargeNotice() { m_notices->OpenDischargeNotice(); }
void frmMainMenu::AnnounceDischarge() { m_notices->AnnounceDischarge(); }
void frmMainMenu::AnnouncePending() { m_pending->AnnouncePending(); }

// Timer handlers only forward: Timer1 polls pending requests, Timer2 steps their flashing,
// tmrNotice polls discharge notices, tmrMerlin announces a discharge and tmrLight steps the
// banner.
void frmMainMenu::Timer1_Timer() { m_pending->poll(); }
void frmMainMenu::Timer2_Timer() { m_pending->flashStep(); }
void frmMainMenu::tmrNotice_Timer() { m_notices->poll(); }
void frmMainMenu::tmrMerlin_Timer() { m_notices->AnnounceDischarge(); }
void frmMainMenu::tmrLight_Timer() { m_banner->step(); }
