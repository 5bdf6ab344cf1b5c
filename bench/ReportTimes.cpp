// Times one report template of a date range on a hospital-sized database: its SQL alone,
// the fill (SQL and template), the page layout and the whole PDF, each the median of a
// few runs in milliseconds, beside the floor of the layout (the body laid out once as one
// long page).
//
//   pulmodesk-reporttimes DIR TEMPLATE START END [PDF]
//
// DIR is a hospital made by "pulmodesk-db generate", TEMPLATE a file of Reports/, START
// and END dates as yyyy-MM-dd; PDF, when given, keeps the last PDF written.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <functional>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SqlScan.h"

namespace {

constexpr int kRuns = 3;

double medianMs(const std::function<void()>& work) {
    std::vector<double> samples;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        samples.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(samples.begin(), samples.end());
    return samples[kRuns / 2];
}

struct Run {
    db::Connection& connection;
    QString templatePath;
    QDate start, end;

    std::shared_ptr<reports::Report> open() const {
        auto report = reports::Report::open(templatePath);
        report->setParameterValue(QStringLiteral("Start"), start);
        report->setParameterValue(QStringLiteral("End"), end);
        report->setEnvironment({&connection, QStringLiteral("BENCH"), QStringLiteral("PA001"), 1});
        return report;
    }

    // The template's queries run bare, their values bound by name as the report binds them.
    void runSql() const {
        const auto report = open();
        for (const reports::QueryDecl& query : report->definition().queries) {
            if (query.sql.isEmpty()) continue;
            QString sql;
            QVariantList values;
            int at = 0;
            for (const reports::SqlToken& t : reports::scanSql(query.sql)) {
                if (t.kind != reports::SqlToken::Parameter) continue;
                sql += query.sql.mid(at, t.start - at) + QLatin1Char('?');
                const QString name = t.first.toLower();
                if (name == QLatin1String("start"))
                    values << start;
                else if (name == QLatin1String("end"))
                    values << end;
                else
                    values << QString();
                at = t.start + t.length;
            }
            connection.open(sql + query.sql.mid(at), values);
        }
    }
};

int run(const QStringList& args) {
    QTextStream out(stdout);
    db::Connection connection(args.at(0));
    const Run report{connection, args.at(1), QDate::fromString(args.at(2), Qt::ISODate),
                     QDate::fromString(args.at(3), Qt::ISODate)};
    QTemporaryDir dir;
    const QString pdf = args.size() > 4 ? args.at(4) : dir.filePath(QStringLiteral("r.pdf"));

    const auto rendered = report.open()->render();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("layout.pdf")));
    reports::preparePrinter(*rendered, printer);
    int pages = 0;

    const double sqlMs = medianMs([&] { report.runSql(); });
    const double fillMs = medianMs([&] { report.open()->render(); });
    const double floorMs = medianMs([&] {
        QTextDocument body;
        body.setDocumentMargin(0);
        body.setPageSize(QSizeF(0, 0));  // laid out once, when the width is set
        body.documentLayout()->setPaintDevice(&printer);
        body.setHtml(rendered->bodyHtml);
        body.setTextWidth(printer.pageLayout().paintRectPixels(printer.resolution()).width());
        body.documentLayout()->documentSize();
    });
    const double layoutMs = medianMs([&] {
        QPainter painter(&printer);
        const reports::PageLayout layout(*rendered, printer);
        layout.paintPage(painter, 0);
        pages = layout.pageCount();
    });
    const double pdfMs = medianMs([&] { reports::writePdf(*rendered, pdf); });

    out << "template\trows_html_kb\tpages\tsql_ms\tfill_ms\tfill/sql\tbody_once_ms"
           "\tfirst_page_ms\tpdf_ms\n"
        << args.at(1).section(QLatin1Char('/'), -1) << '\t' << rendered->bodyHtml.size() / 1024
        << '\t' << pages << '\t' << QString::number(sqlMs, 'f', 1) << '\t'
        << QString::number(fillMs, 'f', 1) << '\t' << QString::number(fillMs / sqlMs, 'f', 2)
        << '\t' << QString::number(floorMs, 'f', 1) << '\t' << QString::number(layoutMs, 'f', 1)
        << '\t' << QString::number(pdfMs, 'f', 1) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() < 4) {
        QTextStream(stderr) << "usage: pulmodesk-reporttimes DIR TEMPLATE START END [PDF]\n";
        return 2;
    }
    try {
        return run(args);
    } catch (const db::DbError& e) {
        QTextStream(stderr) << "pulmodesk-reporttimes: " << e.message() << '\n';
    } catch (const reports::ReportError& e) {
        QTextStream(stderr) << "pulmodesk-reporttimes: " << e.message() << '\n';
    }
    return 1;
}
