/*
 * Shows Program().CurrentReport maximised in an embedded viewer and releases it on unload.
 * ShowGroupTree, DirectPrint and Caption must be set before the window loads, because onLoad reads
 * them.
 */
#include "services/reports/frmReportViewer.h"

#include "platform/reports/Report.h"
#include "platform/reports/ReportViewer.h"
#include "platform/ui/KeyFilters.h"
#include "services/ProgramContext.h"

frmReportViewer::frmReportViewer(QWidget* parent) : Form(parent) {}

void frmReportViewer::buildUi(QWidget* content) {
    m_viewer = reports::placeViewer(this, content);
    KeyFilters::escapeCloses(this);
}

void frmReportViewer::onLoad() {
    setWindowTitle(Caption);
    setWindowState(windowState() | Qt::WindowMaximized);
    m_viewer->setReportSource(Program().CurrentReport);
    m_viewer->setZoom(1);
    m_viewer->setDisplayGroupTree(ShowGroupTree);
    m_viewer->setEnableGroupTree(ShowGroupTree);
    // A report that cannot be viewed closes the window at once, which releases the report through
    // onUnload.
    if (!m_viewer->viewReport()) {
        unload();  // the user has been told why; there is nothing to show
        return;
    }
    if (DirectPrint) m_viewer->printReport();
}

void frmReportViewer::onUnload() {
    // The viewer's source is cleared before the program's report is reset.
    if (m_viewer) m_viewer->setReportSource(nullptr);
    Program().CurrentReport.reset();
}
