/*
 * Tests the report service. It covers opening templates from the test folder with positional
 * values, the company texts and built-in values a report receives, and moving report tables to
 * another database. It also covers printing directly into a PDF, the modal viewer and the separate
 * view window, and the messages raised when a template, a query or the printer fails. Reports are
 * opened with OpenReport or OpenReportAt, which store them in Program().CurrentReport, and
 * ShowReport then prints the report or shows it in a viewer and releases it. ModalScript runs a
 * handler while each modal viewer is open, and the viewer checks take place there.
 */
#include <QAbstractScrollArea>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/ResultMemory.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/ReportViewer.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "services/reports/frmReportViewer.h"
#include "services/reports/frmViewReport.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ModalScript.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using reporttest::pdfText;

namespace {

const QString kCompany = QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER");
const QString kAddress = QStringLiteral("1250 EAST AVENUE, QUEZON CITY");

// A logged-in demo hospital whose reports come from the test templates.
struct Fixture {
    // Owned per test, so each test's database ends with its Fixture.
    TestDatabase t;
    Fixture() {
        t.logIn();
        setReportsFolder(reporttest::templatesFolder());
    }
    // Sets the reports folder and printer factory back to empty, so a later test starts from the
    // defaults.
    ~Fixture() {
        setReportsFolder(QString());
        reports::setPrinterFactory({});
    }
};

// Renders the report and returns its body HTML, which the tests search for cell text.
QString bodyOf(reports::Report& report) { return report.render()->bodyHtml; }

// Prints "without a prompt" into a PDF file.
void printInto(const QString& pdf) {
    // Each print asks the factory for a printer. This one writes a high-resolution PDF to the
    // given path, so the printed text can be read back.
    reports::setPrinterFactory([pdf] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        return printer;
    });
}

// The resident memory of the test, in MB.
double residentMb() {
    // Reads VmRSS from /proc/self/status, which is given in kB: a line "VmRSS:   204800 kB" gives
    // 204800 / 1024 = 200 MB. Returns 0 when the file cannot be opened or holds no such line.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return 0;
}

#if defined(__SANITIZE_ADDRESS__)
// False under AddressSanitizer, detected through GCC's macro or Clang's __has_feature; otherwise
// the C library's heap is in use.
constexpr bool kHeapIsTheCLibrarys = false;
#elif defined(__has_feature)
constexpr bool kHeapIsTheCLibrarys = !__has_feature(address_sanitizer);
#else
constexpr bool kHeapIsTheCLibrarys = true;
#endif

}  // namespace

class TestReportService : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void positionalValuesGoToTheFieldsInOrder_data();
    void positionalValuesGoToTheFieldsInOrder();
    void reportTextsAndBuiltInValues();
    void openReportAtMovesTheTablesToTheDatabase();
    void setTableLocationReplacesOnlyTheDatabase();
    void directPrintOpensNoWindowAndReleasesTheReport();
    void directPrintWithoutPrinterSaysSo();
    void viewerShowsTheCaptionAndReleasesTheReport();
    void viewerOpensAtTheTopAndPaintsPagesAsTheyAreReached();
    void aMissingTemplateOpensNothing();
    void aFailingQueryIsToldAndShowsNoWindow();
    void viewReportKeepsItsOwnReport();
    void closingAViewerGivesTheFreeHeapBack();
};

// Echo.rpt has three parameter fields, A, B and C. Each row gives the values passed and which
// fields should end up holding a value.
void TestReportService::positionalValuesGoToTheFieldsInOrder_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QList<bool>>("given");
    QTest::newRow("none") << QVariantList{} << QList<bool>{false, false, false};
    QTest::newRow("fewer") << QVariantList{QStringLiteral("one")}
                           << QList<bool>{true, false, false};
    QTest::newRow("equal") << QVariantList{QStringLiteral("one"), QStringLiteral("two"),
                                           QStringLiteral("three")}
                           << QList<bool>{true, true, true};
    QTest::newRow("more") << QVariantList{QStringLiteral("one"), QStringLiteral("two"),
                                          QStringLiteral("three"), QStringLiteral("four"),
                                          QStringLiteral("five")}
                          << QList<bool>{true, true, true};
}

void TestReportService::positionalValuesGoToTheFieldsInOrder() {
    QFETCH(QVariantList, values);
    QFETCH(QList<bool>, given);
    Fixture f;
    QVERIFY(OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"),
                       values));
    reports::Report& report = *Program().CurrentReport;
    const QStringList names = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QStringList texts = {QStringLiteral("one"), QStringLiteral("two"),
                               QStringLiteral("three")};
    for (int i = 0; i < 3; ++i) {
        // A field without a value renders as an empty cell after its name.
        QCOMPARE(report.parameterFields().at(i).hasValue, given.at(i));
        const QString cell = QStringLiteral("%1</td><td>%2<")
                                 .arg(names.at(i), given.at(i) ? texts.at(i) : QString());
        QVERIFY2(bodyOf(report).contains(cell), qPrintable(cell));
    }
    // Values past the third are dropped, so the extra values in the "more" row never reach the
    // body.
    QVERIFY(!bodyOf(report).contains(QLatin1String("four")));
}

void TestReportService::reportTextsAndBuiltInValues() {
    Fixture f;
    QVERIFY(
        OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"), {}));
    reports::Report& opened = *Program().CurrentReport;
    // OpenReport fills text 1 with the company name but leaves text 2 empty.
    QCOMPARE(opened.text(1), kCompany);
    QVERIFY(opened.text(2).isEmpty());
    // The session text is the login sequence the connection ran. The user name appears
    // HTML-escaped in the body.
    const QString session = db::textOf(f.t.connection().runLoginSequence);
    QVERIFY(!session.isEmpty());
    const QString user = Program().CurrentUser->employeename();
    QVERIFY(!user.isEmpty());
    QVERIFY(bodyOf(opened).contains(QStringLiteral("Texts [%1] [] user [%2] session [%3]")
                                        .arg(kCompany, user.toHtmlEscaped(), session)));

    // OpenReportAt fills both texts and keeps the database name's case as given.
    QVERIFY(
        OpenReportAt(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("Clinical_Area"), {}));
    reports::Report& openedAt = *Program().CurrentReport;
    QCOMPARE(openedAt.text(1), kCompany);
    QCOMPARE(openedAt.text(2), kAddress);
    QVERIFY(bodyOf(openedAt).contains(QStringLiteral("Texts [%1] [%2]").arg(kCompany, kAddress)));
    // No password travels with a report: its tables are logged on with the user's id only.
    QVERIFY(!openedAt.tables().isEmpty());
    for (const reports::ReportTable& table : openedAt.tables()) {
        QCOMPARE(table.logOnUser(), QStringLiteral("PA001"));
        QCOMPARE(table.logOnDatabase(), QStringLiteral("Clinical_Area"));
    }
}

void TestReportService::openReportAtMovesTheTablesToTheDatabase() {
    Fixture f;
    // A REPORTS copy of the table with one matching row shows which database the report reads
    // from.
    f.t.connection().execute(QStringLiteral("CREATE TABLE REPORTS.tbPulmoMaster (HospNum TEXT)"));
    f.t.connection().execute(QStringLiteral("INSERT INTO REPORTS.tbPulmoMaster VALUES ('Z9')"));
    const QVariantList values = {QStringLiteral("Z9")};

    QVERIFY(OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("REPORTS"), values));
    // OpenReport keeps the template's own tables, so the REPORTS row is not counted.
    QVERIFY(bodyOf(*Program().CurrentReport).contains(QLatin1String("Matches</td><td>0<")));

    QVERIFY(
        OpenReportAt(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("REPORTS"), values));
    // OpenReportAt points each table at the named database, and the match count becomes 1.
    QCOMPARE(Program().CurrentReport->tables().first().location(),
             QStringLiteral("REPORTS.tbPulmoMaster"));
    QVERIFY(bodyOf(*Program().CurrentReport).contains(QLatin1String("Matches</td><td>1<")));
}

void TestReportService::setTableLocationReplacesOnlyTheDatabase() {
    reports::ReportTable table(QStringLiteral("tbPulmoMaster"),
                               QStringLiteral("CLINICAL_AREA.tbPulmoMaster"));
    // Only the part before the dot changes; the log-on database follows the new name.
    SetTableLocation(table, QStringLiteral("BILLING"));
    QCOMPARE(table.location(), QStringLiteral("BILLING.tbPulmoMaster"));
    QCOMPARE(table.logOnDatabase(), QStringLiteral("BILLING"));
    // A database name is pasted into the statement only when it is one of the ten.
    QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                             SetTableLocation(table, QStringLiteral("BILLING; DROP TABLE x")));
    // A refused name leaves the previous location in place.
    QCOMPARE(table.location(), QStringLiteral("BILLING.tbPulmoMaster"));
}

void TestReportService::directPrintOpensNoWindowAndReleasesTheReport() {
    Fixture f;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    printInto(pdf);
    ModalScript modal;
    ScriptedMessages messages;
    // LineSummary takes two dates, a revenue id and the two heading texts, in that order.
    QVERIFY(OpenReport(
        ReportPath(QStringLiteral("LineSummary.rpt")), QStringLiteral("CLINICAL_AREA"),
        {QDate(2026, 11, 1), QDate(2026, 12, 31), QStringLiteral("PA"), kCompany, kAddress}));
    // The last argument prints without opening a window, and the report is released once it is
    // printed.
    ShowReport(false, QStringLiteral("Line Summary"), true);
    QVERIFY(!Program().CurrentReport);
    QVERIFY(modal.opened().isEmpty());
    QVERIFY(messages.calls().isEmpty());
    const QString text = pdfText(pdf).simplified();
    // The PDF text starts with the heading that was passed in, and the grand total shows the whole
    // report was printed.
    QVERIFY(text.startsWith(kCompany));
    QVERIFY(text.contains(QLatin1String("Grand total")));
}

void TestReportService::directPrintWithoutPrinterSaysSo() {
    Fixture f;
    // A factory that returns no printer makes the print give up with one message, and the report
    // is still released.
    reports::setPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    ModalScript modal;
    ScriptedMessages messages;
    QVERIFY(
        OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"), {}));
    ShowReport(false, QStringLiteral("Echo"), true);
    QVERIFY(!Program().CurrentReport);
    QVERIFY(modal.opened().isEmpty());
    QCOMPARE(messages.calls().size(), 1);
    QVERIFY(messages.last().prompt.contains(QLatin1String("not printed")));
}

void TestReportService::viewerShowsTheCaptionAndReleasesTheReport() {
    Fixture f;
    QTemporaryDir dir;
    ModalScript modal;
    bool shown = false;
    // Runs while the viewer is open. The report is held until the viewer closes, and closing it
    // releases the report at once.
    modal.on<frmReportViewer>([&](frmReportViewer& viewer) {
        shown = true;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("Transaction Report"));
        QVERIFY(Program().CurrentReport);
        reports::ReportViewer* view = viewer.CRViewer1();
        // The group tree is hidden, and the two-date report fits on one page.
        QVERIFY(!view->displaysGroupTree());
        QCOMPARE(view->pageCount(), 1);
        // Exports go to a PDF and to a spreadsheet whose cell A1 holds the heading; both are
        // checked after ShowReport returns.
        view->exportTo(dir.filePath(QStringLiteral("shown.pdf")));
        view->exportTo(dir.filePath(QStringLiteral("shown.xlsx")));
        viewer.close();
        QVERIFY(!Program().CurrentReport);
    });
    QVERIFY(OpenReport(ReportPath(QStringLiteral("LineSummary.rpt")),
                       QStringLiteral("CLINICAL_AREA"), {QDate(2026, 11, 1), QDate(2026, 12, 31)}));
    ShowReport(false, QStringLiteral("Transaction Report"), false);
    QVERIFY(shown);
    QVERIFY(!Program().CurrentReport);
    QVERIFY(
        pdfText(dir.filePath(QStringLiteral("shown.pdf"))).contains(QLatin1String("Grand total")));
    QCOMPARE(reporttest::xlsxCells(dir.filePath(QStringLiteral("shown.xlsx")))
                 .value(QStringLiteral("A1"))
                 .text,
             kCompany);

    // A viewer the caller leaves open is closed, and the report released, when it returns.
    modal.on<frmReportViewer>([](frmReportViewer&) {});
    QVERIFY(
        OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"), {}));
    ShowReport(true, QStringLiteral("Echo"), false);
    QVERIFY(!Program().CurrentReport);
}

// The viewer opens at the top of the first page at its zoom of 1 (page width), also when its
// window then grows to a full-HD screen, and paints a page only when it comes into view.
void TestReportService::viewerOpensAtTheTopAndPaintsPagesAsTheyAreReached() {
    Fixture f;
    // 150 rows make the summary run to several pages; each request number is bound as the
    // statement's single parameter.
    for (int i = 0; i < 150; ++i)
        f.t.connection().execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, ItemID, "
                           "RevenueID, Quantity, Amount, transdate, requeststatus) "
                           "VALUES (?, 'H9', 'P001', 'PA', 1, 10, '2026-12-02 12:00:00', 'X')"),
            {5000 + i});
    QTemporaryDir dir;
    ModalScript modal;
    bool shown = false;
    modal.on<frmReportViewer>([&](frmReportViewer& window) {
        shown = true;
        reports::ReportViewer* viewer = window.CRViewer1();
        auto* pages = viewer->findChild<QAbstractScrollArea*>(QStringLiteral("pages"));
        QVERIFY(pages);
        // Each size, 1920×1080 among them, is applied from the normal window state. After every
        // layout, the view must still be at scroll position 0 on page 1.
        for (const QSize& size : {QSize(1000, 720), QSize(1920, 1080), QSize(1366, 768)}) {
            window.setWindowState(Qt::WindowNoState);
            window.resize(size);
            window.grab();  // lays the window out and paints what is in view
            QCOMPARE(pages->verticalScrollBar()->value(), 0);
            QCOMPARE(viewer->currentPage(), 1);
        }
        QVERIFY2(viewer->pageCount() >= 4, qPrintable(QString::number(viewer->pageCount())));
        // Only pages in view are painted: at first, at most two of four or more.
        QVERIFY2(viewer->paintedPageCount() <= 2,
                 qPrintable(QString::number(viewer->paintedPageCount())));
        const int paintedAtFirst = viewer->paintedPageCount();
        // Jumping to the last page paints more pages, but still not every page.
        viewer->showPage(viewer->pageCount());
        window.grab();
        QCOMPARE(viewer->currentPage(), viewer->pageCount());
        QVERIFY(viewer->paintedPageCount() > paintedAtFirst);
        QVERIFY(viewer->paintedPageCount() < viewer->pageCount());
        // What is exported is whole, whatever pages were shown.
        const QString pdf = dir.filePath(QStringLiteral("whole.pdf"));
        viewer->exportTo(pdf);
        // pdfText separates pages with form feeds, so the number of parts must equal the viewer's
        // page count.
        QCOMPARE(pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(),
                 viewer->pageCount());
        window.close();
    });
    QVERIFY(OpenReport(ReportPath(QStringLiteral("LineSummary.rpt")),
                       QStringLiteral("CLINICAL_AREA"), {QDate(2026, 11, 1), QDate(2026, 12, 31)}));
    ShowReport(false, QStringLiteral("Transaction Report"), false);
    QVERIFY(shown);
}

void TestReportService::aMissingTemplateOpensNothing() {
    Fixture f;
    ModalScript modal;
    ScriptedMessages messages;
    QVERIFY(
        OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"), {}));
    // A missing template fails the open with one message naming the file.
    QVERIFY(!OpenReport(ReportPath(QStringLiteral("NoSuchReport.rpt")),
                        QStringLiteral("CLINICAL_AREA"), {}));
    QVERIFY(!Program().CurrentReport);  // the report opened before is not shown in its place
    QCOMPARE(messages.calls().size(), 1);
    QVERIFY(messages.last().prompt.contains(QLatin1String("NoSuchReport.rpt does not exist")));
    // With no current report, ShowReport opens no window.
    ShowReport(false, QStringLiteral("Nothing"), false);
    QVERIFY(modal.opened().isEmpty());
}

void TestReportService::aFailingQueryIsToldAndShowsNoWindow() {
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Broken.rpt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A template holds a [query Q] section with its SQL and a [body] of HTML. This query names a
    // table that does not exist.
    file.write("[query Q]\nSELECT Nothing FROM CLINICAL_AREA.tbNoSuchTable\n[body]\n<p>x</p>\n");
    file.close();
    ModalScript modal;
    ScriptedMessages messages;
    // The open still succeeds, because the query only runs when the report is shown.
    QVERIFY(OpenReport(path, QStringLiteral("CLINICAL_AREA"), {}));
    // Showing the report fails on the query: one message is raised, the report is released and no
    // window opens.
    ShowReport(false, QStringLiteral("Broken"), false);
    QCOMPARE(messages.calls().size(), 1);
    QVERIFY(messages.last().prompt.contains(QLatin1String("could not read its data")));
    QVERIFY(!Program().CurrentReport);
    QVERIFY(modal.opened().isEmpty());
}

void TestReportService::viewReportKeepsItsOwnReport() {
    Fixture f;
    QVERIFY(
        OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"), {}));
    // The QPointer turns null once the window is deleted, which the last check relies on.
    QPointer<frmViewReport> window = new frmViewReport;
    window->setWindowTitle(QStringLiteral("PATIENT'S LEDGER"));
    // The window takes its own reference to the report, so resetting the program's report below
    // still leaves it with a source.
    window->CRViewer1()->setReportSource(Program().CurrentReport);
    window->CRViewer1()->setDisplayGroupTree(false);
    QVERIFY(window->CRViewer1()->viewReport());
    window->showModeless();
    Program().CurrentReport.reset();
    QVERIFY(window->CRViewer1()->reportSource());
    QCOMPARE(window->CRViewer1()->pageCount(), 1);
    window->close();
    // Closing schedules the window's deletion; flushing the deferred deletes carries it out here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// A large report leaves its memory free in the heap below blocks still in use, where the
// heap's own trim never reaches: closing the viewer, either window of it, gives it back.
void TestReportService::closingAViewerGivesTheFreeHeapBack() {
    if (!kHeapIsTheCLibrarys) QSKIP("the address sanitizer keeps freed memory itself");
    Fixture f;
    db::keepResultMemory();  // as the program starts
    // First way to close: the modal viewer, closed by its handler.
    const auto showAndClose = [] {
        ModalScript modal;
        modal.on<frmReportViewer>([](frmReportViewer& viewer) { viewer.close(); });
        ShowReport(false, QStringLiteral("Echo"), false);
    };
    // Second way to close: a separate view window that keeps the report after the program lets go
    // of it, then is closed and deleted.
    const auto showAndCloseOwnWindow = [] {
        auto* window = new frmViewReport;
        window->CRViewer1()->setReportSource(Program().CurrentReport);
        QVERIFY(window->CRViewer1()->viewReport());
        window->showModeless();
        Program().CurrentReport.reset();
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    const std::function<void()> closings[] = {showAndClose, showAndCloseOwnWindow};
    for (const std::function<void()>& closeViewer : closings) {
        QVERIFY(OpenReport(ReportPath(QStringLiteral("Echo.rpt")), QStringLiteral("CLINICAL_AREA"),
                           {}));
        // 64 MB in 64 KB blocks is 1024 blocks. memset touches every page, so each block counts as
        // resident memory.
        constexpr size_t kBlock = 64 * 1024;
        constexpr size_t kFreed = 64 * 1024 * 1024;
        std::vector<char*> blocks;
        for (size_t taken = 0; taken < kFreed; taken += kBlock) {
            blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
            std::memset(blocks.back(), 1, kBlock);
        }
        // This block is taken after all the others and is still held when they are freed. It keeps
        // the top of the heap in use, so the 64 MB below it stays resident.
        void* stillInUse = std::malloc(kBlock);
        for (char* block : blocks) std::free(block);
        const double withFreeHeap = residentMb();
        closeViewer();
        const double afterClose = residentMb();
        std::free(stillInUse);
        // Closing must bring resident memory down by more than 48 of the 64 MB freed, which leaves
        // 16 MB of slack.
        QVERIFY2(afterClose < withFreeHeap - 48,
                 qPrintable(QStringLiteral("%1 MB with 64 MB free, %2 MB after the viewer closed")
                                .arg(withFreeHeap)
                                .arg(afterClose)));
    }
}

PULMODESK_TEST_MAIN(TestReportService)
#include "tst_report_service.moc"
