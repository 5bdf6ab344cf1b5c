/*
 * Shows a rendered report page by page in a widget with buttons to print, export, move between
 * pages and zoom, plus an optional tree of the report's groups. setReportSource stores a Report
 * and drops any pages. fill renders it into m_rendered, prepares the printer, lays the pages out
 * into m_layout, hands that layout to the PageView and builds the group tree from the report's
 * outline. A null m_layout means nothing is shown yet, so print, export, printTo and exportTo call
 * fill first when it is null. ReportError from rendering, printing or exporting is shown in a
 * message box. placeViewer fits a viewer into a window's content widget.
 */
#include "platform/reports/ReportViewer.h"

#include <QAction>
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
#include <limits>

#include "platform/database/ResultMemory.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/PageView.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SpreadsheetExport.h"
#include "platform/ui/MsgBox.h"

namespace reports {

namespace {

QAction* addButton(QToolBar* bar, const QString& text, const QKeySequence& key,
                   const QString& keyName) {
    auto* action = bar->addAction(text);
    action->setShortcut(key);
    action->setToolTip(
        QStringLiteral("%1 (%2)").arg(QString(text).remove(QStringLiteral("...")), keyName));
    return action;
}

}  // namespace

ReportViewer::ReportViewer(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("viewerBar"));
    layout->addWidget(bar);

    auto* splitter = new QSplitter(this);
    m_groupTree = new QTreeWidget(splitter);
    m_groupTree->setObjectName(QStringLiteral("groupTree"));
    m_groupTree->setHeaderHidden(true);
    // The tree stays hidden until setDisplayGroupTree(true) is called.
    m_groupTree->hide();
    m_pages = new PageView(splitter);
    m_pages->setObjectName(QStringLiteral("pages"));
    // Splitter index 1 is the page view, so it takes all the extra width.
    splitter->setStretchFactor(1, 1);
    layout->addWidget(splitter, 1);
    // Focus given to the viewer passes on to the pages, which take the page keys.
    setFocusProxy(m_pages);

    // Print and export on the left, the pages and zoom on the right: the middle of the bar,
    // where a notice may stand over the top of the screen, holds no button.
    connect(addButton(bar, tr("Print..."), QKeySequence(Qt::CTRL | Qt::Key_P), tr("Ctrl+P")),
            &QAction::triggered, this, &ReportViewer::printReport);
    connect(addButton(bar, tr("Export..."), QKeySequence(Qt::CTRL | Qt::Key_E), tr("Ctrl+E")),
            &QAction::triggered, this, &ReportViewer::exportReport);
    auto* gap = new QWidget(bar);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(gap);
    connect(addButton(bar, tr("First"), QKeySequence(Qt::CTRL | Qt::Key_Home), tr("Ctrl+Home")),
            &QAction::triggered, this, [this] { showPage(1); });
    // Previous and Next have no shortcut; they pass the current page minus or plus one to
    // showPage.
    bar->addAction(tr("Previous"), this, [this] { showPage(currentPage() - 1); });
    m_pageLabel = new QLabel(bar);
    bar->addWidget(m_pageLabel);
    bar->addAction(tr("Next"), this, [this] { showPage(currentPage() + 1); });
    connect(addButton(bar, tr("Last"), QKeySequence(Qt::CTRL | Qt::Key_End), tr("Ctrl+End")),
            &QAction::triggered, this, [this] { showPage(pageCount()); });
    bar->addSeparator();
    m_zoomBox = new QComboBox(bar);
    // Data 1 and 2 select the two fit modes, and the percentage items carry their own numbers, so
    // no code collides with a percentage.
    m_zoomBox->addItem(tr("Page width"), 1);
    m_zoomBox->addItem(tr("Whole page"), 2);
    for (int percent : {50, 75, 100, 150, 200})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    bar->addWidget(m_zoomBox);
    // activated fires only on a user's choice, not on setCurrentIndex, so the setCurrentIndex call
    // inside setZoom does not call back into it.
    connect(m_zoomBox, &QComboBox::activated, this, [this](int index) {
        setZoom(m_zoomBox->itemData(index).toInt());
        m_pages->setFocus();  // the page keys go on working
    });

    // Keeps the label in step when the current page changes, for example on scrolling.
    connect(m_pages, &PageView::currentPageChanged, this, &ReportViewer::updatePageLabel);
    connect(m_groupTree, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { showGroup(item); });
}

ReportViewer::~ReportViewer() {
    // A large report's text and pages are let go here, and the heap they took goes back to
    // the system instead of staying with the program for a report that may never come.
    forgetPages();
    m_rendered.reset();
    m_report.reset();
    db::releaseResultMemory();
}

void ReportViewer::setReportSource(std::shared_ptr<Report> report) {
    m_report = std::move(report);
    // A new source makes the old pages and render stale. Nothing is rendered again until fill
    // runs.
    forgetPages();
    m_rendered.reset();
}

void ReportViewer::forgetPages() {
    // The view lets go of the layout pointer before the layout it points to is destroyed.
    m_pages->setPages(nullptr, {}, {}, 1);
    m_layout.reset();
}

void ReportViewer::setZoom(int zoom) {
    // A zoom that no item carries, such as 125, leaves the combo box as it is but still reaches
    // the view.
    const int index = m_zoomBox->findData(zoom);
    if (index >= 0) m_zoomBox->setCurrentIndex(index);
    m_pages->setZoom(zoom);
}

void ReportViewer::setDisplayGroupTree(bool display) { m_groupTree->setVisible(display); }
void ReportViewer::setEnableGroupTree(bool enable) { m_groupTree->setEnabled(enable); }
// isHidden reports the setting even while the viewer itself is not on screen, which isVisible
// would not.
bool ReportViewer::displaysGroupTree() const { return !m_groupTree->isHidden(); }

void ReportViewer::fill() {
    // Requires a non-null m_report. Pages are forgotten first, so if render throws, m_layout stays
    // null and the next print or export tries again.
    forgetPages();
    m_rendered = m_report->render();
    preparePrinter(*m_rendered, *m_printer);
    // Laid out whole (the page count is printed on the pages), painted page by page as the
    // pages come into view.
    m_layout = std::make_unique<PageLayout>(*m_rendered, reportPaper(*m_rendered));
    const int dpi = m_layout->resolution();
    const QPageLayout paper = m_layout->paper();
    // The view gets the full sheet and its paint area in pixels at the layout's own resolution.
    m_pages->setPages(m_layout.get(), paper.fullRectPixels(dpi), paper.paintRectPixels(dpi), dpi);
    fillGroupTree();
    updatePageLabel();
}

bool ReportViewer::viewReport() {
    if (!m_report) return false;
    try {
        fill();
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
        return false;
    }
    m_pages->setFocus();
    return true;
}

void ReportViewer::printReport() {
    if (!m_layout && !viewReport()) return;
    // Resetting the range each time keeps an earlier "current page" choice from sticking.
    m_printer->setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(m_printer.get(), this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage);
    // Any page may be asked for: the paper chosen in the dialog can have more pages than the
    // paper shown.
    dialog.setMinMax(1, std::numeric_limits<int>::max());
    if (dialog.exec() != QDialog::Accepted) return;
    printTo(*m_printer);
}

void ReportViewer::printTo(QPrinter& printer) {
    try {
        if (!m_layout) {
            if (!m_report) return;
            fill();
        }
        // Without a report this returns quietly. A "current page" request is handled apart because
        // it may need the sheet's own layout.
        if (printer.printRange() == QPrinter::CurrentPage) {
            printCurrentPage(printer);
            return;
        }
        // Other paper gets the pages of its own layout.
        if (printerHoldsPaper(printer, m_layout->paper())) {
            printAskedPages(*m_layout, printer);
            return;
        }
        const PageLayout other(*m_rendered, printer.pageLayout());
        printAskedPages(other, printer);
    } catch (const ReportError& e) {
        MsgBox(e.message(), vbCritical);
    }
}

void ReportViewer::printCurrentPage(QPrinter& printer) {
    // A hundredth of a point is rounding, not smaller type.
    const qreal shrink = shrinkOntoSheet(printer, m_layout->paper());
    // If the smallest type is 8 and the shrink is 0.75, then 6 is compared with
    // kSmallestReadableType. A shrink of 1 or more always prints the shown page as it is.
    if (shrink >= 1 || m_layout->smallestTypeOnSheet() * shrink >= kSmallestReadableType - 0.01) {
        printAskedPages(*m_layout, printer);
        return;
    }
    // Shrunk so far the page could not be read: the sheet's own layout, which keeps its type
    // readable, prints the rows shown on the pages that hold them. A page without body text
    // has no rows to find and goes as it is.
    const PageLayout own(*m_rendered, printer.pageLayout());
    // blocksOn takes the zero-based page, hence the minus one. inPrintOrder arranges the matching
    // pages as the printer's settings ask.
    const QList<int> pages = own.pagesHolding(m_layout->blocksOn(currentPage() - 1));
    if (pages.isEmpty())
        printAskedPages(*m_layout, printer);
    else
        printLayout(own, printer, inPrintOrder(printer, pages));
}

void ReportViewer::printAskedPages(const PageLayout& layout, QPrinter& printer) {
    // An empty list means every page asked for lies beyond the page count; the error raised here
    // is shown by printTo.
    const QList<int> pages = pagesToPrint(printer, layout.pageCount(), currentPage());
    if (pages.isEmpty())
        throw ReportError(QStringLiteral("On this paper the report has %1 page(s); none of the "
                                         "pages asked for is among them. Nothing was printed.")
                              .arg(layout.pageCount()));
    printLayout(layout, printer, pages);
}

void ReportViewer::exportReport() {
    if (!m_layout && !viewReport()) return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString base = QFileInfo(m_report->fileName()).completeBaseName();
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        this, tr("Export Report"), QDir(folder).filePath(base + QStringLiteral(".xlsx")),
        tr("Excel workbook (*.xlsx);;PDF file (*.pdf)"), &filter);
    if (path.isEmpty()) return;
    QString target = path;
    // A suffix is added only when the typed name has none, taken from the chosen filter. A name
    // with another suffix is kept and then rejected by exportTo.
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
    // The suffix is lower-cased, so ".PDF" is accepted.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("pdf") && suffix != QLatin1String("xlsx"))
        throw ReportError(QStringLiteral("A report is exported to a .pdf or an .xlsx file."));
    if (!m_layout) {
        if (!m_report) throw ReportError(QStringLiteral("No report is shown."));
        fill();
    }
    // A PDF is written from the paged layout, while a workbook is written from the rendered
    // report, which is not split into pages.
    if (suffix == QLatin1String("pdf"))
        writePdf(*m_layout, path);
    else
        writeXlsx(*m_rendered, path);
}

int ReportViewer::pageCount() const { return m_pages->pageCount(); }
int ReportViewer::currentPage() const { return m_pages->currentPage(); }
int ReportViewer::paintedPageCount() const { return m_pages->paintedPageCount(); }

void ReportViewer::showPage(int page) {
    m_pages->showPage(page);
    updatePageLabel();
}

void ReportViewer::updatePageLabel() {
    // The page number shown is one-based, as the view reports it.
    m_pageLabel->setText(tr(" Page %1 of %2 ").arg(currentPage()).arg(pageCount()));
}

void ReportViewer::fillGroupTree() {
    // Clearing first keeps a second fill from adding its groups twice.
    m_groupTree->clear();
    if (!m_rendered) return;
    for (const GroupOutline& entry : m_rendered->outline) addOutline(nullptr, entry);
}

void ReportViewer::addOutline(QTreeWidgetItem* parent, const GroupOutline& entry) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_groupTree);
    item->setText(0, entry.text);
    // The tree's nesting follows the outline's children at every depth.
    for (const GroupOutline& child : entry.children) addOutline(item, child);
}

void ReportViewer::showGroup(QTreeWidgetItem* item) {
    if (!item || !m_layout) return;
    // pageOf is zero-based and returns -1 when no page matches the item's text.
    const int page = m_layout->pageOf(item->text(0));
    if (page >= 0) showPage(page + 1);
}

ReportViewer* placeViewer(QWidget* window, QWidget* content) {
    // The viewer fills the content widget with no margins. The object name "CRViewer1" lets code
    // find it by name, and the window gets minimize and maximize buttons and a 1000 by 720 size.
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
