#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "app/platform/reports/RenderedReport.h"

class QPainter;
class QPrinter;
class QTextDocument;

namespace reports {

// A rendered report laid out on the pages of one printer (the real printer, a PDF file or
// the viewer's preview): the page header on top of every page, the body cut into pages
// between them, the page footer at the bottom. Sizes are the printer's device pixels, so
// templates give widths in per cent and type sizes in points.
class PageLayout {
public:
    PageLayout(const RenderedReport& report, QPrinter& printer);
    ~PageLayout();

    int pageCount() const;
    // Paints one page (from 0) with the painter's origin at the page's printable corner.
    void paintPage(QPainter& painter, int index) const;
    // The page (from 0) on which the text first appears in the body; -1 when it does not.
    int pageOf(const QString& text) const;

private:
    std::unique_ptr<QTextDocument> document(const QString& html) const;

    const RenderedReport& m_report;
    QPrinter& m_printer;
    qreal m_width = 0;
    qreal m_height = 0;
    qreal m_headerHeight = 0;
    qreal m_footerHeight = 0;
    qreal m_bodyHeight = 0;
    std::unique_ptr<QTextDocument> m_body;
};

// Gives the printer the report's paper, orientation and margins.
void preparePrinter(const RenderedReport& report, QPrinter& printer);
// Paints every page on a prepared printer. Raises ReportError when it cannot print.
void printPages(const RenderedReport& report, QPrinter& printer);
// Writes the report as a PDF file. Raises ReportError.
void writePdf(const RenderedReport& report, const QString& path);

// Printing without a prompt goes to the workstation's default printer. Tests (and a
// workstation that prints to files) replace the printer it makes; an empty function
// restores the default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);
// Raises ReportError when no printer is set up.
void printWithoutPrompt(const RenderedReport& report);

}  // namespace reports
