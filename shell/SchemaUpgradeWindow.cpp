#include "shell/SchemaUpgradeWindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <QWidget>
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
        m_bar = new QProgressBar(this);
        m_bar->setTextVisible(false);
        layout->addWidget(m_bar);
        setFixedWidth(360);
    }

    void showProgress(int done, int steps) {
        m_bar->setRange(0, steps);
        m_bar->setValue(done);
        if (!isVisible()) show();
        repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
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
    window->showProgress(done, steps);
}

}  // namespace

void showSchemaUpgradeProgress() { db::setSchemaUpgradeProgress(showUpgradeStep); }
