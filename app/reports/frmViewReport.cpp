/*
 * Hosts a report viewer that fills the whole window with no margins; the window opens maximised,
 * and unloading drops the viewer pointer and schedules the window for deletion.
 */
#include "app/reports/frmViewReport.h"

#include <QVBoxLayout>

#include "app/platform/reports/ReportViewer.h"

frmViewReport::frmViewReport(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("View Report"));
}

void frmViewReport::buildUi(QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    m_viewer = new reports::ReportViewer(content);
    m_viewer->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(m_viewer);
    // Adds maximise and minimise buttons. The 1000 by 720 size applies when the window is restored
    // from maximised.
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    resize(1000, 720);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmViewReport::onUnload() {
    m_viewer = nullptr;
    deleteLater();
}
