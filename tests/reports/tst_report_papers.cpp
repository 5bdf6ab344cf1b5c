#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/database/Connection.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "services/ProgramContext.h"
#include "services/lookups/SlipPrintBuffer.h"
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

const Paper kPapers[] = {
    {"letter", QPageSize::Letter, std::nullopt},
    {"A5", QPageSize::A5, QPageLayout::Portrait},
    {"A5 landscape", QPageSize::A5, QPageLayout::Landscape},
    {"A6", QPageSize::A6, std::nullopt},
};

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

// The lines of a charge of the demo hospital's, in this program run's slip print buffer.
void fillSlipPrintBuffer(db::Connection& c) {
    clearSlipPrintBuffer(c);
    for (const auto& [code, description, price] :
         {std::tuple{"P003", "ARTERIAL BLOOD GAS (ABG) ANALYSIS", 1440.00},
          std::tuple{"200005", "ABG SYRINGE HEPARINIZED 3ML", 180.00},
          std::tuple{"D001", "READER'S FEE", 100.00}})
        appendSlipPrintLine(c, {QLatin1String(code), QLatin1String(description), 1, price,
                                Money::fromDouble(price), QStringLiteral("PA001"), QString()});
}

// A form printed from a window with the values it passes, the demo hospital's.
PrintedReport printedForm(const QString& file, const QVariantList& values,
                          bool fromTheSlipBuffer = false) {
    return {file, kCensusDay, [=](db::Connection& c) {
                if (fromTheSlipBuffer) fillSlipPrintBuffer(c);
                return OpenReport(ReportPath(file), QStringLiteral("CLINICAL_AREA"), values);
            }};
}

// The reports whose templates put a paragraph (a <br>, a line of text) right after a table.
QList<PrintedReport> reportsWithTextAfterATable() {
    QList<PrintedReport> reports;
    for (const PrintedReport& report : printedReports())
        if (QStringList{"ABGMonthlyReport", "StatisticalReport", "StatisticalReportMedsSupplies",
                        "RentalReport", "GrandCensus", "CensusReport_Procedures",
                        "nebulization record"}
                .contains(report.tag))
            reports << report;
    const QVariantList result{1004, kCompany, kAddress};
    const QVariantList bloodGas =
        result + QVariantList{QStringLiteral("RESPIRATORY CARE SECTION"),
                              QStringLiteral("Arterial Blood Gas Result")};
    const QVariantList nurseRequest{QStringLiteral("260002"),
                                    kCompany,
                                    kAddress,
                                    QStringLiteral("O'BRIEN, PATRICK JAMES"),
                                    QStringLiteral("ICU"),
                                    QStringLiteral("ICU1"),
                                    QStringLiteral("12/13/2026 10:15 PM"),
                                    QStringLiteral("MORALES, LIZA"),
                                    kUser};
    reports << printedForm(QStringLiteral("AssessSlip.rpt"),
                           {QStringLiteral("ZOR ASSESSMENT NO. PA2005"),
                            QStringLiteral("SALAZAR, MIGUEL BONDOC"), QString(),
                            QStringLiteral("W103"), kUser, QString(), QStringLiteral("PA001"),
                            QStringLiteral("12/14/2026 09:05 AM"), kCompany, kAddress, QString(),
                            QStringLiteral("W103"), QStringLiteral("OPD-CASH"),
                            QStringLiteral("DR. ANTONIO REYES")},
                           true)
            << printedForm(
                   QStringLiteral("ChargeSlipNew.rpt"),
                   {QStringLiteral("C5000PA"), QStringLiteral("260001"), kUser, kCompany, kAddress},
                   true)
            << printedForm(QStringLiteral("PulmoChargeSlip_New.rpt"),
                           {QStringLiteral("C5003PA"), QStringLiteral("260007"),
                            QStringLiteral("PA"), kUser, kCompany, kAddress},
                           true)
            << printedForm(QStringLiteral("RequestForm.rpt"),
                           {QStringLiteral("PA"), QStringLiteral("100001"),
                            QStringLiteral("C5000PA"), kUser})
            << printedForm(QStringLiteral("pulmoresultABG.RPT"), bloodGas)
            << printedForm(QStringLiteral("pulmoresultABG_QLB.RPT"), bloodGas)
            << printedForm(QStringLiteral("PulmoResult_ABG.rpt"), result)
            << printedForm(QStringLiteral("Pulmo_PrintResult.rpt"), result)
            << printedForm(QStringLiteral("Pulmo_PrintResult_PZN.rpt"), result)
            << printedForm(QStringLiteral("PulmoNurseRequestForm.rpt"), nurseRequest)
            << printedForm(QStringLiteral("PulmoNurseRequestForm_Recognize.rpt"), nurseRequest)
            << printedForm(QStringLiteral("PharmacyRequestByPatient.RPT"),
                           {QStringLiteral("260001 "), kCompany, kAddress, kUser})
            << printedForm(QStringLiteral("listuserlogs.rpt"),
                           {QStringLiteral("3"), QString(), QString(), kCompany, kAddress});
    return reports;
}

void giveEveryoneALongName(db::Connection& c) {
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ?"), {kLongName});
    c.execute(QStringLiteral("UPDATE BUILD_FILE.tbcodoctor SET LastName = ?"), {kLongName});
}

// The reports that print under 6 pt on a paper, how small, and why.
struct UnderTheFloor {
    const char* tag;
    const char* paper;
    double lowest;  // points, as read back from the PDF
    const char* why;
};
const QList<UnderTheFloor> kUnderTheFloor = {};

const UnderTheFloor* underTheFloor(const QString& tag, const QString& paper) {
    const auto found =
        std::find_if(kUnderTheFloor.begin(), kUnderTheFloor.end(), [&](const UnderTheFloor& under) {
            return tag == QLatin1String(under.tag) && paper == QLatin1String(under.paper);
        });
    return found == kUnderTheFloor.end() ? nullptr : &*found;
}

constexpr double kA6Width = 298;                 // points
constexpr double kMargins = 2 * 12 * 72 / 25.4;  // points: of 12 mm above and below the body

reports::RenderedReport bodyAlone(const QString& html) {
    reports::RenderedReport report;
    report.bodyHtml = html;
    return report;
}

// A report laid out on a sheet, and its PDF's words.
struct PrintedBody {
    std::unique_ptr<reports::RenderedReport> report;
    std::unique_ptr<reports::PageLayout> layout;
    QList<reporttest::PdfWord> words;

    PrintedBody(const reports::RenderedReport& filled, const QPageLayout& sheet)
        : report(std::make_unique<reports::RenderedReport>(filled)),
          layout(std::make_unique<reports::PageLayout>(*report, sheet)) {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("body.pdf"));
        reports::writePdf(*layout, pdf);
        words = reporttest::pdfWords(pdf);
    }

    // The body alone on a sheet of this paper with margins of 12 mm.
    PrintedBody(const QString& html, const QPageSize& paper,
                QPageLayout::Orientation orientation = QPageLayout::Portrait)
        : PrintedBody(bodyAlone(html), QPageLayout(paper, orientation, QMarginsF(12, 12, 12, 12),
                                                   QPageLayout::Millimeter)) {}

    // A body A6 wide whose pages hold this many points of it.
    static PrintedBody onA6Wide(const QString& html, double body) {
        return PrintedBody(html, QPageSize(QSizeF(kA6Width, body + kMargins), QPageSize::Point));
    }

    const reporttest::PdfWord* find(const QString& text) const {
        const auto found = std::find_if(words.begin(), words.end(),
                                        [&](const auto& word) { return word.text == text; });
        return found == words.end() ? nullptr : &*found;
    }

    // What the print shows wrong: the misplaced words, and the words of the body printed beyond
    // it, where the page header and footer go (a line drawn again outside its page's body).
    QStringList faults() const {
        QStringList found = reporttest::misplacedWords(*layout, words);
        const QRectF body = reporttest::bodyOnSheet(*layout);
        const QSet<QString> headerAndFooter =
            reporttest::headerAndFooterWords(*report, layout->pageCount());
        for (const reporttest::PdfWord& word : words)
            if ((word.bottom < body.top() || word.top > body.bottom()) &&
                !headerAndFooter.contains(word.text))
                found << reporttest::placeOf(word) + QStringLiteral(" is printed beyond the body");
        return found;
    }

    // The same for a body whose words all differ, and the words printed twice (a line cut at a
    // page's foot, printed again on top of the next page).
    QStringList faultsOfDistinctWords() const {
        QStringList found = faults();
        QSet<QString> seen;
        for (const reporttest::PdfWord& word : words) {
            if (seen.contains(word.text))
                found << reporttest::placeOf(word) + QStringLiteral(" is printed twice");
            seen.insert(word.text);
        }
        return found;
    }
};

// A table of a heading row, `before` rows of one line, a row of `lines` lines (one paragraph
// parted by line breaks, as a long name wraps) and a last row; its words begin with `tag`.
QString tableWithATallRow(const QString& tag, int before, int lines, bool opensAPage) {
    QString html =
        QStringLiteral(
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"%1>"
            "<thead><tr><th>COLUMN HEADING</th><th>Amount</th></tr></thead>")
            .arg(opensAPage ? QStringLiteral(" style=\"page-break-before: always\"") : QString());
    for (int i = 0; i < before; ++i)
        html += QStringLiteral("<tr><td>%1R%2</td><td>1.00</td></tr>").arg(tag).arg(i);
    QStringList tall;
    for (int i = 0; i < lines; ++i) tall << QStringLiteral("%1L%2").arg(tag).arg(i);
    html +=
        QStringLiteral("<tr><td>%1</td><td>2.00</td></tr>").arg(tall.join(QStringLiteral("<br>")));
    return html + QStringLiteral("<tr><td>%1END</td><td>3.00</td></tr></table>").arg(tag);
}

// The faults of the body printed A6 wide, the foot of its first page put, two points at a time,
// from the top of one word to the foot of another (as a sheet holding the whole body prints
// them); empty when there are none.
QString faultsAtPageFeet(const QString& html, const QString& from, const QString& to) {
    const PrintedBody whole = PrintedBody::onA6Wide(html, 1000);
    const reporttest::PdfWord* top = whole.find(from);
    const reporttest::PdfWord* foot = whole.find(to);
    if (!top || !foot)
        return from + QStringLiteral(" or ") + to + QStringLiteral(" is not printed");
    const double bodyTop = whole.words.first().top;
    for (double body = top->top - bodyTop; body < foot->bottom - bodyTop; body += 2) {
        const QStringList faults = PrintedBody::onA6Wide(html, body).faultsOfDistinctWords();
        if (!faults.isEmpty())
            return QStringLiteral("a body of %1 pt: ").arg(body) + faults.join(QLatin1Char('\n'));
    }
    return QString();
}

// The foot of a printed result: the last rows of its table of values, the interpretation under
// its heading (an empty paragraph when `reading` is empty) and the table of signatures.
QString resultFoot(const QString& reading) {
    QString html = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
        "style=\"border-collapse: collapse;\">");
    for (int row = 0; row < 3; ++row)
        html += QStringLiteral("<tr><td>VALUE%1</td><td>UNIT%1</td></tr>").arg(row);
    return html + QStringLiteral(
                      "</table><p style=\"font-weight: bold; margin-top: 8pt;\">INTERPRETATION</p>"
                      "<p style=\"white-space: pre-wrap;\">%1</p>"
                      "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\"><tr>"
                      "<td width=\"50%\" align=\"center\"><b>TECHNICIAN</b><br>Therapist</td>"
                      "<td width=\"50%\" align=\"center\"><b>PULMONOLOGIST</b><br>Doctor</td>"
                      "</tr></table>")
                      .arg(reading);
}

// Ten lines and a table of one row of two cells: `small` lines of 9 pt beside `large` lines of
// 24 pt on top, which are not level with them (words P0.., A0.. and B0..).
QString rowOfUnlevelLines(int small, int large) {
    QStringList before, left, right;
    for (int i = 0; i < 10; ++i) before << QStringLiteral("P%1").arg(i);
    for (int i = 0; i < small; ++i) left << QStringLiteral("A%1").arg(i);
    for (int i = 0; i < large; ++i) right << QStringLiteral("B%1").arg(i);
    return QStringLiteral(
               "<p>%3</p>"
               "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>"
               "<td style=\"font-size: 9pt\">%1</td><td style=\"font-size: 24pt\">%2</td>"
               "</tr></table>")
        .arg(left.join(QStringLiteral("<br>")), right.join(QStringLiteral("<br>")),
             before.join(QStringLiteral("<br>")));
}

}  // namespace

class TestReportPapers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lastRowOfATableGoesWholeToTheNextPage();
    void rowNearlyAPageTallGoesWholeOrPartsBetweenLines();
    void tallRowPartsWhereNoCellsLineReachesAcross();
    void lineAtAPageFootGoesWholeToTheNextPage_data();
    void lineAtAPageFootGoesWholeToTheNextPage();
    void lastRowOfATableGoesWholeWhateverFollowsIt_data();
    void lastRowOfATableGoesWholeWhateverFollowsIt();
    void resultOfALongNamePrintsEachLineOnce();
    void noLineAtATableEndOfAReportIsCut_data();
    void noLineAtATableEndOfAReportIsCut();
    void wordInARowAcrossTheTableStaysOnItsLine();
    void headingKeptOnOneLineWrapsBetweenItsWords();
    void everyReportPrintsWholeRowsInReadableType_data();
    void everyReportPrintsWholeRowsInReadableType();
    void cleanupTestCase();

private:
    // The report of the row, filled once for all the papers it is laid out on, in a demo
    // hospital kept while the rows keep its names.
    std::shared_ptr<const reports::RenderedReport> filled(const PrintedReport& report,
                                                          bool longNames);

    std::unique_ptr<Fixture> m_fixture;
    bool m_fixtureHasLongNames = false;
    QString m_filledKey;
    std::shared_ptr<const reports::RenderedReport> m_filled;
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

// A row taller than what is left of a page goes whole to the next page, under the repeated
// heading; only a row taller than a page less its heading parts, between two of its lines, the
// heading repeated above the rest. The row's height is swept from under a page less its heading
// to over a page, the row starting at every place of a page: no line printed twice or cut,
// nothing outside the printable area, every page topped by the heading.
void TestReportPapers::rowNearlyAPageTallGoesWholeOrPartsBetweenLines() {
    constexpr int kLines = 20;
    // The heights of the heading, of a row of one line and of the tall row, from top to top,
    // read off a sheet that holds the whole table.
    const PrintedBody whole(tableWithATallRow(QStringLiteral("C"), 1, kLines, false),
                            QPageSize(QSizeF(kA6Width, 1000), QPageSize::Point));
    const auto topOf = [&](const char* text) {
        const reporttest::PdfWord* word = whole.find(QLatin1String(text));
        return word ? word->top : 0.0;
    };
    const double heading = topOf("CR0") - topOf("COLUMN");
    const double row = topOf("CL0") - topOf("CR0");
    const double tallRow = topOf("CEND") - topOf("CL0");
    QVERIFY(heading > 0 && row > 0 && tallRow > 2 * heading);

    // Bodies from a little under the tall row to a little over it and its heading.
    constexpr int kSteps = 12;
    int fitting = 0;
    for (int step = 0; step <= kSteps; ++step) {
        const double body = tallRow - 4 + (heading + 12) * step / kSteps;
        const int places = static_cast<int>(body / row) + 1;
        QString html;
        for (int before = 0; before <= places; ++before)
            html +=
                tableWithATallRow(QStringLiteral("P%1X").arg(before), before, kLines, before > 0);
        const PrintedBody printed = PrintedBody::onA6Wide(html, body);
        const QString where =
            QStringLiteral("a body of %1 pt, a row of %2 pt, a heading of %3 pt: ")
                .arg(body, 0, 'f', 1)
                .arg(tallRow, 0, 'f', 1)
                .arg(heading, 0, 'f', 1);
        const QStringList misplaced = reporttest::misplacedWords(*printed.layout, printed.words);
        QVERIFY2(misplaced.isEmpty(), qPrintable(where + misplaced.join(QLatin1Char('\n'))));

        QHash<QString, int> pageOf;
        QHash<int, const reporttest::PdfWord*> topmost;
        for (const reporttest::PdfWord& word : printed.words) {
            if (word.text.startsWith(QLatin1Char('P')))
                QVERIFY2(!pageOf.contains(word.text),
                         qPrintable(where + reporttest::placeOf(word) + " is printed twice"));
            pageOf.insert(word.text, word.page);
            if (!topmost.contains(word.page) || word.top < topmost.value(word.page)->top)
                topmost.insert(word.page, &word);
        }
        // (A first page may hold nothing but the empty paragraph before the first table.)
        QVERIFY(topmost.size() >= printed.layout->pageCount() - 1);
        for (const reporttest::PdfWord* first : std::as_const(topmost))
            QVERIFY2(first->text == QLatin1String("COLUMN"),
                     qPrintable(where + reporttest::placeOf(*first) + " tops its page"));
        // The heights read off the words' boxes are right to a point or two.
        const bool fitsBelowTheHeading = tallRow < body - heading - 3;
        fitting += fitsBelowTheHeading;
        for (int before = 0; before <= places; ++before) {
            const QString tag = QStringLiteral("P%1XL").arg(before);
            for (int line = 0; line < kLines; ++line)
                QVERIFY2(pageOf.contains(tag + QString::number(line)),
                         qPrintable(where + tag + QString::number(line) + " is not printed"));
            if (fitsBelowTheHeading)
                QVERIFY2(pageOf.value(tag + QLatin1Char('0')) ==
                             pageOf.value(tag + QString::number(kLines - 1)),
                         qPrintable(where + tag + " parted though it fits below the heading"));
        }
    }
    QVERIFY(fitting > 0 && fitting < kSteps);  // the sweep holds rows that fit and rows that part
}

// A row taller than a page parts at the top of a line that no line of its other cell reaches
// across: never through a line of the other cell, which would print on both pages. The first
// page's foot falls at a few places of the tall lines; below them the row parts between its
// small lines.
void TestReportPapers::tallRowPartsWhereNoCellsLineReachesAcross() {
    constexpr int kSmall = 40, kLarge = 3;
    for (const double body : {130.0, 145.0, 160.0, 175.0}) {
        const PrintedBody printed = PrintedBody::onA6Wide(rowOfUnlevelLines(kSmall, kLarge), body);
        const QString where = QStringLiteral("a body of %1 pt: ").arg(body);
        QVERIFY2(printed.layout->pageCount() > 1, qPrintable(where + "the row fits one page"));
        const QStringList faults = printed.faultsOfDistinctWords();
        QVERIFY2(faults.isEmpty(), qPrintable(where + faults.join(QLatin1Char('\n'))));
        for (const QString& word :
             {QStringLiteral("A%1").arg(kSmall - 1), QStringLiteral("B%1").arg(kLarge - 1)})
            QVERIFY2(printed.find(word), qPrintable(where + word + " is not printed"));
    }
}

// A line at a page's foot goes whole to the next page: the heading and the interpretation after
// a table of values, and the first line of the table of signatures after them (also when the
// interpretation is empty, its paragraph hidden by the layout at the table's top). The foot of
// the page is swept, two points at a time, from the values' last row to the signatures' foot.
void TestReportPapers::lineAtAPageFootGoesWholeToTheNextPage_data() {
    QTest::addColumn<QString>("reading");
    QTest::newRow("interpretation") << "READING";
    QTest::newRow("no interpretation") << "";
}

void TestReportPapers::lineAtAPageFootGoesWholeToTheNextPage() {
    QFETCH(QString, reading);
    const QString faults = faultsAtPageFeet(resultFoot(reading), QStringLiteral("VALUE2"),
                                            QStringLiteral("Therapist"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// Whatever follows a table, its last row is printed whole on one page: the foot of the page is
// swept, two points at a time, across the last row.
void TestReportPapers::lastRowOfATableGoesWholeWhateverFollowsIt_data() {
    QTest::addColumn<QString>("lastRow");  // the first cell of the table's last row
    QTest::addColumn<QString>("after");    // what follows the table
    const QString total = QStringLiteral("TOTAL");
    QTest::newRow("nothing") << total << QString();
    QTest::newRow("an empty paragraph") << total << "<p></p><p>AFTER</p>";
    QTest::newRow("text outside a paragraph") << total << "AFTER";
    QTest::newRow("a line break") << total << "<br><p>AFTER</p>";
    QTest::newRow("two line breaks") << total << "<br><br><p>AFTER</p>";
    QTest::newRow("a table in the last row")
        << "<table border=\"1\" cellpadding=\"3\"><tr><td>INNER</td></tr><tr><td>TOTAL</td></tr>"
           "</table>"
        << "<br><p>AFTER</p>";
}

void TestReportPapers::lastRowOfATableGoesWholeWhateverFollowsIt() {
    QFETCH(QString, lastRow);
    QFETCH(QString, after);
    const QString html =
        QStringLiteral(
            "<p>BEFORE</p>"
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
            "style=\"border-collapse: collapse;\">"
            "<tr><td>ROW</td><td>1.00</td></tr><tr><td>%1</td><td>9.00</td></tr></table>%2")
            .arg(lastRow, after);
    const QString faults = faultsAtPageFeet(html, QStringLiteral("TOTAL"), QStringLiteral("9.00"));
    QVERIFY2(faults.isEmpty(), qPrintable(faults));
}

// The print that showed it: on A6 a PZN result whose patient's name has 15 words ends its first
// page inside the line of the interpretation's heading. Each line is printed once, whole.
void TestReportPapers::resultOfALongNamePrintsEachLineOnce() {
    m_filled.reset();
    m_fixture.reset();  // this demo hospital's patient takes another name
    Fixture fixture;
    QStringList name;
    for (int i = 0; i < 13; ++i) name << QStringLiteral("W%1").arg(i);
    fixture.t.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ? WHERE HospNum = '100001'"),
        {name.join(QLatin1Char(' '))});  // with JOSE RIVERA, 15 words
    QVERIFY(OpenReport(ReportPath(QStringLiteral("Pulmo_PrintResult_PZN.rpt")),
                       QStringLiteral("CLINICAL_AREA"), {1004, kCompany, kAddress}));
    const std::shared_ptr<const reports::RenderedReport> rendered =
        Program().CurrentReport->render();
    QPageLayout sheet = reports::reportPaper(*rendered);
    sheet.setPageSize(QPageSize(QPageSize::A6));
    const reports::PageLayout layout(*rendered, sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("result.pdf"));
    reports::writePdf(layout, pdf);
    const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    QVERIFY(layout.pageCount() > 1);
    const QStringList misplaced = reporttest::misplacedWords(layout, words);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    for (const QString& once : name + QStringList{"INTERPRETATION", "Respiratory", "Pulmonologist"})
        QCOMPARE(std::count_if(words.begin(), words.end(),
                               [&](const auto& word) {
                                   return word.text.chopped(word.text.endsWith(QLatin1Char(','))) ==
                                          once;
                               }),
                 1);
}

// Each report whose template puts a paragraph (a <br>, a line of text) right after a table,
// printed A6 wide with the foot of its first page put in turn at the middle of each line from the
// last row of each of its tables to the first line after that table: no line is cut at the foot
// of a page, a table's last row included, and no line is printed again beyond a page's body.
void TestReportPapers::noLineAtATableEndOfAReportIsCut_data() {
    QTest::addColumn<int>("report");  // in reportsWithTextAfterATable()
    const QList<PrintedReport> reports = reportsWithTextAfterATable();
    for (int report = 0; report < reports.size(); ++report)
        QTest::addRow("%s", qPrintable(reports.at(report).tag)) << report;
}

void TestReportPapers::noLineAtATableEndOfAReportIsCut() {
    QFETCH(int, report);
    const std::shared_ptr<const reports::RenderedReport> rendered =
        filled(reportsWithTextAfterATable().at(report), false);
    QVERIFY(rendered);
    QSizeF a6 = QPageSize(QPageSize::A6).size(QPageSize::Point);
    if (rendered->landscape) a6.transpose();
    const auto sheetOfHeight = [&](double height) {
        return QPageLayout(QPageSize(QSizeF(a6.width(), height), QPageSize::Point),
                           QPageLayout::Portrait, QMarginsF(12, 12, 12, 12),
                           QPageLayout::Millimeter);
    };
    constexpr double kTallest = 14000;  // points: a sheet that holds any of the bodies whole
    const PrintedBody whole(*rendered, sheetOfHeight(kTallest));
    QCOMPARE(whole.layout->pageCount(), 1);
    const QRectF body = reporttest::bodyOnSheet(*whole.layout);
    const QList<std::pair<double, double>> lines = reporttest::linesOf(whole.words, body);
    for (const reporttest::TableEnd& end : reporttest::tableEnds(rendered->bodyHtml)) {
        const reporttest::PdfWord* lastRow = reporttest::printedWord(whole.words, end.lastRow);
        const reporttest::PdfWord* after = reporttest::printedWord(whole.words, end.after);
        QVERIFY2(lastRow, qPrintable(end.lastRow.text + QStringLiteral(" is not printed")));
        QVERIFY2(after || end.after.occurrence < 0,
                 qPrintable(end.after.text + QStringLiteral(" is not printed")));
        for (const auto& [top, foot] : lines) {
            if (top < lastRow->top || (after && top > after->top)) continue;
            const double middle = (top + foot) / 2 - body.top();
            const PrintedBody printed(*rendered, sheetOfHeight(middle + kTallest - body.height()));
            const QStringList faults = printed.faults();
            QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("a body of %1 pt: ").arg(middle) +
                                                  faults.join(QLatin1Char('\n'))));
        }
    }
}

// Past the 6 pt floor a surname of 61 letters in a receipt's heading row, one cell across the
// table, stays on the line of the receipt number when the row holds both: it breaks between its
// letters only where the line ends, and the narrow quantity column keeps its width.
void TestReportPapers::wordInARowAcrossTheTableStaysOnItsLine() {
    const QString html =
        QStringLiteral(
            "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
            "<thead><tr><th width=\"12%\">Time</th><th width=\"12%\">Code</th>"
            "<th width=\"51%\">Particulars</th><th width=\"8%\">Qty</th>"
            "<th width=\"17%\">Amount</th></tr></thead>"
            "<tr><td colspan=\"5\"><b>OR0009000 &nbsp; %1, BENJAMIN SY</b> &nbsp; CASH &nbsp; "
            "IN-PATIENT</td></tr>"
            "<tr><td>06:40:00 AM</td><td>P003</td><td>DR. %1%1, ROBERTO</td><td>1</td>"
            "<td>1,560,000,000.00</td></tr></table>"
            "<p style=\"font-size: 8pt\">Daily Income Report</p>")
            .arg(kLongName);
    const PrintedBody printed(html, QPageSize(QPageSize::Letter));
    QVERIFY(printed.layout->smallestTypeOnSheet() >= reports::kSmallestReadableType - 0.01);
    const reporttest::PdfWord* receipt = printed.find(QStringLiteral("OR0009000"));
    QVERIFY(receipt);
    const QList<reporttest::PdfWord> line = reporttest::lineOf(printed.words, *receipt);
    const bool surnameBesideIt = std::any_of(line.begin(), line.end(), [](const auto& word) {
        return word.text.startsWith(kLongName.left(20));
    });
    QVERIFY2(surnameBesideIt, qPrintable(reporttest::placeOf(*receipt) + " stands alone"));
}

// On A6 the nebulization record's headings kept on one line wrap between their words, "Date"
// over "Ordered", rather than the page shrinking under 6 pt.
void TestReportPapers::headingKeptOnOneLineWrapsBetweenItsWords() {
    const QList<PrintedReport> printed = printedReports();
    const auto nebulization =
        std::find_if(printed.begin(), printed.end(), [](const PrintedReport& report) {
            return report.tag == QLatin1String("nebulization record");
        });
    const std::shared_ptr<const reports::RenderedReport> rendered = filled(*nebulization, false);
    QVERIFY(rendered);
    QPageLayout sheet = reports::reportPaper(*rendered);
    sheet.setPageSize(QPageSize(QPageSize::A6));
    const reports::PageLayout layout(*rendered, sheet);
    QVERIFY(layout.smallestTypeOnSheet() >= reports::kSmallestReadableType - 0.01);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    reports::writePdf(layout, pdf);
    const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    const bool wrapped = std::any_of(words.begin(), words.end(), [&](const auto& word) {
        const reporttest::PdfWord* below = reporttest::wordBelow(words, word);
        return word.text == QLatin1String("Date") && below &&
               below->text == QLatin1String("Ordered");
    });
    QVERIFY(wrapped);
}

// Every report of the report menu, the nebulization record and the department ledger, with the
// demo hospital's names and with names of 61 letters, on letter, A5 (both ways) and A6: a row
// for each. A report whose type is under 6 pt on a paper is named in kUnderTheFloor with how
// small it may print and why.
void TestReportPapers::everyReportPrintsWholeRowsInReadableType_data() {
    QTest::addColumn<int>("report");  // in printedReports()
    QTest::addColumn<bool>("longNames");
    QTest::addColumn<int>("paper");  // in kPapers
    const QList<PrintedReport> printed = printedReports();
    for (const bool longNames : {false, true})
        for (int report = 0; report < printed.size(); ++report)
            for (int paper = 0; paper < static_cast<int>(std::size(kPapers)); ++paper)
                QTest::addRow("%s, %s, %s", qPrintable(printed.at(report).tag), kPapers[paper].name,
                              longNames ? "61-letter names" : "demo")
                    << report << longNames << paper;
}

void TestReportPapers::everyReportPrintsWholeRowsInReadableType() {
    QFETCH(int, report);
    QFETCH(bool, longNames);
    QFETCH(int, paper);
    const std::shared_ptr<const reports::RenderedReport> rendered =
        filled(printedReports().at(report), longNames);
    QVERIFY(rendered);
    QPageLayout sheet = reports::reportPaper(*rendered);
    sheet.setPageSize(QPageSize(kPapers[paper].size));
    if (kPapers[paper].orientation) sheet.setOrientation(*kPapers[paper].orientation);
    const reports::PageLayout layout(*rendered, sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    reports::writePdf(layout, pdf);
    const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    QVERIFY(!words.isEmpty());

    const QStringList misplaced = reporttest::misplacedWords(layout, words);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    // A word broken at its column's edge leaves no letter alone on a line.
    const QSet<QString> filledWords = reporttest::filledWords(*rendered, layout.pageCount());
    for (const reporttest::PdfWord& word : words)
        QVERIFY2(
            word.text.size() > 1 || filledWords.contains(word.text),
            qPrintable(reporttest::placeOf(word) + QStringLiteral(" is a piece of one letter")));
    double smallest = 100;
    for (const reporttest::PdfWord& word : words)
        smallest = qMin(smallest, reporttest::typeSize(word));
    const UnderTheFloor* under =
        underTheFloor(printedReports().at(report).tag, QLatin1String(kPapers[paper].name));
    const double floor = under ? under->lowest : reporttest::kSixPoints;
    QVERIFY2(smallest >= floor,
             qPrintable(QStringLiteral("type of %1 pt").arg(smallest, 0, 'f', 2)));
    if (under)
        QVERIFY2(smallest < reporttest::kSixPoints,
                 "now prints at 6 pt: take it off kUnderTheFloor");
}

void TestReportPapers::cleanupTestCase() {
    m_filled.reset();
    m_fixture.reset();
}

std::shared_ptr<const reports::RenderedReport> TestReportPapers::filled(
    const PrintedReport& printed, bool longNames) {
    if (!m_fixture || m_fixtureHasLongNames != longNames) {
        m_filled.reset();
        m_fixture.reset();
        m_fixture = std::make_unique<Fixture>();
        m_fixtureHasLongNames = longNames;
        if (longNames) giveEveryoneALongName(m_fixture->t.connection());
    }
    const QString key = printed.tag + (longNames ? QStringLiteral(", long") : QString());
    if (m_filled && m_filledKey == key) return m_filled;
    m_filled.reset();
    Fixture::setToday(printed.today);
    if (!printed.open(m_fixture->t.connection())) {
        qWarning().noquote() << printed.tag << m_fixture->messages.texts().join(QLatin1Char('\n'));
        return nullptr;
    }
    m_filled = Program().CurrentReport->render();
    m_filledKey = key;
    return m_filled;
}

PULMODESK_TEST_MAIN(TestReportPapers)
#include "tst_report_papers.moc"
