#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "platform/database/Connection.h"
#include "platform/reports/ReportTemplate.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The registered out-patient searches, the list of charged stock items and the posting's checks
// of the ward's rows find their rows through indexes first; they must answer the rows their
// plain statements (each reading its whole table) answer, in the same order.
class TestIndexedLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void outPatientSearchesAnswerThePlainRows_data();
    void outPatientSearchesAnswerThePlainRows();
    void chargedStockItemsAreThePlainList();
    void wardRowChecksReadThroughTheTrimmedIndexes_data();
    void wardRowChecksReadThroughTheTrimmedIndexes();
    void wardPairingReadsOneAdmissionsPendingLines();
    void wardSaveReadsTheLinesOfItsRequestsAlone();
    void departmentsLinesReadThroughTheirIndexes_data();
    void departmentsLinesReadThroughTheirIndexes();
    void admissionsWardLinesAreSearchedByTheAdmission_data();
    void admissionsWardLinesAreSearchedByTheAdmission();
    void requestLineWardRowsReadThroughTheSlipIndexes();
    void pharmacyRevokeReadsTheDepartmentsAskingsOfItsRequest();
    void receiptLinesReadThroughTheTrimmedIndex_data();
    void receiptLinesReadThroughTheTrimmedIndex();

private:
    std::unique_ptr<TestDatabase> m_database;
};

namespace {

// Patients whose names test the prefix rules, with registrations of every state: revoked,
// billed, discharged, open; one registration of a hospital number with no patient, one whose
// registration number reads like a name.
void addOutPatients(db::Connection& c) {
    const QList<QStringList> patients = {
        {"X01", " SANTOS", "ANA"},  {"X02", "santos", "ben"},     {"X03", "SANTOS, JR", "CARL"},
        {"X04", "SANTOS", " DINA"}, {"X05", "SAN_TOS", "EVA"},    {"X06", "SAN%TOS", "FE"},
        {"X07", "SANTOSA", "GIL"},  {"X08", "\u00d1ANDU", "HAL"}, {"X09", "SANTOZ", "IVY"},
        {"X10", QString(), "JOY"},  {"X11", "", "KIM"},           {"X12", "SANTOS", "dina"}};
    for (const QStringList& p : patients)
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) "
                                 "VALUES (?, ?, ?)"),
                  {p.at(0), p.at(1).isNull() ? QVariant() : QVariant(p.at(1)), p.at(2)});
    QStringList hospitalNumbers;
    for (const QStringList& p : patients) hospitalNumbers << p.at(0);
    hospitalNumbers << QStringLiteral("X99");  // no patient of that number
    int day = 0;
    for (const QString& hospNum : hospitalNumbers) {
        const QList<QVariantList> states = {{QVariant(), QVariant(), QVariant()},
                                            {QStringLiteral("R"), QVariant(), QVariant()},
                                            {QVariant(), QStringLiteral("2026-11-02"), QVariant()},
                                            {QVariant(), QVariant(), QStringLiteral("2026-11-03")}};
        for (const QVariantList& state : states) {
            ++day;
            c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, "
                                     "AdmDate, OPDStatus, BillingDate, DcrDate) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {QStringLiteral("Q%1").arg(day, 4, 10, QLatin1Char('0')), hospNum,
                       QDate(2026, 1, 1).addDays(day).toString(QStringLiteral("yyyy-MM-dd")),
                       state.at(0), state.at(1), state.at(2)});
        }
    }
    c.execute(
        QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AdmDate) "
                       "VALUES ('SANTOS', 'X09', '2026-10-01')"));
}

QString likePattern(const QString& prefix) {
    QString pattern = prefix;
    pattern.replace(QLatin1Char('\\'), QLatin1String("\\\\"))
        .replace(QLatin1Char('%'), QLatin1String("\\%"))
        .replace(QLatin1Char('_'), QLatin1String("\\_"));
    return pattern + QLatin1Char('%');
}

// A name prefix the plain way: the LIKE over every registration's patient.
QString startsWith(const QString& column) {
    return QStringLiteral("UPPER(COALESCE(%1,'')) LIKE UPPER(?) ESCAPE '\\'").arg(column);
}

struct PlainSearch {
    QString condition;
    QVariantList values;
};

// spGlobal_RegisteredOPD by name: "LAST" or "LAST, FIRST", each part a prefix when given.
PlainSearch plainGlobalSearch(const QString& scope, const QString& text) {
    PlainSearch search{QStringLiteral("1 = 1"), {}};
    if (scope != QLatin1String("1"))
        search.condition += QStringLiteral(
            " AND COALESCE(O.OPDStatus,'') <> 'R' AND O.BillingDate IS NULL AND O.DcrDate IS NULL");
    const QString t = text.trimmed();
    const int comma = t.indexOf(QLatin1Char(','));
    const QString last = (comma < 0 ? t : t.left(comma)).trimmed();
    const QString first = comma < 0 ? QString() : t.mid(comma + 1).trimmed();
    for (const auto& [column, prefix] :
         {std::pair{QStringLiteral("M.LastName"), last}, {QStringLiteral("M.FirstName"), first}})
        if (!prefix.isEmpty()) {
            search.condition += QStringLiteral(" AND ") + startsWith(column);
            search.values << likePattern(prefix);
        }
    return search;
}

// sp_Search_SubRegisteredOPD: the registration number, or the last name's prefix (a trailing
// comma dropped).
PlainSearch plainSubSearch(const QString& text) {
    PlainSearch search{QStringLiteral("COALESCE(O.OPDStatus,'') <> 'R'"), {}};
    const QString t = text.trimmed();
    if (t.isEmpty()) return search;
    QString last = t;
    if (last.endsWith(QLatin1Char(','))) last.chop(1);
    search.condition +=
        QStringLiteral(" AND (O.IdNum = ? OR %1)").arg(startsWith(QStringLiteral("M.LastName")));
    search.values << t << likePattern(last.trimmed());
    return search;
}

// The rows of `columns` of the program's answer, each row one text.
QStringList rowsOf(const db::RecordSet& rs, const QStringList& columns) {
    QStringList rows;
    for (int r = 0; r < rs.recordCount(); ++r) {
        QStringList cells;
        for (const QString& column : columns) cells << rs.at(r, column).toString();
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

}  // namespace

void TestIndexedLists::initTestCase() {
    m_database = std::make_unique<TestDatabase>();
    addOutPatients(m_database->connection());
    m_database->connection().execute(QStringLiteral("ANALYZE"));
}

void TestIndexedLists::cleanupTestCase() { m_database.reset(); }

void TestIndexedLists::outPatientSearchesAnswerThePlainRows_data() {
    QTest::addColumn<QString>("text");
    const QStringList texts = {
        "SANTOS", "santos", "  SANTOS ", "SANTOS,", "SANTOS, D", "santos,dina", "SANTOS, JR",
        "SAN_",   "SAN%",   "S",         "\u00d1",  "\u00f1",    ",",           ", DINA",
        "",       "   ",    "Q0005",     "SANTOSA", "ZZZ",       "SANTOZ",      "A\U0010FFFF"};
    for (const QString& text : texts)
        QTest::newRow(qPrintable(QLatin1Char('"') + text + '"')) << text;
}

void TestIndexedLists::outPatientSearchesAnswerThePlainRows() {
    QFETCH(QString, text);
    db::Connection& c = m_database->connection();
    const QStringList globalColumns = {
        "IDNum",       "LastName", "FirstName", "MiddleName",  "AdmDate",    "HospNum",
        "AccountNum",  "Company",  "DcrDate",   "BillingDate", "Sex",        "BirthDate",
        "HouseStreet", "Barangay", "Town",      "Province",    "CivilStatus"};
    for (const QString& scope : {QStringLiteral("0"), QStringLiteral("1")}) {
        const PlainSearch plain = plainGlobalSearch(scope, text);
        const db::RecordSet expected = c.open(
            QStringLiteral("SELECT O.IdNum AS IDNum, M.LastName, M.FirstName, M.MiddleName, "
                           "O.AdmDate, O.HospNum, O.AccountNum, O.Company, O.DcrDate, "
                           "O.BillingDate, M.Sex, M.BirthDate, M.HouseStreet, M.Barangay, M.Town, "
                           "M.Province, M.CivilStatus FROM PATIENT_DATA.tbOutPatient O "
                           "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE %1 "
                           "ORDER BY M.LastName, M.FirstName, O.AdmDate DESC")
                .arg(plain.condition),
            plain.values);
        const db::RecordSet answer = c.call(QStringLiteral("CLINICAL_AREA.spGlobal_RegisteredOPD"),
                                            {scope, QStringLiteral("0"), text});
        QCOMPARE(rowsOf(answer, globalColumns), rowsOf(expected, globalColumns));
    }
    const QStringList subColumns = {"Name", "IDNum", "HospNum", "BillingDate", "AdmDate"};
    const PlainSearch plain = plainSubSearch(text);
    const db::RecordSet expected = c.open(
        QStringLiteral("SELECT COALESCE(M.LastName,'') || ', ' || TRIM(COALESCE(M.FirstName,'') || "
                       "' ' || COALESCE(M.MiddleName,'')) AS Name, O.IdNum AS IDNum, O.HospNum, "
                       "O.BillingDate, O.AdmDate FROM PATIENT_DATA.tbOutPatient O "
                       "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum WHERE %1 "
                       "ORDER BY Name, O.AdmDate DESC")
            .arg(plain.condition),
        plain.values);
    for (const char* procedure :
         {"CLINICAL_AREA.sp_Search_SubRegisteredOPD", "CARDIO.sp_Search_SubRegisteredOPD"})
        QCOMPARE(rowsOf(c.call(QLatin1String(procedure), {text}), subColumns),
                 rowsOf(expected, subColumns));
}

// Stock items charged under every revenue, exams and fees beside them, items without a name in
// the inventory, items whose codes differ only in letter case, and lines with no item.
void TestIndexedLists::chargedStockItemsAreThePlainList() {
    db::Connection& c = m_database->connection();
    const QList<QStringList> lines = {
        {"200001", "CS"}, {"200001", "CS"}, {"100001", "PH"}, {"P001", "PA"},  {"D001", "MD"},
        {"OX01", "OX"},   {"zz9", ""},      {"ZZ9", "CS"},    {"", "CS"},      {"NONAME", "~"},
        {"200005", "CS"}, {"P003", "PA"},   {"D002", "MD"},   {"200001", "PH"}};
    int request = 90000;
    for (const QStringList& line : lines)
        c.execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, ItemID, "
                           "RevenueID, transdate, requeststatus) "
                           "VALUES (?, ?, ?, '2026-12-01 08:00:00', 'X')"),
            {++request, line.at(0), line.at(1).isEmpty() ? QVariant() : QVariant(line.at(1))});
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, ItemID, "
                             "RevenueID) VALUES (?, NULL, 'CS')"),
              {++request});
    const db::RecordSet expected = c.open(QStringLiteral(R"(
        SELECT ItemID, ItemName FROM (
            SELECT ZorExamID AS ItemID, COALESCE(ZorExam, '') AS ItemName, 0 AS Part
              FROM BUILD_FILE.tbcoZorExam WHERE SectionID = 'PA'
            UNION
            SELECT M.ItemID, COALESCE(I.ItemName, '') AS ItemName, 1 AS Part
              FROM CLINICAL_AREA.tbPulmoMaster M LEFT JOIN INVENTORY.tbInvMaster I ON I.ItemID = M.ItemID
             WHERE COALESCE(M.RevenueID, '') NOT IN ('PA', 'MD') AND COALESCE(M.ItemID, '') <> ''
        ) ORDER BY Part, ItemName, ItemID)"));
    const QStringList columns = {"ItemID", "ItemName"};
    const QStringList answer =
        rowsOf(c.call(QStringLiteral("CLINICAL_AREA.spPulmo_ListofExamsSupply"), {}), columns);
    QCOMPARE(answer, rowsOf(expected, columns));
    for (const char* item : {"200001|", "zz9|", "ZZ9|", "NONAME|", "OX01|"})
        QVERIFY2(std::any_of(answer.begin(), answer.end(),
                             [item](const QString& row) { return row.startsWith(item); }),
                 item);
}

void TestIndexedLists::wardRowChecksReadThroughTheTrimmedIndexes_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("index");
    QTest::newRow("communication file") << "tbNurseCommunicationFile"
                                        << "CLINICAL_AREA.sp_pulmochecknursecommunicationfile"
                                        << "ix_ncf_item_trimmed";
    QTest::newRow("log book") << "tbNurseLogBook"
                              << "CLINICAL_AREA.sp_pulmochecknurselogbook"
                              << "ix_nlb_item_trimmed";
}

// A ward's rows written with blanks around their numbers (as other programs write them) are
// found by the numbers without them, typed with or without blanks, through the index of the
// trimmed numbers; a row of another item, request or patient is not.
void TestIndexedLists::wardRowChecksReadThroughTheTrimmedIndexes() {
    QFETCH(QString, table);
    QFETCH(QString, procedure);
    QFETCH(QString, index);
    db::Connection& c = m_database->connection();
    // patient, request, item, department, revenue, status
    const QList<QStringList> rows = {
        {" 260077 ", "61001 ", " P003", "pa ", "PA", ""},  // pending, padded, lower case
        {"260077", "61001", "P003", "PA", "PA", "X"},      // the same item, charged
        {"260077", "61001", "200005", " PA", "CS", ""},    // a supply under that number
        {"260077", "61002", "P003", "PA", "PA", ""},       // another request
        {"260078", "61001", "P003", "PA", "PA", ""},       // another patient
        {"260077", "", "P003", "PA", "PA", ""}};           // no request number
    QList<qint64> lineIds;
    for (const QStringList& r : rows) {
        c.execute(QStringLiteral("INSERT INTO STATION.%1 (IdNum, RequestNum, ItemID, "
                                 "DepartmentID, RevenueID, RecordStatus) "
                                 "VALUES (?, ?, ?, ?, ?, ?)")
                      .arg(table),
                  {r.at(0), r.at(1), r.at(2), r.at(3), r.at(4), r.at(5)});
        lineIds << c.open(QStringLiteral("SELECT last_insert_rowid()")).value(0).toLongLong();
    }
    const bool communicationFile = table == QLatin1String("tbNurseCommunicationFile");
    // The rows of one item as the posting asks for them: mode, patient, department, item,
    // request number in the procedure's order.
    auto check = [&](const QString& mode, const QString& idNum, const QString& dept,
                     const QString& item, const QString& request) {
        const QVariantList args = communicationFile
                                      ? QVariantList{mode, "I", dept, item, idNum, request}
                                      : QVariantList{mode, "I", idNum, dept, item, request};
        QList<qint64> found;
        for (db::RecordSet rs = c.call(procedure, args); !rs.eof(); rs.moveNext())
            found << rs.value(QStringLiteral("NurseLineID")).toLongLong();
        return found;
    };
    QCOMPARE(check("0", "260077", "PA", "P003", "61001"), QList<qint64>{lineIds.at(0)});
    QCOMPARE(check("0", " 260077", "PA ", "P003 ", " 61001 "), QList<qint64>{lineIds.at(0)});
    QCOMPARE(check("1", "260077", "PA", "P003", "61001"), QList<qint64>{lineIds.at(1)});
    QCOMPARE(check("0", "260077", "CS", "200005", "61001"), QList<qint64>{lineIds.at(2)});
    QCOMPARE(check("0", "260077", "PA", "P003", ""), QList<qint64>{});
    QCOMPARE(check("0", "260077", "PA", "P005", "61001"), QList<qint64>{});

    const QStringList run =
        statementsRunBy(c, [&] { check("0", "260077", "PA", "P003", "61001"); });
    // The rows are read through the file's view of its lines, whose department is read one way.
    const QStringList looked =
        run.filter(communicationFile ? QStringLiteral("STATION.vwNurseCommunicationLines")
                                     : QStringLiteral("STATION.vwNurseLogBookLines"));
    QCOMPARE(looked.size(), 1);
    const QStringList plan = queryPlanOf(c, looked.first());
    QVERIFY2(plan.filter(QRegularExpression(
                             QStringLiteral("^SEARCH [\\w.]+ USING INDEX %1 ").arg(index)))
                     .size() == 1,
             qPrintable(plan.join(QStringLiteral("; "))));
    c.execute(QStringLiteral("DELETE FROM STATION.%1 WHERE NurseLineID >= ?").arg(table),
              {lineIds.first()});
}

// What is wrong with the plan of a statement that must read the ward's request files through
// `indexes` alone: a step that reads a file whole (`wholeRead`, a pattern), or an index it
// does not search. Empty when nothing is.
QString planFault(const QStringList& plan, const QString& wholeRead, const QStringList& indexes) {
    QStringList faults = plan.filter(QRegularExpression(wholeRead));
    for (const QString& index : indexes)
        if (plan.filter(QRegularExpression(
                            QStringLiteral("^SEARCH [\\w.]+ USING INDEX %1 ").arg(index)))
                .isEmpty())
            faults << QStringLiteral("no search of ") + index;
    if (faults.isEmpty()) return {};
    return faults.join(QStringLiteral(", ")) + QStringLiteral(" in: ") +
           plan.join(QStringLiteral("; "));
}

// Charge entry's pre-fill pairs the two request files over the admission's pending lines to the
// department alone: each file is searched through its index of a department's pending lines by
// admission, never read whole, so neither a hospital's other requests nor the admission's earlier,
// charged askings are read.
void TestIndexedLists::wardPairingReadsOneAdmissionsPendingLines() {
    db::Connection& c = m_database->connection();
    const QStringList run = statementsRunBy(c, [&] {
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmocommsearchexam"), {QStringLiteral("260002")});
    });
    const QStringList looked = run.filter(QStringLiteral("vwWaitingWardLines"));
    QCOMPARE(looked.size(), 2);  // the lines shown, then the lines paired
    for (const QString& statement : looked) {
        const QString fault =
            planFault(queryPlanOf(c, statement), QStringLiteral("^SCAN [\\w.]*tbNurse"),
                      {QStringLiteral("ix_ncf_waiting"), QStringLiteral("ix_nlb_waiting")});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

// A save reads again the pending lines of the requests it charges, through the indexes of the
// pending lines by request: none of the admission's other requests, pending or charged, is read
// inside its write lock.
void TestIndexedLists::wardSaveReadsTheLinesOfItsRequestsAlone() {
    db::Connection& c = m_database->connection();
    const QString key = c.open(QStringLiteral("SELECT RequestKey FROM STATION.vwWaitingWardLines "
                                              "WHERE KeyIdNum = '260002' AND Side = 'N' "
                                              "ORDER BY NurseLineID LIMIT 1"))
                            .text(0);
    QStringList run = statementsRunBy(c, [&] {
        QCOMPARE(c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                        {QStringLiteral("260002"), QStringLiteral("PENDING"), key})
                     .recordCount(),
                 2);  // the ABG's line in each file
    });
    run = run.filter(QStringLiteral("vwWaitingWardLines"));
    QCOMPARE(run.size(), 1);
    const QString fault = planFault(
        queryPlanOf(c, run.first()), QStringLiteral("^SCAN [\\w.]*tbNurse"),
        {QStringLiteral("ix_ncf_waiting_request"), QStringLiteral("ix_nlb_waiting_request")});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestIndexedLists::departmentsLinesReadThroughTheirIndexes_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("index");
    QTest::newRow("pending-request poll")
        << "CLINICAL_AREA.sp_PulmoCheckPending" << QVariantList() << "ix_ncf_waiting";
    QTest::newRow("inbox") << "CLINICAL_AREA.sp_pulmoCommunication" << QVariantList()
                           << "ix_ncf_waiting";
    QTest::newRow("discharge check") << "RADIOLOGY.spRadio_PendingRequestPatient"
                                     << QVariantList{"260002", "pa"} << "ix_ncf_waiting";
    QTest::newRow("pharmacy status list")
        << "CLINICAL_AREA.spPulmo_PHStatus" << QVariantList{QString()} << "ix_ncf_sent";
}

// The readers that choose a department's lines by its one reading (trimmed, in upper case) read
// the communication file through the index on that reading, never whole: the index repeats the
// line view's expression word for word.
void TestIndexedLists::departmentsLinesReadThroughTheirIndexes() {
    QFETCH(QString, procedure);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, index);
    db::Connection& c = m_database->connection();
    QStringList run = statementsRunBy(c, [&] { c.call(procedure, arguments); });
    run = run.filter(QRegularExpression(QStringLiteral("vwPending|vwWaiting|vwPharmacyRequest")));
    QVERIFY(!run.isEmpty());
    for (const QString& statement : run) {
        const QString fault =
            planFault(queryPlanOf(c, statement), QStringLiteral("^SCAN [\\w.]*tbNurse"), {index});
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
}

void TestIndexedLists::admissionsWardLinesAreSearchedByTheAdmission_data() {
    QTest::addColumn<QString>("reader");  // a procedure, or a report template
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("index");
    const QVariantList check = {"260002", "P003", "PA"};
    QTest::newRow("ward entry's requested check")
        << "STATION.Nurse_CheckExamStatus" << check << "ix_ncf_waiting";
    QTest::newRow("ward entry's posted check")
        << "STATION.Nurse_CheckExam_Posted" << check << "ix_nlb_item_trimmed";
    QTest::newRow("nurse request form")
        << "PulmoNurseRequestForm.rpt" << QVariantList{"260002"} << "ix_ncf_waiting";
    QTest::newRow("recognized nurse request form")
        << "PulmoNurseRequestForm_Recognize.rpt" << QVariantList{"260002"} << "ix_ncf_waiting";
    QTest::newRow("pharmacy requests of a patient")
        << "PharmacyRequestByPatient.RPT" << QVariantList{"260001"} << "ix_ncf_item_trimmed";
}

// The readers of one admission's ward lines (the ward entry's checks of an item, the request
// forms, the pharmacy requests of a patient) search the admission in an index that holds it as
// they compare it: never every pending line of the department (the department alone of the
// pending lines' index), nor every line it sent the pharmacy, nor a file whole. A hospital's
// hundred thousand pending lines of other admissions made each check take 26-41 ms so. The
// plans hold with the planner's statistics of the files and without them, as a hospital's
// files are.
void TestIndexedLists::admissionsWardLinesAreSearchedByTheAdmission() {
    QFETCH(QString, reader);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, index);
    TestDatabase withoutStatistics;
    for (db::Connection* c : {&m_database->connection(), &withoutStatistics.connection()}) {
        QList<std::pair<QString, QVariantMap>> statements;
        if (reader.endsWith(QLatin1String(".rpt"), Qt::CaseInsensitive)) {
            const reports::Template report = reports::Template::load(
                qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports/") + reader);
            for (const reports::QueryDecl& query : report.queries)
                statements.append({query.sql, {{QStringLiteral("IdNum"), arguments.first()}}});
        } else {
            for (const QString& sql : statementsRunBy(*c, [&] { c->call(reader, arguments); }))
                statements.append({sql, {}});  // its values written in
        }
        int searched = 0;
        for (const auto& [sql, binds] : statements) {
            if (!sql.contains(QLatin1String("STATION."))) continue;
            ++searched;
            QStringList plan;
            const db::RecordSet rows = c->open(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, binds);
            for (int r = 0; r < rows.recordCount(); ++r)
                plan << rows.at(r, QStringLiteral("detail")).toString();
            const QString fault = planFault(
                plan,
                QStringLiteral(
                    R"(^SCAN [\w.]*tbNurse|INDEX ix_\w+_sent |INDEX ix_\w+_waiting \(<expr>=\?\))"),
                {index});
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
        }
        QVERIFY(searched > 0);
    }
}

// A result or a cancellation finds the rows its request line stamped (request 1007's charged
// log-book line) among the rows of its slip, read through the indexes of the slip, never by
// reading a file whole: it runs inside the save's write lock.
void TestIndexedLists::requestLineWardRowsReadThroughTheSlipIndexes() {
    db::Connection& c = m_database->connection();
    const QStringList run = statementsRunBy(c, [&] {
        const db::RecordSet rows =
            c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoRequestLineWardRows"), {1007});
        QCOMPARE(rows.recordCount(), 1);
        QCOMPARE(rows.text("Side"), QStringLiteral("L"));
    });
    const QStringList looked = run.filter(QStringLiteral("STATION.vwWardLines"));
    QCOMPARE(looked.size(), 1);
    const QString fault =
        planFault(queryPlanOf(c, looked.first()), QStringLiteral("^SCAN [\\w.]*tbNurse"),
                  {QStringLiteral("ix_ncf_slip"), QStringLiteral("ix_nlb_slip")});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

// The pharmacy status window's Revoke pairs its line among every asking of its request, read
// through the indexes of that request's pending lines and of its others: none of the admission's
// other lines is read inside its write lock.
void TestIndexedLists::pharmacyRevokeReadsTheDepartmentsAskingsOfItsRequest() {
    db::Connection& c = m_database->connection();
    const QString key = c.open(QStringLiteral("SELECT RequestKey FROM STATION.vwWardLines "
                                              "WHERE Side = 'N' AND RequestingDepartment = 'PA' "
                                              "ORDER BY NurseLineID LIMIT 1"))
                            .text(0);
    QVERIFY(!key.isEmpty());
    QStringList run = statementsRunBy(c, [&] {
        QVERIFY(!c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoPairedWardLines"),
                        {QString(), QStringLiteral("ALL"), key})
                     .isEmpty());
    });
    run = run.filter(QStringLiteral("vwSettledWardLines"));
    QCOMPARE(run.size(), 1);
    const QString fault = planFault(
        queryPlanOf(c, run.first()), QStringLiteral("^SCAN [\\w.]*tbNurse"),
        {QStringLiteral("ix_ncf_waiting_request"), QStringLiteral("ix_nlb_waiting_request"),
         QStringLiteral("ix_ncf_settled_request"), QStringLiteral("ix_nlb_settled_request")});
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

void TestIndexedLists::receiptLinesReadThroughTheTrimmedIndex_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QVariantList>("args");
    const QString receipt = QStringLiteral(" OR0045871 ");
    QTest::newRow("free paid lines of an item")
        << "CLINICAL_AREA.sp_PulmoFreePaidLines" << QVariantList{receipt, QStringLiteral("P002")};
    QTest::newRow("cash link's list") << "CLINICAL_AREA.spPulmo_CashLink" << QVariantList{};
    QTest::newRow("cash link's lines of a receipt")
        << "CLINICAL_AREA.spPulmo_ListOutExams" << QVariantList{receipt};
    QTest::newRow("charge entry's receipt")
        << "CLINICAL_AREA.sp_pulmogetcashexam" << QVariantList{receipt};
}

// The cash file's paid lines of a receipt are found by the receipt number without blanks
// through the index of the trimmed numbers, not by reading the whole cash file: every
// statement of the procedure that reads the paid lines searches them through that index, and
// none reads the whole cash file (the list finds its receipts among the lines not linked). The
// cash file holds the paid and linked lines of many receipts, as a hospital's does.
void TestIndexedLists::receiptLinesReadThroughTheTrimmedIndex() {
    QFETCH(QString, procedure);
    QFETCH(QVariantList, args);
    db::Connection& c = m_database->connection();
    c.execute(QStringLiteral(R"(
        WITH RECURSIVE N(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM N WHERE i < 400)
        INSERT INTO BILLING.tbCashAssessment (refnum, RevenueID, ItemID, Quantity, Amount,
                                              Ornumber, LinkStatus)
        SELECT 'PX' || i, 'PA', 'P00' || (i % 7 + 1), 1, 150, 'OR9' || i, 'L' FROM N)"));
    c.execute(QStringLiteral("ANALYZE BILLING"));
    const QStringList run = statementsRunBy(c, [&] { c.call(procedure, args); });
    const QStringList read = run.filter(QStringLiteral("BILLING.tbCashAssessment"));
    QVERIFY(!read.isEmpty());
    for (const QString& statement : read) {
        const QStringList plan = queryPlanOf(c, statement);
        QVERIFY2(!plan.filter(QRegularExpression(QStringLiteral(
                                  "^SEARCH [\\w.]+ USING INDEX ix_cashassess_receipt_trimmed ")))
                      .isEmpty(),
                 qPrintable(plan.join(QStringLiteral("; "))));
        QVERIFY2(plan.filter(QRegularExpression(
                                 QStringLiteral("^SCAN ([AUL]|[\\w.]*tbCashAssessment)\\b")))
                     .isEmpty(),
                 qPrintable(plan.join(QStringLiteral("; "))));
    }
    c.execute(QStringLiteral("DELETE FROM BILLING.tbCashAssessment WHERE refnum LIKE 'PX%'"));
    c.execute(QStringLiteral("ANALYZE BILLING"));
}

PULMODESK_TEST_MAIN(TestIndexedLists)
#include "tst_indexed_lists.moc"
