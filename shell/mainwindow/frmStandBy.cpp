/*
 * Lock screen form with a fixed-size picture, coloured bars, a "STAND BY" title and an UNLOCK
 * button wired to unlock. The user cannot close it: onQueryUnload refuses until unlock sets
 * m_unlocked, and onLoad clears the flag each time the form loads. unlock logs in through a fresh
 * user component and hands the run to that user. It then resets the main connection's default
 * database, maximises the main window and, at a markup hospital, asks the holiday question before
 * unloading.
 */
#include "shell/mainwindow/frmStandBy.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

#include "platform/ProgramResources.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/FormRegistry.h"
#include "services/LoginRecord.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/HolidayQuestion.h"

namespace {

// Builds a boxed, filled label. The rectangle is given in twips, and each coordinate is turned
// into pixels with twips().
QLabel* bar(QWidget* parent, const QColor& colour, const QRect& twipsRect) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, colour);
    label->setPalette(p);
    label->setGeometry(twips(twipsRect.x()), twips(twipsRect.y()), twips(twipsRect.width()),
                       twips(twipsRect.height()));
    return label;
}

}  // namespace

frmStandBy::frmStandBy() : FormWithControls(nullptr) {
    initProgramResources();
    // No control box: the lock screen closes only through a log-in.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

void frmStandBy::buildUi(QWidget* content) {
    // The window, the background label and the painted pixmap share the same 5100 by 2490 twip
    // size, so the picture fills the window.
    setFixedSize(twips(5100), twips(2490));
    auto* background = new QLabel(content);
    background->setGeometry(0, 0, twips(5100), twips(2490));
    {
        // The painter is ended inside this block before the pixmap is handed to the label, so the
        // label never gets a pixmap that is still being painted on.
        QPixmap picture(twips(5100), twips(2490));
        QPainter painter(&picture);
        QSvgRenderer(QStringLiteral(":/resources/images/standby.svg")).render(&painter);
        painter.end();
        background->setPixmap(picture);
    }
    // The left bar and the title's background both take the palette's highlight colour.
    const QColor highlight = palette().color(QPalette::Highlight);
    bar(content, highlight, QRect(0, 0, 2490, 330))->setObjectName(QStringLiteral("Label1"));
    bar(content, QColor(0x80, 0x80, 0xFF), QRect(2475, 0, 2670, 330))
        ->setObjectName(QStringLiteral("Label2"));
    auto* line = new QFrame(content);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(0, twips(360), twips(5130), 2);

    auto* fraDetail = new QFrame(content);
    fraDetail->setGeometry(twips(45), twips(405), twips(5010), twips(1500));
    fraDetail->setAutoFillBackground(true);
    QPalette white = fraDetail->palette();
    white.setColor(QPalette::Window, Qt::white);
    fraDetail->setPalette(white);
    auto* title =
        newControl<QLabel>(fraDetail, QStringLiteral("Label3"), QStringLiteral("STAND BY"));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameShape(QFrame::Box);
    title->setAutoFillBackground(true);
    QPalette titleColours = title->palette();
    titleColours.setColor(QPalette::Window, highlight);
    titleColours.setColor(QPalette::WindowText, QColor(0xFF, 0xFF, 0xC0));
    title->setPalette(titleColours);
    QFont titleFont(QStringLiteral("Tahoma"));
    titleFont.setPointSizeF(15.75);
    titleFont.setBold(true);
    title->setFont(titleFont);
    // Written as form coordinates minus the frame's origin (45, 405), so the title sits inside
    // fraDetail. For example, x is 675 - 45 = 630 twips.
    title->setGeometry(twips(675 - 45), twips(495 - 405), twips(3705), twips(510));

    m_ui.cmdOK =
        newControl<QPushButton>(content, QStringLiteral("cmdOK"), QStringLiteral("&UNLOCK"));
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSize(12);
    buttonFont.setBold(true);
    m_ui.cmdOK->setFont(buttonFont);
    m_ui.cmdOK->setGeometry(twips(1575), twips(1980), twips(1905), twips(420));
    // As the default button it takes Enter, so pressing Enter on the lock screen tries to unlock.
    m_ui.cmdOK->setDefault(true);
    connect(m_ui.cmdOK, &QPushButton::clicked, this, &frmStandBy::unlock);
}

void frmStandBy::onLoad() { m_unlocked = false; }

// Every close request before a successful unlock is refused.
bool frmStandBy::onQueryUnload() { return m_unlocked; }

void frmStandBy::unlock() {
    ProgramContext& p = Program();
    // A fresh user component for every attempt, on the run's one connection. It becomes
    // CurrentUser only once the run is handed over: a failed hand-over keeps the previous user.
    auto user = std::make_shared<clsCurrentUser>(p.SharedConnection);
    user->PasswordDeptcode = QStringLiteral("PA");
    // Runs the component's log-in. Without a connection afterwards, unlock returns and the lock
    // screen stays up for another attempt.
    user->showmain();
    if (!user->Connected()) return;
    // When the hand-over fails, the error has been shown, the screen stays locked and the previous
    // user stays current.
    if (!runShowingErrors([&] { handRunToUser(user); })) return;
    // The default database is set again only after a successful hand-over.
    MainConnection().defaultDatabase = QStringLiteral("CLINICAL_AREA");

    frmMainMenu& mainWindow = FormRegistry::instance().get<frmMainMenu>();
    mainWindow.setWindowState(mainWindow.windowState() | Qt::WindowMaximized);
    if (p.HospIsMarkup) askHolidayQuestion(mainWindow.ui().labelnext);
    // The flag is set just before unload so that onQueryUnload lets this close through.
    m_unlocked = true;
    unload();
}
