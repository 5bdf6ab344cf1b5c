/*
 * Shows the report held in the program context in a maximized window. Caption, ShowGroupTree and
 * DirectPrint are read when it loads, so they are set before that. On unload the viewer drops the
 * report and the shared report is released.
 */
#include "app/reports/frmReportViewer.h"

#include "app/ProgramContext.h"
#include "app/platform/reports/Report.h"
#include "app/platform/reports/ReportViewer.h"
#include "app/platform/ui/KeyFilters.h"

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
    // When viewReport fails the window closes at once, so DirectPrint never prints an empty
    // viewer.
    if (!m_viewer->viewReport()) {
        unload();  // the user has been told why; there is nothing to show
        return;
    }
    if (DirectPrint) m_viewer->printReport();
}

void frmReportViewer::onUnload() {
    if (m_viewer) m_viewer->setReportSource(nullptr);
    Program().CurrentReport.reset();
}
