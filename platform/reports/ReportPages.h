#pragma once

#include <QList>
#include <QPageLayout>
#include <QString>
#include <functional>
#include <memory>

#include "platform/reports/PageLayout.h"
#include "platform/reports/RenderedReport.h"

class QPrinter;

namespace reports {

// The report's paper and orientation, with the margins every report is printed with.
QPageLayout reportPaper(const RenderedReport& report);
// Gives the printer the report's paper, orientation and margins.
void preparePrinter(const RenderedReport& report, QPrinter& printer);

// True when pages laid out for `layout` fit the printer's sheet as they are: the same paper
// and orientation, and margins no wider than the layout's.
bool printerHoldsPaper(const QPrinter& printer, const QPageLayout& layout);

// How much a page laid out for `layout` is shrunk to go on the printer's sheet: 1 when it fits
// as it is.
qreal shrinkOntoSheet(const QPrinter& printer, const QPageLayout& layout);

// The pages (from 0) a printer asks for once its print dialog has been answered, in the order
// they go to it: all of them, ranges ("from .. to", "1-3, 7"), or `currentPage` (from 1); see
// inPrintOrder for their order and copies.
QList<int> pagesToPrint(const QPrinter& printer, int pageCount, int currentPage);
// The pages (from 0) in the order they go to the printer: last page first when asked; each copy
// printed here when the printer does not make the copies itself.
QList<int> inPrintOrder(const QPrinter& printer, QList<int> pages);

// Paints these pages (from 0) of a layout on a printer, scaled from the layout's pixels to the
// printer's: a printer of any resolution prints the same pages. A printer of other paper gets
// each page at its printable corner, shrunk when the page is larger than its printable area.
// Raises ReportError when it cannot print.
void printLayout(const PageLayout& layout, QPrinter& printer, const QList<int>& pages);
// Every page of the layout, as a PDF file. Raises ReportError.
void writePdf(const PageLayout& layout, const QString& path);
// Lays the report out on its paper and writes it as a PDF file. Raises ReportError.
void writePdf(const RenderedReport& report, const QString& path);

// Printing without a prompt goes to the workstation's default printer. Tests (and a
// workstation that prints to files) replace the printer it makes; an empty function
// restores the default printer.
using PrinterFactory = std::function<std::unique_ptr<QPrinter>()>;
void setPrinterFactory(PrinterFactory factory);
// Raises ReportError when no printer is set up.
void printWithoutPrompt(const RenderedReport& report);

}  // namespace reports
