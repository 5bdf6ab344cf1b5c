/*
 * Lays out and prints rendered reports with Qt text documents. PageLayout measures the header and
 * footer, cuts the body into slices of the remaining height, and paints each page as a slice
 * between a freshly rendered header and footer. printPages drives the layout on a started painter,
 * while writePdf and printWithoutPrompt set up a PDF or real printer first.
 */
#include "app/platform/reports/ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/platform/reports/ReportError.h"

namespace reports {

namespace {

QFont reportFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9);
    return font;
}

PrinterFactory& printerFactory() {
    // A function-local static, so whatever setPrinterFactory stores lasts for the whole run; it
    // starts empty.
    static PrinterFactory factory;
    return factory;
}

}  // namespace

PageLayout::PageLayout(const RenderedReport& report, QPrinter& printer)
    : m_report(report), m_printer(printer) {
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    m_width = area.width();
    m_height = area.height();
    const qreal gap = printer.resolution() / 12.0;  // about 2 mm between the parts of a page

    // Heights are measured from the page-1-of-1 rendering plus the gap; an empty header or footer
    // takes no space.
    if (const auto header = document(report.pageHeader ? report.pageHeader(1, 1) : QString()))
        m_headerHeight = header->size().height() + gap;
    if (const auto footer = document(report.pageFooter ? report.pageFooter(1, 1) : QString()))
        m_footerHeight = footer->size().height() + gap;
    // However tall a header is, the body keeps at least a quarter of the page.
    m_bodyHeight = qMax(m_height - m_headerHeight - m_footerHeight, m_height / 4);
    m_body = document(report.bodyHtml);
    // An empty body still gets a one-paragraph document, so m_body is always set.
    if (!m_body) m_body = document(QStringLiteral("<p></p>"));
    // The page height set here makes the body paginate in slices of m_bodyHeight.
    m_body->setPageSize(QSizeF(m_width, m_bodyHeight));
}

PageLayout::~PageLayout() = default;

std::unique_ptr<QTextDocument> PageLayout::document(const QString& html) const {
    if (html.trimmed().isEmpty()) return nullptr;
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(reportFont());
    doc->setDocumentMargin(0);
    doc->setHtml(html);
    doc->documentLayout()->setPaintDevice(&m_printer);
    doc->setTextWidth(m_width);
    return doc;
}

int PageLayout::pageCount() const { return qMax(1, m_body->pageCount()); }

void PageLayout::paintPage(QPainter& painter, int index) const {
    const int pages = pageCount();
    painter.save();
    if (m_report.pageHeader)
        if (const auto header = document(m_report.pageHeader(index + 1, pages)))
            header->drawContents(&painter);

    painter.save();
    // Moves this page's slice, which starts at index × m_bodyHeight in the document, to just below
    // the header. For index 1 with 3000-pixel slices and a 400-pixel header, the shift is 400 −
    // 3000 = −2600.
    painter.translate(0, m_headerHeight - index * m_bodyHeight);
    const QRectF view(0, index * m_bodyHeight, m_width, m_bodyHeight);
    // The clip keeps neighbouring slices from showing above or below this page's body.
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_body->documentLayout()->draw(&painter, context);
    painter.restore();

    if (m_report.pageFooter)
        if (const auto footer = document(m_report.pageFooter(index + 1, pages))) {
            // The footer is placed flush with the bottom of the printable area, using its height
            // for this page.
            painter.translate(0, m_height - footer->size().height());
            footer->drawContents(&painter);
        }
    painter.restore();
}

int PageLayout::pageOf(const QString& text) const {
    if (text.isEmpty()) return -1;
    const QTextCursor found = m_body->find(text);
    if (found.isNull()) return -1;
    const QRectF rect = m_body->documentLayout()->blockBoundingRect(found.block());
    // Divides the block's top by the slice height and clamps the result: a top at 6500 with
    // 3000-pixel slices gives index 2.
    return qBound(0, static_cast<int>(rect.top() / m_bodyHeight), pageCount() - 1);
}

void preparePrinter(const RenderedReport& report, QPrinter& printer) {
    printer.setPageLayout(QPageLayout(
        QPageSize(report.paper), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    if (!report.title.isEmpty()) printer.setDocName(report.title);
}

void printPages(const RenderedReport& report, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        // When the painter won't start on PDF output, the file couldn't be opened, so the message
        // names the file.
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw ReportError(QStringLiteral("The report could not be written to %1.")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
        throw ReportError(
            QStringLiteral("The printer %1 could not be started.").arg(printer.printerName()));
    }
    const PageLayout layout(report, printer);
    for (int i = 0; i < layout.pageCount(); ++i) {
        // A new page goes only between pages, so no blank trailing page is added.
        if (i > 0) printer.newPage();
        layout.paintPage(painter, i);
    }
    painter.end();
}

void writePdf(const RenderedReport& report, const QString& path) {
    if (path.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No file name was given for the PDF file."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCreator(QStringLiteral("PulmoDesk"));
    preparePrinter(report, printer);
    printPages(report, printer);
    // The file is checked afterwards; if it is missing, the same write error is raised.
    if (!QFileInfo::exists(path))
        throw ReportError(QStringLiteral("The report could not be written to %1.")
                              .arg(QDir::toNativeSeparators(path)));
}

void setPrinterFactory(PrinterFactory factory) { printerFactory() = std::move(factory); }

void printWithoutPrompt(const RenderedReport& report) {
    std::unique_ptr<QPrinter> printer;
    // A non-empty factory takes precedence, and the default-printer check is skipped for it.
    if (printerFactory()) {
        printer = printerFactory()();
    } else {
        if (QPrinterInfo::defaultPrinter().isNull())
            throw ReportError(QStringLiteral(
                "No printer is set up on this workstation; the report was not printed."));
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    if (!printer || !printer->isValid())
        throw ReportError(
            QStringLiteral("The printer is not available; the report was not printed."));
    preparePrinter(report, *printer);
    printPages(report, *printer);
}

}  // namespace reports
