/*
 * Runs every report command of the main window and checks what each one asks and shows. Commands
 * come from shown menu items, hidden items run by name, and navigation-bar buttons. For each one
 * the tests check which dialogs it opens, which template and parameter values the report receives,
 * the viewer's caption, the rights check and the export offer. script() installs handlers that
 * answer frmDateEntry and frmDailyReport with a fixed range and record, from inside
 * frmReportViewer, the report's file, parameters and rendered rows into an Observed. Each test
 * builds a MainWindowFixture, sets the site name in both the database and Program(), loads the
 * main form, installs the script and triggers a command. init and cleanup fix and restore the
 * clock and remove exported files from the test's own home folder.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/SpreadsheetExport.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "services/reports/frmReportViewer.h"
#include "shell/frmMainMenu.h"
#include "shell/mainwindow/MainMenuBar.h"
#include "shell/mainwindow/NavigationBar.h"
#include "shell/mainwindow/ReportCommands.h"
#include "shell/reports/ReportWindows.h"
#include "shell/reports/frmDailyReport.h"
#include "shell/reports/frmDateEntry.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

// kStart and kEnd are the range every scripted date dialog answers with. kNow is the fixed
// workstation clock, whose parts appear in export file names as year.month.day.hour.minute.second.
// kUser is the user whose rights everyReportCommand changes.
const QDate kStart(2026, 10, 1);
const QDate kEnd(2026, 12, 31);
const QDateTime kNow(QDate(2026, 12, 14), QTime(14, 5, 9));
const QString kUser = QStringLiteral("PA002");

// A parameter value as the report received it.
QString shown(const QVariant& value) {
    if (value.isNull()) return QStringLiteral("<none>");
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("MM/dd/yyyy"));
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble());
    return value.toString();
}

// What a report command did, seen from inside its dialogs and its viewer.
struct Observed {
    QStringList dialogs;
    QString examCode;  // the first exam of the options dialog's list
    bool viewed = false;
    QString templateFile;
    QStringList values;
    QString caption;
    int messagesBeforeViewer = -1;
    QList<reports::SheetRow> rows;
};

// The dialogs answer with the test's range; the options dialog presses the patient-group
// button, with the first exam when `perExam`.
void script(MainWindowFixture& f, Observed& seen, int patientGroup = 3, bool perExam = false) {
    f.modal.on<frmDateEntry>([&seen](frmDateEntry& d) {
        seen.dialogs << QStringLiteral("frmDateEntry");
        d.ui().dtStart->setDate(kStart);
        d.ui().dtEnd->setDate(kEnd);
        d.ui().cmdDate[0]->click();
    });
    f.modal.on<frmDailyReport>([&seen, patientGroup, perExam](frmDailyReport& d) {
        seen.dialogs << QStringLiteral("frmDailyReport");
        d.ui().dtpReportDate->setDate(kStart);
        d.ui().dtpEndDate->setDate(kEnd);
        if (perExam) {
            d.ui().chkOption->setChecked(true);
            d.ui().cboProcedure->setCurrentIndex(0);
            seen.examCode = d.ui().cboProcedure->itemData(0).toString();
        }
        d.ui().cmdOptions[patientGroup]->click();
    });
    f.modal.on<frmReportViewer>([&seen, &f](frmReportViewer& viewer) {
        const auto& report = Program().CurrentReport;
        seen.viewed = true;
        seen.templateFile = report->fileName();
        for (const reports::ParameterField& field : report->parameterFields())
            if (field.hasValue) seen.values << shown(field.value);
        seen.caption = viewer.windowTitle();
        seen.messagesBeforeViewer = static_cast<int>(f.messages.calls().size());
        seen.rows = reports::sheetRows(*report->render());
    });
}

// Opens the main-menu group's button, then clicks the submenu button at the given position within
// that group.
void clickMenuCommand(frmMainMenu& w, int group, int position) {
    w.ui().picMainMenu->cmdMainMenu(group)->click();
    w.ui().picMainMenu->fltSubMenu(position)->click();
}

// "menu:mnuX" clicks a shown item, "call:mnuX" runs a hidden item's command, "nav:g:p"
// clicks the navigation bar's button.
void trigger(frmMainMenu& w, const QString& how) {
    const QStringList parts = how.split(QLatin1Char(':'));
    if (parts.at(0) == QLatin1String("menu")) {
        QVERIFY2(w.ui().menus->isShown(parts.at(1)), qPrintable(parts.at(1)));
        w.ui().menus->item(parts.at(1))->trigger();
    } else if (parts.at(0) == QLatin1String("call")) {
        QVERIFY(!w.ui().menus->isShown(parts.at(1)));
        runReportMenuItem(w, parts.at(1));
    } else {
        clickMenuCommand(w, parts.at(1).toInt(), parts.at(2).toInt());
    }
}

// The site name goes both into every tbHospitalInfo row and into Program().HospClientName, so the
// database and the in-memory context agree. The site decides which template and parameters several
// commands use.
void setReportSite(MainWindowFixture& f, const QString& site) {
    f.db.connection().execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbHospitalInfo SET ClientName = ?"), {site});
    Program().HospClientName = site;
}

// Turns the data table's tokens into the strings shown() produces. The date tokens are fixed text
// matching kStart, kEnd and kNow's date in MM/dd/yyyy. The company, address and user tokens are
// read from Program() at comparison time, and $Exam comes from the exam the options dialog
// recorded. Any other token passes through as a literal.
QStringList expand(const QStringList& tokens, const Observed& seen) {
    const ProgramContext& p = Program();
    QStringList values;
    for (const QString& t : tokens) {
        if (t == QLatin1String("$Start"))
            values << QStringLiteral("10/01/2026");
        else if (t == QLatin1String("$End"))
            values << QStringLiteral("12/31/2026");
        else if (t == QLatin1String("$Today"))
            values << QStringLiteral("12/14/2026");
        else if (t == QLatin1String("$Company"))
            values << p.HospCompany;
        else if (t == QLatin1String("$Address"))
            values << p.HospAddress1;
        else if (t == QLatin1String("$User"))
            values << p.CurrentUser->employeename();
        else if (t == QLatin1String("$Exam"))
            values << seen.examCode;
        else
            values << t;
    }
    return values;
}

// The cell reference of a row and column counted from 0 ("A1").
QString cellRef(int row, int column) {
    return QString(QChar(QLatin1Char('A').unicode() + column)) + QString::number(row + 1);
}

}  // namespace

// m_home serves as HOME for the whole run, so exports land inside a temporary folder that cleanup
// can remove.
class TestReportMenu : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void everyReportCommand_data();
    void everyReportCommand();
    void templateCheck_data();
    void templateCheck();
    void templateOfTheOtherLetterCaseIsAnotherReport();
    void cancelledDateRangeOpensNothing_data();
    void cancelledDateRangeOpensNothing();
    void censusIsPreparedBeforeItsReport_data();
    void censusIsPreparedBeforeItsReport();
    void exportWritesTheReportRows();
    void exportThatCannotBeWrittenEndsTheCommand();

private:
    QTemporaryDir m_home;
};

// Report windows are registered once, before any command runs. HOME and XDG_CONFIG_HOME are set
// before any main window is built, so the documents folder resolves under m_home.
void TestReportMenu::initTestCase() {
    registerReportWindows();
    // The user's documents folder lies in a home of the test's own.
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral("config")).toUtf8());
}

void TestReportMenu::cleanupTestCase() { setReportsFolder(QString()); }

// Runs before every test row and resets the reports folder, which templateCheck and
// templateOfTheOtherLetterCaseIsAnotherReport point elsewhere.
void TestReportMenu::init() {
    setReportsFolder(reporttest::programReportsFolder());
    Clock::setWorkstationClock([] { return kNow; });
}

// Removes Documents so each row starts without it. everyReportCommand asserts that the folder does
// not exist, and exportWritesTheReportRows creates it.
void TestReportMenu::cleanup() {
    Clock::setWorkstationClock({});
    QDir(m_home.filePath(QStringLiteral("Documents"))).removeRecursively();
}

// An empty right means the command needs none. Dialog lists are dates, none or options. Token
// lists are named after their order: S and E are the range, PA is a literal, C is company, A is
// address and U is user.
void TestReportMenu::everyReportCommand_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QStringList>("dialogs");
    QTest::addColumn<int>("patientGroup");
    QTest::addColumn<bool>("perExam");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("exportOffered");

    const QStringList dates{"frmDateEntry"};
    const QStringList none;
    // The arguments are ordered for convenience, with export, patient group and per-exam last so
    // they can default to false, 3 and false. They are still streamed in the column order declared
    // above.
    const auto row = [](const char* name, const char* site, const char* how, const char* right,
                        const QStringList& dialogs, const char* templateFile,
                        const QStringList& values, const char* caption, bool exportOffered = false,
                        int patientGroup = 3, bool perExam = false) {
        QTest::newRow(name) << QString::fromLatin1(site) << QString::fromLatin1(how)
                            << QString::fromLatin1(right) << dialogs << patientGroup << perExam
                            << QString::fromLatin1(templateFile) << values
                            << QString::fromLatin1(caption) << exportOffered;
    };
    const QStringList sePACA{"$Start", "$End", "PA", "$Company", "$Address"};
    const QStringList sePAAC{"$Start", "$End", "PA", "$Address", "$Company"};
    const QStringList seCAU{"$Start", "$End", "$Company", "$Address", "$User"};
    const QStringList seCA{"$Start", "$End", "$Company", "$Address"};
    const QStringList seC{"$Start", "$End", "$Company"};

    row("AuditReport > In-Patient", "GELTAV", "menu:mnuInPatient", "", dates,
        "IncomeReport_Newer.rpt", sePACA, "In-Patient Income Report");
    row("AuditReport > Out-Patient", "GELTAV", "menu:mnuOutPatient", "", dates,
        "IncomeReport_OPDNewer.rpt", sePACA, "Out-Patient Income Report");
    row("Procedures > ABG Monthly", "GELTAV", "menu:mnuABGMonth", "", dates, "PulmoMonthly.rpt",
        {"$Start", "$End"}, "ABG Daily Report");
    row("Procedures > ABG Daily", "GELTAV", "menu:mnuABGDaily", "", dates, "ABGMonthlyReport.rpt",
        seCAU, "ABG Monthly Report");
    row("Procedures > Statistical Report", "GELTAV", "menu:mnuProcedureStat", "", dates,
        "StatisticalReport.rpt", seCAU, "Statistical Report");
    row("Medicines and Supplies > Daily Report", "GELTAV", "menu:mnuMedsSuppliesDaily", "", dates,
        "PulmoMonthlyINV.rpt", seCA, "ABG Monthly Report");
    row("Medicines and Supplies > Statistical Report", "GELTAV", "menu:mnuMedsSuppliesStat", "",
        dates, "StatisticalReportMedsSupplies.rpt", seCAU, "Statistical Report");
    row("Doctor Contribution Report", "BRENVALE", "menu:mnuDoctorContribution", "", dates,
        "DoctorsContribution.rpt",
        {"$Company", "$Address", "Pulmonary Department", "$Start", "$End"},
        "Doctor Contribution Report");
    row("Monthly Report", "BRENVALE", "menu:mnuMonthRepMonth", "16", dates, "PulmoMonthly.rpt",
        sePAAC, "Monthly REPORT");
    row("Monthly Report at PZN", "PZN", "menu:mnuMonthRepMonth", "16", dates, "PulmoMonthly.RPT",
        seC, "Monthly Report", true);
    row("Diagnostic Report", "BRENVALE", "call:mnuMonthDiagnostic", "16", dates,
        "ReportStatistical.rpt", sePAAC, "INCOME REPORT");
    row("Income Report", "TRVK", "menu:mnuMonthIncome", "16", dates, "ReportIncome.rpt", sePAAC,
        "INCOME REPORT");
    row("Income Report at PZN", "PZN", "menu:mnuMonthIncome", "16", dates, "IncomeReport.RPT", seC,
        "Monthly Report", true);
    row("Commission Report", "BRENVALE", "call:mnuCommission", "16", dates, "CommissionReport.rpt",
        {"$Start", "$End", "$Address", "$Company"}, "COMMISSION REPORT");
    row("Requesting Status Report", "BRENVALE", "call:mnuPharmaRequest", "16", dates,
        "rptStatusReport.rpt", seC, "Pharmacy Request Report");
    row("Monthly ABG Report", "TRVK", "menu:mnuABGReport", "", dates, "ABGMonthlyReport.rpt", seCAU,
        "Monthly Report");
    row("Procedure Census Report", "PZN", "menu:mnuProcedureCensus", "16", dates,
        "CensusReport_Procedures.RPT", seC, "Monthly Report", true);
    row("Supplies Census Report", "PZN", "menu:mnuSuppliesCensus", "16", dates,
        "CensusReport_Supplies.RPT", seC, "Monthly Report", true);
    row("Promissory Note Reports", "PZN", "menu:mnuPromissory", "16", dates, "PromissoryNote.RPT",
        seC, "Monthly Report", true);
    row("In Patient Summary Report", "TRVK", "menu:mnuInSummary", "", dates,
        "PulmoMonthlyReport_InPatient.rpt", seCA, "In Patient Summary Report");
    row("Out Patient Summary Report", "TRVK", "menu:mnuOutSummary", "", dates,
        "PulmoMonthlyReport_OutPatient.rpt", seCA, "Out Patient Summary Report");
    row("Cash Patient Summary Report", "TRVK", "menu:mnuCashSummary", "", dates,
        "PulmoMonthlyReport_Cash.rpt", seCA, "Cash Patient Summary Report");
    row("Prepaid Summary Report", "TRVK", "menu:mnuPrepaid", "", dates,
        "PulmoMonthlyReport_Prepaid.rpt", seCA, "In Patient Summary Report");
    row("Equipment Rental Report", "TRVK", "menu:menuRental", "", dates, "RentalReport.rpt",
        {"$Company", "$Address", "$Start", "$End", "$User"}, "Rental Report");
    row("Daily Income > Charge Patients", "BRENVALE", "menu:mnuCharge", "", none,
        "PulmoDailyIncomeReport.RPT", {"A"}, "Daily Income Report (CHARGE PATIENTS)");
    row("Daily Income > Cash Patients", "BRENVALE", "menu:mnuCash", "", none,
        "PulmoDailyIncomeReport.RPT", {"B"}, "Daily Income Report (CHARGE PATIENTS)");

    // The navigation bar's report buttons.
    row("Census by Station", "BRENVALE", "nav:2:3", "11", none, "CensusByStation.RPT", {"$Today"},
        "Census by Station");
    row("All Patient Census", "BRENVALE", "nav:2:4", "12", none, "GrandCensus.RPT", {"$Today"},
        "All Patients Census");
    const QStringList options{"frmDailyReport"};
    // The patient group chosen in frmDailyReport reaches the report as a number. The default group
    // 3 shows as "3", and the per-exam and export-offering rows pick groups 1 and 0, shown as "1"
    // and "0".
    row("Audit Report", "BRENVALE", "nav:3:0", "14", options, "PulmoMonthlyReport.RPT",
        {"$Start", "$End", "3", "$Address"}, "Transaction Report");
    row("Audit Report per exam", "QLB", "nav:3:0", "14", options, "PulmoMonthlyReport_PerExam.RPT",
        {"$Start", "$End", "1", "$Exam", "$Address"}, "Transaction Report", false, 1, true);
    row("Audit Report at PZN", "PZN", "nav:3:0", "14", options, "PulmoMonthlyReport.RPT",
        {"$Start", "$End", "0", "$Address"}, "Transaction Report", true, 0);
    row("Statistical Report", "BRENVALE", "nav:3:1", "15", dates, "PulmoStatisticalReport.RPT", seC,
        "Statistical Report");
}

// When the command needs a right, it is first tried with the rights string "|13", which lacks it.
// It must then say only "Access denied", with no dialog or viewer. After that the right is granted
// as "|" plus its code, for example "|16", and the command runs again.
void TestReportMenu::everyReportCommand() {
    QFETCH(QString, site);
    QFETCH(QString, how);
    QFETCH(QString, right);
    QFETCH(QStringList, dialogs);
    QFETCH(int, patientGroup);
    QFETCH(bool, perExam);
    QFETCH(QString, templateFile);
    QFETCH(QStringList, values);
    QFETCH(QString, caption);
    QFETCH(bool, exportOffered);
    MainWindowFixture f(kUser);
    setReportSite(f, site);
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen, patientGroup, perExam);

    // Without its right the command says "Access denied" and asks nothing.
    if (!right.isEmpty()) {
        f.setRights(kUser, QStringLiteral("|13"));
        trigger(w, how);
        QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("Access denied")});
        QVERIFY(seen.dialogs.isEmpty());
        QVERIFY(!seen.viewed);
        f.messages.clear();
    }

    f.setRights(kUser, right.isEmpty() ? QString() : QStringLiteral("|") + right);
    // Export is declined, so the report is still viewed but nothing is written. The Documents
    // check at the end confirms this.
    f.messages.answer(vbNo);  // not exported: the report is shown all the same
    trigger(w, how);
    QCOMPARE(seen.dialogs, dialogs);
    QVERIFY(!perExam || !seen.examCode.isEmpty());
    // The failure text lists every message shown, which points to the reason when no viewer
    // opened.
    QVERIFY2(seen.viewed, qPrintable(f.messages.texts().join(QLatin1String(" | "))));
    QCOMPARE(seen.templateFile, templateFile);
    QCOMPARE(seen.values, expand(values, seen));
    QCOMPARE(seen.caption, caption);
    QVERIFY(!Program().CurrentReport);
    // Where export is offered, its question is the only message, and it came before the viewer
    // opened, as messagesBeforeViewer of 1 shows.
    if (exportOffered) {
        QCOMPARE(f.messages.texts(),
                 QStringList{QStringLiteral("Do you wish to export the report?")});
        QCOMPARE(f.messages.last().style, vbYesNo);
        QCOMPARE(f.messages.last().title, QStringLiteral("Export Report to Disk"));
        QCOMPARE(seen.messagesBeforeViewer, 1);
    } else {
        QCOMPARE(f.messages.texts(), QStringList{});
    }
    QVERIFY(!QDir(m_home.filePath(QStringLiteral("Documents"))).exists());
}

// Checked rows expect the command's own missing-file message. The other rows expect a different
// message that still names the template.
void TestReportMenu::templateCheck_data() {
    QTest::addColumn<QString>("site");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("templateFile");
    QTest::addColumn<bool>("checked");
    QTest::newRow("Monthly Report") << "BRENVALE"
                                    << "mnuMonthRepMonth"
                                    << "PulmoMonthly.rpt" << true;
    QTest::newRow("Diagnostic Report") << "BRENVALE"
                                       << "mnuMonthDiagnostic"
                                       << "ReportStatistical.rpt" << true;
    QTest::newRow("Income Report") << "KWEN"
                                   << "mnuMonthIncome"
                                   << "ReportIncome.rpt" << true;
    QTest::newRow("Commission Report") << "BRENVALE"
                                       << "mnuCommission"
                                       << "CommissionReport.rpt" << true;
    // At PZN the same items do not test the file: the report service says what is missing.
    QTest::newRow("Monthly Report at PZN") << "PZN"
                                           << "mnuMonthRepMonth"
                                           << "PulmoMonthly.RPT" << false;
    QTest::newRow("Income Report at PZN") << "PZN"
                                          << "mnuMonthIncome"
                                          << "IncomeReport.RPT" << false;
    QTest::newRow("Doctor Contribution Report") << "BRENVALE"
                                                << "mnuDoctorContribution"
                                                << "DoctorsContribution.rpt" << false;
}

// The reports folder is an empty temporary folder, so no template exists. The date dialog is still
// asked first, then exactly one message is shown and no viewer opens. The title must equal
// templateCheckTitle() and end with a major.minor version number.
void TestReportMenu::templateCheck() {
    QFETCH(QString, site);
    QFETCH(QString, item);
    QFETCH(QString, templateFile);
    QFETCH(bool, checked);
    QTemporaryDir empty;
    setReportsFolder(empty.path());
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setReportSite(f, site);
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen);
    runReportMenuItem(w, item);
    QCOMPARE(seen.dialogs, QStringList{QStringLiteral("frmDateEntry")});
    QVERIFY(!seen.viewed);
    QVERIFY(!Program().CurrentReport);
    QCOMPARE(f.messages.calls().size(), 1);  // no export question either
    const QString path = QDir(empty.path()).filePath(templateFile);
    const QString checkMessage =
        QStringLiteral("The file %1 does not exists. Please inform Technical Support.").arg(path);
    if (checked) {
        QCOMPARE(f.messages.last().prompt, checkMessage);
        QCOMPARE(f.messages.last().style, vbCritical | vbOKOnly);
        QCOMPARE(f.messages.last().title, templateCheckTitle());
        QVERIFY(QRegularExpression(QStringLiteral("^PulmoDesk \\d+\\.\\d+$"))
                    .match(f.messages.last().title)
                    .hasMatch());
    } else {
        QVERIFY(f.messages.last().prompt != checkMessage);
        QVERIFY(f.messages.last().prompt.contains(templateFile));
    }
}

// The check that PulmoMonthly.RPT still exists after PulmoMonthly.rpt was removed only holds where
// names differ by letter case. The command looks for its exact name, so it reports the lower-case
// file as missing even though the other case is present.
void TestReportMenu::templateOfTheOtherLetterCaseIsAnotherReport() {
    // The program's templates, without the one the non-PZN "Monthly Report" opens; the
    // other site's "PulmoMonthly.RPT" stays.
    QTemporaryDir folder;
    const QDir shipped(reporttest::programReportsFolder());
    for (const QString& name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), QDir(folder.path()).filePath(name)));
    QVERIFY(QFile::remove(QDir(folder.path()).filePath(QStringLiteral("PulmoMonthly.rpt"))));
    QVERIFY(QFileInfo::exists(QDir(folder.path()).filePath(QStringLiteral("PulmoMonthly.RPT"))));
    setReportsFolder(folder.path());
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setReportSite(f, QStringLiteral("BRENVALE"));
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen);
    runReportMenuItem(w, QStringLiteral("mnuMonthRepMonth"));
    QVERIFY(!seen.viewed);
    QVERIFY(!Program().CurrentReport);
    QCOMPARE(
        f.messages.texts(),
        QStringList{QStringLiteral("The file %1 does not exists. Please inform Technical "
                                   "Support.")
                        .arg(QDir(folder.path()).filePath(QStringLiteral("PulmoMonthly.rpt")))});
}

void TestReportMenu::cancelledDateRangeOpensNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("dialog");
    QTest::newRow("menu item") << "menu:mnuDoctorContribution"
                               << "frmDateEntry";
    QTest::newRow("menu item with a right") << "menu:mnuMonthIncome"
                                            << "frmDateEntry";
    QTest::newRow("statistical button") << "nav:3:1"
                                        << "frmDateEntry";
    QTest::newRow("transaction report exit") << "nav:3:0"
                                             << "frmDailyReport";
}

// These handlers cancel instead of accepting. Each command runs twice to show that a cancelled
// range is not remembered and the dialog is asked again. ReportEndDate is set to a known value
// beforehand, so a cancelled date dialog can be shown to leave it unchanged.
void TestReportMenu::cancelledDateRangeOpensNothing() {
    QFETCH(QString, how);
    QFETCH(QString, dialog);
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen);
    f.modal.on<frmDateEntry>([&seen](frmDateEntry& d) {
        seen.dialogs << QStringLiteral("frmDateEntry");
        d.ui().cmdDate[1]->click();
    });
    f.modal.on<frmDailyReport>([&seen](frmDailyReport& d) {
        seen.dialogs << QStringLiteral("frmDailyReport");
        d.ui().cmdOptions[4]->click();
    });
    Program().ReportEndDate = QDate(2026, 1, 31);
    trigger(w, how);
    trigger(w, how);  // the next command asks again
    QCOMPARE(seen.dialogs, (QStringList{dialog, dialog}));
    QVERIFY(!seen.viewed);
    QVERIFY(f.messages.calls().isEmpty());
    QVERIFY(!Program().CurrentReport);
    // Only the date-entry cases check ReportEndDate. The options-dialog case is checked only for
    // opening nothing.
    if (dialog == QLatin1String("frmDateEntry"))
        QCOMPARE(Program().ReportEndDate, QDate(2026, 1, 31));
}

void TestReportMenu::censusIsPreparedBeforeItsReport_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("kind");
    QTest::newRow("Census by Station") << 3 << "S";
    QTest::newRow("All Patient Census") << 4 << "A";
}

// Census buttons sit at positions 3 and 4 of group 2. The viewer handler replaces script()'s and
// counts tbCensusReport rows of the matching kind for the clock's day while the viewer is open. A
// count above zero proves the census rows were written before the report was shown.
void TestReportMenu::censusIsPreparedBeforeItsReport() {
    QFETCH(int, position);
    QFETCH(QString, kind);
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen);
    int prepared = -1;
    f.modal.on<frmReportViewer>([&](frmReportViewer&) {
        seen.viewed = true;
        prepared = f.db.connection()
                       .open(QStringLiteral("SELECT COUNT(*) FROM PATIENT_DATA.tbCensusReport "
                                            "WHERE CensusKind = ? AND CensusDate = ?"),
                             {kind, QStringLiteral("2026-12-14")})
                       .value(0)
                       .toInt();
    });
    clickMenuCommand(w, 2, position);
    QVERIFY(seen.viewed);
    QVERIFY(prepared > 0);
}

// Documents is created first so the export can be written. The file name joins the template's base
// name with kNow's parts and an .xlsx extension. Both messages come before the viewer, as
// messagesBeforeViewer of 2 shows.
void TestReportMenu::exportWritesTheReportRows() {
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setReportSite(f, QStringLiteral("PZN"));
    frmMainMenu& w = f.load();
    const QString documents = m_home.filePath(QStringLiteral("Documents"));
    QVERIFY(QDir().mkpath(documents));
    Observed seen;
    script(f, seen);
    w.ui().menus->item(QStringLiteral("mnuProcedureCensus"))->trigger();

    const QString file = QDir(documents).filePath(
        QStringLiteral("CensusReport_Procedures.2026.12.14.14.05.09.xlsx"));
    QCOMPARE(f.messages.texts(),
             (QStringList{QStringLiteral("Do you wish to export the report?"),
                          QStringLiteral("Report was successfully exported to ") + file}));
    QCOMPARE(f.messages.last().style, vbInformation);
    QCOMPARE(f.messages.last().title, QStringLiteral("Information"));
    QCOMPARE(seen.messagesBeforeViewer, 2);  // exported first, then shown
    QVERIFY(seen.viewed);

    // The first sheet holds the report as it is shown, row by row.
    const auto cells = reporttest::xlsxCells(file);
    QVERIFY(seen.rows.size() > 3);
    int compared = 0;
    // Each non-empty rendered cell is compared with the sheet cell at the same reference. Commas
    // are removed before reading a number, so "1,250.50" compares as 1250.5 against a numeric
    // cell. Any other cell must match the text exactly.
    for (int r = 0; r < seen.rows.size(); ++r)
        for (int c = 0; c < seen.rows.at(r).size(); ++c) {
            const QString text = seen.rows.at(r).at(c).text;
            if (text.isEmpty()) continue;
            const reporttest::XlsxCell cell = cells.value(cellRef(r, c));
            QString digits = text;
            digits.remove(QLatin1Char(','));
            bool isNumber = false;
            const double number = digits.toDouble(&isNumber);
            if (cell.number && isNumber)
                QCOMPARE(cell.text.toDouble(), number);
            else
                QCOMPARE(cell.text, text);
            ++compared;
        }
    // The count of compared cells must equal the number of sheet cells, so the sheet holds nothing
    // beyond the report's non-empty cells.
    QCOMPARE(compared, static_cast<int>(cells.size()));
}

// Without a Documents folder the export fails. The second message is a critical one naming the
// file, and the command ends without opening the viewer or leaving CurrentReport set.
void TestReportMenu::exportThatCannotBeWrittenEndsTheCommand() {
    MainWindowFixture f(QStringLiteral("ADMIN01"));
    setReportSite(f, QStringLiteral("PZN"));
    frmMainMenu& w = f.load();
    Observed seen;
    script(f, seen);  // no documents folder: it is not created
    w.ui().menus->item(QStringLiteral("mnuPromissory"))->trigger();
    QCOMPARE(f.messages.calls().size(), 2);
    QCOMPARE(f.messages.last().style, vbCritical);
    QVERIFY(f.messages.last().prompt.contains(
        QStringLiteral("PromissoryNote.2026.12.14.14.05.09.xlsx")));
    QVERIFY(!seen.viewed);
    QVERIFY(!Program().CurrentReport);
}

PULMODESK_TEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
