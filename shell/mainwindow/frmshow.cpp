/*
 * Splash window holding a frameless, fixed-size picture. onLoad starts a one-second timer. Its
 * single tick either hides the main window's holiday banner or asks the holiday question into it,
 * then unloads the splash. Unloading or hiding stops the timer, so the tick cannot fire after the
 * splash is gone.
 */
#include "shell/mainwindow/frmshow.h"

#include <QIcon>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ProgramResources.h"
#include "platform/ui/FormRegistry.h"
#include "services/ProgramContext.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/HolidayQuestion.h"

frmshow::frmshow() : Form(nullptr) {
    initProgramResources();
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    // Connected once here; onLoad only sets the interval and starts the timer.
    connect(&m_timer, &QTimer::timeout, this, &frmshow::Timer1_Timer);
}

void frmshow::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel(content);
    picture->setPixmap(
        QIcon(QStringLiteral(":/resources/images/splash.svg")).pixmap(twips(6855), twips(3105)));
    picture->setAutoFillBackground(true);
    picture->setStyleSheet(QStringLiteral("background: white;"));
    layout->addWidget(picture);
    setFixedSize(twips(6855), twips(3105));
}

void frmshow::onLoad() {
    m_timer.setInterval(1000);
    m_timer.start();
}

void frmshow::Timer1_Timer() {
    // Stopped first because a QTimer repeats, and the question must be asked only once.
    m_timer.stop();
    QLabel* banner = FormRegistry::instance().get<frmMainMenu>().ui().labelnext;
    // Without surcharges the banner is hidden; with them the question's answer is left in the
    // banner.
    if (!Program().HospIsMarkup)
        banner->hide();
    else
        askHolidayQuestion(banner);
    unload();
}

void frmshow::onUnload() { m_timer.stop(); }

void frmshow::hideEvent(QHideEvent* event) {
    // A splash closed from outside does not ask its question later.
    m_timer.stop();
    Form::hideEvent(event);
}
