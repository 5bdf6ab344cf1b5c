/*
 * Runs the report engine end to end and checks what it prints. Templates are parsed from text or
 * files, filled from a test database through Report, and written to PDF or XLSX. The PDF text and
 * the sheet's cells are then read back and compared with figures worked out by hand from the seven
 * request lines that loadLines seeds. Each database test seeds those rows, opens a template with
 * openTemplate, sets parameters by index or by name, and only then calls render and a writer. The
 * Mustache tests need no database: they fill TemplateText from ValuesScope objects that map names
 * to values. Each error test expects a ReportError whose message starts with the file name and the
 * line of the fault.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportPages.h"
#include "platform/reports/SpreadsheetExport.h"
#include "platform/reports/TemplateText.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

using reporttest::pdfText;
using reporttest::templatesFolder;

namespace {

// Writes the text as UTF-8 and replaces any earlier content, so the case test can place two files
// that differ only by letter case side by side.
void writeFile(const QString& path, const QString& text) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// Builds the smallest template these tests load: a title line and a body that prints the same
// title, so the loaded title shows which file was read. For example, "lower" gives
// "[report]\ntitle: lower\n[body]\n<p>lower</p>\n".
QString minimalTemplate(const QString& title) {
    return QStringLiteral("[report]\ntitle: %1\n[body]\n<p>%1</p>\n").arg(title);
}

// Request lines of three revenue codes in December 2026, one cancelled line and one line
// outside the range.
void loadLines(db::Connection& c) {
    // Clears the table first, so every test that calls this starts from exactly these seven rows
    // and the counts and sums checked later hold.
    c.execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoMaster"));
    struct Line {
        int number;
        const char* hospNum;
        const char* item;
        const char* revenue;
        double quantity;
        double amount;
        const char* date;
        const char* status;
    };
    const Line lines[] = {
        {1, "H1", "P001", "PA", 1, 800.00, "2026-12-01 09:00:00", "W"},
        {2, "H2", "MD01", "MD", 1, 1500.00, "2026-12-02 10:00:00", "X"},
        {3, "H1", "CS01", "CS", 2, 50.50, "2026-12-02 11:00:00", "X"},
        {4, "H3", "P002", "PA", 1, 975.50, "2026-12-03 08:00:00", "X"},
        {5, "H3", "CS02", "CS", 1.5, 12.75, "2026-12-03 08:30:00", "X"},
        {6, "H4", "P003", "PA", 1, 999.00, "2026-12-03 09:00:00", "R"},
        {7, "H5", "P004", "PA", 1, 111.00, "2026-11-30 09:00:00", "X"},
    };
    // Each field is bound as a positional value rather than written into the statement text; the C
    // strings become QString through Latin-1, and the date goes in as text.
    for (const Line& l : lines)
        c.execute(
            QStringLiteral(
                "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, ItemID, RevenueID, "
                "Quantity, Amount, transdate, requeststatus) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            {l.number, QString::fromLatin1(l.hospNum), QString::fromLatin1(l.item),
             QString::fromLatin1(l.revenue), l.quantity, l.amount, QString::fromLatin1(l.date),
             QString::fromLatin1(l.status)});
}

// Opens the named template from the shared templates folder and sets what every test here needs
// before rendering. Text 1 is the line the tests find at the start of every printed page. The
// environment holds the connection by address, so c must outlive the report's rendering.
std::shared_ptr<reports::Report> openTemplate(const QString& name, db::Connection& c) {
    auto report = reports::Report::open(QDir(templatesFolder()).filePath(name));
    report->setText(1, QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER"));
    reports::ReportEnvironment environment;
    environment.connection = &c;
    environment.userName = QStringLiteral("DIMAANO, JOSEPH");
    report->setEnvironment(environment);
    return report;
}

// Opens LineSummary.rpt for three days and the code PA. The printed header later reads "12/01/2026
// TO 12/03/2026 (PA)", so the QDate start and the text end print in the same form.
std::shared_ptr<reports::Report> lineSummary(db::Connection& c) {
    auto report = openTemplate(QStringLiteral("LineSummary.rpt"), c);
    report->setParameterValue(0, QDate(2026, 12, 1));
    report->setParameterValue(1, QStringLiteral("12/03/2026"));  // dates may come as text
    report->setParameterValue(2, QStringLiteral("PA"));
    return report;
}

// Names and values for filling a Mustache text without a database.
struct ValuesScope : reports::TemplateScope {
    QHash<QString, reports::TemplateValue> values;
    // An unknown name gets QHash's default-constructed TemplateValue; the "missing name" case
    // shows that such a value prints nothing and opens no section.
    reports::TemplateValue value(const reports::TemplateName& name) const override {
        return values.value(name.text);
    }
};

// Lines of a text without the layout's runs of blanks.
QString squeezed(const QString& text) { return text.simplified(); }

}  // namespace

// QtTest runs each private slot in the order declared; a slot ending in _data supplies the rows
// for the slot of the same name without that suffix.
class TestReportEngine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void templateIsFoundByItsExactName();
    void templateErrorsNameFileAndLine_data();
    void templateErrorsNameFileAndLine();
    void missingGroupOrSumColumnNamesItsLine();
    void mustachePartsFillAsWritten_data();
    void mustachePartsFillAsWritten();
    void longFilledTextIsWhole();
    void brokenMustachePartsAreRefused_data();
    void brokenMustachePartsAreRefused();
    void groupsSubtotalsAndTotalsInPdf();
    void totalsPastTheLimitPrintAsSuch();
    void pageHeaderRepeatsOnEveryPage();
    void longBodyPrintsEveryLineOnce_data();
    void longBodyPrintsEveryLineOnce();
    void spreadsheetHoldsTheRowsAsCells();
    void hostileValuesStayValues();
    void namedParametersIgnoreCase();
    void valuesMustFitTheirKind();
    void documentedExampleWorks();
};

// On a file system that ignores letter case, the second write would replace the first and the
// "lower" check would fail, so this test expects names to keep their case.
void TestReportEngine::templateIsFoundByItsExactName() {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("Reports"));
    const QDir reports(dir.filePath(QStringLiteral("Reports")));
    writeFile(reports.filePath(QStringLiteral("Monthly.rpt")),
              minimalTemplate(QStringLiteral("lower")));
    writeFile(reports.filePath(QStringLiteral("Monthly.RPT")),
              minimalTemplate(QStringLiteral("upper")));
    writeFile(reports.filePath(QStringLiteral("Census.RPT")),
              minimalTemplate(QStringLiteral("census")));

    // Two templates that differ only by case are two reports.
    QCOMPARE(reports::Template::load(reports.filePath(QStringLiteral("Monthly.rpt"))).title,
             QStringLiteral("lower"));
    QCOMPARE(reports::Template::load(reports.filePath(QStringLiteral("Monthly.RPT"))).title,
             QStringLiteral("upper"));
    // Only the exact name is found: another letter case is another template, missing here.
    QCOMPARE(reports::Template::load(dir.filePath(QStringLiteral("Reports\\Census.RPT"))).title,
             QStringLiteral("census"));
    // Wrong case in the folder, the file name or the extension each gives an empty path rather
    // than a near match.
    for (const QString& name :
         {QStringLiteral("Reports/census.rpt"), QStringLiteral("reports/Census.RPT"),
          QStringLiteral("Reports/MONTHLY.rpt")})
        QVERIFY2(reports::resolveTemplatePath(dir.filePath(name)).isEmpty(), qPrintable(name));
    // Loading a file that does not exist must throw ReportError, and the message must say so.
    try {
        reports::Template::load(reports.filePath(QStringLiteral("Missing.rpt")));
        QFAIL("a missing template opened");
    } catch (const reports::ReportError& e) {
        QVERIFY2(e.message().contains(QLatin1String("does not exist")), qPrintable(e.message()));
    }
}

void TestReportEngine::templateErrorsNameFileAndLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the message's start: the file and its line
    QTest::newRow("undeclared value")
        << QStringLiteral("[parameters]\nA\n[query Q]\nSELECT 1\n WHERE 1 = :B\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 5: The query Q uses :B");
    QTest::newRow("page number in a query")
        << QStringLiteral("[query Q]\n# the page\n\nSELECT :Page\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 4: The query Q uses :Page");
    QTest::newRow("undeclared call argument, parameters below")
        << QStringLiteral(
               "[query Q]\ncall CLINICAL_AREA.sp_x(\n  :A,\n  :Nope)\n[parameters]\n"
               "A\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 4: The query Q uses :Nope");
    QTest::newRow("positional marker before the next section")
        << QStringLiteral(
               "[query Q]\nSELECT 1\n  FROM CLINICAL_AREA.tbPulmoMaster\n"
               "group: ItemID\n WHERE 1 = ?\n[page header]\nh\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 5: The query Q binds its values by name");
    QTest::newRow("section left open in the body")
        << QStringLiteral("[report]\ntitle: T\n[body]\n<p>a</p>\n{{#Q.rows}}x\n<p>b</p>\n")
        << QStringLiteral(
               "Bad.rpt, line 5: The body is not a valid Mustache template: "
               "Unclosed section \"Q.rows\"");
    QTest::newRow("crossed sections in the header")
        << QStringLiteral("[body]\nx\n[page header]\n{{#a}}\n{{#b}}\n{{/a}}\n")
        << QStringLiteral(
               "Bad.rpt, line 6: The page header is not a valid Mustache template: "
               "Unclosed section \"b\"");
    QTest::newRow("unclosed tag in the footer, body split in two")
        << QStringLiteral("[body]\nx\n[page footer]\n<p>\n{{Page\n[body]\ny\n")
        << QStringLiteral(
               "Bad.rpt, line 5: The page footer is not a valid Mustache template: "
               "Unclosed tag");
    // {{/z}} sits in the second part of a split body, yet its line is counted from the top of the
    // file, not from the start of that part.
    QTest::newRow("second part of a split body")
        << QStringLiteral("[body]\nx\n[page footer]\nf\n[body]\ny\n{{/z}}\n")
        << QStringLiteral(
               "Bad.rpt, line 7: The body is not a valid Mustache template: "
               "Unopened section \"z\"");
    // With no [body] at all, the message names the file but no line.
    QTest::newRow("no body") << QStringLiteral("[report]\ntitle: T\n")
                             << QStringLiteral("Bad.rpt: The template has no [body].");
    QTest::newRow("built-in name")
        << QStringLiteral("[parameters]\nUserName\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 2: UserName is a built-in value");
    QTest::newRow("unknown database")
        << QStringLiteral("[report]\ndatabase: MASTER\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 2: MASTER is not a hospital database");
    QTest::newRow("bad call argument")
        << QStringLiteral("[query Q]\ncall CLINICAL_AREA.sp_x(:A,\n  1; 2)\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 3: \"1; 2\" is no argument");
    QTest::newRow("unclosed quote")
        << QStringLiteral("[query Q]\ncall CLINICAL_AREA.sp_x(1,\n 'open)\n\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 3: An unclosed quote");
    QTest::newRow("query without text")
        << QStringLiteral("[query Q]\n# nothing\n\n[body]\nx\n")
        << QStringLiteral("Bad.rpt, line 1: The query Q has no text.");
}

// Only the start of the message is compared, so the text after the line number may go on.
void TestReportEngine::templateErrorsNameFileAndLine() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    try {
        reports::Template::parse(text, QStringLiteral("Bad.rpt"));
        QFAIL("the template was accepted");
    } catch (const reports::ReportError& e) {
        QVERIFY2(e.message().startsWith(expected), qPrintable(e.message()));
    }
}

// A column that "group:" or "sum:" names and the query does not return is found when the
// report is filled, and told at the line that names it.
void TestReportEngine::missingGroupOrSumColumnNamesItsLine() {
    TestDatabase t;
    loadLines(t.connection());
    for (const auto& [directives, expected] :
         {std::pair{QStringLiteral("group: RevenueID\nsum: Amount, Amont\n"),
                    QStringLiteral("Bad.rpt, line 5: The query Q has no column Amont.")},
          std::pair{QStringLiteral("sum: Amount\n\ngroup: Revenue\n"),
                    QStringLiteral("Bad.rpt, line 6: The query Q has no column Revenue.")}}) {
        reports::Report report(
            reports::Template::parse(QStringLiteral("[query Q]\nSELECT M.RevenueID, M.Amount\n"
                                                    "  FROM CLINICAL_AREA.tbPulmoMaster M\n") +
                                         directives + QStringLiteral("[body]\n{{Q.count}}\n"),
                                     QStringLiteral("Bad.rpt")));
        reports::ReportEnvironment environment;
        environment.connection = &t.connection();
        report.setEnvironment(environment);
        // parse raised nothing for these texts; the missing column shows only at render, and the
        // whole message is compared exactly.
        try {
            report.render();
            QFAIL("the report was filled");
        } catch (const reports::ReportError& e) {
            QCOMPARE(e.message(), expected);
        }
    }
}

void TestReportEngine::mustachePartsFillAsWritten_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filled");
    // All five of < & ' " > in root's x are escaped.
    QTest::newRow("escaped") << "a{{x}}b"
                             << "a&lt;x&amp;&apos;&quot;&gt;b";
    // Triple braces and {{& x}} both print the value unescaped.
    QTest::newRow("as it is") << "{{{x}}}|{{& x}}"
                              << "<x&'\">|<x&'\">";
    QTest::newRow("any letter case") << "{{X}}"
                                     << "&lt;x&amp;&apos;&quot;&gt;";
    QTest::newRow("missing name") << "[{{nope}}][{{#nope}}x{{/nope}}]"
                                  << "[][]";
    QTest::newRow("list") << "{{#rows}}<{{n}}>{{/rows}}"
                          << "<1><2>";
    // A closing tag may differ in letter case from its opening tag; EMPTY finds the empty list, so
    // the inverted section prints "-".
    QTest::newRow("closed in another letter case")
        << "{{#Rows}}<{{n}}>{{/rows}}{{^EMPTY}}-{{/empty}}"
        << "<1><2>-";
    // An empty text still counts as present: the section opens and the inverted section does not.
    QTest::newRow("an empty text opens a section")
        << "[{{#blank}}x{{/blank}}][{{^blank}}y{{/blank}}]"
        << "[x][]";
    // A line holding only a section tag and blanks is dropped whole, newline included; the lines
    // inside repeat once per row.
    QTest::newRow("section lines left out") << "<t>\n  {{#rows}}\n<r>{{n}}</r>\n  {{/rows}}\n</t>"
                                            << "<t>\n<r>1</r>\n<r>2</r>\n</t>";
    // Other text on the same line keeps that line: "a " and its newline stay.
    QTest::newRow("a line with text stays") << "a {{#rows}}{{/rows}}\nb"
                                            << "a \nb";
    // The first row has a text "q": its "q.count" leads nowhere, so the outer q's is taken.
    QTest::newRow("outer names inside a list") << "{{#rows}}{{n}}/{{q}}/{{q.count}} {{/rows}}"
                                               << "1/shadow/2 2//2 ";
    // Outside the list, n is root's; inside, each row's n hides it, giving "root" then "1" and
    // "2".
    QTest::newRow("inner name first") << "{{n}}{{#rows}}{{n}}{{/rows}}"
                                      << "root12";
    QTest::newRow("inverted on an empty list") << "{{^empty}}none{{/empty}}"
                                               << "none";
    QTest::newRow("inverted on rows") << "{{^rows}}none{{/rows}}"
                                      << "";
    QTest::newRow("comment") << "a{{! note }}b"
                             << "ab";
    // An object section enters q's scope, so count resolves to "2".
    QTest::newRow("object section") << "{{#q}}{{count}}{{/q}}"
                                    << "2";
}

void TestReportEngine::mustachePartsFillAsWritten() {
    QFETCH(QString, text);
    QFETCH(QString, filled);
    using reports::TemplateValue;
    // Row 1 has n "1" and q "shadow"; row 2 has n "2". The lists and the object are given
    // addresses of these locals, all alive until render returns below.
    ValuesScope first, second, query, root;
    first.values.insert(QStringLiteral("n"), TemplateValue::ofText(QStringLiteral("1")));
    first.values.insert(QStringLiteral("q"), TemplateValue::ofText(QStringLiteral("shadow")));
    second.values.insert(QStringLiteral("n"), TemplateValue::ofText(QStringLiteral("2")));
    query.values.insert(QStringLiteral("count"), TemplateValue::ofText(QStringLiteral("2")));
    const std::vector<const reports::TemplateScope*> rows = {&first, &second}, empty;
    root.values.insert(QStringLiteral("x"), TemplateValue::ofText(QStringLiteral("<x&'\">")));
    root.values.insert(QStringLiteral("n"), TemplateValue::ofText(QStringLiteral("root")));
    root.values.insert(QStringLiteral("rows"), TemplateValue::ofList(&rows));
    root.values.insert(QStringLiteral("empty"), TemplateValue::ofList(&empty));
    root.values.insert(QStringLiteral("blank"), TemplateValue::ofText(QString()));
    root.values.insert(QStringLiteral("q"), TemplateValue::ofObject(&query));
    QCOMPARE(reports::TemplateText::compile(text).render(root), filled);
}

// A filled text far longer than the parts it is written in comes out whole, in order, with
// the section lines left out.
void TestReportEngine::longFilledTextIsWhole() {
    using reports::TemplateValue;
    // All 20000 scopes are made up front; items keeps pointers into rows, so rows must not grow
    // afterwards or those pointers would dangle.
    std::vector<ValuesScope> rows(20000);
    std::vector<const reports::TemplateScope*> items;
    QString expected = QStringLiteral("<t>\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].values.insert(QStringLiteral("n"), TemplateValue::ofText(QString::number(i)));
        items.push_back(&rows[i]);
        // Each row's line keeps the two spaces written before <r>; only the standalone {{#rows}}
        // and {{/rows}} lines drop out.
        expected += QStringLiteral("  <r>%1</r>\n").arg(i);
    }
    expected += QStringLiteral("</t>");
    ValuesScope root;
    root.values.insert(QStringLiteral("rows"), TemplateValue::ofList(&items));
    const QString filled =
        reports::TemplateText::compile(QStringLiteral("<t>\n  {{#rows}}\n  <r>{{n}}</r>\n  "
                                                      "{{/rows}}\n</t>"))
            .render(root);
    // Comparing sizes first fails on a single number when text is lost or doubled, before the full
    // compare.
    QCOMPARE(filled.size(), expected.size());
    QCOMPARE(filled, expected);
}

void TestReportEngine::brokenMustachePartsAreRefused_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("unclosed tag") << "a\n{{x"
                                  << "Unclosed tag on line 2";
    QTest::newRow("unclosed section") << "a\n{{#b}}\n{{#c}}{{/c}}x\n"
                                      << "Unclosed section \"b\" on line 2";
    QTest::newRow("crossed sections") << "{{#a}}{{#b}}{{/a}}{{/b}}"
                                      << "Unclosed section \"b\"";
    QTest::newRow("unopened section") << "x{{/a}}"
                                      << "Unopened section \"a\"";
    // Partials and delimiter changes are both refused at compile time, each with its own message.
    QTest::newRow("partial") << "{{> other}}"
                             << "includes no other template";
    QTest::newRow("delimiters") << "{{=<% %>=}}"
                                << "always written";
}

// compile alone must throw; nothing is rendered.
void TestReportEngine::brokenMustachePartsAreRefused() {
    QFETCH(QString, text);
    QFETCH(QString, message);
    try {
        reports::TemplateText::compile(text);
        QFAIL("compiled");
    } catch (const reports::ReportError& e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// Renders with a second heading text, writes the PDF, and reads its text back; squeezed turns the
// whole file into one line of words.
void TestReportEngine::groupsSubtotalsAndTotalsInPdf() {
    TestDatabase t;
    loadLines(t.connection());
    auto report = lineSummary(t.connection());
    report->setText(2, QStringLiteral("1250 EAST AVENUE, QUEZON CITY"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("lines.pdf"));
    reports::writePdf(*report->render(), pdf);

    const QString text = squeezed(pdfText(pdf));
    QVERIFY2(!text.isEmpty(), "pdftotext read nothing");
    QVERIFY(text.startsWith(
        QLatin1String("ST. LUCIA DEMO MEDICAL CENTER 1250 EAST AVENUE, QUEZON CITY")));
    // Five lines fit on one page, so the header reads "PAGE 1 OF 1".
    QVERIFY(text.contains(QLatin1String("LINE SUMMARY 12/01/2026 TO 12/03/2026 (PA) PAGE 1 OF 1")));
    QVERIFY(text.contains(QLatin1String("PA P001 H1 12/01/2026 1 800.00")));
    QVERIFY(text.contains(QLatin1String("CS CS02 H3 12/03/2026 1.5 12.75")));
    // Amounts print with thousands separators and two decimals, while quantities print as they are
    // (1.5, not 1.50); the figures are the totals worked out at the seeded rows.
    QVERIFY(text.contains(QLatin1String("Subtotal PA (2) 2 1,775.50")));
    QVERIFY(text.contains(QLatin1String("Subtotal MD (1) 1 1,500.00")));
    QVERIFY(text.contains(QLatin1String("Subtotal CS (2) 3.5 63.25")));
    QVERIFY(text.contains(QLatin1String("Grand total (5 lines) 6.5 3,338.75")));
    // Groups keep the order of their first line; the cancelled line and the line outside
    // the range are not there.
    QVERIFY(text.indexOf(QLatin1String("Subtotal PA")) <
            text.indexOf(QLatin1String("Subtotal MD")));
    QVERIFY(text.indexOf(QLatin1String("Subtotal MD")) <
            text.indexOf(QLatin1String("Subtotal CS")));
    QVERIFY(!text.contains(QLatin1String("P003")));
    QVERIFY(!text.contains(QLatin1String("P004")));
}

// A quantity total and an amount total past the largest figure print as such, never as the
// figure the sum could not hold; a group inside the limit prints its sum as ever.
void TestReportEngine::totalsPastTheLimitPrintAsSuch() {
    TestDatabase t;
    loadLines(t.connection());
    // Every PA line (1, 4, 6 and 7) gets 600,000,000,000 in both fields. The two in range sum to
    // 1,200,000,000,000 per column, past 999,999,999,999.99, and so does the grand total.
    t.connection().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoMaster SET Quantity = ?, "
                                          "Amount = ? WHERE RevenueID = 'PA'"),
                           {600000000000.0, 600000000000.0});
    // No PDF is made: each tag in bodyHtml becomes a space, so the cells of one row read as one
    // line.
    const QString body =
        squeezed(QString(lineSummary(t.connection())->render()->bodyHtml)
                     .replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" ")));
    const QString over = QStringLiteral("over 999,999,999,999.99");
    QVERIFY2(body.contains(QStringLiteral("Subtotal PA (2) %1 %1").arg(over)), qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("Grand total (5 lines) %1 %1").arg(over)),
             qPrintable(body));
    QVERIFY2(body.contains(QStringLiteral("Subtotal CS (2) 3.5 63.25")), qPrintable(body));
    // "e+" would mean a total printed in exponent form.
    QVERIFY2(!body.contains(QStringLiteral("e+")), qPrintable(body));
}

void TestReportEngine::pageHeaderRepeatsOnEveryPage() {
    TestDatabase t;
    loadLines(t.connection());
    // Adds 150 PA lines in range, numbered 100 to 249, each with quantity 1 and amount 10. The
    // totals become 155 lines, 6.5 + 150 = 156.5, and 3,338.75 + 1,500 = 4,838.75.
    for (int i = 0; i < 150; ++i)
        t.connection().execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, ItemID, "
                           "RevenueID, Quantity, Amount, transdate, requeststatus) "
                           "VALUES (?, 'H9', 'P001', 'PA', 1, 10, '2026-12-02 12:00:00', 'X')"),
            {100 + i});
    auto report = lineSummary(t.connection());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    reports::writePdf(*report->render(), pdf);
    // pdftotext ends each page with a form feed; empty pieces are dropped, so the list size is the
    // page count.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    // Every page must begin with text 1 and carry its own number and the total, for example "PAGE
    // 2 OF 3".
    for (int i = 0; i < pages.size(); ++i) {
        const QString page = squeezed(pages.at(i));
        QVERIFY(page.startsWith(QLatin1String("ST. LUCIA DEMO MEDICAL CENTER")));
        QVERIFY2(page.contains(QStringLiteral("PAGE %1 OF %2").arg(i + 1).arg(pages.size())),
                 qPrintable(page.left(200)));
    }
    QVERIFY(
        squeezed(pages.last()).contains(QLatin1String("Grand total (155 lines) 156.5 4,838.75")));
}

void TestReportEngine::longBodyPrintsEveryLineOnce_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("inTable");  // the table's heading row is on top of every page
    // Four bodies of 300 lines, LINE0000 to LINE0299, each long enough for three or more pages.
    const QString open = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\">"
        "<thead><tr><th>COLUMN HEADING</th><th>Amount</th></tr></thead>");
    QString rows, groups, tallRow, paragraphs;
    for (int i = 0; i < 300; ++i) {
        const QString line = QStringLiteral("LINE%1").arg(i, 4, 10, QLatin1Char('0'));
        // Each row whose index divides by 7 gets a second line in its cell, so rows come in two
        // heights.
        rows += QStringLiteral("<tr><td>%1%2</td><td>1.00</td></tr>")
                    .arg(line, i % 7 ? QString() : QStringLiteral("<br>and its second line"));
        // Rows 0, 9, 18 and so on each get a group heading row spanning both columns.
        if (i % 9 == 0)
            groups += QStringLiteral("<tr><td colspan=\"2\"><b>GROUP %1</b></td></tr>").arg(i);
        groups += QStringLiteral("<tr><td>%1</td><td>1.00</td></tr>").arg(line);
        // All 300 paragraphs go into one cell, making a row taller than a page that must be cut.
        tallRow += QStringLiteral("<p>%1</p>").arg(line);
        paragraphs += QStringLiteral("<p>%1</p>").arg(line);
    }
    QTest::newRow("rows") << open + rows + QStringLiteral("</table>") << true;
    QTest::newRow("groups") << open + groups + QStringLiteral("</table>") << true;
    QTest::newRow("a row taller than a page")
        << open + QStringLiteral("<tr><td>%1</td><td>1.00</td></tr></table>").arg(tallRow) << true;
    QTest::newRow("paragraphs") << paragraphs << false;
}

// However the body is cut into pages, each of its lines is printed once, in order.
void TestReportEngine::longBodyPrintsEveryLineOnce() {
    QFETCH(QString, body);
    QFETCH(bool, inTable);
    // A RenderedReport built by hand with only bodyHtml set tests writePdf without a template or a
    // database.
    reports::RenderedReport report;
    report.bodyHtml = body;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("long.pdf"));
    reports::writePdf(report, pdf);
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QVERIFY2(pages.size() >= 3, qPrintable(QString::number(pages.size())));
    static const QRegularExpression line(QStringLiteral("LINE(\\d{4})"));
    // Each number found must equal the count so far, so a line that is lost, repeated or out of
    // order fails; the final check makes sure all 300 were seen.
    int expected = 0;
    for (const QString& page : pages) {
        // In a table, the thead row must lead every page.
        if (inTable) QVERIFY(squeezed(page).startsWith(QLatin1String("COLUMN HEADING Amount")));
        for (const QRegularExpressionMatch& m : line.globalMatch(page))
            QCOMPARE(m.captured(1).toInt(), expected++);
    }
    QCOMPARE(expected, 300);
}

void TestReportEngine::spreadsheetHoldsTheRowsAsCells() {
    TestDatabase t;
    loadLines(t.connection());
    auto report = lineSummary(t.connection());
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("lines.xlsx"));
    reports::writeXlsx(*report->render(), xlsx);

    // xlsxCells gives a map from references such as "A1" to cells whose text, number, numberFormat
    // and formula fields are checked below.
    const auto cells = reporttest::xlsxCells(xlsx);
    QVERIFY2(!cells.isEmpty(), "no cells read from the workbook");
    QCOMPARE(cells.value(QStringLiteral("A1")).text,
             QStringLiteral("ST. LUCIA DEMO MEDICAL CENTER"));
    // The first table row after the header lines is the column heading, then the lines.
    int heading = 0;
    // Scans column A of rows 1 to 19 and stops at the first "Revenue".
    for (int r = 1; r < 20 && heading == 0; ++r)
        if (cells.value(QStringLiteral("A%1").arg(r)).text == QLatin1String("Revenue")) heading = r;
    QVERIFY(heading > 0);
    const auto at = [&](const char* column, int row) {
        return cells.value(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(row));
    };
    QCOMPARE(at("B", heading).text, QStringLiteral("Item"));
    QCOMPARE(at("A", heading + 1).text, QStringLiteral("PA"));
    QCOMPARE(at("C", heading + 1).text, QStringLiteral("H1"));
    QCOMPARE(at("D", heading + 1).text, QStringLiteral("12/01/2026"));
    QVERIFY(at("F", heading + 1).number);
    QCOMPARE(at("F", heading + 1).text.toDouble(), 800.0);
    QCOMPARE(at("A", heading + 3).text, QStringLiteral("Subtotal PA (2)"));
    QVERIFY(at("F", heading + 3).number);
    QCOMPARE(at("F", heading + 3).text.toDouble(), 1775.5);
    // Money shows with two decimals in the sheet as on the page; other numbers as they are.
    QCOMPARE(at("F", heading + 1).numberFormat, QStringLiteral("#,##0.00"));
    QCOMPARE(at("F", heading + 3).numberFormat, QStringLiteral("#,##0.00"));
    // Column E holds quantities, which keep the General format.
    QCOMPARE(at("E", heading + 1).numberFormat, QStringLiteral("General"));
    // No cell anywhere may hold a formula.
    for (const auto& cell : cells) QVERIFY(!cell.formula);
}

void TestReportEngine::hostileValuesStayValues() {
    TestDatabase t;
    loadLines(t.connection());
    // Quotes that would change a WHERE clause if pasted into the SQL text.
    const QString injection = QStringLiteral("H1' OR '1'='1");
    // A text that starts with "=", the form a spreadsheet reads as a formula.
    const QString formula = QStringLiteral("=cmd|' /C calc'!A0");
    const QString negative = QStringLiteral("-1,250.50");  // a reversal: a number, not text

    auto plain = openTemplate(QStringLiteral("Echo.rpt"), t.connection());
    plain->setParameterValue(0, QStringLiteral("H1"));
    QVERIFY(plain->render()->bodyHtml.contains(QLatin1String("Matches</td><td>2<")));

    auto report = openTemplate(QStringLiteral("Echo.rpt"), t.connection());
    report->setParameterValue(0, injection);
    report->setParameterValue(1, formula);
    report->setParameterValue(2, negative);
    const auto rendered = report->render();
    // The quote is part of the value compared, not of the statement.
    QVERIFY(rendered->bodyHtml.contains(QLatin1String("Matches</td><td>0<")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("echo.pdf"));
    reports::writePdf(*rendered, pdf);
    const QString text = pdfText(pdf);
    // Both texts print in the PDF exactly as given.
    QVERIFY(text.contains(injection));
    QVERIFY(text.contains(formula));

    const QString xlsx = dir.filePath(QStringLiteral("echo.xlsx"));
    reports::writeXlsx(*rendered, xlsx);
    const auto cells = reporttest::xlsxCells(xlsx);
    // B1 to B3 hold the three parameters in order; the first two stay text, while "-1,250.50"
    // becomes the number -1250.5.
    QCOMPARE(cells.value(QStringLiteral("B1")).text, injection);
    QCOMPARE(cells.value(QStringLiteral("B2")).text, formula);
    for (const char* ref : {"B1", "B2", "B3"}) QVERIFY(!cells.value(QLatin1String(ref)).formula);
    QVERIFY(!cells.value(QStringLiteral("B1")).number);
    QVERIFY(!cells.value(QStringLiteral("B2")).number);
    QVERIFY(cells.value(QStringLiteral("B3")).number);
    QCOMPARE(cells.value(QStringLiteral("B3")).text.toDouble(), -1250.5);
}

void TestReportEngine::namedParametersIgnoreCase() {
    TestDatabase t;
    auto report = openTemplate(QStringLiteral("Echo.rpt"), t.connection());
    // Names are set out of order and in another letter case: "c" reaches index 2 and "A" reaches
    // index 0, while index 1 is never set, so its hasValue stays false.
    report->setParameterValue(QStringLiteral("c"), QStringLiteral("third"));
    report->setParameterValue(QStringLiteral("A"), QStringLiteral("first"));
    QCOMPARE(report->parameterFields().at(2).value.toString(), QStringLiteral("third"));
    QCOMPARE(report->parameterFields().at(0).value.toString(), QStringLiteral("first"));
    QVERIFY(!report->parameterFields().at(1).hasValue);
    QVERIFY(report->render()->bodyHtml.contains(QLatin1String("C</td><td>third<")));
    // "D" names no parameter of Echo.rpt, so setting it throws.
    QVERIFY_THROWS_EXCEPTION(reports::ReportError,
                             report->setParameterValue(QStringLiteral("D"), 1));
}

void TestReportEngine::valuesMustFitTheirKind() {
    TestDatabase t;
    auto report = openTemplate(QStringLiteral("LineSummary.rpt"), t.connection());
    try {
        // Neither 31 can be a month; the message quotes the value and names the parameter, Start.
        report->setParameterValue(0, QStringLiteral("31/31/2026"));
        QFAIL("a text that is no date was taken as the start date");
    } catch (const reports::ReportError& e) {
        QCOMPARE(e.message(),
                 QStringLiteral("The value \"31/31/2026\" given for Start is not a date."));
    }
    // An empty QString clears the parameter, leaving a null value rather than an empty text.
    report->setParameterValue(0, QString());  // an empty value is no value
    QVERIFY(report->parameterFields().at(0).value.isNull());
}

void TestReportEngine::documentedExampleWorks() {
    QFile doc(reporttest::sourceFolder() + QStringLiteral("/docs/reports.md"));
    QVERIFY(doc.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(doc.readAll());
    // The example template is the first ```text block in docs/reports.md; 8 is the length of
    // "```text\n", so the template runs from start + 8 up to the next fence.
    const qsizetype start = text.indexOf(QLatin1String("```text\n"));
    QVERIFY(start >= 0);
    const qsizetype end = text.indexOf(QLatin1String("```"), start + 8);
    const reports::Template example = reports::Template::parse(text.mid(start + 8, end - start - 8),
                                                               QStringLiteral("IncomeSummary.rpt"));

    TestDatabase t;
    loadLines(t.connection());
    reports::Report report(example);
    reports::ReportEnvironment environment;
    environment.connection = &t.connection();
    report.setEnvironment(environment);
    report.setParameterValue(0, QDate(2026, 12, 1));
    report.setParameterValue(1, QDate(2026, 12, 3));
    report.setParameterValue(2, QStringLiteral("PA"));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("example.pdf"));
    reports::writePdf(*report.render(), pdf);
    const QString printed = squeezed(pdfText(pdf));
    QVERIFY(printed.contains(QLatin1String("INCOME SUMMARY (PA) 12/01/2026 TO 12/03/2026")));
    QVERIFY(printed.contains(QLatin1String("PA RESPIRATORY THERAPY")));
    QVERIFY(printed.contains(QLatin1String("Subtotal PA (2 lines) 2 1,775.50")));
    QVERIFY(printed.contains(QLatin1String("GRAND TOTAL (5 lines) 6.5 3,338.75")));
}

PULMODESK_TEST_MAIN(TestReportEngine)
#include "tst_report_engine.moc"
