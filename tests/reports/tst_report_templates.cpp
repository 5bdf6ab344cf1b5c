#include <QDir>
#include <QLocale>
#include <QPageLayout>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <algorithm>
#include <tuple>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/SqlScan.h"
#include "platform/reports/PageLayout.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SpreadsheetExport.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/reports/DemoReports.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The department's report templates on the demo hospital: each one opened the way the
// main window opens it (its positional values in the order the report menu passes them),
// filled and written to a PDF that is read back as text.

using namespace demoreports;

class TestReportTemplates : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyMenuReportOpensAndFills_data();
    void everyMenuReportOpensAndFills();
    void censusPreparesThePatientsOfItsDay_data();
    void censusPreparesThePatientsOfItsDay();
    void censusRunsReplaceOnlyTheirOwnRows();
    void censusRefusesATextThatIsNoDate();
    void aRoundMillionPrintsAsMoney();
    void exportedReportKeepsItsRowsAsCells();
    void totalsAreTheSumsOfTheLines_data();
    void totalsAreTheSumsOfTheLines();
    void totalsHoldAtTheEdgesOfThePeriod_data();
    void totalsHoldAtTheEdgesOfThePeriod();
    void nineDigitTotalsStayOnOneLine_data();
    void nineDigitTotalsStayOnOneLine();
    void periodsAreReadAsRangesOfAnIndex();
    void statusReportReadsEveryFormOfARequestDate();
    void incomeMonthlyAndSummaryReportsAgree();
    void headingStaysWithItsFirstRow_data();
    void headingStaysWithItsFirstRow();
    void timesPrintInTheProgramsForm_data();
    void timesPrintInTheProgramsForm();
    void wordsAndFiguresStayWholeOnAnyPaper_data();
    void wordsAndFiguresStayWholeOnAnyPaper();

private:
    enum class AddedLines { None, PeriodEdges, NineDigits };
    void checkTotals(AddedLines added);
};

void TestReportTemplates::everyMenuReportOpensAndFills_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<QString>("census");  // the census procedure run before, if any
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QStringList>("absent");
    for (const MenuReport& report : menuReports())
        QTest::newRow(qPrintable(report.tag))
            << report.file << report.values << report.parameters << report.census << report.today
            << report.expected << report.absent;
}

void TestReportTemplates::everyMenuReportOpensAndFills() {
    QFETCH(QString, file);
    QFETCH(QVariantList, values);
    QFETCH(QStringList, parameters);
    QFETCH(QString, census);
    QFETCH(QDate, today);
    QFETCH(QStringList, expected);
    QFETCH(QStringList, absent);

    Fixture f(today);
    if (!census.isEmpty()) f.t.connection().call(census, {today.toString("yyyy/MM/dd"), QString()});
    const QString text = f.printed(file, values);
    QVERIFY2(f.messages.calls().isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    QVERIFY2(!text.isEmpty(), "nothing printed");

    QStringList declared;
    for (const auto& field : Program().CurrentReport->parameterFields()) declared << field.name;
    QCOMPARE(declared, parameters);

    // SHOW_REPORT_TEXT=1 prints what a report reads, for writing its row of this table.
    if (qEnvironmentVariableIsSet("SHOW_REPORT_TEXT")) qInfo().noquote() << text;
    QVERIFY2(text.startsWith(kCompany), qPrintable(text.left(300)));
    for (const QString& part : expected)
        QVERIFY2(text.contains(part),
                 qPrintable(QStringLiteral("missing \"%1\" in: %2").arg(part, text)));
    for (const QString& part : absent)
        QVERIFY2(!text.contains(part),
                 qPrintable(QStringLiteral("\"%1\" printed in: %2").arg(part, text)));
    // Times of day print in the 12-hour form only.
    static const QRegularExpression twentyFourHour(
        QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?(?![:\\d])(?! [AP]M)"));
    QVERIFY2(!text.contains(twentyFourHour), qPrintable(text));
}

namespace {

QStringList censusRows(db::Connection& c, const QString& kind, const QString& day) {
    QStringList rows;
    const db::RecordSet rs = c.open(
        QStringLiteral("SELECT IdNum, StationID, RoomID, PatientName, AttendingDr "
                       "FROM PATIENT_DATA.tbCensusReport WHERE CensusKind = ? AND CensusDate = ? "
                       "ORDER BY IdNum"),
        {kind, day});
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < rs.columnCount(); ++col) cells << db::textOf(rs.at(r, col));
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace

void TestReportTemplates::censusPreparesThePatientsOfItsDay_data() {
    QTest::addColumn<QVariant>("date");
    QTest::addColumn<QString>("day");
    QTest::addColumn<QStringList>("admissions");
    // 260007 was admitted on 11/28 and went home on 12/05 at 11:30; 260008 came on 12/06.
    const QString flores =
        QStringLiteral("260007|STN3|310|FLORES, CATHERINE UY|GONZALES, ELENA SORIANO");
    QTest::newRow("a date, the day of a discharge")
        << QVariant(QDate(2026, 12, 5)) << "2026-12-05" << QStringList{flores};
    QTest::newRow("the command's text")
        << QVariant(QStringLiteral("2026/12/05")) << "2026-12-05" << QStringList{flores};
    QTest::newRow("the day after the discharge")
        << QVariant(QStringLiteral("2026/12/06")) << "2026-12-06"
        << QStringList{"260008|STN3|301|DIZON, RICARDO MANALANG|REYES, ANTONIO MANALO"};
    QTest::newRow("an earlier stay") << QVariant(QDate(2026, 11, 1)) << "2026-11-01"
                                     << QStringList{
                                            "260087|STN3|310|AQUINO, BENJAMIN SY|MENDOZA, "
                                            "CARMELITA ABAD"};
}

void TestReportTemplates::censusPreparesThePatientsOfItsDay() {
    QFETCH(QVariant, date);
    QFETCH(QString, day);
    QFETCH(QStringList, admissions);
    TestDatabase t;
    for (const char* procedure :
         {"PATIENT_DATA.sp_adm_censusbystation", "Patient_Data..sp_adm_censusallpatient"}) {
        const db::RecordSet result =
            t.connection().call(QString::fromLatin1(procedure), {date, QString()});
        QVERIFY(result.isEmpty());
    }
    QCOMPARE(censusRows(t.connection(), QStringLiteral("S"), day), admissions);
    QCOMPARE(censusRows(t.connection(), QStringLiteral("A"), day), admissions);
}

void TestReportTemplates::censusRunsReplaceOnlyTheirOwnRows() {
    TestDatabase t;
    db::Connection& c = t.connection();
    const QVariantList today{QStringLiteral("2026/12/14"), QString()};
    c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), today);
    c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient"), today);
    c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {QDate(2026, 12, 13), QString()});
    QCOMPARE(censusRows(c, QStringLiteral("S"), QStringLiteral("2026-12-14")).size(), 9);

    // A patient discharged since: the next run of the same day drops him, and only from
    // its own kind of census; another day's rows stay as they were.
    c.execute(
        QStringLiteral("UPDATE PATIENT_DATA.tbPatient SET DcrDate = '2026-12-13 18:00:00' "
                       "WHERE IdNum = '260001'"));
    c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), today);
    const QStringList byStation = censusRows(c, QStringLiteral("S"), QStringLiteral("2026-12-14"));
    QCOMPARE(byStation.size(), 8);
    QVERIFY(byStation.filter(QStringLiteral("260001|")).isEmpty());
    QCOMPARE(censusRows(c, QStringLiteral("A"), QStringLiteral("2026-12-14")).size(), 9);
    QCOMPARE(censusRows(c, QStringLiteral("S"), QStringLiteral("2026-12-13")).size(), 9);
}

void TestReportTemplates::censusRefusesATextThatIsNoDate() {
    TestDatabase t;
    db::Connection& c = t.connection();
    c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"), {QDate(2026, 12, 14), QString()});
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusbystation"),
                                    {QStringLiteral("2026/13/01"), QString()}));
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             c.call(QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient")));
    QCOMPARE(censusRows(c, QStringLiteral("S"), QStringLiteral("2026-12-14")).size(), 9);
}

// Totals the database adds up come back as floating-point numbers; a round million must
// still print as money, not in exponent form.
void TestReportTemplates::aRoundMillionPrintsAsMoney() {
    Fixture f;
    f.t.connection().execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, "
        "Amount, PatientType, RefNum, Quantity, RevenueID, transdate, requeststatus) "
        "VALUES (950, '100002', '260002', 'RU001', 999999.25, 'I', 'C5003PA', 400, "
        "'RU', '2026-12-13 08:00:00', 'X'), "
        "(951, '100002', '260002', 'RU001', 0.75, 'I', 'C5003PA', 1, 'RU', "
        "'2026-12-13 09:00:00', 'X')"));
    QVERIFY(OpenReport(
        ReportPath(QStringLiteral("PulmoMonthly.rpt")), QStringLiteral("CLINICAL_AREA"),
        {QDate(2026, 12, 13), QDate(2026, 12, 13), QStringLiteral("PA"), kAddress, kCompany}));
    const QString html = Program().CurrentReport->render()->bodyHtml;
    QVERIFY(html.contains(QLatin1String(">1,000,000.00<")));
    QVERIFY(!html.contains(QLatin1String("e+06")));
}

// The reports one site exports to a workbook: every row of the report is a row of cells,
// the figures are numbers.
void TestReportTemplates::exportedReportKeepsItsRowsAsCells() {
    Fixture f;
    QVERIFY(OpenReport(ReportPath(QStringLiteral("IncomeReport.RPT")),
                       QStringLiteral("CLINICAL_AREA"), {kStart, kEnd, kCompany}));
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("IncomeReport.xlsx"));
    reports::writeXlsx(*Program().CurrentReport->render(), xlsx);
    const auto cells = reporttest::xlsxCells(xlsx);
    QCOMPARE(cells.value(QStringLiteral("A1")).text, kCompany);
    int total = 0;
    for (int r = 1; r < 60 && total == 0; ++r)
        if (cells.value(QStringLiteral("A%1").arg(r)).text == QLatin1String("GRAND TOTAL"))
            total = r;
    QVERIFY(total > 0);
    const auto at = [&](char column) {
        return cells.value(QStringLiteral("%1%2").arg(column).arg(total));
    };
    QVERIFY(at('B').number && at('C').number && at('D').number);
    QCOMPARE(at('B').text.toDouble(), 18.0);
    QCOMPARE(at('D').text.toDouble(), 19387.0);
    QCOMPARE(cells.value(QStringLiteral("A%1").arg(total - 1)).text, QStringLiteral("Subtotal RU"));
}

namespace {

// The period (bound once: start, end) as Period(FirstDay, LastDay), and its request lines
// straight from the table as L, each with its kind of patient: a reference beginning with an
// upper-case "OR" (an official receipt) is a cash patient's, else the line's patient type
// decides. Procedures count a line of no quantity as one.
const QString kLinesOfPeriod = QStringLiteral(
    "WITH Period AS (SELECT ? AS FirstDay, ? AS LastDay), "
    "L AS (SELECT M.*, "
    "CASE WHEN M.RefNum GLOB 'OR*' THEN 'C' WHEN M.PatientType = 'I' THEN 'I' ELSE 'O' END "
    "AS Kind, MAX(COALESCE(M.Quantity, 0), 1) AS Procedures "
    "FROM CLINICAL_AREA.tbPulmoMaster M JOIN Period "
    "ON date(M.transdate) BETWEEN Period.FirstDay AND Period.LastDay "
    "WHERE COALESCE(M.requeststatus, '') <> 'R') ");

// "a" amount, "n" a count or quantity: as the reports print them.
QString figure(const QVariant& value, QChar kind) {
    const double number = value.toDouble();
    return kind == QLatin1Char('a') ? QLocale(QLocale::English).toString(number, 'f', 2)
                                    : QString::number(number, 'g', 15);
}

// The printed lines an independent sum expects: "kinds|SELECT label, figures..." over L.
QStringList expectedLines(db::Connection& c, const QString& check, const QDate& start,
                          const QDate& end) {
    const QString kinds = check.section(QLatin1Char('|'), 0, 0);
    const QString select = check.section(QLatin1Char('|'), 1);
    const db::RecordSet rs = c.open(kLinesOfPeriod + select, {start, end});
    QStringList lines;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells{db::textOf(rs.at(r, 0))};
        for (int col = 1; col < rs.columnCount(); ++col)
            cells << figure(rs.at(r, col), kinds.at(col - 1));
        lines << cells.join(QLatin1Char(' '));
    }
    return lines;
}

// A charge-slip line whose reference merely starts with a lower-case "or": no receipt, so it
// is the in-patient's like any slip.
void addLowerCaseReferenceLine(db::Connection& c) {
    c.execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "PatientType, RefNum, Quantity, RevenueID, transdate, requeststatus) VALUES (960, "
        "'100002', '260002', 'P004', 275.00, 'I', 'or5003', 1, 'PA', '2026-12-11 10:00:00', "
        "'X')"));
}

// The figures printed after a label: "GRAND TOTAL 14 31 17,747.00" gives {14, 31, 17,747.00}.
QStringList figuresAfter(const QString& text, const QString& label, int count) {
    const int at = text.indexOf(label);
    if (at < 0) return {};
    return text.mid(at + label.size()).split(QLatin1Char(' '), Qt::SkipEmptyParts).mid(0, count);
}

}  // namespace

void TestReportTemplates::totalsAreTheSumsOfTheLines_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("census");  // the census procedure run before, if any
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QDate>("end");
    QTest::addColumn<QStringList>("checks");

    const QString all = QStringLiteral("COUNT(*), TOTAL(Quantity), TOTAL(Amount) FROM L");
    const QString byKind = QStringLiteral(
        "TOTAL(Kind = 'I'), TOTAL(CASE WHEN Kind = 'I' THEN Amount END), "
        "TOTAL(Kind = 'O'), TOTAL(CASE WHEN Kind = 'O' THEN Amount END), "
        "TOTAL(Kind = 'C'), TOTAL(CASE WHEN Kind = 'C' THEN Amount END), "
        "COUNT(*), TOTAL(Amount) FROM L");
    const QString kindName = QStringLiteral(
        "CASE Kind WHEN 'I' THEN 'IN-PATIENTS' WHEN 'O' THEN 'OUT-PATIENTS' "
        "ELSE 'CASH PATIENTS' END");
    const QString summaryTotal = QStringLiteral(
        "na|SELECT 'GRAND TOTAL (' || COUNT(*) || ' line(s))', TOTAL(Quantity), "
        "TOTAL(Amount) FROM L");
    const QString byProcedures = QStringLiteral(
        "TOTAL(CASE WHEN Kind = 'I' THEN Procedures END), "
        "TOTAL(CASE WHEN Kind = 'O' THEN Procedures END), "
        "TOTAL(CASE WHEN Kind = 'C' THEN Procedures END), TOTAL(Procedures) "
        "FROM L LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = L.ItemID "
        "WHERE L.RevenueID = 'PA'");
    const QString pa = QStringLiteral("PA");
    // The census counts each exam's different patients of each kind; a classification's
    // figures are the sums of its exams'.
    const QString patientsPerExam = QStringLiteral(
        "TOTAL(InPatients), TOTAL(OutPatients), TOTAL(CashPatients), TOTAL(AllPatients), "
        "TOTAL(Procedures) FROM (SELECT COALESCE(NULLIF(E.Classification, ''), 'OTHERS') "
        "AS Classification, COUNT(DISTINCT CASE WHEN Kind = 'I' THEN HospNum END) AS InPatients, "
        "COUNT(DISTINCT CASE WHEN Kind = 'O' THEN HospNum END) AS OutPatients, "
        "COUNT(DISTINCT CASE WHEN Kind = 'C' THEN HospNum END) AS CashPatients, "
        "COUNT(DISTINCT Kind || HospNum) AS AllPatients, TOTAL(Procedures) AS Procedures "
        "FROM L LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = L.ItemID "
        "WHERE L.RevenueID = 'PA' GROUP BY L.ItemID)");
    // Medicines and supplies: the lines of the stock-card revenue codes.
    const QString medsAndSupplies = QStringLiteral(
        "L JOIN BUILD_FILE.tbcorevenuecode R ON R.RevenueID = L.RevenueID "
        "AND R.StockCardRevenueID IN ('CS', 'PH')");
    const QString quantitiesByKind = QStringLiteral(
        "TOTAL(CASE WHEN Kind = 'I' THEN Quantity END), "
        "TOTAL(CASE WHEN Kind = 'O' THEN Quantity END), "
        "TOTAL(CASE WHEN Kind = 'C' THEN Quantity END), TOTAL(Quantity)");
    const QString doctorName = QStringLiteral(
        "COALESCE(D.LastName || ', ' || D.FirstName || COALESCE(' ' || NULLIF(D.MiddleName, ''), "
        "''), L.ItemID)");

    const QString classification =
        QStringLiteral("COALESCE(NULLIF(E.Classification, ''), 'OTHERS')");
    // Procedures and amounts of each kind of patient, the department's exams only.
    const QString procedurePerKind = QStringLiteral(
        "TOTAL(CASE WHEN Kind = 'I' THEN Procedures END), "
        "TOTAL(CASE WHEN Kind = 'I' THEN Amount END), "
        "TOTAL(CASE WHEN Kind = 'O' THEN Procedures END), "
        "TOTAL(CASE WHEN Kind = 'O' THEN Amount END), "
        "TOTAL(CASE WHEN Kind = 'C' THEN Procedures END), "
        "TOTAL(CASE WHEN Kind = 'C' THEN Amount END), TOTAL(Procedures), TOTAL(Amount) "
        "FROM L LEFT JOIN BUILD_FILE.tbcoZorExam E ON E.ZorExamID = L.ItemID "
        "WHERE L.RevenueID = 'PA'");
    // The requesting doctor of the doctor's file, else the name on the line.
    const QString requestingDoctor = QStringLiteral(
        "COALESCE(Q.LastName || ', ' || Q.FirstName || COALESCE(' ' || NULLIF(Q.MiddleName, ''), "
        "''), NULLIF(TRIM(L.DoctorName), ''), 'NO REQUESTING DOCTOR')");

    struct Period {
        const char* name;
        QDate start, end;
    };
    for (const Period& p : {Period{"quarter", kStart, kEnd},
                            Period{"empty", QDate(2025, 1, 1), QDate(2025, 3, 31)}}) {
        const QVariant start = p.start, end = p.end;
        const auto row = [&](const char* name, const char* census = "") {
            return &(QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(name, p.name)))
                     << QString::fromLatin1(name) << QString::fromLatin1(census));
        };
        *row("IncomeReport_Newer.rpt")
            << QVariantList{start, end, pa, kCompany, kAddress} << p.start << p.end
            << QStringList{"nna|SELECT 'Subtotal ' || RevenueID, " + all +
                               " WHERE Kind = 'I' GROUP BY RevenueID",
                           "nna|SELECT 'GRAND TOTAL', " + all + " WHERE Kind = 'I'"};
        *row("IncomeReport_OPDNewer.rpt")
            << QVariantList{start, end, pa, kCompany, kAddress} << p.start << p.end
            << QStringList{"nna|SELECT 'Subtotal ' || RevenueID, " + all +
                               " WHERE Kind = 'O' GROUP BY RevenueID",
                           "nna|SELECT 'GRAND TOTAL', " + all + " WHERE Kind = 'O'"};
        *row("PulmoMonthly.rpt") << QVariantList{start, end, pa, kAddress, kCompany} << p.start
                                 << p.end
                                 << QStringList{"nananana|SELECT 'Subtotal ' || RevenueID, " +
                                                    byKind + " GROUP BY RevenueID",
                                                "nananana|SELECT 'GRAND TOTAL', " + byKind};
        *row("PulmoMonthly.RPT") << QVariantList{start, end, kCompany} << p.start << p.end
                                 << QStringList{"nna|SELECT 'Subtotal ' || " + kindName + ", " +
                                                    all + " GROUP BY Kind",
                                                "nna|SELECT 'GRAND TOTAL', " + all};
        for (const char* income : {"ReportIncome.rpt", "IncomeReport.RPT"})
            *row(income) << QVariantList{start, end, pa, kAddress, kCompany} << p.start << p.end
                         << QStringList{"nna|SELECT 'Subtotal ' || RevenueID, " + all +
                                            " GROUP BY RevenueID",
                                        "nna|SELECT 'GRAND TOTAL', " + all};
        *row("PulmoMonthlyReport_InPatient.rpt")
            << QVariantList{start, end, kCompany, kAddress} << p.start << p.end
            << QStringList{summaryTotal + " WHERE Kind = 'I'"};
        *row("PulmoMonthlyReport_OutPatient.rpt")
            << QVariantList{start, end, kCompany, kAddress} << p.start << p.end
            << QStringList{summaryTotal + " WHERE Kind = 'O'"};
        *row("PulmoMonthlyReport_Cash.rpt")
            << QVariantList{start, end, kCompany, kAddress} << p.start << p.end
            << QStringList{
                   "na|SELECT 'Total of receipt ' || RefNum, TOTAL(Quantity), "
                   "TOTAL(Amount) FROM L WHERE Kind = 'C' GROUP BY RefNum",
                   summaryTotal + " WHERE Kind = 'C'"};
        for (const auto& [group, kinds] :
             {std::pair{0, QStringLiteral(" WHERE Kind = 'I'")},
              std::pair{2, QStringLiteral(" WHERE Kind = 'C'")}, std::pair{3, QString()}})
            QTest::newRow(
                qPrintable(QStringLiteral("PulmoMonthlyReport.RPT %1, %2").arg(group).arg(p.name)))
                << QStringLiteral("PulmoMonthlyReport.RPT") << QString()
                << QVariantList{usDate(p.start), usDate(p.end), group, kAddress} << p.start << p.end
                << QStringList{
                       "na|SELECT 'Total for ' || strftime('%m/%d/%Y', transdate) || "
                       "' (' || COUNT(*) || ' line(s))', TOTAL(Quantity), TOTAL(Amount) "
                       "FROM L" +
                           kinds + " GROUP BY date(transdate)",
                       summaryTotal + kinds};
        // The demo hospital's one blood gas exam is P003.
        *row("ABGMonthlyReport.rpt")
            << QVariantList{start, end, kCompany, kAddress, kUser} << p.start << p.end
            << QStringList{
                   "nna|SELECT 'Total for ' || strftime('%m/%d/%Y', transdate), "
                   "COUNT(*), TOTAL(Procedures), TOTAL(Amount) FROM L "
                   "WHERE ItemID = 'P003' GROUP BY date(transdate)",
                   "nna|SELECT 'GRAND TOTAL', COUNT(*), TOTAL(Procedures), "
                   "TOTAL(Amount) FROM L WHERE ItemID = 'P003'"};
        *row("StatisticalReport.rpt")
            << QVariantList{start, end, kCompany, kAddress, kUser} << p.start << p.end
            << QStringList{"nnnn|SELECT 'Subtotal ' || E.Classification, " + byProcedures +
                               " GROUP BY E.Classification",
                           "nnnn|SELECT 'GRAND TOTAL', " + byProcedures};
        *row("CensusReport_Procedures.RPT")
            << QVariantList{start, end, kCompany} << p.start << p.end
            << QStringList{"nnnnn|SELECT 'Subtotal ' || Classification, " + patientsPerExam +
                               " GROUP BY Classification",
                           "nnnnn|SELECT 'GRAND TOTAL', " + patientsPerExam,
                           "n|SELECT 'patients served:', COUNT(DISTINCT HospNum) "
                           "FROM L WHERE RevenueID = 'PA'"};
        *row("CensusReport_Supplies.RPT")
            << QVariantList{start, end, kCompany} << p.start << p.end
            << QStringList{
                   "nnnn|SELECT 'Subtotal ' || L.RevenueID, " + quantitiesByKind + " FROM " +
                       medsAndSupplies + " GROUP BY L.RevenueID",
                   "nnnn|SELECT 'GRAND TOTAL', " + quantitiesByKind + " FROM " + medsAndSupplies};
        *row("StatisticalReportMedsSupplies.rpt")
            << QVariantList{start, end, kCompany, kAddress, kUser} << p.start << p.end
            << QStringList{"nnnna|SELECT 'Subtotal ' || L.RevenueID, " + quantitiesByKind +
                               ", TOTAL(Amount) FROM " + medsAndSupplies + " GROUP BY L.RevenueID",
                           "nnnna|SELECT 'GRAND TOTAL', " + quantitiesByKind +
                               ", TOTAL(Amount) FROM " + medsAndSupplies};
        *row("PulmoMonthlyINV.rpt")
            << QVariantList{start, end, kCompany, kAddress} << p.start << p.end
            << QStringList{
                   "na|SELECT strftime('%m/%d/%Y', transdate) || ' ' || L.RevenueID || "
                   "' ' || L.ItemID || ' ' || COALESCE(I.ItemName, L.ItemID), "
                   "TOTAL(Quantity), TOTAL(Amount) FROM " +
                       medsAndSupplies +
                       " LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = L.ItemID "
                       "GROUP BY date(transdate), L.ItemID",
                   "na|SELECT 'Total for ' || strftime('%m/%d/%Y', transdate), "
                   "TOTAL(Quantity), TOTAL(Amount) FROM " +
                       medsAndSupplies + " GROUP BY date(transdate)",
                   "na|SELECT 'GRAND TOTAL', TOTAL(Quantity), TOTAL(Amount) FROM " +
                       medsAndSupplies};
        *row("CommissionReport.rpt")
            << QVariantList{start, end, kAddress, kCompany} << p.start << p.end
            << QStringList{"a|SELECT 'Subtotal DR. ' || " + doctorName +
                               " || ' (' || COUNT(*) || "
                               "' fee(s))', TOTAL(Amount) FROM L LEFT JOIN BUILD_FILE.tbcodoctor D "
                               "ON D.DoctorID = L.ItemID WHERE RevenueID = 'MD' GROUP BY L.ItemID",
                           "a|SELECT 'GRAND TOTAL (' || COUNT(*) || ' fee(s))', TOTAL(Amount) "
                           "FROM L WHERE RevenueID = 'MD'"};
        *row("DoctorsContribution.rpt")
            << QVariantList{kCompany, kAddress, QStringLiteral("Pulmonary Department"), start, end}
            << p.start << p.end
            << QStringList{"nna|SELECT 'Subtotal ' || " + requestingDoctor + ", " + all +
                               " LEFT JOIN BUILD_FILE.tbcodoctor Q ON Q.DoctorID = L.DoctorID "
                               "GROUP BY 1",
                           "nna|SELECT 'GRAND TOTAL', " + all};
        *row("ReportStatistical.rpt")
            << QVariantList{start, end, pa, kAddress, kCompany} << p.start << p.end
            << QStringList{"nananana|SELECT 'Subtotal ' || " + classification + ", " +
                               procedurePerKind + " GROUP BY 1",
                           "nananana|SELECT 'GRAND TOTAL', " + procedurePerKind};
        *row("PulmoStatisticalReport.RPT")
            << QVariantList{start, end, kCompany} << p.start << p.end
            << QStringList{"nnnn|SELECT 'Subtotal ' || " + classification + ", " + byProcedures +
                               " GROUP BY 1",
                           "nnnn|SELECT 'GRAND TOTAL', " + byProcedures};
        *row("PulmoMonthlyReport_PerExam.RPT")
            << QVariantList{usDate(p.start), usDate(p.end), 0, QStringLiteral("P004"), kAddress}
            << p.start << p.end
            << QStringList{
                   "na|SELECT 'Total for ' || strftime('%m/%d/%Y', transdate) || ' (' || "
                   "COUNT(*) || ' line(s))', TOTAL(Quantity), TOTAL(Amount) FROM L "
                   "WHERE ItemID = 'P004' AND Kind = 'I' GROUP BY date(transdate)",
                   "na|SELECT 'GRAND TOTAL (' || COUNT(*) || ' line(s))', TOTAL(Quantity), "
                   "TOTAL(Amount) FROM L WHERE ItemID = 'P004' AND Kind = 'I'"};
        // Paid assessments of admitted patients, by the day of their receipt.
        const QString prepaid = QStringLiteral(
            "FROM BILLING.tbCashAssessment A JOIN Period ON date(COALESCE(A.ORDate, "
            "A.AssessDate)) BETWEEN Period.FirstDay AND Period.LastDay "
            "WHERE COALESCE(A.Ornumber, '') <> '' AND COALESCE(TRIM(A.Status), '') <> 'REVOKED' "
            "AND A.IdNum IN (SELECT IdNum FROM PATIENT_DATA.tbPatient)");
        *row("PulmoMonthlyReport_Prepaid.rpt")
            << QVariantList{start, end, kCompany, kAddress} << p.start << p.end
            << QStringList{
                   "a|SELECT 'Total of ' || PatientName, TOTAL(Amount) " + prepaid +
                       " GROUP BY IdNum",
                   "a|SELECT 'GRAND TOTAL (' || COUNT(*) || ' line(s))', TOTAL(Amount) " + prepaid};
        // The department's requests to the pharmacy and the central supply, by status.
        const QString wardRequests = QStringLiteral(
            "FROM STATION.tbNurseCommunicationFile N JOIN Period ON date(N.RequestDate) "
            "BETWEEN Period.FirstDay AND Period.LastDay "
            "WHERE N.RequestingDeptID = 'PA' AND N.DepartmentID IN ('PH', 'CS')");
        const QString requestStatus = QStringLiteral(
            "CASE WHEN COALESCE(N.RecordStatus, '') IN ('X', 'W', '1') THEN 'PROCESSED' "
            "WHEN N.RecordStatus IN ('R', 'C') THEN 'REVOKED' ELSE 'PENDING' END");
        *row("rptStatusReport.rpt")
            << QVariantList{start, end, kCompany} << p.start << p.end
            << QStringList{"|SELECT " + requestStatus + " || ': ' || COUNT(*) || ' request(s)' " +
                               wardRequests + " GROUP BY " + requestStatus,
                           "|SELECT 'TOTAL: ' || COUNT(*) || ' request(s)' " + wardRequests};
        *row("RentalReport.rpt")
            << QVariantList{kCompany, kAddress, start, end, kUser} << p.start << p.end
            << QStringList{
                   "na|SELECT 'Subtotal ' || COALESCE(R.Revenue, L.RevenueID) || ' (' || "
                   "COUNT(*) || ' rental(s))', TOTAL(Quantity), TOTAL(Amount) FROM L "
                   "LEFT JOIN BUILD_FILE.tbcorevenuecode R ON R.RevenueID = L.RevenueID "
                   "WHERE L.RevenueID IN ('RU', 'RN') GROUP BY L.RevenueID",
                   "na|SELECT 'GRAND TOTAL (' || COUNT(*) || ' rental(s))', "
                   "TOTAL(Quantity), TOTAL(Amount) FROM L "
                   "WHERE RevenueID IN ('RU', 'RN')"};
        // Unpaid: no official receipt yet and not revoked.
        const QString unpaid = QStringLiteral(
            "FROM BILLING.tbCashAssessment A JOIN Period "
            "ON date(A.AssessDate) BETWEEN Period.FirstDay AND Period.LastDay "
            "WHERE COALESCE(A.Ornumber, '') = '' AND COALESCE(TRIM(A.Status), '') <> 'REVOKED'");
        *row("PromissoryNote.RPT")
            << QVariantList{start, end, kCompany} << p.start << p.end
            << QStringList{"a|SELECT 'Amount due on ' || refnum, TOTAL(Amount) " + unpaid +
                               " GROUP BY refnum",
                           "a|SELECT 'TOTAL UNPAID', TOTAL(Amount) " + unpaid};
        // The daily income report covers the workstation's day: charge patients (kind "A")
        // and cash patients paying by official receipt (kind "B").
        const QString dailyTotals =
            QStringLiteral("TOTAL(Quantity), TOTAL(Amount) FROM L WHERE Kind ");
        for (const auto& [kind, day, kinds] :
             {std::tuple{"A", QDate(2026, 12, 9), QStringLiteral("IN ('I', 'O')")},
              std::tuple{"B", QDate(2026, 12, 12), QStringLiteral("= 'C'")}}) {
            const QDate today = p.start == kStart ? day : p.end;
            QTest::newRow(qPrintable(QStringLiteral("PulmoDailyIncomeReport.RPT %1, %2")
                                         .arg(QLatin1String(kind), QLatin1String(p.name))))
                << QStringLiteral("PulmoDailyIncomeReport.RPT") << QString()
                << QVariantList{QString::fromLatin1(kind)} << today << today
                << QStringList{"na|SELECT 'Total of ' || RefNum, " + dailyTotals + kinds +
                                   " GROUP BY RefNum",
                               "na|SELECT 'TOTAL FOR THE DAY (' || COUNT(*) || ' line(s))', " +
                                   dailyTotals + kinds};
        }
        // The census of one day, the period's last: the patients admitted on or before it and
        // not discharged before it, counted per station.
        const QDate censusDay = p.start == kStart ? kCensusDay : p.end;
        const QString inHospital = QStringLiteral(
            "FROM PATIENT_DATA.tbPatient P JOIN Period "
            "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
            "WHERE date(P.AdmDate) <= Period.LastDay "
            "AND (COALESCE(P.DcrDate, '') = '' OR date(P.DcrDate) >= Period.LastDay)");
        const QString station = QStringLiteral("COALESCE(NULLIF(R.StationID, ''), 'NO STATION')");
        QTest::newRow(qPrintable(QStringLiteral("CensusByStation.RPT, %1").arg(p.name)))
            << QStringLiteral("CensusByStation.RPT")
            << QStringLiteral("PATIENT_DATA.sp_adm_censusbystation")
            << QVariantList{usDate(censusDay)} << censusDay << censusDay
            << QStringList{"|SELECT 'Patients in ' || " + station + " || ': ' || COUNT(*) " +
                               inHospital + " GROUP BY " + station,
                           "|SELECT 'TOTAL PATIENTS: ' || COUNT(*) " + inHospital};
        QTest::newRow(qPrintable(QStringLiteral("GrandCensus.RPT, %1").arg(p.name)))
            << QStringLiteral("GrandCensus.RPT")
            << QStringLiteral("PATIENT_DATA.sp_adm_censusallpatient")
            << QVariantList{usDate(censusDay)} << censusDay << censusDay
            << QStringList{"n|SELECT " + station + ", COUNT(*) " + inHospital + " GROUP BY 1",
                           "n|SELECT 'TOTAL', COUNT(*) " + inHospital,
                           "|SELECT 'TOTAL PATIENTS: ' || COUNT(*) " + inHospital};
    }
}

namespace {

QString isoDay(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// The edges of the days from `first` to `last`, to the second: the last second before them,
// their first and their last second, the first second after them, and the last day without
// a time.
QStringList edgesOf(const QDate& first, const QDate& last) {
    return {isoDay(first.addDays(-1)) + QStringLiteral(" 23:59:59"),
            isoDay(first) + QStringLiteral(" 00:00:00"), isoDay(last) + QStringLiteral(" 23:59:59"),
            isoDay(last.addDays(1)) + QStringLiteral(" 00:00:00"), isoDay(last)};
}

// Rows dated at the edges of the period from `start` to `end` in every table a report reads
// by period: request lines (an in-patient's exam, a cash patient's receipt line, a supply),
// unpaid and paid cash assessments, requests to the pharmacy; and the last day, as a census
// day, gets admissions and discharges at its edges.
void addPeriodEdges(db::Connection& c, const QDate& start, const QDate& end) {
    const QStringList period = edgesOf(start, end);
    const QStringList censusDay = edgesOf(end, end);
    for (int n = 0; n < period.size(); ++n) {
        const QString& at = period.at(n);
        const double amount = 100 + 10 * n + 0.25;
        c.execute(
            QStringLiteral(
                "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, "
                "ItemID, Amount, DoctorID, PatientType, RefNum, Quantity, RevenueID, "
                "transdate, requeststatus) VALUES "
                "(?, '100002', '260002', 'P004', ?, 'D001', 'I', 'C5003PA', 1, 'PA', ?, 'X'), "
                "(?, '100002', '260002', 'P005', ?, 'D001', 'O', 'OR7001', 1, 'PA', ?, 'X'), "
                "(?, '100002', '260002', '200005', ?, 'D001', 'I', 'C5003PA', 2, 'CS', ?, 'X')"),
            {9700 + 3 * n, amount, at, 9701 + 3 * n, amount + 1, at, 9702 + 3 * n, amount + 2, at});
        c.execute(
            QStringLiteral("INSERT INTO BILLING.tbCashAssessment (refnum, PatientName, AssessDate, "
                           "RevenueID, ItemID, Quantity, Amount, IdNum, HospNum, Ornumber, ORDate) "
                           "VALUES (?, 'EDGE, UNPAID', ?, 'PA', 'P004', 1, ?, '260002', '100002', "
                           "NULL, NULL), "
                           "(?, 'EDGE, PAID', ?, 'PA', 'P004', 1, ?, '260002', '100002', ?, ?)"),
            {QStringLiteral("PA97%1").arg(n), at.left(10), amount + 3,
             QStringLiteral("PA98%1").arg(n), isoDay(start.addDays(-1)), amount + 4,
             QStringLiteral("OR98%1").arg(n), at});
        c.execute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, ItemID, "
                           "Quantity, RequestDate, DepartmentID, RequestingDeptID, RequestNum) "
                           "VALUES ('100002', '260002', '100001', 1, ?, 'PH', 'PA', ?)"),
            {at, QStringLiteral("EDGE%1").arg(n)});
        c.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AdmDate, DcrDate, "
                           "RoomID) VALUES (?, '100002', ?, NULL, '305'), "
                           "(?, '100002', '2020-01-02 08:00:00', ?, '305')"),
            {QStringLiteral("EDGEA%1").arg(n), censusDay.at(n), QStringLiteral("EDGED%1").arg(n),
             censusDay.at(n)});
    }
}

// Three exams of a third of a billion each in the demo's quarter, an in-patient's, an
// out-patient's and a cash patient's: the quarter's totals reach 999,0xx,xxx.xx.
void addNineDigitLines(db::Connection& c) {
    c.execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "DoctorID, PatientType, RefNum, Quantity, RevenueID, transdate, requeststatus) VALUES "
        "(9900, '100002', '260002', 'P001', 333016979.94, 'D001', 'I', 'C5003PA', 1, 'PA', "
        "'2026-11-16 09:00:00', 'X'), "
        "(9901, '100002', '260002', 'P005', 333016979.94, 'D001', 'O', 'C5004PA', 1, 'PA', "
        "'2026-11-16 10:00:00', 'X'), "
        "(9902, '100002', '260002', 'P005', 333016979.94, 'D001', 'O', 'OR7002', 1, 'PA', "
        "'2026-11-16 11:00:00', 'X')"));
}

}  // namespace

// Every subtotal and total a report prints is the sum of the lines it stands for, summed
// here straight over the request lines; a period without lines prints zeros.
void TestReportTemplates::totalsAreTheSumsOfTheLines() { checkTotals(AddedLines::None); }

// Lines of a period's first and last second count, those a second outside it do not.
void TestReportTemplates::totalsHoldAtTheEdgesOfThePeriod_data() {
    totalsAreTheSumsOfTheLines_data();
}

void TestReportTemplates::totalsHoldAtTheEdgesOfThePeriod() {
    checkTotals(AddedLines::PeriodEdges);
}

// Amounts and counts never break over two lines (a bold "3,016,979.94" once printed "3," above
// "016,979.94"): with nine-digit amounts every total still reads whole on its row.
void TestReportTemplates::nineDigitTotalsStayOnOneLine_data() { totalsAreTheSumsOfTheLines_data(); }

void TestReportTemplates::nineDigitTotalsStayOnOneLine() { checkTotals(AddedLines::NineDigits); }

void TestReportTemplates::checkTotals(AddedLines added) {
    QFETCH(QString, file);
    QFETCH(QString, census);
    QFETCH(QVariantList, values);
    QFETCH(QDate, start);
    QFETCH(QDate, end);
    QFETCH(QStringList, checks);

    // The workstation's day is the period's last: the daily report reads it, the others
    // print their period.
    Fixture f(end);
    addLowerCaseReferenceLine(f.t.connection());
    if (added == AddedLines::PeriodEdges) addPeriodEdges(f.t.connection(), start, end);
    if (added == AddedLines::NineDigits) addNineDigitLines(f.t.connection());
    if (!census.isEmpty()) f.t.connection().call(census, {end, QString()});
    const QString text = f.printed(file, values);
    QVERIFY2(!text.isEmpty(), qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    for (const QString& check : checks) {
        const QStringList lines = expectedLines(f.t.connection(), check, start, end);
        // The demo's lines start with its quarter; the empty period lies before it.
        if (start >= kStart) QVERIFY2(!lines.isEmpty(), qPrintable(check));
        for (const QString& line : lines)
            QVERIFY2(text.contains(line),
                     qPrintable(QStringLiteral("missing \"%1\" in: %2").arg(line, text)));
    }
}

// A report's period is a range of stored date-times that an index reads, not a function of
// every row's date: a hospital's years of lines are never all read for one month. The ward's
// request dates are the exception: other programs write them in several forms, which no range
// of the stored text finds, so a period of the moments they name (READ_MOMENT) reads the ward's
// lines through the index of what else the report compares (its departments), never a request
// file whole.
void TestReportTemplates::periodsAreReadAsRangesOfAnIndex() {
    TestDatabase t;
    const QDir folder(reporttest::programReportsFolder());
    const QRegularExpression indexRange(
        QStringLiteral(R"(USING (COVERING )?INDEX \S+ \(.*>\? AND .*<\?\))"));
    const QRegularExpression wardLinesSearched(
        QStringLiteral(R"(^SEARCH [\w.]*tbNurse\w* USING (COVERING )?INDEX )"));
    int periods = 0;
    for (const QString& name :
         folder.entryList({QStringLiteral("*.rpt"), QStringLiteral("*.RPT")}, QDir::Files)) {
        for (const reports::QueryDecl& query :
             reports::Template::load(folder.filePath(name)).queries) {
            const bool period =
                query.sql.contains(QLatin1String(":End"), Qt::CaseInsensitive) ||
                (query.sql.contains(QLatin1String(":PrintDate"), Qt::CaseInsensitive) &&
                 query.sql.contains(QLatin1String("transdate"), Qt::CaseInsensitive));
            if (!period) continue;
            ++periods;
            QVariantMap binds;
            for (const db::SqlToken& token : db::scanSql(query.sql))
                if (token.kind == db::SqlToken::Parameter) binds.insert(token.first, QString());
            for (const char* day : {"Start", "End", "PrintDate"})
                if (binds.contains(QLatin1String(day)))
                    binds.insert(QLatin1String(day), QStringLiteral("2026-12-01"));
            const db::RecordSet plan =
                t.connection().open(QStringLiteral("EXPLAIN QUERY PLAN ") + query.sql, binds);
            QStringList steps;
            for (int r = 0; r < plan.recordCount(); ++r)
                steps << plan.at(r, QStringLiteral("detail")).toString();
            const bool moments = query.sql.contains(QLatin1String("READ_MOMENT("));
            QVERIFY2(!steps.filter(moments ? wardLinesSearched : indexRange).isEmpty() &&
                         steps.filter(QRegularExpression(QStringLiteral("^SCAN [\\w.]*tbNurse")))
                             .isEmpty(),
                     qPrintable(name + QLatin1Char(' ') + query.name + QStringLiteral(": ") +
                                steps.join(QStringLiteral("; "))));
        }
    }
    QVERIFY(periods > 25);
}

// The ward's programs write a request date in several forms: the status report's period takes a
// line by the moment its date names (a day alone in its day), whatever the form, lists the lines
// in that order with their dates as stored, and leaves out a date the program cannot read.
void TestReportTemplates::statusReportReadsEveryFormOfARequestDate() {
    Fixture f;
    const QList<std::pair<const char*, const char*>> lines = {
        {"50109", "12/13/2026 4:20:00 PM"},  // the moment of the demo's pending line 50007
        {"50101", "10/1/2026 0:15 AM"},      // the period's first day
        {"50102", "12/31/2026"},             // its last day, alone
        {"50103", "2026-12-10  9:00PM"},
        {"50190", "9/30/2026 11:59:59 PM"},  // outside the period
        {"50191", "1/1/2027 0:00 AM"},
        {"50192", "ASAP"}};  // in no period
    for (const auto& [request, date] : lines)
        f.t.connection().execute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, ItemID, "
                           "Quantity, RequestDate, DepartmentID, RequestingDeptID, RequestNum, "
                           "RecordStatus) VALUES ('100001', '260001', '100003', 1, ?, 'PH', 'PA', "
                           "?, '')"),
            {QString::fromLatin1(date), QString::fromLatin1(request)});
    const QString text = f.printed(QStringLiteral("rptStatusReport.rpt"), {kStart, kEnd, kCompany});
    for (const char* shown : {"PENDING: 5 request(s)", "TOTAL: 6 request(s)",
                              "12/13/2026 4:20:00 PM 50109", "12/31/2026 50102"})
        QVERIFY2(text.contains(QLatin1String(shown)), qPrintable(shown + (": " + text)));
    QList<qsizetype> places;  // in the order of their moments
    for (const char* request : {"50101", "50103", "50007", "50109", "50102"})
        places << text.indexOf(QLatin1String(request));
    QVERIFY2(!places.contains(-1) && std::is_sorted(places.begin(), places.end()),
             qPrintable(text));
    for (const char* absent : {"50190", "50191", "50192", "ASAP"})
        QVERIFY2(!text.contains(QLatin1String(absent)), qPrintable(absent + (": " + text)));
}

// The income reports, the monthly reports and the summaries count a line under the same kind
// of patient, so their figures for one period are the same.
void TestReportTemplates::incomeMonthlyAndSummaryReportsAgree() {
    Fixture f;
    addLowerCaseReferenceLine(f.t.connection());
    const QVariant start = kStart, end = kEnd;
    const QString pa = QStringLiteral("PA");
    const auto print = [&](const QString& file, const QVariantList& values) {
        return f.printed(file, values);
    };
    const QString inIncome = print("IncomeReport_Newer.rpt", {start, end, pa, kCompany, kAddress});
    const QString outIncome =
        print("IncomeReport_OPDNewer.rpt", {start, end, pa, kCompany, kAddress});
    const QString monthly = print("PulmoMonthly.rpt", {start, end, pa, kAddress, kCompany});
    const QString byKind = print("PulmoMonthly.RPT", {start, end, kCompany});
    const QString income = print("ReportIncome.rpt", {start, end, pa, kAddress, kCompany});
    const auto summaryTotal = [&](const QString& file) {
        const QString text = print(file, {start, end, kCompany, kAddress});
        const auto match =
            QRegularExpression(QStringLiteral(R"(GRAND TOTAL \((\d+) line\(s\)\) \S+ (\S+))"))
                .match(text);
        return QStringList{match.captured(1), match.captured(2)};
    };

    // Lines and amount of each kind of patient.
    const QStringList monthlyTotal = figuresAfter(monthly, QStringLiteral("GRAND TOTAL"), 8);
    QCOMPARE(monthlyTotal.size(), 8);
    const QStringList inPatients{monthlyTotal.at(0), monthlyTotal.at(1)};
    const QStringList outPatients{monthlyTotal.at(2), monthlyTotal.at(3)};
    const QStringList cashPatients{monthlyTotal.at(4), monthlyTotal.at(5)};
    QCOMPARE(inPatients, (QStringList{"15", "18,022.00"}));  // the demo's 17,747.00 and 275.00
    QCOMPARE(outPatients, (QStringList{"2", "1,100.00"}));
    QCOMPARE(cashPatients, (QStringList{"2", "540.00"}));

    const auto linesAndAmount = [](const QStringList& figures) {
        return figures.size() < 3 ? figures : QStringList{figures.at(0), figures.at(2)};
    };
    QCOMPARE(linesAndAmount(figuresAfter(inIncome, QStringLiteral("GRAND TOTAL"), 3)), inPatients);
    QCOMPARE(linesAndAmount(figuresAfter(outIncome, QStringLiteral("GRAND TOTAL"), 3)),
             outPatients);
    QCOMPARE(linesAndAmount(figuresAfter(byKind, QStringLiteral("Subtotal IN-PATIENTS"), 3)),
             inPatients);
    QCOMPARE(linesAndAmount(figuresAfter(byKind, QStringLiteral("Subtotal OUT-PATIENTS"), 3)),
             outPatients);
    QCOMPARE(linesAndAmount(figuresAfter(byKind, QStringLiteral("Subtotal CASH PATIENTS"), 3)),
             cashPatients);
    QCOMPARE(summaryTotal(QStringLiteral("PulmoMonthlyReport_InPatient.rpt")), inPatients);
    QCOMPARE(summaryTotal(QStringLiteral("PulmoMonthlyReport_OutPatient.rpt")), outPatients);
    QCOMPARE(summaryTotal(QStringLiteral("PulmoMonthlyReport_Cash.rpt")), cashPatients);

    // The income summary splits each revenue code the same way, and its total is theirs.
    QCOMPARE(figuresAfter(byKind, QStringLiteral("GRAND TOTAL"), 3).value(2), monthlyTotal.at(7));
    QCOMPARE(figuresAfter(income, QStringLiteral("GRAND TOTAL"), 3).value(2), monthlyTotal.at(7));
    QVERIFY2(income.contains(QStringLiteral("PA - RESPIRATORY THERAPY IN-PATIENTS 7 13 8,350.00 "
                                            "OUT-PATIENTS 2 2 1,100.00 CASH PATIENTS 2 2 540.00")),
             qPrintable(income));
}

void TestReportTemplates::headingStaysWithItsFirstRow_data() {
    QTest::addColumn<QString>("heading");  // what heads the rows of group B
    QTest::addColumn<bool>("inTable");
    QTest::newRow("heading row") << QStringLiteral("<tr><td colspan=\"2\"><b>GROUP B</b></td></tr>")
                                 << true;
    QTest::newRow("heading paragraph")
        << QStringLiteral("<p style=\"font-weight: bold;\">GROUP B</p>") << false;
}

// Whatever the number of rows before it, a group's heading is printed on the page of the
// group's first row; the totals of the group above stay where they fall.
void TestReportTemplates::headingStaysWithItsFirstRow() {
    QFETCH(QString, heading);
    QFETCH(bool, inTable);
    const QString open = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr><th>Item</th><th>Amount</th></tr></thead>");
    int headingOpensAPage = 0;
    for (int rows = 30; rows < 110; ++rows) {
        QString html = open;
        for (int i = 0; i < rows; ++i)
            html += QStringLiteral("<tr><td>A%1</td><td>1.00</td></tr>").arg(i);
        html += QStringLiteral("<tr><td colspan=\"2\"><b>Total of group A</b></td></tr>");
        if (!inTable) html += QStringLiteral("</table>");
        html += heading;
        if (!inTable) html += open;
        html += QStringLiteral("<tr><td>FIRST OF B</td><td>2.00</td></tr>");
        for (int i = 0; i < 5; ++i)
            html += QStringLiteral("<tr><td>B%1</td><td>2.00</td></tr>").arg(i);
        html += QStringLiteral("</table>");

        reports::RenderedReport report;
        report.bodyHtml = html;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        reports::preparePrinter(report, printer);
        const reports::PageLayout layout(report, printer);
        const int headingPage = layout.pageOf(QStringLiteral("GROUP B"));
        QVERIFY2(headingPage == layout.pageOf(QStringLiteral("FIRST OF B")),
                 qPrintable(QStringLiteral("%1 rows before the heading").arg(rows)));
        QVERIFY(layout.pageOf(QStringLiteral("A%1").arg(rows - 1)) <= headingPage);
        if (headingPage > layout.pageOf(QStringLiteral("Total of group A"))) ++headingOpensAPage;
    }
    // Some of those row counts put the heading at the foot of the first page.
    QVERIFY(headingOpensAPage > 0);
}

void TestReportTemplates::timesPrintInTheProgramsForm_data() {
    QTest::addColumn<QString>("file");  // empty: the department ledger of admission 260007
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QDate>("today");
    // The heading of the column right of "Time", for reports that print the line stored with
    // a day and no time.
    QTest::addColumn<QString>("nextHeading");
    QTest::newRow("daily income") << "PulmoDailyIncomeReport.RPT" << QVariantList{"A"}
                                  << QDate(2026, 12, 9) << "Code";
    QTest::newRow("transaction report")
        << "PulmoMonthlyReport.RPT" << QVariantList{usDate(kStart), usDate(kEnd), 3, kAddress}
        << kCensusDay << "Slip";
    QTest::newRow("transaction report per exam")
        << "PulmoMonthlyReport_PerExam.RPT"
        << QVariantList{usDate(kStart), usDate(kEnd), 0, QStringLiteral("P004"), kAddress}
        << kCensusDay << "Slip";
    QTest::newRow("nebulization record")
        << "PrintNebulization.RPT" << QVariantList{"260003"} << kCensusDay << QString();
    QTest::newRow("department ledger") << QString() << QVariantList{} << kCensusDay << QString();
}

// Every time of day a report prints reads "hh:mm:ss AM", as the program shows times, whole on
// its line: no 24-hour time, no "AM" pushed to a line of its own by a narrow column, and no
// time at all for a day stored without one: its "Time" cell stays empty.
void TestReportTemplates::timesPrintInTheProgramsForm() {
    QFETCH(QString, file);
    QFETCH(QVariantList, values);
    QFETCH(QDate, today);
    QFETCH(QString, nextHeading);
    Fixture f(today);
    db::Connection& c = f.t.connection();
    c.execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoNebulization (IdNum, OrderDate, DoctorOrder, DateGiven, "
        "TimeGiven, Medicine, Remarks, UserID, Counter) VALUES ('260003', '2026-12-10 14:30:00', "
        "'SALBUTAMOL', '2026-12-10', '13:45:00', 'SALBUTAMOL', '', 'PA002', 1)"));
    // A line stored with a day and no time of day.
    c.execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "DoctorID, PatientType, RefNum, Quantity, RevenueID, transdate, requeststatus) VALUES "
        "(9920, '100002', '260002', 'P004', 123.45, 'D001', 'I', 'C7777PA', 1, 'PA', "
        "'2026-12-09', 'X')"));
    bool opened = false;
    if (file.isEmpty()) {
        opened = openDepartmentLedgerOf260007(c);
    } else {
        opened = OpenReport(ReportPath(file), QStringLiteral("CLINICAL_AREA"), values);
    }
    QVERIFY2(opened, qPrintable(f.messages.texts().join(QLatin1Char('\n'))));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("times.pdf"));
    reports::writePdf(*Program().CurrentReport->render(), pdf);
    const QString text = reporttest::pdfText(pdf);

    static const QRegularExpression twelveHour(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d [AP]M\\b"));
    static const QRegularExpression anyTime(QStringLiteral("\\b\\d\\d:\\d\\d:\\d\\d\\b"));
    int times = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const int twelve = static_cast<int>(line.count(twelveHour));
        QVERIFY2(twelve == line.count(anyTime), qPrintable(line));
        times += twelve;
    }
    QVERIFY2(times > 0, qPrintable(text));
    // A day stored without a time prints no time: not "12:00:00 AM", not the stored day.
    QVERIFY2(!text.contains(QLatin1String("12:00:00 AM")), qPrintable(text));
    QVERIFY2(!text.contains(QLatin1String("2026-12-09")), qPrintable(text));
    if (!nextHeading.isEmpty()) {
        // The line's first word stands in the column right of "Time".
        const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
        const auto heading = std::find_if(
            words.begin(), words.end(), [&](const auto& word) { return word.text == nextHeading; });
        const auto amount = std::find_if(words.begin(), words.end(), [](const auto& word) {
            return word.text == QLatin1String("123.45");
        });
        QVERIFY(heading != words.end() && amount != words.end());
        const QList<reporttest::PdfWord> line = reporttest::lineOf(words, *amount);
        QVERIFY2(line.first().left >= heading->left - 0.5,
                 qPrintable(QStringLiteral("\"%1\" left of the column of \"%2\"")
                                .arg(line.first().text, nextHeading)));
    }
    if (file == QLatin1String("PrintNebulization.RPT")) {
        const QString printed = text.simplified();
        QVERIFY2(printed.contains(QLatin1String("12/10/2026 02:30:00 PM")), qPrintable(printed));
        QVERIFY2(printed.contains(QLatin1String("01:45:00 PM")), qPrintable(printed));
    }
}

using reporttest::kSixPoints;

void TestReportTemplates::wordsAndFiguresStayWholeOnAnyPaper_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QString>("census");     // the census procedure run before, if any
    QTest::addColumn<QStringList>("added");  // statements run on the demo hospital first
    // "whole" or "broken": two patients and a doctor get a name of 61 letters, printed whole
    // or broken at its column's edge.
    QTest::addColumn<QString>("longNames");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QStringList>("whole");  // texts each printed on one line
    // The smallest type the report may print, in points as read back from the PDF.
    QTest::addColumn<double>("lowest");

    const QString twelveDigits = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "DoctorID, PatientType, RefNum, Quantity, RevenueID, transdate, requeststatus) VALUES "
        "(9910, '100002', '260002', 'P001', 499999999999.99, 'D001', 'I', 'C101363PA', 1, 'PA', "
        "'2026-03-16 09:00:00', 'X'), "
        "(9911, '100002', '260002', 'P005', 499999999999.99, 'D001', 'I', 'C101364PA', 1, 'PA', "
        "'2026-03-17 10:00:00', 'X')");
    const QVariantList march{QStringLiteral("03/01/2026"), QStringLiteral("03/31/2026"), kCompany,
                             kAddress};
    const QStringList marchWhole{"03/16/2026", "03/17/2026",         "C101363PA",
                                 "C101364PA",  "499,999,999,999.99", "999,999,999,999.98"};
    const QStringList headings = marchWhole + QStringList{"Particulars"};
    for (const auto& [name, paper, orientation, whole] :
         {std::tuple{"in-patient summary, letter", QPageSize::Letter, QPageLayout::Portrait,
                     headings},
          std::tuple{"in-patient summary, A5", QPageSize::A5, QPageLayout::Portrait, headings},
          std::tuple{"in-patient summary, A5 landscape", QPageSize::A5, QPageLayout::Landscape,
                     headings},
          // Twelve-digit amounts leave the text so little room that the heading words break.
          std::tuple{"in-patient summary, A6", QPageSize::A6, QPageLayout::Portrait, marchWhole}})
        QTest::newRow(name) << "PulmoMonthlyReport_InPatient.rpt" << march << QString()
                            << QStringList{twelveDigits} << QString() << paper << orientation
                            << whole << kSixPoints;
    // A surname of 61 letters in the patient's heading row, one cell across the table.
    QTest::newRow("in-patient summary, A5, long names")
        << "PulmoMonthlyReport_InPatient.rpt" << QVariantList{kStart, kEnd, kCompany, kAddress}
        << QString() << QStringList{} << "whole" << QPageSize::A5 << QPageLayout::Portrait
        << QStringList{"GRAND TOTAL"} << kSixPoints;
    // The same surname beside amounts in the hundreds of millions: the amounts take their
    // room whole, and the surname goes on a line of its own in its heading row and breaks in
    // the patient's total row rather than the type shrinking.
    QTest::newRow("in-patient summary, A5, long names and nine-digit amounts")
        << "PulmoMonthlyReport_InPatient.rpt" << QVariantList{kStart, kEnd, kCompany, kAddress}
        << QString()
        << QStringList{QStringLiteral(
               "UPDATE CLINICAL_AREA.tbPulmoMaster SET Amount = 999999999.99")}
        << "whole" << QPageSize::A5 << QPageLayout::Portrait
        << QStringList{"999,999,999.99", "7,999,999,999.92", "GRAND TOTAL"} << kSixPoints;

    // The nebulization record's headings kept on one line ("Date Ordered") wrap between
    // their words on A6, every date and time whole.
    QTest::newRow("nebulization record, A6")
        << "PrintNebulization.RPT" << QVariantList{QStringLiteral("260003")} << QString()
        << QStringList{} << QString() << QPageSize::A6 << QPageLayout::Portrait
        << QStringList{"12/10/2026", "01:45:00 PM", "02:30:00 PM", "10:30:00 PM"} << kSixPoints;

    // Quantities past the limit: the quantity column's total is no number.
    // Quantities past the limit: the quantity column's total is no number. Where the sheet is
    // narrow it goes "over" above the figure rather than shrinking the page past reading.
    const QString pastTheLimit = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, "
        "Amount, DoctorID, PatientType, RefNum, Quantity, RevenueID, transdate, "
        "requeststatus) VALUES "
        "(9912, '100002', '260002', 'P004', 10, 'D001', 'I', 'C101365PA', 999999999999, "
        "'PA', '2026-11-16 09:00:00', 'X'), "
        "(9913, '100002', '260002', 'P004', 10, 'D001', 'I', 'C101366PA', 999999999999, "
        "'PA', '2026-11-16 10:00:00', 'X')");
    const QVariantList incomeValues{kStart, kEnd, QStringLiteral("PA"), kCompany, kAddress};
    const QVariantList statisticalValues{kStart, kEnd, kCompany, kAddress, kUser};
    for (const auto& [name, file, values, paper, whole, lowest] :
         {std::tuple{"income report, quantities past the limit", "IncomeReport_Newer.rpt",
                     incomeValues, QPageSize::Letter,
                     QStringList{"over 999,999,999,999.99", "17,767.00"}, kSixPoints},
          std::tuple{"income report, quantities past the limit, A6", "IncomeReport_Newer.rpt",
                     incomeValues, QPageSize::A6, QStringList{"999,999,999,999.99", "17,767.00"},
                     kSixPoints},
          // Four columns of such quantities leave the examinations two letters a line: the
          // page is shrunk a hair further for the figures.
          std::tuple{"statistical report, quantities past the limit, A6", "StatisticalReport.rpt",
                     statisticalValues, QPageSize::A6, QStringList{"999,999,999,999.99"}, 5.9}})
        QTest::newRow(name) << file << values << QString() << QStringList{pastTheLimit} << QString()
                            << paper << QPageLayout::Portrait << whole << lowest;

    for (const auto& [name, paper] :
         {std::pair{"census, letter", QPageSize::Letter}, std::pair{"census, A6", QPageSize::A6}})
        QTest::newRow(name) << "GrandCensus.RPT" << QVariantList{usDate(kCensusDay)}
                            << "patient_data.sp_adm_censusallpatient" << QStringList{} << "broken"
                            << paper << QPageLayout::Portrait
                            << QStringList{"12/12/2026", "100004", "260004", "TOTAL PATIENTS: 9"}
                            << kSixPoints;
    // Landscape letter holds the long names whole a little shrunk; A6 breaks them.
    for (const auto& [name, paper, longNames] :
         {std::tuple{"transaction report, letter", QPageSize::Letter, "whole"},
          std::tuple{"transaction report, A6", QPageSize::A6, "broken"}})
        QTest::newRow(name) << "PulmoMonthlyReport.RPT"
                            << QVariantList{usDate(kStart), usDate(kEnd), 3, kAddress} << QString()
                            << QStringList{} << longNames << paper << QPageLayout::Landscape
                            << QStringList{"19,387.00", "GRAND TOTAL (18 line(s))"} << kSixPoints;
}

namespace {

// True for a word a description holds with a digit, broken after a slash or a hyphen
// ("2.5MG/" over "2.5ML") as a line may break it.
bool isPieceOfDescription(const QString& piece, const QSet<QString>& filled) {
    static const QRegularExpression letter(QStringLiteral("[A-Za-z]"));
    const auto brokenAfter = [](QChar sign) {
        return sign == QLatin1Char('/') || sign == QLatin1Char('-');
    };
    return std::any_of(filled.begin(), filled.end(), [&](const QString& word) {
        if (!word.contains(letter) || word.size() <= piece.size()) return false;
        return (word.startsWith(piece) && brokenAfter(piece.back())) ||
               (word.endsWith(piece) && brokenAfter(word.at(word.size() - piece.size() - 1)));
    });
}

}  // namespace

// On any paper a report prints its figures, dates, times and slip numbers whole (no
// "03/16/2" above "026"), every word inside the sheet and no text smaller than 6 pt: what
// does not fit at that size breaks a name or a description at the edge of its column, all its
// letters printed in order, never a figure.
void TestReportTemplates::wordsAndFiguresStayWholeOnAnyPaper() {
    QFETCH(QString, file);
    QFETCH(QVariantList, values);
    QFETCH(QString, census);
    QFETCH(QStringList, added);
    QFETCH(QString, longNames);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QStringList, whole);
    QFETCH(double, lowest);
    Fixture f;
    db::Connection& c = f.t.connection();
    for (const QString& statement : added) c.execute(statement);
    if (!longNames.isEmpty()) {
        c.execute(
            QStringLiteral("UPDATE PATIENT_DATA.tbMaster SET LastName = ? WHERE HospNum IN (?, ?)"),
            {kLongName, QStringLiteral("100004"), QStringLiteral("100007")});
        c.execute(
            QStringLiteral("UPDATE BUILD_FILE.tbcodoctor SET LastName = ? WHERE DoctorID = "
                           "(SELECT AttendingDrID FROM PATIENT_DATA.tbPatient WHERE IdNum = ?)"),
            {kLongName, QStringLiteral("260004")});
    }
    if (!census.isEmpty()) c.call(census, {kCensusDay, QString()});
    QVERIFY(OpenReport(ReportPath(file), QStringLiteral("CLINICAL_AREA"), values));
    const std::shared_ptr<const reports::RenderedReport> report = Program().CurrentReport->render();
    QPageLayout sheet = reports::reportPaper(*report);
    sheet.setPageSize(QPageSize(paper));
    sheet.setOrientation(orientation);
    const reports::PageLayout layout(*report, sheet);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    reports::writePdf(layout, pdf);

    const QList<reporttest::PdfWord> words = reporttest::pdfWords(pdf);
    const QSet<QString> filled = reporttest::filledWords(*report, layout.pageCount());
    static const QRegularExpression digit(QStringLiteral("\\d"));
    double smallest = 100;
    QString longNamePieces;
    for (const reporttest::PdfWord& word : words) {
        QVERIFY2(word.left >= 0 && word.right <= word.pageWidth,
                 qPrintable(QStringLiteral("%1 at %2 to %3 of %4")
                                .arg(word.text)
                                .arg(word.left)
                                .arg(word.right)
                                .arg(word.pageWidth)));
        smallest = qMin(smallest, reporttest::typeSize(word));
        if (word.text.contains(digit))
            QVERIFY2(filled.contains(word.text) || isPieceOfDescription(word.text, filled),
                     qPrintable(word.text + " is cut"));
        // A long name broken at its column's edge goes on line under line.
        if (!longNames.isEmpty() && kLongName.startsWith(word.text.left(kLongName.size())))
            for (const reporttest::PdfWord* piece = &word; piece;
                 piece = reporttest::wordBelow(words, *piece))
                longNamePieces += piece->text;
    }
    QVERIFY2(smallest >= lowest, qPrintable(QStringLiteral("%1 pt").arg(smallest)));

    const QStringList lines = reporttest::pdfText(pdf).split(QLatin1Char('\n'));
    for (const QString& text : whole) {
        const bool printed = std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.simplified().contains(text);
        });
        QVERIFY2(printed, qPrintable(text + " not on one line in:\n" + lines.join('\n')));
    }
    if (!longNames.isEmpty()) {
        const bool printedWhole = std::any_of(words.begin(), words.end(), [](const auto& word) {
            return word.text.contains(kLongName);
        });
        QCOMPARE(printedWhole, longNames == QLatin1String("whole"));
        QVERIFY2(longNamePieces.contains(kLongName), qPrintable(longNamePieces));
        // The viewer's group tree finds a patient by his name, broken or not.
        QVERIFY(layout.pageOf(kLongName + QStringLiteral(", BENJAMIN")) >= 0);
    }
}

PULMODESK_TEST_MAIN(TestReportTemplates)
#include "tst_report_templates.moc"
