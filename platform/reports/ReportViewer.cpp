#include "platform/reports/ReportViewer.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSplitter>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SpreadsheetExport.h"
#include "platform/ui/MsgBox.h"

namespace reports {

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    m_groupTree = new QTreeWidget(splitter);
    m_groupTree->setObjectName(QStringLiteral("groupTree"));
    m_groupTree->setHeaderHidden(true);
    m_groupTree->hide();
    m_preview = new QPrintPreviewWidget(m_printer.get(), splitter);
    m_preview->setObjectName(QStringLiteral("preview"));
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

    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportViewer::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportViewer::updatePageLabel);
    connect(m_groupTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showGroup(item); });
}

ReportViewer::~ReportViewer() = default;

void ReportViewer::setReportSource(std::shared_ptr<Report> report) {
    m_report = std::move(report);
    m_rendered.reset();
    m_layout.reset();
}

void ReportViewer::setZoom(int zoom) {
    m_zoom = zoom;
    const int index = m_zoomBox->findData(zoom);
    if (index >= 0) m_zoomBox->setCurrentIndex(index);
    applyZoom();
}

void ReportViewer::applyZoom() {
    if (m_zoom == 1) {
        m_preview->fitToWidth();
    } else if (m_zoom == 2) {
        m_preview->fitInView();
    } else {
        m_preview->setZoomMode(QPrintPreviewWidget::CustomZoom);
        m_preview->setZoomFactor(m_zoom / 100.0);
    }
}

void ReportViewer::setDisplayGroupTree(bool display) { m_groupTree->setVisible(display); }
void ReportViewer::setEnableGroupTree(bool enable) { m_groupTree->setEnabled(enable); }
bool ReportViewer::displaysGroupTree() const { return !m_groupTree->isHidden(); }

bool ReportViewer::viewReport() {
    if (!m_report) return false;
    try {
        m_rendered = m_report->render();
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
    preparePrinter(*m_rendered, *m_printer);
    m_preview->setOrientation(m_rendered->landscape ? QPageLayout::Landscape
                                                    : QPageLayout::Portrait);
    m_preview->updatePreview();
    applyZoom();
    fillGroupTree();
    updatePageLabel();
    return true;
}

void ReportViewer::paintPages(QPrinter* printer) {
    if (!m_rendered) return;
    QPainter painter(printer);
    m_layout = std::make_unique<PageLayout>(*m_rendered, *printer);
    for (int i = 0; i < m_layout->pageCount(); ++i) {
        if (i > 0) printer->newPage();
        m_layout->paintPage(painter, i);
    }
}

void ReportViewer::printReport() {
    if (!m_rendered && !viewReport()) return;
    QPrintDialog dialog(m_printer.get(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    m_preview->print();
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

int ReportViewer::pageCount() const { return m_preview->pageCount(); }
int ReportViewer::currentPage() const { return m_preview->currentPage(); }

void ReportViewer::showPage(int page) {
    if (pageCount() == 0) return;
    m_preview->setCurrentPage(qBound(1, page, pageCount()));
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
