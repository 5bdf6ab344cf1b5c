#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPageRanges>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>

#include "platform/agent/AgentControl.h"
#include "platform/agent/CharacterFile.h"
#include "platform/database/Connection.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/ReportViewer.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The report viewer as the user has it: the pages it shows are the pages printed and
// exported, the print dialog's choice of pages is printed, and its keys and buttons reach
// the first and last page, print and export.

namespace {

// The pages of a PDF file as pdftotext reads them, each with its runs of blanks squeezed.
QStringList viewerPdfPages(const QString& pdf) {
    QStringList pages;
    for (const QString& page :
         reporttest::pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
        pages << page.simplified();
    return pages;
}

// A viewer in a window of its own showing a line summary of some ten pages: the lines of
// patients H0 to H399, every third one of revenue code CS, the others of `revenue`.
struct ViewerFixture {
    TestDatabase t;
    QWidget window;
    reports::ReportViewer* viewer = nullptr;

    explicit ViewerFixture(const QString& revenue = QStringLiteral("PA")) {
        for (int i = 0; i < 400; ++i)
            t.connection().execute(
                QStringLiteral(
                    "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, ItemID, "
                    "RevenueID, Quantity, Amount, transdate, requeststatus) "
                    "VALUES (?, ?, 'P001', ?, 1, 10, '2026-12-02 12:00:00', 'X')"),
                {9000 + i, QStringLiteral("H%1").arg(i), i % 3 ? revenue : QStringLiteral("CS")});
        auto report = reports::Report::open(
            QDir(reporttest::templatesFolder()).filePath(QStringLiteral("LineSummary.rpt")));
        reports::ReportEnvironment environment;
        environment.connection = &t.connection();
        report->setEnvironment(environment);
        report->setText(1, QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER"));
        report->setParameterValue(0, QDate(2026, 12, 1));
        report->setParameterValue(1, QDate(2026, 12, 31));
        viewer = reports::placeViewer(&window, &window);
        viewer->setReportSource(report);
        window.move(0, 0);
        window.show();
        QVERIFY(viewer->viewReport());
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }

    // The number printed in "PAGE n OF m" at the top of each page of a PDF file.
    static QList<int> pageNumbers(const QString& pdf) {
        static const QRegularExpression number(QStringLiteral("PAGE (\\d+) OF \\d+"));
        QList<int> numbers;
        for (const QString& page : viewerPdfPages(pdf))
            numbers << number.match(page).captured(1).toInt();
        return numbers;
    }
};

// Runs `act` on the first modal dialog that opens of the type, as soon as it is up.
template <typename Dialog>
void onDialog(std::function<void(Dialog&)> act, bool* seen) {
    *seen = false;
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, act, seen] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        timer->stop();
        timer->deleteLater();
        *seen = true;
        act(*dialog);
    });
    timer->start();
}

// Chooses the paper in the print dialog's printer properties, as the user does.
void choosePaper(QPrintDialog& dialog, const QString& paper) {
    auto* timer = new QTimer(&dialog);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, &dialog, paper] {
        auto* properties = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!properties || properties == &dialog || !properties->isVisible()) return;
        timer->stop();
        auto* sizes = properties->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        QVERIFY(sizes);
        sizes->setCurrentIndex(sizes->findText(paper));
        QVERIFY(sizes->currentIndex() >= 0);
        properties->accept();
    });
    timer->start();
    dialog.findChild<QPushButton*>(QStringLiteral("properties"))->click();
    timer->stop();
}

// Prints the viewer's report through its print dialog, answered as the user answers it: to a
// PDF file, on `paper` chosen in the printer's properties (empty: the paper shown), the pages
// of the radio button `range`, from .. to for a range. False when no print dialog came up.
bool printThroughDialog(reports::ReportViewer& viewer, const QString& pdf, const QString& paper,
                        const QString& range, int from = 0, int to = 0) {
    bool seen = false;
    onDialog<QPrintDialog>(
        [&](QPrintDialog& dialog) {
            auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
            QVERIFY(printers);
            printers->setCurrentIndex(printers->findText(QStringLiteral("Print to File (PDF)")));
            dialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(pdf);
            if (!paper.isEmpty()) choosePaper(dialog, paper);
            auto* choice = dialog.findChild<QRadioButton*>(range);
            QVERIFY2(choice && choice->isEnabled(), qPrintable(range));
            choice->setChecked(true);
            if (from > 0) {
                auto* last = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
                last->setValue(to);
                dialog.findChild<QSpinBox*>(QStringLiteral("from"))->setValue(from);
            }
            dialog.accept();
        },
        &seen);
    viewer.printReport();
    return seen;
}

// The patients ("H12") of the rows of a page's text, in the order printed.
QStringList patientsOf(const QString& page) {
    static const QRegularExpression patient(QStringLiteral("\\bH\\d+\\b"));
    QStringList patients;
    for (const auto& match : patient.globalMatch(page)) patients << match.captured();
    return patients;
}

QPrinter* pdfPrinter(const QString& path, int dpi) {
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(dpi);
    return printer;
}

}  // namespace

class TestReportViewer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printDialogsPagesArePrinted_data();
    void printDialogsPagesArePrinted();
    void currentPageOnASmallSheetStaysReadable();
    void printerAndFileGetThePagesShown();
    void rangeWithoutPagesIsRefused();
    void otherPaperIsLaidOutForItself();
    void pagesCopiesAndOrderAsChosen();
    void keysReachFirstLastPrintAndExport();
    void buttonsStayClearOfTheNoticeCharacter();
};

void TestReportViewer::printDialogsPagesArePrinted_data() {
    QTest::addColumn<QString>("paper");  // chosen in the dialog's properties; empty: the one shown
    QTest::addColumn<QString>("range");  // the print dialog's choice
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("printed");  // empty: every page
    QTest::newRow("pages 5 to 7") << ""
                                  << "printRange" << 5 << 7 << QList<int>{5, 6, 7};
    QTest::newRow("one page") << ""
                              << "printRange" << 2 << 2 << QList<int>{2};
    QTest::newRow("current page") << ""
                                  << "printCurrentPage" << 0 << 0 << QList<int>{4};
    QTest::newRow("all pages") << ""
                               << "printAll" << 0 << 0 << QList<int>{};
    // A5 has more pages than the letter shown: its own pages past the letter's last.
    QTest::newRow("A5 pages past the shown last") << "A5"
                                                  << "printRange" << 11 << 12 << QList<int>{11, 12};
    // B5 takes the letter page shrunk with its type still readable.
    QTest::newRow("B5 current page") << "B5"
                                     << "printCurrentPage" << 0 << 0 << QList<int>{4};
}

// The print dialog itself is answered, as the user answers it, printing to a PDF file.
void TestReportViewer::printDialogsPagesArePrinted() {
    QFETCH(QString, paper);
    QFETCH(QString, range);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, printed);
    ViewerFixture f;
    QCOMPARE(f.viewer->pageCount(), 10);
    f.viewer->showPage(4);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QVERIFY(printThroughDialog(*f.viewer, pdf, paper, range, from, to));
    if (printed.isEmpty())
        for (int page = 1; page <= f.viewer->pageCount(); ++page) printed << page;
    QCOMPARE(ViewerFixture::pageNumbers(pdf), printed);
    if (range == QLatin1String("printCurrentPage")) {
        // The rows the viewer shows, on any paper.
        const QString shown = dir.filePath(QStringLiteral("shown.pdf"));
        f.viewer->exportTo(shown);
        QCOMPARE(viewerPdfPages(pdf), QStringList{viewerPdfPages(shown).at(3)});
    }
}

// The current page of a letter report printed on A6: shrunk, its type would print under 6 pt,
// so A6's own pages print its rows instead, the type readable, from the page that holds its
// first row to the page that holds its last; each A6 page with the report's header. A6 breaks
// the long revenue code the letter page holds whole, and the rows are found all the same.
void TestReportViewer::currentPageOnASmallSheetStaysReadable() {
    const QString longCode = QStringLiteral("RESPIRATORYTHERAPYSUPPLIES").repeated(2);
    ViewerFixture f(longCode);
    f.viewer->showPage(7);  // the pages before it hold the long code too
    QTemporaryDir dir;
    const QString shownPdf = dir.filePath(QStringLiteral("shown.pdf"));
    f.viewer->exportTo(shownPdf);
    const QString shownPage = viewerPdfPages(shownPdf).at(6);
    const QStringList shown = patientsOf(shownPage);
    QVERIFY(shown.size() > 10);
    QVERIFY(shownPage.contains(longCode));

    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    QVERIFY(printThroughDialog(*f.viewer, pdf, QStringLiteral("A6"),
                               QStringLiteral("printCurrentPage")));
    const QStringList pages = viewerPdfPages(pdf);
    QVERIFY(pages.size() > 1);
    const QList<int> numbers = ViewerFixture::pageNumbers(pdf);
    for (int i = 0; i < numbers.size(); ++i) QCOMPARE(numbers.at(i), numbers.first() + i);
    QVERIFY(numbers.first() > 1);
    QVERIFY2(patientsOf(pages.first()).contains(shown.first()), qPrintable(pages.first()));
    QVERIFY2(patientsOf(pages.last()).contains(shown.last()), qPrintable(pages.last()));
    const QStringList printed = patientsOf(pages.join(QLatin1Char(' ')));
    for (const QString& patient : shown) QVERIFY2(printed.contains(patient), qPrintable(patient));
    QVERIFY(!reporttest::pdfText(pdf).contains(longCode));

    double smallest = 100;
    for (const reporttest::PdfWord& word : reporttest::pdfWords(pdf))
        smallest = qMin(smallest, reporttest::typeSize(word));
    QVERIFY2(smallest > 5.95, qPrintable(QStringLiteral("%1 pt").arg(smallest)));
}

// A range of which no page exists on the paper is told, and nothing is printed.
void TestReportViewer::rangeWithoutPagesIsRefused() {
    ViewerFixture f;
    ScriptedMessages messages;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("none.pdf"));
    std::unique_ptr<QPrinter> printer(pdfPrinter(pdf, 300));
    printer->setPageLayout(reports::reportPaper(*f.viewer->reportSource()->render()));
    printer->setPrintRange(QPrinter::PageRange);
    printer->setFromTo(11, 20);
    f.viewer->printTo(*printer);
    QCOMPARE(messages.texts(),
             QStringList{"On this paper the report has 10 page(s); none of the pages asked for is "
                         "among them. Nothing was printed."});
    QVERIFY(!QFile::exists(pdf));
}

// The PDF export and a print on the paper shown carry the viewer's pages, one for one, on a
// printer of any resolution.
void TestReportViewer::printerAndFileGetThePagesShown() {
    ViewerFixture f;
    QTemporaryDir dir;
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    f.viewer->exportTo(exported);
    const QStringList shown = viewerPdfPages(exported);
    QCOMPARE(shown.size(), f.viewer->pageCount());
    for (int dpi : {300, 600}) {
        const QString path = dir.filePath(QStringLiteral("printed-%1.pdf").arg(dpi));
        std::unique_ptr<QPrinter> printer(pdfPrinter(path, dpi));
        printer->setPageLayout(reports::reportPaper(*f.viewer->reportSource()->render()));
        f.viewer->printTo(*printer);
        QCOMPARE(viewerPdfPages(path), shown);
    }
}

// Other paper chosen in the print dialog gets the pages of that paper, laid out for it.
void TestReportViewer::otherPaperIsLaidOutForItself() {
    ViewerFixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("legal.pdf"));
    std::unique_ptr<QPrinter> printer(pdfPrinter(path, 300));
    const QPageLayout legal(QPageSize(QPageSize::Legal), QPageLayout::Landscape,
                            QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    printer->setPageLayout(legal);
    f.viewer->printTo(*printer);
    const reports::PageLayout layout(*f.viewer->reportSource()->render(), legal);
    QVERIFY(layout.pageCount() != f.viewer->pageCount());
    QCOMPARE(viewerPdfPages(path).size(), layout.pageCount());
    QCOMPARE(ViewerFixture::pageNumbers(path).last(), layout.pageCount());
}

// The pages a print dialog's answer asks for: a range cut at the last page, a list of ranges,
// last page first when asked, and on a printer that makes no copies of its own each copy,
// collated as whole documents or each page its number of times.
void TestReportViewer::pagesCopiesAndOrderAsChosen() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    QVERIFY(!printer.supportsMultipleCopies());
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    QCOMPARE(reports::pagesToPrint(printer, 5, 1), (QList<int>{1, 2, 1, 2}));
    printer.setCollateCopies(false);
    printer.setPageOrder(QPrinter::LastPageFirst);
    QCOMPARE(reports::pagesToPrint(printer, 5, 1), (QList<int>{2, 2, 1, 1}));
    printer.setCopyCount(1);
    printer.setFromTo(4, 9);  // past the last page
    QCOMPARE(reports::pagesToPrint(printer, 5, 1), (QList<int>{4, 3}));
    printer.setPageOrder(QPrinter::FirstPageFirst);
    QPageRanges ranges;
    ranges.addRange(1, 2);
    ranges.addPage(5);
    printer.setPageRanges(ranges);
    QCOMPARE(reports::pagesToPrint(printer, 5, 1), (QList<int>{0, 1, 4}));
}

void TestReportViewer::keysReachFirstLastPrintAndExport() {
    ViewerFixture f;
    auto* pages = f.viewer->findChild<QWidget*>(QStringLiteral("pages"));
    QVERIFY(pages->hasFocus());  // the page keys work as the viewer opens
    QTest::keyClick(pages, Qt::Key_End);
    QCOMPARE(f.viewer->currentPage(), f.viewer->pageCount());
    QTest::keyClick(pages, Qt::Key_Home);
    QCOMPARE(f.viewer->currentPage(), 1);
    // From anywhere in the viewer, the zoom box and the group tree included.
    auto* zoom = f.viewer->findChild<QComboBox*>();
    zoom->setFocus();
    QTest::keyClick(zoom, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.viewer->currentPage(), f.viewer->pageCount());
    QCOMPARE(zoom->currentIndex(), 0);
    QTest::keyClick(zoom, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(f.viewer->currentPage(), 1);
    f.viewer->setDisplayGroupTree(true);
    QTreeWidget* tree = f.viewer->groupTree();
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(f.viewer->currentPage(), f.viewer->pageCount());

    bool printing = false;
    onDialog<QPrintDialog>([](QPrintDialog& dialog) { dialog.reject(); }, &printing);
    QTest::keyClick(pages, Qt::Key_P, Qt::ControlModifier);
    QVERIFY(printing);
    QApplication::setActiveWindow(&f.window);
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    bool exporting = false;
    onDialog<QFileDialog>([](QFileDialog& dialog) { dialog.reject(); }, &exporting);
    QTest::keyClick(pages, Qt::Key_E, Qt::ControlModifier);
    QVERIFY(exporting);
}

// The discharge notice's character stands at 200, 1 of the screen over whatever is there;
// in the maximised viewer no button of the bar lies under it.
void TestReportViewer::buttonsStayClearOfTheNoticeCharacter() {
    QString error;
    const auto merlin =
        CharacterFile::read(agentCharacterPath(QStringLiteral("merlin.acs")), &error);
    QVERIFY2(merlin, qPrintable(error));
    const QRect character(QPoint(200, 1), merlin->size);
    ViewerFixture f;
    auto* bar = f.viewer->findChild<QToolBar*>();
    for (const QSize& screen : {QSize(1000, 720), QSize(1366, 768), QSize(1920, 1080)}) {
        f.window.setGeometry(QRect(QPoint(0, 0), screen));
        f.window.grab();  // lays the bar out
        int buttons = 0;
        for (QWidget* button : bar->findChildren<QWidget*>()) {
            if (!button->isVisible() ||
                !(qobject_cast<QAbstractButton*>(button) || qobject_cast<QComboBox*>(button)))
                continue;
            ++buttons;
            const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
            // Any title bar above the window only moves the bar down, still under the
            // character's height: only the columns matter.
            QVERIFY2(place.right() < character.left() || place.left() > character.right(),
                     qPrintable(QStringLiteral("%1 at %2 on %3x%4")
                                    .arg(qobject_cast<QAbstractButton*>(button)
                                             ? qobject_cast<QAbstractButton*>(button)->text()
                                             : QStringLiteral("zoom"))
                                    .arg(place.left())
                                    .arg(screen.width())
                                    .arg(screen.height())));
        }
        QVERIFY(buttons >= 7);  // print, export, first, previous, next, last, zoom
    }
}

PULMODESK_TEST_MAIN(TestReportViewer)
#include "tst_report_viewer.moc"
