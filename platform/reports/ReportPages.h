#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "platform/reports/PageLayout.h"
#include "platform/reports/RenderedReport.h"

class QPrinter;

namespace reports {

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
