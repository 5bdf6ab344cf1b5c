#include "platform/reports/ReportViewer.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/reports/PageLayout.h"
#include "platform/reports/PageView.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SpreadsheetExport.h"
#include "platform/ui/MsgBox.h"

namespace reports {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      m_pagePrinter(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // The pages are laid out as they go into a PDF file, whatever printer is chosen later.
    m_pagePrinter->setOutputFormat(QPrinter::PdfFormat);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    m_groupTree = new QTreeWidget(splitter);
    m_groupTree->setObjectName(QStringLiteral("groupTree"));
    m_groupTree->setHeaderHidden(true);
    m_groupTree->hide();
    m_pages = new PageView(splitter);
    m_pages->setObjectName(QStringLiteral("pages"));
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);

    bar->addAction(tr("First"), this, [this] { showPage(1); });
    bar->addAction(tr("Previous"), this, [this] { showPage(currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    bar->addWidget(m_pageLabel);
    bar->addAction(tr("Next"), this, [this] { showPage(currentPage() + 1); });
    bar->addAction(tr("Last"), this, [this] { showPage(pageCount()); });
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    m_zoomBox->addItem(tr("Page width"), 1);
    m_zoomBox->addItem(tr("Whole page"), 2);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    bar->addWidget(m_zoomBox);
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { setZoom(m_zoomBox->itemData(index).toInt()); });
    bar->addSeparator();
    bar->addAction(tr("Print..."), this, &ReportViewer::printReport);
    bar->addAction(tr("Export..."), this, &ReportViewer::exportReport);

    connect(m_pages, &PageView::currentPageChanged, this, &ReportViewer::updatePageLabel);
    connect(m_groupTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showGroup(item); });
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report) {
    m_report = std::move(report);
    forgetPages();
    m_rendered.reset();
}

void ReportViewer::forgetPages() {
    m_pages->setPages(nullptr, {}, {}, 1);
    m_layout.reset();
}

void ReportViewer::setZoom(int zoom) {
    const int index = m_zoomBox->findData(zoom);
    if (index >= 0) m_zoomBox->setCurrentIndex(index);
    m_pages->setZoom(zoom);
}

void ReportViewer::setDisplayGroupTree(bool display) { m_groupTree->setVisible(display); }
void ReportViewer::setEnableGroupTree(bool enable) { m_groupTree->setEnabled(enable); }
bool ReportViewer::displaysGroupTree() const { return !m_groupTree->isHidden(); }

bool ReportViewer::viewReport() {
    if (!m_report) return false;
    forgetPages();
    try {
        m_rendered = m_report->render();
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
    preparePrinter(*m_rendered, *m_printer);
    preparePrinter(*m_rendered, *m_pagePrinter);
    // Laid out whole (the page count is printed on the pages), painted page by page as the
    // pages come into view.
    m_layout = std::make_unique<PageLayout>(*m_rendered, *m_pagePrinter);
    const int dpi = m_pagePrinter->resolution();
    m_pages->setPages(m_layout.get(), m_pagePrinter->pageLayout().fullRectPixels(dpi),
                      m_pagePrinter->pageLayout().paintRectPixels(dpi), dpi);
    fillGroupTree();
    updatePageLabel();
    return true;
}

void ReportViewer::printReport() {
    if (!m_rendered && !viewReport()) return;
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        printPages(*m_rendered, *m_printer);
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
    }
}

void ReportViewer::exportReport() {
    if (!m_rendered && !viewReport()) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString base = QFileInfo(m_report->fileName()).completeBaseName();
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Report"), QDir(folder).filePath(base + QStringLiteral(".xlsx")),
        tr("Excel workbook (*.xlsx);;PDF file (*.pdf)"), &filter);
    if (path.isEmpty()) return;
    QString target = path;
    if (QFileInfo(target).suffix().isEmpty())
        target += filter.contains(QLatin1String("pdf")) ? QStringLiteral(".pdf")
                                                        : QStringLiteral(".xlsx");
    try {
        exportTo(target);
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
    }
}

void ReportViewer::exportTo(const QString& path) {
    if (!m_rendered) {
        if (!m_report) throw ReportError(QStringLiteral("No report is shown."));
        m_rendered = m_report->render();
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        writePdf(*m_rendered, path);
    else if (suffix == QLatin1String("xlsx"))
        writeXlsx(*m_rendered, path);
    else
        throw ReportError(QStringLiteral("A report is exported to a .pdf or an .xlsx file."));
}

int ReportViewer::pageCount() const { return m_pages->pageCount(); }
int ReportViewer::currentPage() const { return m_pages->currentPage(); }
int ReportViewer::paintedPageCount() const { return m_pages->paintedPageCount(); }

void ReportViewer::showPage(int page) {
    m_pages->showPage(page);
    updatePageLabel();
}

void ReportViewer::updatePageLabel() {
    m_pageLabel->setText(tr(" Page %1 of %2 ").arg(currentPage()).arg(pageCount()));
}

void ReportViewer::fillGroupTree() {
    m_groupTree->clear();
    if (!m_rendered) return;
    for (const GroupOutline& entry : m_rendered->outline) addOutline(nullptr, entry);
}

void ReportViewer::addOutline(QTreeWidgetItem* parent, const GroupOutline& entry) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_groupTree);
    item->setText(0, entry.text);
    for (const GroupOutline& child : entry.children) addOutline(item, child);
}

void ReportViewer::showGroup(QTreeWidgetItem* item) {
    if (!item || !m_layout) return;
    const int page = m_layout->pageOf(item->text(0));
    if (page >= 0) showPage(page + 1);
}

ReportViewer* placeViewer(QWidget* window, QWidget* content) {
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* viewer = new ReportViewer(content);
    viewer->setObjectName(QStringLiteral("CRViewer1"));
    layout->addWidget(viewer);
    window->setWindowFlags(window->windowFlags() | Qt::WindowMaximizeButtonHint |
                           Qt::WindowMinimizeButtonHint);
    window->resize(1000, 720);
    return viewer;
}

}  // namespace reports
