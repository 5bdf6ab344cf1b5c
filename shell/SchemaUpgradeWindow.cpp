#include "shell/SchemaUpgradeWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "platform/database/SchemaUpgradeProgress.h"

namespace {

class SchemaUpgradeWindow : public QWidget {
public:
    SchemaUpgradeWindow()
        : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
        setWindowTitle(QStringLiteral("PulmoDesk"));
        setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(QStringLiteral("Updating the hospital database \u2026\n"
                                               "This is done once and may take a minute."),
                                this);
        layout->addWidget(text);
        // One step (an index over a large table) takes seconds, and a workstation may wait for
        // another one's upgrade: the bar says the program is at work rather than how far.
        m_bar = new QProgressBar(this);
        m_bar->setRange(0, 0);
        m_bar->setTextVisible(false);
        layout->addWidget(m_bar);
        setFixedWidth(360);
    }

    void showProgress() {
        if (!isVisible()) showAtOnce();
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // The window system shows a new window a moment after it is asked to; the upgrade holds
    // this thread until its next step, so the window is painted once it is on the screen.
    void showAtOnce() {
        show();
        QElapsedTimer waited;
        waited.start();
        while (!(windowHandle() && windowHandle()->isExposed()) && waited.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }

    QProgressBar* m_bar = nullptr;
};

std::unique_ptr<SchemaUpgradeWindow>& upgradeWindow() {
    static std::unique_ptr<SchemaUpgradeWindow> window;
    return window;
}

void showUpgradeStep(int done, int steps) {
    auto& window = upgradeWindow();
    if (done >= steps) {
        window.reset();
        return;
    }
    if (!window) window = std::make_unique<SchemaUpgradeWindow>();
    window->showProgress();
}

}  // namespace

void showSchemaUpgradeProgress() { db::setSchemaUpgradeProgress(showUpgradeStep); }
