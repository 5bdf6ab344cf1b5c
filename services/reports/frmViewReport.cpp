/*
 * A maximised window with an embedded viewer that schedules its own deletion when unloaded; its
 * opener supplies the report through CRViewer1.
 */
#include "services/reports/frmViewReport.h"

#include "platform/reports/ReportViewer.h"

frmViewReport::frmViewReport(QWidget* parent) : Form(parent) {
    setWindowTitle(QStringLiteral("View Report"));
}

void frmViewReport::buildUi(QWidget* content) {
    m_viewer = reports::placeViewer(this, content);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmViewReport::onUnload() {
    m_viewer = nullptr;
    deleteLater();
}
