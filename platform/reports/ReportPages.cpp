/*
 * Turns a rendered report into printed sheets or a PDF file. reportPaper fixes the report's paper,
 * orientation and 12 mm margins; preparePrinter and writePdf hand that layout to a QPrinter, and a
 * PageLayout is laid out against it. printLayout scales each page from the layout's resolution to
 * the printer's, and shrinks it onto a smaller printable area by way of printerHoldsPaper and
 * shrinkOntoSheet. pagesToPrint and inPrintOrder turn a print dialog's answer into a list of pages
 * from 0, reversed or repeated for copies where needed. printWithoutPrompt takes its printer from
 * a factory held in a function-local static, or else from the workstation's default printer.
 */
#include "platform/reports/ReportPages.h"

#include <QDir>
#include <QFileInfo>
#include <QPageRanges>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "platform/reports/ReportError.h"

namespace reports {

namespace {

// Built on first use; while the std::function is empty, printWithoutPrompt falls back to the
// default printer.
PrinterFactory& printerFactory() {
    static PrinterFactory factory;
    return factory;
}

// Indices 0 to pageCount-1; the list is empty for a count of zero or less.
QList<int> allPages(int pageCount) {
    QList<int> pages;
    for (int i = 0; i < pageCount; ++i) pages << i;
    return pages;
}

}  // namespace

QPageLayout reportPaper(const RenderedReport& report) {
    return QPageLayout(QPageSize(report.paper),
                       report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
}

void preparePrinter(const RenderedReport& report, QPrinter& printer) {
    printer.setPageLayout(reportPaper(report));
    if (!report.title.isEmpty()) printer.setDocName(report.title);
}

bool printerHoldsPaper(const QPrinter& printer, const QPageLayout& layout) {
    const QPageLayout chosen = printer.pageLayout();
    // A different page size or orientation never holds the page, even when the sheet is larger.
    if (!chosen.pageSize().isEquivalentTo(layout.pageSize()) ||
        chosen.orientation() != layout.orientation())
        return false;
    // A hundredth of a millimetre is rounding, not a narrower sheet.
    const QRectF printable =
        chosen.paintRect(QPageLayout::Millimeter).adjusted(-0.01, -0.01, 0.01, 0.01);
    // The layout's printable rectangle must lie inside the printer's. For example, printer margins
    // of 10 mm hold a layout with 12 mm margins, but margins of 15 mm do not.
    return printable.contains(layout.paintRect(QPageLayout::Millimeter));
}

qreal shrinkOntoSheet(const QPrinter& printer, const QPageLayout& layout) {
    if (printerHoldsPaper(printer, layout)) return 1;
    const QSizeF room = printer.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const QSizeF page = layout.paintRect(QPageLayout::Millimeter).size();
    // The tighter of the two ratios wins. For example, a room of 180 x 260 mm and a page of 186 x
    // 273 mm give 0.968 and 0.952, so the scale is 0.952. The cap of 1 means a page is never
    // enlarged.
    return qMin<qreal>(1, qMin(room.width() / page.width(), room.height() / page.height()));
}

QList<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage) {
    QList<int> chosen;
    switch (printer.printRange()) {
        case QPrinter::PageRange: {
            // "Pages from .. to .." and a list of ranges ("1-3, 7") alike.
            const QPageRanges ranges = printer.pageRanges();
            // QPageRanges counts pages from 1, so page 1 is stored as index 0; empty ranges mean
            // every page.
            for (int page = 1; page <= pageCount; ++page)
                if (ranges.isEmpty() || ranges.contains(page)) chosen << page - 1;
            break;
        }
        case QPrinter::CurrentPage:
            // A current page outside 1..pageCount gives an empty list.
            if (currentPage >= 1 && currentPage <= pageCount) chosen << currentPage - 1;
            break;
        case QPrinter::AllPages:
        // A selection prints every page.
        case QPrinter::Selection:
            chosen = allPages(pageCount);
            break;
    }
    return inPrintOrder(printer, chosen);
}

QList<int> inPrintOrder(const QPrinter& printer, QList<int> pages) {
    if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(pages.begin(), pages.end());
    // A printer that makes its own copies gets each page once; otherwise this code sends copyCount
    // copies, and at least one.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    if (copies == 1) return pages;
    QList<int> copied;
    // With pages [0, 1] and 2 copies, collated gives 0, 1, 0, 1 and uncollated gives 0, 0, 1, 1.
    if (printer.collateCopies()) {
        for (int copy = 0; copy < copies; ++copy) copied << pages;
    } else {
        for (int page : pages)
            for (int copy = 0; copy < copies; ++copy) copied << page;
    }
    return copied;
}

void printLayout(const PageLayout& layout, QPrinter& printer, const QList<int>& pages) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw ReportError(QStringLiteral("The report could not be written to %1.")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
        throw ReportError(
            QStringLiteral("The printer %1 could not be started.").arg(printer.printerName()));
    }
    // The painter starts at the printer's printable corner; the layout paints from its own,
    // in its own pixels. On the paper it was laid out for a page stands where it stood; on a
    // smaller sheet it stands at the printable corner, shrunk to the printable area.
    const qreal scale = qreal(printer.resolution()) / layout.resolution() *
                        shrinkOntoSheet(printer, layout.paper());
    QPointF offset;
    // Only on the same paper is the page moved so that its printable corner lands where the layout
    // put it. Otherwise the offset stays zero, which leaves the page at the printer's printable
    // corner.
    if (printerHoldsPaper(printer, layout.paper())) {
        const QPointF layoutCorner = layout.paper().paintRectPixels(layout.resolution()).topLeft();
        offset = layoutCorner * scale -
                 printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    }
    bool first = true;
    for (int index : pages) {
        // Indices outside the layout are skipped. newPage is called only between painted pages, so
        // no blank sheet leads.
        if (index < 0 || index >= layout.pageCount()) continue;
        if (!first) printer.newPage();
        first = false;
        // Save and restore give each page a fresh transform; without them the translate and scale
        // would pile up from page to page.
        painter.save();
        painter.translate(offset);
        painter.scale(scale, scale);
        layout.paintPage(painter, index);
        painter.restore();
    }
    painter.end();
}

void writePdf(const PageLayout& layout, const QString& path) {
    // A blank name is refused before any printer is made.
    if (path.trimmed().isEmpty())
        throw ReportError(QStringLiteral("No file name was given for the PDF file."));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setCreator(QStringLiteral("PulmoDesk"));
    printer.setPageLayout(layout.paper());
    if (!layout.title().isEmpty()) printer.setDocName(layout.title());
    printLayout(layout, printer, allPages(layout.pageCount()));
    // The painter is not checked after it ends, so a missing file is the sign that writing failed.
    if (!QFileInfo::exists(path))
        throw ReportError(QStringLiteral("The report could not be written to %1.")
                              .arg(QDir::toNativeSeparators(path)));
}

void writePdf(const RenderedReport& report, const QString& path) {
    // Laid out on the report's own paper, so the PDF matches the template rather than any printer.
    writePdf(PageLayout(report, reportPaper(report)), path);
}

void setPrinterFactory(PrinterFactory factory) { printerFactory() = std::move(factory); }

void printWithoutPrompt(const RenderedReport& report) {
    std::unique_ptr<QPrinter> printer;
    // A set factory replaces the default-printer check entirely.
    if (printerFactory()) {
        printer = printerFactory()();
    } else {
        if (QPrinterInfo::defaultPrinter().isNull())
            throw ReportError(QStringLiteral(
                "No printer is set up on this workstation; the report was not printed."));
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    // Covers a factory that returns no printer as well as one that returns an unusable printer.
    if (!printer || !printer->isValid())
        throw ReportError(
            QStringLiteral("The printer is not available; the report was not printed."));
    preparePrinter(report, *printer);
    // Reads back the layout the printer actually took after preparePrinter, so the pages are laid
    // out for the sheet it will print.
    const PageLayout layout(report, printer->pageLayout());
    printLayout(layout, *printer, allPages(layout.pageCount()));
}

}  // namespace reports
