#include <QElapsedTimer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <optional>

#include "platform/database/Connection.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/DemoReports.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/TestMain.h"

// Every management report of the demo hospital printed on every paper a department prints on,
// read back from the PDF as the words' boxes: no row cut across two pages, nothing printed
// outside the sheet's printable area, and no type under 6 pt.

using namespace demoreports;

namespace {

struct Paper {
    const char* name;
    QPageSize::PageSizeId size;
    std::optional<QPageLayout::Orientation> orientation;  // none: the template's own
};

const Paper kLetter{"letter", QPageSize::Letter, std::nullopt};
const Paper kA5{"A5", QPageSize::A5, QPageLayout::Portrait};
const Paper kA5Landscape{"A5 landscape", QPageSize::A5, QPageLayout::Landscape};
const Paper kA6{"A6", QPageSize::A6, std::nullopt};

// A report as a window opens it into the program's open report.
struct PrintedReport {
    QString tag;
    QDate today;
    std::function<bool(db::Connection&)> open;
};

QList<PrintedReport> printedReports() {
    QList<PrintedReport> printed;
    for (const MenuReport& report : menuReports())
        printed.push_back({report.tag, report.today, [report](db::Connection& c) {
                               if (!report.census.isEmpty())
                                   c.call(report.census, {report.today, QString()});
                               return OpenReport(ReportPath(report.file),
                                                 QStringLiteral("CLINICAL_AREA"), report.values);
                           }});
    printed.push_back({QStringLiteral("nebulization record"), kCensusDay, [](db::Connection&) {
                           return OpenReport(ReportPath(QStringLiteral("PrintNebulization.RPT")),
                                             QStringLiteral("CLINICAL_AREA"),
                                             {QStringLiteral("260003")});
                       }});
    printed.push_back(
        {QStringLiteral("department ledger"), kCensusDay, openDepartmentLedgerOf260007});
    return printed;
}

void giveEveryoneALongName(db::Connection& c) {
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?"), {kLongName});
    c.execute(QStringLiteral("UPDATE BUILD_FILE.tbcodoctor SET LastName = ?"), {kLongName});
}

// The reports that print under 6 pt on a paper, and why.
struct UnderTheFloor {
    const char* tag;
    const char* paper;
    const char* why;
};
const UnderTheFloor kUnderTheFloor[] = {
    {"nebulization record", "A6",
     "its order's date, the day given, the time given and the employee's code, whole, take over "
     "60% "
     "of the table; the columns left for the order and the medicine keep three letters of a "
     "word"},
};

bool mayPrintUnderTheFloor(const QString& tag, const char* paper) {
    return std::any_of(
        std::begin(kUnderTheFloor), std::end(kUnderTheFloor), [&](const UnderTheFloor& under) {
            return tag == QLatin1String(under.tag) && qstrcmp(paper, under.paper) == 0;
        });
}

}  // namespace

class TestReportPapers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastRowOfATableGoesWholeToTheNextPage();
    void everyReportPrintsWholeRowsInReadableType();
};

// Whatever the number of rows before it, the total row at a table's end is printed whole on
// one page: never its top half at the foot of a page and its bottom half on the next, above the
// repeated heading. Each row's words are printed once.
void TestReportPapers::lastRowOfATableGoesWholeToTheNextPage() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("rows.pdf"));
    int totalOpensAPage = 0;
    for (int rows = 20; rows < 60; ++rows) {
        QString html = QStringLiteral(
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
            "<thead><tr><th>Item</th><th>Amount</th></tr></thead>");
        for (int i = 0; i < rows; ++i)
            html += QStringLiteral("<tr><td>A%1</td><td>%1.00</td></tr>").arg(i);
        html += QStringLiteral(
            "<tr style=\"font-weight: bold;\"><td>GRAND TOTAL</td><td>9,999.00</td></tr></table>");
        reports::RenderedReport report;
        report.bodyHtml = html;
        report.pageFooter = [](int page, int pages) {
            return QStringLiteral("<p>Page %1 of %2</p>").arg(page).arg(pages);
        };
        const reports::PageLayout layout(
            report, QPageLayout(QPageSize(QPageSize::A5), QPageLayout::Landscape,
                                QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter));
        reports::writePdf(layout, pdf);
        const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        const QString where = QStringLiteral("%1 rows: ").arg(rows);
        const QStringList misplaced = reporttest::misplacedWords(layout, words);
        QVERIFY2(misplaced.isEmpty(), qPrintable(where + misplaced.join(QLatin1Char('\n'))));
        QList<int> totalPages;
        for (const reporttest::PdfWord& word : words)
            if (word.text == QLatin1String("TOTAL") || word.text == QLatin1String("9,999.00"))
                totalPages << word.page;
        QVERIFY2(
            totalPages.size() == 2 && totalPages.first() == totalPages.last(),
            qPrintable(where + QStringLiteral("the total row on %1 pages").arg(totalPages.size())));
        if (totalPages.first() > 1 &&
            layout.pageOf(QStringLiteral("A%1").arg(rows - 1)) == totalPages.first() - 2)
            ++totalOpensAPage;
    }
    // Some of those row counts put the total row at the foot of the first page.
    QVERIFY(totalOpensAPage > 0);
}

// Every report of the report menu, the nebulization record and the department ledger, with the
// demo hospital's names and with names of 61 letters, on letter, A5 (both ways) and A6. Each
// report is filled once and laid out for each paper. A report whose type is under 6 pt on a
// paper is named in kUnderTheFloor with the reason.
void TestReportPapers::everyReportPrintsWholeRowsInReadableType() {
    QElapsedTimer timer;
    timer.start();
    QStringList faults;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    for (const bool longNames : {false, true}) {
        Fixture f;
        if (longNames) giveEveryoneALongName(f.t.connection());
        const QString names =
            longNames ? QStringLiteral("61-letter names") : QStringLiteral("demo");
        for (const PrintedReport& printed : printedReports()) {
            Fixture::setToday(printed.today);
            QVERIFY2(printed.open(f.t.connection()),
                     qPrintable(printed.tag + ": " + f.messages.texts().join(QLatin1Char('\n'))));
            const std::shared_ptr<const reports::RenderedReport> report =
                Program().CurrentReport->render();
            for (const Paper& paper : {kLetter, kA5, kA5Landscape, kA6}) {
                QPageLayout sheet = reports::reportPaper(*report);
                sheet.setPageSize(QPageSize(paper.size));
                if (paper.orientation) sheet.setOrientation(*paper.orientation);
                const reports::PageLayout layout(*report, sheet);
                reports::writePdf(layout, pdf);
                const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
                const QString where = QStringLiteral("%1, %2, %3: ")
                                          .arg(printed.tag, QLatin1String(paper.name), names);
                QStringList found = reporttest::misplacedWords(layout, words);
                double smallest = 100;
                for (const reporttest::PdfWord& word : words)
                    smallest = qMin(smallest, reporttest::typeSize(word));
                const bool mayBeSmaller = mayPrintUnderTheFloor(printed.tag, paper.name);
                if (smallest < 5.95 && !mayBeSmaller)
                    found << QStringLiteral("type of %1 pt").arg(smallest, 0, 'f', 2);
                if (smallest >= 5.95 && mayBeSmaller)
                    found << QStringLiteral("now prints at 6 pt: take it off kUnderTheFloor");
                for (const QString& fault : found) faults << where + fault;
            }
        }
    }
    qInfo("%lld ms", static_cast<long long>(timer.elapsed()));
    for (const QString& fault : faults) qWarning().noquote() << fault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults").arg(faults.size())));
}

PULMODESK_TEST_MAIN(TestReportPapers)
#include "tst_report_papers.moc"
