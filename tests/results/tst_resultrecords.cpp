/*
 * Tests the pulmonary result records at the database level. It checks which value counts the entry
 * procedure accepts and the layout each one maps to. It checks how a typed result date is parsed
 * and stored, and that results::saveResult rolls back whole when any of its statements fails. It
 * also checks which ward rows each saved result marks. The helpers in the anonymous namespace
 * build call arguments and insert request lines and ward rows for admission 260002 and nurse
 * request 50011. Every test opens its own TestDatabase, and init resets the program context before
 * each one.
 */
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "results/ResultRecord.h"
#include "services/ProgramContext.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Builds the argument list for sp_PulmoSaveEntry with valueCount entries. The first two are "0"
// and request "1007", then come "v3" up to "v<valueCount>", so each value names its own argument
// position. For example, entryCall(19) gives 19 arguments ending in "v19". A count below 3 leaves
// only the two leading arguments.
QVariantList entryCall(int valueCount) {
    QVariantList args{QStringLiteral("0"), QStringLiteral("1007")};
    for (int k = 3; k <= valueCount; ++k) args << QStringLiteral("v%1").arg(k);
    return args;
}

// The new result for request 1007 of hospital number 100005 and admission 260003. The hospital and
// request numbers carry surrounding blanks, yet the tests later find the saved rows under the
// plain number 1007.
results::ResultToSave newResultOf1007() {
    return resulttest::newResult(QStringLiteral(" 100005 "), QStringLiteral("260003"),
                                 QStringLiteral(" 1007 "), QStringLiteral("P001"));
}

// A request line of the STAT ABG that admission 260002 asked under nurse request 50011,
// charged on `slip`.
void addLine(db::Connection& c, int request, const QString& slip, int quantity) {
    // Only the request number, slip and quantity are parameters. The admission, item P003, nurse
    // request 50011 and status 'X' are fixed, so every line belongs to one asking and only slip
    // and quantity tell the lines apart.
    c.execute(QStringLiteral(
                  "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, "
                  "Amount, DoctorID, PatientType, RefNum, UserID, NurseRequestNum, Quantity, "
                  "LineFlag, RevenueID, StatFlag, transdate, requeststatus) VALUES (?, '100002', "
                  "'260002', 'P003', 1980.00, 'D003', 'I', ?, 'PA001', '50011', ?, '0', 'PA', "
                  "'Y', '2026-12-13 06:30:00', 'X')"),
              {request, slip, quantity});
}

// A ward row of that asking as the posting stamped it, its slip and status as stored.
void addWardRow(db::Connection& c, const QString& file, const QString& slip, int quantity,
                const QString& status) {
    // The table name is spliced in with arg because SQL cannot bind a table name as a parameter.
    // Slip and status are stored exactly as given, blanks included, which lets a data row build
    // padded rows the way other programs write them.
    c.execute(QStringLiteral("INSERT INTO STATION.%1 (HospNum, IdNum, PatientType, ItemID, "
                             "Quantity, RequestDate, DepartmentID, RevenueID, RequestNum, "
                             "referencenum, RecordStatus) VALUES ('100002', '260002', 'I', "
                             "'P003', ?, '2026-12-13 06:05:00', 'PA', 'PA', '50011', ?, ?)")
                  .arg(file),
              {quantity, slip, status});
}

// The statuses of the asking's rows in `file`, in ward order: "WX" is the first resulted.
QString wardStatuses(db::Connection& c, const QString& file) {
    // TRIM strips padded statuses, so a stored 'X ' still adds the single letter X. The result
    // keeps one character per row in NurseLineID order.
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT TRIM(RecordStatus) FROM STATION.%1 WHERE IdNum = '260002' "
                              "AND RequestNum = '50011' ORDER BY NurseLineID")
                   .arg(file));
    QString statuses;
    for (int r = 0; r < rs.recordCount(); ++r) statuses += db::textOf(rs.at(r, 0));
    return statuses;
}

}  // namespace

// QTest runs each _data slot to supply rows to the slot of the same name without the suffix. init
// runs before every test, so no test sees the program context left by another.
class TestResultRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetProgramContext(); }
    void entryRecordLayouts_data();
    void entryRecordLayouts();
    void resultDateMustBeADate_data();
    void resultDateMustBeADate();
    void aFailingStatementRollsTheSaveBackWhole();
    void eachResultMarksTheRowsOfItsOwnAsking_data();
    void eachResultMarksTheRowsOfItsOwnAsking();
};

void TestResultRecords::entryRecordLayouts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("layout");     // "" when the count is refused
    QTest::addColumn<QStringList>("named");  // pulmonologist, EmployeeID, SampleNum, Result19
    // With 19 or 20 values the S layout takes pulmonologist and EmployeeID from arguments 18 and
    // 19. With 28 values the G layout fills SampleNum from argument 3 and Result19 from argument
    // 28. A count of 21 has no layout and must be refused.
    QTest::newRow("site forms, 19") << 19 << "S" << QStringList{"v18", "v19", "", ""};
    QTest::newRow("default form, 20") << 20 << "S" << QStringList{"v18", "v19", "", ""};
    QTest::newRow("blood gas form, 28") << 28 << "G" << QStringList{"", "", "v3", "v28"};
    QTest::newRow("21 values") << 21 << "" << QStringList{};
}

void TestResultRecords::entryRecordLayouts() {
    QFETCH(int, count);
    QFETCH(QString, layout);
    QFETCH(QStringList, named);
    TestDatabase t;
    db::Connection& c = t.connection();
    QVariantList args = entryCall(count);
    // For 20 values the last argument, index 19, becomes a date-time, which the procedure stores
    // as TimeCollect. The other counts leave TimeCollect empty, as the last comparison expects.
    if (count == 20) args[19] = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    // An empty layout marks a refused count: the call must throw and leave no result rows for
    // request 1007.
    if (layout.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry"), args));
        QCOMPARE(resulttest::resultRows(c, 1007), 0);
        return;
    }
    c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry"), args);
    const db::RecordSet rs =
        c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoRetrieveResults"), {QStringLiteral("1007")});
    // Layout and requestnum come first, so Value n sits at column n+1. Argument k carries "vk" and
    // lands at column k-1: "v3" is Value1 at column 2, and "v17" is Value15 at column 16.
    QCOMPARE(rs.columns().mid(0, 3), (QStringList{"Layout", "requestnum", "Value1"}));
    QCOMPARE(rs.text(0), layout);
    QCOMPARE(rs.text(2), QStringLiteral("v3"));  // argument 3 at position 2
    QCOMPARE(rs.text(16), QStringLiteral("v17"));
    QCOMPARE((QStringList{rs.text("pulmonologist"), rs.text("EmployeeID"), rs.text("SampleNum"),
                          rs.text("Result19")}),
             named);
    QCOMPARE(rs.text("TimeCollect"),
             count == 20 ? QStringLiteral("2026-12-14 08:00:00") : QString());
}

// The accepted forms are the displayed 12-hour form with or without leading zeros, a date alone
// (read as midnight) and the stored form. Text with no date, or a month of 13, must read as an
// invalid QDateTime.
void TestResultRecords::resultDateMustBeADate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("read");
    QTest::newRow("shown form") << "12/10/2026 02:02:10 PM"
                                << QDateTime(QDate(2026, 12, 10), QTime(14, 2, 10));
    QTest::newRow("typed without zeros")
        << "12/14/2026 8:15:00 AM" << QDateTime(QDate(2026, 12, 14), QTime(8, 15));
    QTest::newRow("date only") << "12/14/2026" << QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    QTest::newRow("stored form") << "2026-12-14 20:15:00"
                                 << QDateTime(QDate(2026, 12, 14), QTime(20, 15));
    QTest::newRow("no date") << "YESTERDAY" << QDateTime();
    QTest::newRow("month 13") << "13/01/2026" << QDateTime();
}

void TestResultRecords::resultDateMustBeADate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, read);
    // The parser and the procedure get the same text. What parses must be stored as
    // db::isoDateTime of the parsed value, and what does not parse must make the procedure throw.
    QCOMPARE(results::parseResultDate(text), read);
    // The procedure refuses a result date that is no date, rather than storing it.
    TestDatabase t;
    // The seventh argument is the raw text under test. It goes to the procedure unparsed, so the
    // procedure applies its own check rather than relying on the client's.
    const QVariantList args{"0",  "100005", "260003", "1007", "P001", "2026-12-10 14:02:10",
                            text, "I",      "PA001",  "D002", ""};
    if (read.isValid()) {
        t.connection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosaveresult"), args);
        QCOMPARE(t.connection()
                     .open(QStringLiteral("SELECT resultdate FROM CLINICAL_AREA.tbPulmoResult "
                                          "WHERE requestnum = 1007"))
                     .text(0),
                 db::isoDateTime(read));
    } else {
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            t.connection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosaveresult"), args));
    }
}

void TestResultRecords::aFailingStatementRollsTheSaveBackWhole() {
    TestDatabase t;
    db::Connection& c = t.connection();
    const results::ResultToSave r = newResultOf1007();
    int failures = 0;
    results::SavedResult first;
    // db::failStatementAfter(n) moves the injected failure one statement further into the save
    // each round, for n = 1, 2, and so on. This continues until a save gets past every statement.
    // After each failed round there must be no result rows, request and nurse statuses must still
    // be X, and no transaction may be open, which shows the save runs as one transaction.
    for (int n = 1;; ++n) {
        db::failStatementAfter(n);
        try {
            first = results::saveResult(c, QStringLiteral("PA001"), r);
            // The save that finally gets through is the first real one, so it reports mode "0".
            QCOMPARE(first.mode, QStringLiteral("0"));
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("injected failure")),
                     qPrintable(e.message()));
            ++failures;
            QCOMPARE(resulttest::resultRows(c, 1007), 0);
            QCOMPARE(resulttest::status(c, 1007), QStringLiteral("X"));
            QCOMPARE(resulttest::nurseStatus(c, QStringLiteral("tbNurseLogBook"),
                                             QStringLiteral("260003"), QStringLiteral("1007")),
                     QStringLiteral("X"));
            QCOMPARE(c.transactionDepth(), 0);
            continue;
        }
        // Disarms the injection so the second save below runs without failures.
        db::failStatementAfter(0);
        break;
    }
    QVERIFY(failures >= 6);  // mode test, both records, the line, both nurse rows and more
    QCOMPARE(resulttest::status(c, 1007), QStringLiteral("W"));
    QCOMPARE(resulttest::nurseStatus(c, QStringLiteral("tbNurseLogBook"), QStringLiteral("260003"),
                                     QStringLiteral("1007")),
             QStringLiteral("W"));
    // Saved a second time by the window that saved it, the records are updated in mode "1".
    results::ResultToSave again = r;
    // Copying what the first save wrote into savedBefore makes the second save a same-window
    // update, which reports mode "1". Afterwards resultRows still counts 2 for request 1007.
    again.savedBefore = first.written;
    QCOMPARE(results::saveResult(c, QStringLiteral("PA001"), again).mode, QStringLiteral("1"));
    QCOMPARE(resulttest::resultRows(c, 1007), 2);
}

void TestResultRecords::eachResultMarksTheRowsOfItsOwnAsking_data() {
    QTest::addColumn<QStringList>("lines");          // request|slip|quantity, resulted in order
    QTest::addColumn<QStringList>("communication");  // slip|quantity|status, in ward order
    QTest::addColumn<QStringList>("logBook");
    QTest::addColumn<QStringList>("after");  // communication/log-book statuses after each result
    // The ward asked 50011 again after its first asking was charged; the second asking's
    // rows are stored the way other programs write them (padded slip and status).
    QTest::newRow("asked again under one number")
        << QStringList{"951|C4997PA|1", "952|C5003PA|1"}
        << QStringList{"C4997PA|1|X", " C5003PA |1|X "}
        << QStringList{"C4997PA|1|X", "C5003PA |1|X"} << QStringList{"WX/WX", "WW/WW"};
    QTest::newRow("two lines of one slip, the log book in the other order")
        << QStringList{"951|C4997PA|2", "952|C4997PA|1"}
        << QStringList{"C4997PA|2|X", "C4997PA|1|X"} << QStringList{"C4997PA|1|X", "C4997PA|2|X"}
        << QStringList{"WX/XW", "WW/WW"};
    // With slip and quantity both equal, each result still marks only one row per file, so after
    // the first result one row of each file remains X.
    QTest::newRow("two equal lines of one slip")
        << QStringList{"951|C4997PA|1", "952|C4997PA|1"}
        << QStringList{"C4997PA|1|X", "C4997PA|1|X"} << QStringList{"C4997PA|1|X", "C4997PA|1|X"}
        << QStringList{"WX/WX", "WW/WW"};
    // A row of the request number that no slip of the line stamped is not its asking's.
    QTest::newRow("a row of another slip")
        << QStringList{"951|C4997PA|1"} << QStringList{"C4990PA|1|X", "C4997PA|1|X"}
        << QStringList{"|1|X", "C4997PA|1|X"} << QStringList{"XW/XW"};
}

void TestResultRecords::eachResultMarksTheRowsOfItsOwnAsking() {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, communication);
    QFETCH(QStringList, logBook);
    QFETCH(QStringList, after);
    TestDatabase t;
    db::Connection& c = t.connection();
    const QString communicationFile = QStringLiteral("tbNurseCommunicationFile");
    const QString logBookFile = QStringLiteral("tbNurseLogBook");
    for (const QString& line : lines) {
        const QStringList l = line.split(u'|');
        addLine(c, l[0].toInt(), l[1], l[2].toInt());
    }
    // addWardRow takes the table name, so one loop fills the communication file and the log book
    // from their own data columns.
    for (const auto& [file, rows] :
         {std::pair{communicationFile, communication}, std::pair{logBookFile, logBook}})
        for (const QString& row : rows) {
            const QStringList w = row.split(u'|');
            addWardRow(c, file, w[0], w[1].toInt(), w[2]);
        }
    for (int i = 0; i < lines.size(); ++i) {
        // Each save reuses the 1007 result's remaining fields but points it at admission 260002,
        // item P003 and the line's own request number.
        results::ResultToSave r = newResultOf1007();
        r.hospNum = QStringLiteral("100002");
        r.idNum = QStringLiteral("260002");
        // The request number is the first '|' field of the line: "951" from "951|C4997PA|1".
        r.requestNum = lines[i].section(u'|', 0, 0);
        r.itemCode = QStringLiteral("P003");
        results::saveResult(c, QStringLiteral("PA001"), r);
        QCOMPARE(wardStatuses(c, communicationFile) + u'/' + wardStatuses(c, logBookFile),
                 after[i]);
    }
}

// Expands to the test executable's main for this class. The .moc include that follows provides the
// meta-object code that Q_OBJECT needs for a class defined inside a .cpp file.
PULMODESK_TEST_MAIN(TestResultRecords)
#include "tst_resultrecords.moc"
