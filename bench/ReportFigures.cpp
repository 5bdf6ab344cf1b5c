/*
 * Builds the report benchmark figures. Each figure opens a template from the reports folder
 * through openReport, which binds the period's two dates and then the kind's other values by
 * position, and attaches the connection's environment. fillFigure times the render itself.
 * reportPdfFigure and viewerFirstPageFigure time work on an already rendered report beside a
 * hand-made comparison that lays out the same body HTML or writes the whole PDF. Temporary
 * directories are held by shared pointers captured in the lambdas, so their output paths stay
 * valid for as long as a figure lives.
 */
#include "bench/ReportFigures.h"

#include <QAbstractTextDocumentLayout>
#include <QDate>
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cmath>
#include <memory>

#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/ReportViewer.h"

namespace {

// A named date range; the name goes into figure titles, the dates become the first two template
// parameters.
struct Period {
    QString name;
    QDate start, end;
};

// Periods of the generated year.
const Period kMonth{QStringLiteral("a month"), QDate(2026, 3, 1), QDate(2026, 3, 31)};
// Ends on the same day as kMonth, so the quarter covers that month plus the two before it.
const Period kQuarter{QStringLiteral("a quarter"), QDate(2026, 1, 1), QDate(2026, 3, 31)};

// A template to benchmark; `file` is resolved against the reports folder passed at run time.
struct ReportKind {
    QString name;
    QString file;
    // The values after the period's two dates, in the template's order.
    QVariantList otherValues;
};

// Parameters set by index: 0 the start date, 1 the end date, 2 "PA", 3 and 4 empty strings.
const ReportKind kIncomeReport{QStringLiteral("income report"),
                               QStringLiteral("ReportIncome.rpt"),
                               {QStringLiteral("PA"), QString(), QString()}};
const ReportKind kInPatientReport{QStringLiteral("in-patient summary report"),
                                  QStringLiteral("PulmoMonthlyReport_InPatient.rpt"),
                                  {QString(), QString()}};

// Every report gets the same fixed names and the connection's own login sequence.
reports::ReportEnvironment environmentOf(db::Connection& c) {
    return {&c, QStringLiteral("BENCHMARK"), QStringLiteral("PA001"), c.runLoginSequence};
}

std::shared_ptr<reports::Report> openReport(db::Connection& c, const QString& folder,
                                            const ReportKind& kind, const Period& period) {
    auto report = reports::Report::open(QDir(folder).filePath(kind.file));
    const QVariantList values = QVariantList{period.start, period.end} + kind.otherValues;
    // Positions follow the template's parameter order. For the in-patient report of March this
    // sets 0 and 1 to 2026-03-01 and 2026-03-31, and 2 and 3 to empty strings.
    for (int i = 0; i < values.size(); ++i) report->setParameterValue(i, values.at(i));
    report->setEnvironment(environmentOf(c));
    return report;
}

// The render runs the template's queries and fills it; its floor is those statements.
Figure fillFigure(db::Connection& c, const QString& folder, const ReportKind& kind,
                  const Period& period) {
    const auto report = openReport(c, folder, kind, period);
    const reports::ReportEnvironment environment = environmentOf(c);
    return {QStringLiteral("%1 filled for %2").arg(kind.name, period.name),
            [report] { report->render(); },
            // A changed value makes the next render run afresh.
            [report, environment] { report->setEnvironment(environment); }};
}

QFont bodyFont() {
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9);
    return font;
}

// Paints the body as one long laid-out document sliced into page-high windows. The page count is
// ceil(height / page height) with a minimum of one: a 2,500 px body on 1,000 px pages gives 3
// pages, and an empty body still gives 1.
void writeBodyLaidOutOnce(const reports::RenderedReport& report, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    reports::preparePrinter(report, printer);
    QPainter painter(&printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    QTextDocument body;
    body.setDefaultFont(bodyFont());
    body.setDocumentMargin(0);
    body.setPageSize(QSizeF(0, 0));  // laid out once, when the width is set
    // The printer is set as paint device before the HTML is loaded, so fonts are measured at the
    // printer's resolution rather than the screen's.
    body.documentLayout()->setPaintDevice(&printer);
    body.setHtml(report.bodyHtml);
    body.setTextWidth(area.width());
    const int pages = qMax(1, int(std::ceil(body.size().height() / area.height())));
    for (int page = 0; page < pages; ++page) {
        if (page > 0) printer.newPage();
        const QRectF view(0, page * area.height(), area.width(), area.height());
        painter.save();
        // Shifting up by page × height and clipping to the view draws only that page's slice of
        // the long document.
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Fixes the text colour instead of taking it from the application palette.
        context.palette.setColor(QPalette::Text, Qt::black);
        body.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

}  // namespace

std::shared_ptr<reports::Report> inPatientReportOfAMonth(db::Connection& c,
                                                         const QString& reportsFolder) {
    return openReport(c, reportsFolder, kInPatientReport, kMonth);
}

// Six figures: income month, income quarter, in-patient month, in-patient quarter, then the PDF
// and the viewer figures.
std::vector<Figure> reportFigures(db::Connection& c, const QString& reportsFolder) {
    std::vector<Figure> figures;
    for (const ReportKind* kind : {&kIncomeReport, &kInPatientReport})
        for (const Period* period : {&kMonth, &kQuarter})
            figures.push_back(fillFigure(c, reportsFolder, *kind, *period));
    figures.push_back(reportPdfFigure(c, reportsFolder));
    figures.push_back(viewerFirstPageFigure(c, reportsFolder));
    return figures;
}

Figure reportPdfFigure(db::Connection& c, const QString& reportsFolder) {
    const auto report = openReport(c, reportsFolder, kInPatientReport, kMonth);
    // Captured by the lambdas so both PDF paths keep pointing into a directory that still exists.
    const auto files = std::make_shared<QTemporaryDir>();
    const QString programFile = files->filePath(QStringLiteral("program.pdf"));
    const QString floorFile = files->filePath(QStringLiteral("floor.pdf"));
    // Filled once, on first use: the figure is the writing alone.
    const auto rendered = [report, files] { return report->render(); };
    // The second lambda calls render outside the writing, so the program and the floor both write
    // from an already filled report.
    return {QStringLiteral("%1 of %2 to PDF").arg(kInPatientReport.name, kMonth.name),
            [rendered, programFile] { reports::writePdf(*rendered(), programFile); },
            [rendered] { rendered(); }, nullptr,
            [rendered, floorFile] { writeBodyLaidOutOnce(*rendered(), floorFile); }};
}

Figure viewerFirstPageFigure(db::Connection& c, const QString& reportsFolder) {
    const auto report = openReport(c, reportsFolder, kInPatientReport, kMonth);
    const auto files = std::make_shared<QTemporaryDir>();
    const QString wholeFile = files->filePath(QStringLiteral("whole.pdf"));
    const auto viewer = std::make_shared<reports::ReportViewer>();
    // Shown before any timing, so window creation is not counted in the first sample.
    viewer->resize(1920, 1080);
    viewer->show();
    return {QStringLiteral("viewer's first page of the %1 of %2 (floor: its whole PDF)")
                .arg(kInPatientReport.name, kMonth.name),
            // Until the first page is painted: laid out and the pages in view painted.
            [viewer, report] {
                viewer->setReportSource(report);
                viewer->viewReport();
                // grab() paints the widget into a pixmap, so the painting happens inside the timed
                // call rather than on a later event.
                viewer->grab();
            },
            // The pages shown before are let go, and the report filled once, untimed.
            [viewer, report] {
                // Clearing the source drops the pages built by the previous sample before the next
                // one lays them out again.
                viewer->setReportSource(nullptr);
                report->render();
            },
            nullptr,
            [report, files, wholeFile] { reports::writePdf(*report->render(), wholeFile); }};
}
