#include "platform/reports/ReportPages.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/reports/ReportError.h"

namespace reports {

namespace {

PrinterFactory& printerFactory() {
    static PrinterFactory factory;
    return factory;
}

}  // namespace

void preparePrinter(const RenderedReport& report, QPrinter& printer) {
    printer.setPageLayout(QPageLayout(
        QPageSize(report.paper), report.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
    if (!report.title.isEmpty()) printer.setDocName(report.title);
}

void printPages(const RenderedReport& report, QPrinter& printer) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (printer.outputFormat() == QPrinter::PdfFormat)
            throw ReportError(QStringLiteral("The report could not be written to %1.")
                                  .arg(QDir::toNativeSeparators(printer.outputFileName())));
        throw ReportError(
            QStringLiteral("The printer %1 could not be started.").arg(printer.printerName()));
    }
    const PageLayout layout(report, printer);
    for (int i = 0; i < layout.pageCount(); ++i) {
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
    if (!QFileInfo::exists(path))
        throw ReportError(QStringLiteral("The report could not be written to %1.")
                              .arg(QDir::toNativeSeparators(path)));
}

void setPrinterFactory(PrinterFactory factory) { printerFactory() = std::move(factory); }

void printWithoutPrompt(const RenderedReport& report) {
    std::unique_ptr<QPrinter> printer;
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
