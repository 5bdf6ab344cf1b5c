/*
 * Checks postCharge and its save checks against a test database: request lines, bill lines, stock
 * cards, log-book lines, ward stamps, audit lines and counters. Most tests snapshot those tables
 * as text with `everything`, post, and then compare with the snapshot, so a refusal must leave it
 * unchanged and a posting must add exactly the expected rows. init gives each test its own
 * MainWindowFixture with a fixed server clock; cleanup disarms failure injection and drops forms
 * before that fixture. Second connections and threads on the same database directory play the ward
 * or another workstation between the window's read and its save.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <thread>

#include "charges/ChargePosting.h"
#include "charges/frmRequest.h"
#include "platform/Clock.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportPages.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "services/reports/ReportService.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/reports/ReportTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"
#include "ward/CommunicationQueries.h"

namespace {

using namespace ChargeColumn;

using chargetest::fillGrid;
using chargetest::queryRows;

// Forwards to the shared chargetest::chargeLine with the type defaulting to ROUTINE; STAT lines
// are the ones whose request rows get StatFlag Y in postingPerMode.
ChargeGridRow postedLine(const QString& revenue, const QString& code, const QString& description,
                         const QString& price, const QString& quantity, const QString& amount,
                         const QString& type = QStringLiteral("ROUTINE")) {
    return chargetest::chargeLine(revenue, code, description, price, quantity, amount, type);
}

// Request lines posted here start at number 1011, so only those are listed. Each row reads as
// texts joined by | in this column order, as the expected lists in postingPerMode show.
const QString kRequests = QStringLiteral(
    "SELECT requestnum, ItemID, Amount, DoctorID, PatientType, RefNum, NurseRequestNum, Quantity, "
    "LineFlag, RevenueID, StatFlag, DoctorName, requeststatus FROM CLINICAL_AREA.tbPulmoMaster "
    "WHERE requestnum >= 1011 ORDER BY requestnum");
// COALESCE turns a NULL markup, unit price or doctor into '-', so a NULL lists apart from an empty
// string; in-patient exam bill lines show markup 0 and '-' for the rest.
const QString kBills = QStringLiteral(
    "SELECT PatientType, IdNum, RefNum, ItemID, Amount, RevenueID, BillClass, RoomID, "
    "COALESCE(MarkupPercent, '-'), COALESCE(UnitPrice, '-'), COALESCE(DoctorID, '-') "
    "FROM BILLING.tbBillTransaction WHERE SourceDB = 'CLINICAL_AREA' ORDER BY BillLineID");
// Only stock cards whose RefNum fits C50%PA are listed, which covers slips such as C5003PA.
const QString kStockCards = QStringLiteral(
    "SELECT HospNum, IdNum, ItemID, RefNum, Quantity, Amount, LocationID, RoomID, RevenueID "
    "FROM INVENTORY.tbStockCard WHERE RefNum LIKE 'C50%PA' ORDER BY StockLineID");
// AND binds tighter than OR, so this lists PA log-book lines above NurseLineID 100 together with
// every line of any department whose status is X.
const QString kLogBook = QStringLiteral(
    "SELECT HospNum, IdNum, ItemID, Description, referencenum, RequestNum, RecordStatus "
    "FROM STATION.tbNurseLogBook WHERE RequestingDeptID = 'PA' AND NurseLineID > 100 "
    "OR COALESCE(RecordStatus, '') = 'X' ORDER BY NurseLineID");
// Ward rows stamped X, with the slip written into referencenum, as the ward case's "1|C5003PA|X"
// shows.
const QString kCommFile = QStringLiteral(
    "SELECT NurseLineID, referencenum, RecordStatus FROM STATION.tbNurseCommunicationFile "
    "WHERE RecordStatus = 'X' ORDER BY NurseLineID");
// The out-patient and walk-in cases add SAVE OPD CHARGES lines and the ward case an IPD SAVE
// REQUEST line.
const QString kAudit = QStringLiteral(
    "SELECT EmployeeID, ModuleID, Action FROM BUILD_FILE.tbUserUpdateLog "
    "WHERE Action LIKE '%REQUEST%' OR Action LIKE '%OPD CHARGES%' ORDER BY LogID");
// One row with the slip counter and the REQUEST counter. After the in-patient case posts five
// request lines, 1011 to 1015, on slip C5003PA, the row reads 5004|1016. A cash charge draws no
// slip, so walk-in cash shows 5003|1012 after one line.
const QString kCounters = QStringLiteral(
    "SELECT (SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip), "
    "(SELECT NextValue FROM CLINICAL_AREA.tbPulmoCounters WHERE CounterID = 'REQUEST')");

// Everything a posting may write, as one list of texts.
QStringList everything(db::Connection& c) {
    // Each query's rows are followed by a "--" marker. The marker is in every snapshot, so it
    // never shows in a before/after difference, and postingPerMode strips it from its expected
    // lists.
    QStringList all;
    for (const QString& sql :
         {kRequests, kBills, kStockCards, kLogBook, kCommFile, kAudit, kCounters})
        all << queryRows(c, sql) << QStringLiteral("--");
    return all;
}

ChargePosting inPatientCharge() {
    ChargePosting c;
    c.mode = ChargeEntryMode::InPatient;
    c.PatientType = QStringLiteral("I");
    c.PatientNumber = QStringLiteral("260001");
    c.HospNum = QStringLiteral("100001");
    c.IdNum = QStringLiteral("260001");
    c.Room = QStringLiteral("305");
    c.DoctorID = QStringLiteral("D002");
    c.DoctorName = QStringLiteral("DR. ELENA SORIANO GONZALES");
    c.EmployeeCode = QStringLiteral("PA001");
    c.DeptCode = QStringLiteral("PA");
    c.SuppliesRevenueID = QStringLiteral("CS");
    c.MedsRevenueID = QStringLiteral("PH");
    c.lines = {postedLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00", "STAT"),
               postedLine("MD", "D001", "READER'S FEE", "100.00", "1", "100.00"),
               postedLine("", "", "", "", "", ""),  // a blank line between filled ones
               postedLine("CS", "200005", "ABG SYRINGE", "90.00", "2.00", "180.00"),
               postedLine("PH", "100001", "SALBUTAMOL NEBULE", "12.50", "1", "12.50"),
               postedLine("OX", "OX01", "OXYGEN", "300.00", "1", "300.00")};
    return c;
}

// O'BRIEN's ward request as the inbox hands it over (nurse requests 50001 and 50002), with a
// line the user added.
ChargePosting wardCharge(db::Connection& c) {
    // Starts from the in-patient header and switches to admission 260002 in ICU1, then lets
    // takeWardRequest fill the ward side of the charge. lines, NurseRequestNums and WardRows are
    // kept in step by index, with the ward's own lines first and the typed P006 line last.
    ChargePosting charge = inPatientCharge();
    charge.WardRequest = true;
    charge.PatientNumber = charge.IdNum = QStringLiteral("260002");
    charge.HospNum = QStringLiteral("100002");
    charge.Room = QStringLiteral("ICU1");
    chargetest::takeWardRequest(c, charge);
    charge.lines = {
        postedLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00", "STAT"),
        postedLine("CS", "200005", "ABG SYRINGE", "180.00", "1", "180.00", "STAT"),
        postedLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00")};
    return charge;
}

// The exam of that request alone, with the user's line: no stock card, which the program
// writes through its one drug component.
ChargePosting wardExamCharge(db::Connection& c) {
    // Index 1 is the syringe, so dropping it from all three lists keeps request 50001 and its ward
    // rows paired with the ABG line at index 0.
    ChargePosting charge = wardCharge(c);
    charge.lines.removeAt(1);
    charge.NurseRequestNums.removeAt(1);
    charge.WardRows.removeAt(1);
    return charge;
}

// %1 is the grid line and %2 the ward request number; the F3 advice fits a charge that still has
// other lines to save.
const QString kWardRequestTaken = QStringLiteral(
    "This patient's ward request of line %1 (request %2) was charged, revoked or deleted at the "
    "ward or at another workstation since the window read it. Nothing was saved. Delete that "
    "line (F3) and save again, or close the window and choose the request again.");
// The sentences of line 1 (request 50001) when that line is all the window posts: its row taken,
// changed, or its log-book line taken.
const QString kEveryLineAdvice =
    QStringLiteral(" Nothing was saved. Close the window and choose the request again.");
const QString kOnlyLineTaken =
    QStringLiteral(
        "This patient's ward request of line 1 (request 50001) was charged, revoked "
        "or deleted at the ward or at another workstation since the window read it.") +
    kEveryLineAdvice;
// A ward row that is still present but edited at the ward gets the changed sentence instead of the
// taken one.
const QString kOnlyLineChanged =
    QStringLiteral(
        "This patient's ward request of line 1 (request 50001) was changed at the "
        "ward since the window read it.") +
    kEveryLineAdvice;
// The log-book twin gets its own sentence when only that file's row has moved on.
const QString kOnlyLogBookLineTaken =
    QStringLiteral(
        "The ward's log-book line of line 1 (request 50001) was charged, changed or "
        "revoked at the ward or at another workstation since the window read it.") +
    kEveryLineAdvice;

// The sentence of a refused posting, empty when the charge was posted (into `posted`).
QString refusalOf(db::Connection& c, const ChargePosting& charge, PostedCharge* posted = nullptr) {
    // Only db::DbError is turned into its message; any other exception leaves the function and
    // fails the calling test.
    try {
        const PostedCharge done = postCharge(c, charge);
        if (posted) *posted = done;
        return {};
    } catch (const db::DbError& e) {
        return e.message();
    }
}

// O'BRIEN's exam lines as the window's pre-fill reads them now (those of quantity `quantity`
// alone when given), with the user's peak-flow line below them when `typedLine`.
ChargePosting examLinesAsRead(db::Connection& c, const QString& quantity, bool typedLine) {
    // Keeps wardCharge's header but rebuilds the three parallel lists from readWardRequest, so
    // they hold the rows as stored at this moment rather than as the inbox handed them over. Lines
    // of other departments, the CS syringe among them, are skipped.
    ChargePosting charge = wardCharge(c);
    charge.lines.clear();
    charge.NurseRequestNums.clear();
    charge.WardRows.clear();
    for (const WardRequestLine& line : readWardRequest(c, charge.PatientNumber, {}).lines) {
        if (line.row[Department] != QLatin1String("PA")) continue;
        // An empty quantity keeps every PA line; otherwise a line is kept only when its quantity
        // text equals the given one.
        if (!quantity.isEmpty() && line.row[Quantity] != quantity) continue;
        charge.lines << line.row;
        charge.NurseRequestNums << line.requestNum;
        charge.WardRows << line.wardRows;
    }
    if (typedLine) charge.lines << postedLine("PA", "P006", "PEAK FLOW", "300.00", "1", "300.00");
    return charge;
}

// The statement `sql` (its %1 the table) for both request files.
QStringList inBothFiles(const QString& sql) {
    // The communication file comes first, so .mid(0, 1) of the result is its statement and .mid(1)
    // is the log book's.
    return {sql.arg(QStringLiteral("tbNurseCommunicationFile")),
            sql.arg(QStringLiteral("tbNurseLogBook"))};
}

// A new row in `table` copied from O'BRIEN's ABG row (NurseLineID 1), `changes` set to SQL
// values: the ward's program writing a line again.
QString copyOfAbgRow(const QString& table, const QMap<QString, QString>& changes) {
    // NurseLineID is not among these columns, so the copy becomes a row of its own next to
    // NurseLineID 1.
    const QStringList columns = {
        "HospNum",     "IdNum",       "PatientType",  "ItemID",           "Amount",
        "Quantity",    "RequestDate", "DepartmentID", "RevenueID",        "DoctorID",
        "DoctorName",  "Description", "Type",         "RequestingDeptID", "RequestNum",
        "RequestCode", "RecordStatus"};
    QStringList values;
    // A column without a change selects itself and repeats row 1's value. A change is raw SQL, so
    // texts arrive quoted, as in "'02'", and NULL arrives unquoted.
    for (const QString& column : columns) values << changes.value(column, column);
    return QStringLiteral(
               "INSERT INTO STATION.%1 (%2) SELECT %3 FROM STATION.%1 WHERE "
               "NurseLineID = 1")
        .arg(table, columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
}

// O'BRIEN's ABG rows of both files in the order written, and the request lines charged.
const QString kAbgRows = QStringLiteral(
    "SELECT * FROM (SELECT 'C', COALESCE(RequestNum, '-'), Quantity + 0, "
    "COALESCE(TRIM(RecordStatus), ''), COALESCE(referencenum, '') "
    "FROM STATION.tbNurseCommunicationFile WHERE IdNum = '260002' AND TRIM(ItemID) <> '200005' "
    "ORDER BY NurseLineID) UNION ALL SELECT * FROM (SELECT 'L', COALESCE(RequestNum, '-'), "
    "Quantity + 0, COALESCE(TRIM(RecordStatus), ''), COALESCE(referencenum, '') "
    "FROM STATION.tbNurseLogBook WHERE IdNum = '260002' AND TRIM(ItemID) <> '200005' "
    "ORDER BY NurseLineID) UNION ALL SELECT * FROM (SELECT 'R', ItemID, Quantity, "
    "NurseRequestNum, RefNum FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011 "
    "ORDER BY requestnum)");

// The ward's status of O'BRIEN's request lines in both files, by request number.
const QString kWardStatuses = QStringLiteral(
    "SELECT 'C', RequestNum, quote(RecordStatus), COALESCE(referencenum, '') "
    "FROM STATION.tbNurseCommunicationFile WHERE IdNum = '260002' UNION ALL "
    "SELECT 'L', RequestNum, quote(RecordStatus), COALESCE(referencenum, '') "
    "FROM STATION.tbNurseLogBook WHERE IdNum = '260002' ORDER BY 1, 2");

}  // namespace

class TestChargePosting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The workstation clock stays fixed for the whole class, and an empty function restores its
    // default in cleanupTestCase. The server clock belongs to each test's connection and is set in
    // init.
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void init() {
        // Each test gets its own fixture, logged in as PA001, before the clock and the drug
        // component are set on its connection.
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        c().setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
        // The drug component is connected here because the connection belongs to the fixture just
        // created.
        Program().DrugComponent->InitConnect(&c());
    }
    void cleanup() {
        // Injected failures are disarmed first, even when a test stopped early, and forms are
        // dropped before the fixture that owns their connection is destroyed.
        db::failStatementAfter(0);
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void lineFlagAndBillClass_data();
    void lineFlagAndBillClass();
    void postingPerMode_data();
    void postingPerMode();
    void refusedChargesDrawNoNumber();
    void requestLinesCarryTheCodesDoctorName_data();
    void requestLinesCarryTheCodesDoctorName();
    void anyFailedStatementLeavesNothing();
    void twoWorkstationsNeverShareANumber();
    void wardRequestTakenElsewhereIsNotCharged_data();
    void wardRequestTakenElsewhereIsNotCharged();
    void pendingStatusAsOtherProgramsWriteIt_data();
    void pendingStatusAsOtherProgramsWriteIt();
    void requestAskedAgainUnderItsNumberIsNotStamped();
    void wardRowsWrittenAroundTheRead_data();
    void wardRowsWrittenAroundTheRead();
    void paddedWardSupplyIsStockedTrimmed();
    void twoSavesOfOneWardRequestChargeItOnce_data();
    void twoSavesOfOneWardRequestChargeItOnce();
    void receiptChargedElsewhereIsNotChargedAgain();
    void windowSavesAndPrints();
    void saveChecksInOrder();

private:
    // Valid only between init and cleanup, while the fixture exists.
    db::Connection& c() { return fixture->db.connection(); }
    std::unique_ptr<MainWindowFixture> fixture;
};

// classifyLine with department PA. In-patients: the department gives flag 0 and bill class D; OX
// gives an empty flag with D; MD, RU and a lower-case pa give flag 1 with P. Out-patients: PA
// gives 0 with D; RU and RN give an empty flag with D; OX and CS give 1 with P. OX thus flips
// between modes, from empty with D for in-patients to 1 with P for out-patients.
void TestChargePosting::lineFlagAndBillClass_data() {
    QTest::addColumn<bool>("inPatient");
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("billClass");
    QTest::newRow("in, department") << true << "PA"
                                    << "0"
                                    << "D";
    QTest::newRow("in, OX") << true << "OX"
                            << ""
                            << "D";
    QTest::newRow("in, MD") << true << "MD"
                            << "1"
                            << "P";
    QTest::newRow("in, RU") << true << "RU"
                            << "1"
                            << "P";
    QTest::newRow("in, lower-case pa") << true << "pa"
                                       << "1"
                                       << "P";
    QTest::newRow("out, department") << false << "PA"
                                     << "0"
                                     << "D";
    QTest::newRow("out, RU") << false << "RU"
                             << ""
                             << "D";
    QTest::newRow("out, RN") << false << "RN"
                             << ""
                             << "D";
    QTest::newRow("out, OX") << false << "OX"
                             << "1"
                             << "P";
    QTest::newRow("out, CS") << false << "CS"
                             << "1"
                             << "P";
}

void TestChargePosting::lineFlagAndBillClass() {
    QFETCH(bool, inPatient);
    QFETCH(QString, revenue);
    const LineClass lc = classifyLine(
        inPatient ? ChargeEntryMode::InPatient : ChargeEntryMode::OutPatient, revenue, "PA");
    QFETCH(QString, flag);
    QFETCH(QString, billClass);
    QCOMPARE(lc.lineFlag, flag);
    QCOMPARE(lc.billClass, billClass);
}

// Each expected list holds only the rows the posting adds or changes, grouped in the order of
// `everything` and split by "--" for reading. A request row reads requestnum, item, amount,
// doctor, patient type, slip, nurse request number, quantity, line flag, revenue, STAT flag,
// doctor name and status.
void TestChargePosting::postingPerMode_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("expected");
    // In the in-patient rows, the blank third line is skipped, so five lines take numbers 1011 to
    // 1015 and each typed line's nurse request number repeats its own number. Only PA and MD lines
    // get bill lines; CS, PH and OX go to stock cards with locations 21, 20 and empty. The
    // out-patient P006 bill line shows amount 600 with unit price 300 for quantity 2.
    const QString doctor = QStringLiteral("DR. ELENA SORIANO GONZALES");
    // An in-patient charge: the exam billed "D" with its log-book line, the reader's fee
    // billed "P", the supply, the medicine and the oxygen on stock cards; the blank line
    // between them is skipped.
    QTest::newRow("in-patient")
        << "in"
        << QStringList{"1011|P003|1980|D002|I|C5003PA|1011|1|0|PA|Y|" + doctor + "|X",
                       "1012|D001|100|D002|I|C5003PA|1012|1|1|MD|N|" + doctor + "|X",
                       "1013|200005|180|D002|I|C5003PA|1013|2|1|CS|N|" + doctor + "|X",
                       "1014|100001|12.5|D002|I|C5003PA|1014|1|1|PH|N|" + doctor + "|X",
                       "1015|OX01|300|D002|I|C5003PA|1015|1||OX|N|" + doctor + "|X",
                       "--",
                       "I|260001|C5003PA|P003|1980|PA|D|305|0|-|-",
                       "I|260001|C5003PA|D001|100|MD|P|305|-|-|-",
                       "--",
                       "100001|260001|200005|C5003PA|2|180|21|305|CS",
                       "100001|260001|100001|C5003PA|1|12.5|20|305|PH",
                       "100001|260001|OX01|C5003PA|1|300||305|",
                       "--",
                       "100001|260001|P003|ARTERIAL BLOOD GAS|C5003PA|1011|X",
                       "--",
                       "--",
                       "--",
                       "5004|1016",
                       "--"};
    // A registered out-patient: each department bill line carries its own unit price and
    // the picked doctor.
    QTest::newRow("out-patient")
        << "out"
        << QStringList{"1011|P003|1980|D002|O|C5003PA|1011|1|0|PA|Y|" + doctor + "|X",
                       "1012|P006|600|D002|O|C5003PA|1012|2|0|PA|N|" + doctor + "|X",
                       "1013|RN01|150|D002|O|C5003PA|1013|1||RN|N|" + doctor + "|X",
                       "--",
                       "O|OP260102|C5003PA|P003|1980|PA|D|OPD|-|1980|D002",
                       "O|OP260102|C5003PA|P006|600|PA|D|OPD|-|300|D002",
                       "--",
                       "100008|OP260102|RN01|C5003PA|1|150||OPD|",
                       "--",
                       "100008|OP260102|P003|ARTERIAL BLOOD GAS|C5003PA|1011|X",
                       "100008|OP260102|P006|PEAK FLOW|C5003PA|1012|X",
                       "--",
                       "--",
                       "PA001|PA|SAVE OPD CHARGES C5003PA",
                       "--",
                       "5004|1014",
                       "--"};
    // A walk-in cash charge stores its request lines only, under the receipt number.
    QTest::newRow("walk-in cash") << "cash"
                                  << QStringList{
                                         "1011|P003|1980|D002|O|OR0099||1|0|PA|Y|" + doctor + "|X",
                                         "--",
                                         "--",
                                         "--",
                                         "--",
                                         "--",
                                         "PA001|PA|SAVE OPD CHARGES ",
                                         "--",
                                         "5003|1012",
                                         "--"};
    // An in-patient cash charge: request lines and log-book lines, no slip number.
    QTest::newRow("in-patient cash")
        << "incash"
        << QStringList{"1011|P003|1980|D002|I|OR0099||1|0|PA|Y|" + doctor + "|X",
                       "--",
                       "--",
                       "--",
                       "100001|260001|P003|ARTERIAL BLOOD GAS||1011|X",
                       "--",
                       "--",
                       "--",
                       "5003|1012",
                       "--"};
    // A ward request: the ward's lines are stamped by their own request numbers, a line the
    // user added stamps nothing; no log-book line is written.
    QTest::newRow("ward request")
        << "ward"
        << QStringList{"1011|P003|1980|D002|I|C5003PA|50001|1|0|PA|Y|" + doctor + "|X",
                       "1012|200005|180|D002|I|C5003PA|50002|1|1|CS|Y|" + doctor + "|X",
                       "1013|P006|300|D002|I|C5003PA||1|0|PA|N|" + doctor + "|X",
                       "--",
                       "I|260002|C5003PA|P003|1980|PA|D|ICU1|0|-|-",
                       "I|260002|C5003PA|P006|300|PA|D|ICU1|0|-|-",
                       "--",
                       "100002|260002|200005|C5003PA|1|180|21|ICU1|CS",
                       "--",
                       "100002|260002|P003|ARTERIAL BLOOD GAS (ABG) ANALYSIS|C5003PA|50001|X",
                       "100002|260002|200005|ABG SYRINGE HEPARINIZED 3ML|C5003PA|50002|X",
                       "--",
                       "1|C5003PA|X",
                       "2|C5003PA|X",
                       "--",
                       "PA001|PA|IPD SAVE REQUEST 260002",
                       "--",
                       "5004|1014",
                       "--"};
}

// Starts from the in-patient charge and reshapes it per mode, then keeps the after-snapshot rows
// that the before-snapshot lacks; a changed row, such as the counters, shows as its new text.
void TestChargePosting::postingPerMode() {
    QFETCH(QString, mode);
    QFETCH(QStringList, expected);
    ChargePosting charge = inPatientCharge();
    if (mode == QLatin1String("out")) {
        charge.mode = ChargeEntryMode::OutPatient;
        charge.PatientType = QStringLiteral("O");
        charge.PatientNumber = charge.IdNum = QStringLiteral("OP260102");
        charge.HospNum = QStringLiteral("100008");
        charge.Room = QStringLiteral("OPD");
        charge.lines = {
            postedLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00", "STAT"),
            postedLine("PA", "P006", "PEAK FLOW", "300.00", "2", "600.00"),
            postedLine("RN", "RN01", "NEBULIZER RENTAL", "150.00", "1", "150.00")};
    } else if (mode == QLatin1String("cash") || mode == QLatin1String("incash")) {
        // cash turns the charge into a walk-in out-patient, W101; incash keeps the admitted
        // patient. Both post a single exam line under receipt OR0099.
        if (mode == QLatin1String("cash")) {
            charge.mode = ChargeEntryMode::OutPatient;
            charge.PatientType = QStringLiteral("O");
            charge.PatientNumber = charge.IdNum = charge.HospNum = QStringLiteral("W101");
        }
        charge.CashBasis = true;
        charge.CashOrNum = QStringLiteral("OR0099");
        charge.lines = {
            postedLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00", "STAT")};
    } else if (mode == QLatin1String("ward")) {
        charge = wardCharge(c());
    }
    const QStringList before = everything(c());
    const PostedCharge posted = postCharge(c(), charge);
    // Cash-basis charges draw no slip; every other mode gets C5003PA.
    QCOMPARE(posted.SlipNumber, charge.CashBasis ? QString() : QStringLiteral("C5003PA"));
    // The rows the posting wrote or changed (the demo already holds an audit line
    // "IPD SAVE REQUEST 260001", so the in-patient cases show none).
    QStringList written;
    // The kept rows stay in snapshot order, so each expected list must follow the table order of
    // `everything`.
    for (const QString& row : everything(c()))
        if (!before.contains(row)) written << row;
    expected.removeAll(QStringLiteral("--"));
    QCOMPARE(written, expected);
}

// Every case must be refused twice: by the pure check chargePostingRefusal with its exact
// sentence, and by postCharge with a db::DbError. After all ten the database must equal the first
// snapshot, so no refused charge draws a slip or a request number.
void TestChargePosting::refusedChargesDrawNoNumber() {
    const QStringList before = everything(c());
    ChargePosting notAdmitted = inPatientCharge();
    // Patient type O under in-patient mode counts as not admitted.
    notAdmitted.PatientType = QStringLiteral("O");
    ChargePosting blank = inPatientCharge();
    // A code of one blank counts as no code, just like an empty one.
    blank.lines = {postedLine("", "", "", "", "", ""), postedLine("", " ", "", "", "", "")};
    ChargePosting badQuantity = inPatientCharge();
    badQuantity.lines[3][Quantity] = QStringLiteral("two");
    ChargePosting blankQuantity = inPatientCharge();
    // A blank quantity is reported as empty, not as "not a number".
    blankQuantity.lines[0][Quantity] = QStringLiteral(" ");
    ChargePosting noQuantity = inPatientCharge();
    // Zero and -1 both fail the more-than-0 rule.
    noQuantity.lines[1][Quantity] = QStringLiteral("0");
    ChargePosting negativeQuantity = inPatientCharge();
    negativeQuantity.lines[4][Quantity] = QStringLiteral("-1");
    ChargePosting belowAHundredth = inPatientCharge();
    // 0.00001 is above 0, so it is the decimals rule that refuses it.
    belowAHundredth.lines[3][Quantity] = QStringLiteral("0.00001");
    ChargePosting thirdDecimal = inPatientCharge();
    // A thousands separator is accepted in a quantity; it is the third decimal of 1,000.005 that
    // fails.
    thirdDecimal.lines[0][Quantity] = QStringLiteral("1,000.005");
    ChargePosting blankAmount = inPatientCharge();
    blankAmount.lines[1][Amount] = QString();
    ChargePosting amountPastTheLimit = inPatientCharge();
    // 1,000,000,000,000.00 is one cent past 999,999,999,999.99.
    amountPastTheLimit.lines[3][Amount] = QStringLiteral("1,000,000,000,000.00");
    const std::pair<ChargePosting, QString> cases[] = {
        {notAdmitted, "Only an admitted patient's charge can be saved here. Nothing was saved."},
        {blank, "There is nothing to save: no line has an item code."},
        {badQuantity, "The quantity of line 4 is not a number. Nothing was saved."},
        {blankQuantity, "The quantity of line 1 is empty. Nothing was saved."},
        {noQuantity, "The quantity of line 2 must be more than 0. Nothing was saved."},
        {negativeQuantity, "The quantity of line 5 must be more than 0. Nothing was saved."},
        {belowAHundredth, "The quantity of line 4 may have at most 2 decimals. Nothing was saved."},
        {thirdDecimal, "The quantity of line 1 may have at most 2 decimals. Nothing was saved."},
        {blankAmount, "The amount of line 2 is empty. Nothing was saved."},
        {amountPastTheLimit,
         "The amount of line 4 is beyond 999,999,999,999.99, the largest figure the program "
         "takes. Nothing was saved."},
    };
    for (const auto& [charge, message] : cases) {
        QCOMPARE(chargePostingRefusal(charge).text, message);
        QVERIFY_THROWS_EXCEPTION(db::DbError, postCharge(c(), charge));
    }
    QCOMPARE(everything(c()), before);
}

// The header shows an admission's attending doctor or a ward request's doctor as the ward wrote
// the name; the request line carries the doctor file's name of the code, in one format.
void TestChargePosting::requestLinesCarryTheCodesDoctorName_data() {
    // The stored name comes from the doctor file by code. The code matches regardless of case
    // (d003 finds D003), and an unknown code keeps the name shown in the header.
    QTest::addColumn<QString>("doctorID");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ward's format") << "D003"
                                   << "TAN, ROBERTO CHUA"
                                   << "DR. ROBERTO CHUA TAN";
    QTest::newRow("code in lower case") << "d003"
                                        << "TAN, ROBERTO"
                                        << "DR. ROBERTO CHUA TAN";
    QTest::newRow("code not on file") << "X999"
                                      << "DR. SOMEONE"
                                      << "DR. SOMEONE";
}

void TestChargePosting::requestLinesCarryTheCodesDoctorName() {
    QFETCH(QString, doctorID);
    QFETCH(QString, shownName);
    QFETCH(QString, stored);
    ChargePosting charge = inPatientCharge();
    charge.DoctorID = doctorID;
    charge.DoctorName = shownName;
    const PostedCharge posted = postCharge(c(), charge);
    // DISTINCT over the slip's lines: a single record means every request line of the posting got
    // the same name.
    const db::RecordSet names = c().open(
        QStringLiteral(
            "SELECT DISTINCT DoctorName FROM CLINICAL_AREA.tbPulmoMaster WHERE RefNum = ?"),
        {posted.SlipNumber});
    QCOMPARE(names.recordCount(), 1);
    QCOMPARE(names.text(QStringLiteral("DoctorName")), stored);
}

// Whichever statement fails (request line, bill line, stock card, audit line or a counter),
// nothing of the posting remains and no number is used.
void TestChargePosting::anyFailedStatementLeavesNothing() {
    // One successful posting first counts how many statements a posting runs. Then, for each n up
    // to that count, a new test database gets the same posting with statement n made to fail. That
    // posting must throw db::DbError and leave the database equal to its snapshot.
    const QStringList before = everything(c());
    const long long start = db::statementsRun();
    postCharge(c(), inPatientCharge());
    const int statements = int(db::statementsRun() - start);
    // The count must cover a full posting, or the loop would cover only a few writes.
    QVERIFY(statements > 10);
    for (int n = 1; n <= statements; ++n) {
        TestDatabase fresh;
        fresh.logIn(QStringLiteral("PA001"));
        // The drug component is replaced and connected to the new database, since the one from
        // init is bound to the fixture's connection.
        Program().DrugComponent = std::make_shared<clsDrug>();
        Program().DrugComponent->InitConnect(&fresh.connection());
        const QStringList clean = everything(fresh.connection());
        db::failStatementAfter(n);
        QVERIFY_THROWS_EXCEPTION(db::DbError, postCharge(fresh.connection(), inPatientCharge()));
        // Disarmed before the snapshot, so the checking queries themselves do not fail.
        db::failStatementAfter(0);
        QCOMPARE(everything(fresh.connection()), clean);
    }
    Q_UNUSED(before);
}

// Two threads, each with its own connection to the fixture's database directory, post eight
// two-line charges apiece. The lambda turns a DbError into text, so neither thread throws out of
// its function.
void TestChargePosting::twoWorkstationsNeverShareANumber() {
    ChargePosting charge = inPatientCharge();
    charge.lines = {postedLine("PA", "P003", "ARTERIAL BLOOD GAS", "1980.00", "1", "1980.00"),
                    postedLine("MD", "D001", "READER'S FEE", "100.00", "1", "100.00")};
    constexpr int kPostings = 8;
    QStringList slips[2];
    QString failures[2];
    const QString dir = fixture->db.dir();
    auto workstation = [&](int w) {
        try {
            db::Connection own(dir);
            for (int i = 0; i < kPostings; ++i) slips[w] << postCharge(own, charge).SlipNumber;
        } catch (const db::DbError& e) {
            failures[w] = e.message();
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    QCOMPARE(failures[0], QString());
    QCOMPARE(failures[1], QString());
    // removeDuplicates leaves 16 entries only if all 16 slips are distinct.
    QStringList all = slips[0] + slips[1];
    all.removeDuplicates();
    QCOMPARE(all.size(), 2 * kPostings);
    const QStringList numbers = queryRows(
        c(), QStringLiteral(
                 "SELECT COUNT(*), COUNT(DISTINCT requestnum), MIN(requestnum), MAX(requestnum) "
                 "FROM CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011"));
    // 2 workstations × 8 postings × 2 lines = 32 request lines, all distinct and gapless from 1011
    // to 1011 + 31 = 1042.
    QCOMPARE(numbers, QStringList{QStringLiteral("32|32|1011|1042")});
}

// Another workstation charges or revokes the ward's request between the window's reading and
// its save: the whole charge is refused, nothing is stored and no number is drawn. A line
// whose item the user changed matches no ward row and is charged as a typed one.
void TestChargePosting::wardRequestTakenElsewhereIsNotCharged_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("charged") << "charged" << kWardRequestTaken.arg(1).arg(QStringLiteral("50001"));
    QTest::newRow("its second line charged")
        << "syringe charged" << kWardRequestTaken.arg(2).arg(QStringLiteral("50002"));
    QTest::newRow("first line's item changed, second charged")
        << "item changed" << kWardRequestTaken.arg(2).arg(QStringLiteral("50002"));
    QTest::newRow("revoked, both lines")
        << "revoked"
        << QStringLiteral(
               "This patient's ward requests of lines 1 (request 50001) and 2 (request 50002) "
               "were charged, revoked or deleted at the ward or at another workstation since "
               "the window read them. Nothing was saved. Delete those lines (F3) and save "
               "again, or close the window and choose the request again.");
    QTest::newRow("its log-book line resulted")
        << "log book resulted"
        << QStringLiteral(
               "The ward's log-book line of line 1 (request 50001) was charged, changed or "
               "revoked at the ward or at another workstation since the window read it. Nothing "
               "was saved. Delete that line (F3) and save again, or close the window and choose "
               "the request again.");
}

// The second connection acts between wardCharge's read and the save.
void TestChargePosting::wardRequestTakenElsewhereIsNotCharged() {
    QFETCH(QString, meanwhile);
    QFETCH(QString, refusal);
    ChargePosting charge = wardCharge(c());
    const std::unique_ptr<db::Connection> other = fixture->db.openAnother();
    if (meanwhile == QLatin1String("charged")) {
        // Posts the exam part of the same request through the other connection, which stamps
        // request 50001.
        postCharge(*other, wardExamCharge(*other));
    } else if (meanwhile == QLatin1String("revoked")) {
        // Revoking withdraws the whole request, so both ward lines are named in one plural
        // sentence.
        revokeWardRequest(*other, QStringLiteral("01"), QStringLiteral("260002"));
    } else if (meanwhile == QLatin1String("log book resulted")) {
        other->execute(
            QStringLiteral("UPDATE STATION.tbNurseLogBook SET RecordStatus = 'W' "
                           "WHERE RequestNum = '50001'"));
    } else {
        // What another workstation's posting of the syringe alone writes there.
        other->execute(
            QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET RecordStatus "
                           "= 'X', referencenum = 'C5003PA' WHERE RequestNum = "
                           "'50002'"));
        if (meanwhile == QLatin1String("item changed"))
            charge.lines[0][Code] = QStringLiteral("P006");
    }
    const QStringList before = everything(c());
    try {
        postCharge(c(), charge);
        QFAIL("the charge was posted");
    } catch (const WardRequestNoLongerPending& e) {
        QCOMPARE(e.message(), refusal);
    }
    QCOMPARE(everything(c()), before);

    // Without the line that was taken, a request line whose item the user changed is charged
    // without the ward's number and stamps nothing.
    if (meanwhile != QLatin1String("item changed")) return;
    // With the syringe dropped, both remaining lines are P006 (the changed ABG line and the typed
    // one) and neither carries a ward number, so two lines post. The ABG ward row stays pending
    // with an empty status, and the syringe row keeps the X written meanwhile.
    charge.lines.removeAt(1);
    charge.NurseRequestNums.removeAt(1);
    charge.WardRows.removeAt(1);
    QCOMPARE(postCharge(c(), charge).linesPosted, 2);
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT COALESCE(RecordStatus, '') FROM "
                                           "STATION.tbNurseCommunicationFile WHERE IdNum = "
                                           "'260002' ORDER BY NurseLineID")),
             (QStringList{"", "X"}));
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT ItemID, NurseRequestNum FROM "
                                           "CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011 "
                                           "ORDER BY requestnum")),
             (QStringList{"P006|", "P006|"}));
}

// A ward program that leaves a pending request's status NULL, empty or blank, in one file or
// both, or pads it: the request is charged once and both rows are stamped "X" with the slip;
// a status of "X" with blanks around it counts as charged.
void TestChargePosting::pendingStatusAsOtherProgramsWriteIt_data() {
    // A QVariant of QString type holding no value binds as SQL NULL, while QVariant(QString())
    // binds as empty text.
    QTest::addColumn<QVariant>("communication");
    QTest::addColumn<QVariant>("logBook");
    const QVariant null{QMetaType::fromType<QString>()};
    QTest::newRow("NULL in both files") << null << null;
    QTest::newRow("NULL in the communication file") << null << QVariant(QString());
    QTest::newRow("NULL in the log book") << QVariant(QString()) << null;
    QTest::newRow("blanks") << QVariant(QStringLiteral("  ")) << QVariant(QStringLiteral(" "));
    QTest::newRow("another letter") << QVariant(QStringLiteral("N")) << null;
    QTest::newRow("charged, padded") << QVariant(QStringLiteral("X ")) << null;
}

void TestChargePosting::pendingStatusAsOtherProgramsWriteIt() {
    QFETCH(QVariant, communication);
    QFETCH(QVariant, logBook);
    // Sets the status of every row of patient 260002 in both files, the syringe's included.
    for (const auto& [table, status] : {std::pair{"tbNurseCommunicationFile", communication},
                                        std::pair{"tbNurseLogBook", logBook}})
        c().execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = ? WHERE IdNum = "
                                   "'260002'")
                        .arg(QLatin1String(table)),
                    {status});
    // A padded X counts as charged.
    if (communication.toString() == QLatin1String("X ")) {
        // The inbox does not list it and the pre-fill does not take it.
        QCOMPARE(wardCharge(c()).WardRows.size(), 0);
        return;
    }
    // Every other status counts as pending, so both the ABG row and the syringe row are read.
    QCOMPARE(wardCharge(c()).WardRows.size(), 2);
    const ChargePosting charge = wardExamCharge(c());
    PostedCharge posted;
    QCOMPARE(refusalOf(c(), charge, &posted), QString());
    QCOMPARE(posted.SlipNumber, QStringLiteral("C5003PA"));
    // Both files' rows of request 50001 are stamped 'X' with the slip, whatever status they held
    // before.
    QCOMPARE(queryRows(c(), kWardStatuses).filter(QStringLiteral("|50001|")),
             (QStringList{"C|50001|'X'|C5003PA", "L|50001|'X'|C5003PA"}));
    // Charged once: a second save of the same window's lines is refused.
    QCOMPARE(refusalOf(c(), charge), kWardRequestTaken.arg(1).arg(QStringLiteral("50001")));
}

// The ward revokes the request the window shows and asks again under the same number with
// another quantity: the window's line no longer stands for a pending row, so the charge is
// refused and the new row stays pending for its own charge.
void TestChargePosting::requestAskedAgainUnderItsNumberIsNotStamped() {
    // The window's lines are read first; the other connection then revokes the request and asks
    // again.
    const ChargePosting charge = wardExamCharge(c());
    const std::unique_ptr<db::Connection> other = fixture->db.openAnother();
    revokeWardRequest(*other, QStringLiteral("01"), QStringLiteral("260002"));
    // The new asking copies request 50001's rows in both files with quantity 3, request code '02'
    // and a NULL status.
    for (const char* table : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        other->execute(QStringLiteral("INSERT INTO STATION.%1 (HospNum, IdNum, PatientType, "
                                      "ItemID, Amount, Quantity, DepartmentID, RevenueID, "
                                      "RequestNum, RequestCode, RecordStatus, RequestDate) "
                                      "SELECT HospNum, IdNum, PatientType, ItemID, Amount, 3, "
                                      "DepartmentID, RevenueID, RequestNum, '02', NULL, "
                                      "RequestDate FROM STATION.%1 WHERE RequestNum = '50001'")
                           .arg(QLatin1String(table)));
    const QStringList before = everything(c());
    try {
        postCharge(c(), charge);
        QFAIL("the charge was posted");
    } catch (const WardRequestNoLongerPending& e) {
        QCOMPARE(e.message(), kWardRequestTaken.arg(1).arg(QStringLiteral("50001")));
    }
    QCOMPARE(everything(c()), before);
    // Only the new asking is still pending, with quantity 3 and a NULL status, left for a charge
    // of its own.
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT Quantity, quote(RecordStatus) FROM "
                                           "STATION.vwPendingNurseCommunication WHERE IdNum = "
                                           "'260002'")),
             QStringList{QStringLiteral("3|NULL")});
}

// The ward writes O'BRIEN's ABG rows before the window reads them or between the read and the
// save (a second connection): the save charges what the window showed and stamps that
// asking's own rows, or refuses the whole charge with the sentence and writes nothing. The
// same stored rows give the same outcome whichever side of the read they were written on.
void TestChargePosting::wardRowsWrittenAroundTheRead_data() {
    // before runs on the test's connection ahead of the read, and meanwhile runs on a second
    // connection after it; quantity and typedLine shape the window's lines. refusal is empty when
    // the charge must post, and rows then lists kAbgRows after the save.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("meanwhile");
    QTest::addColumn<QString>("quantity");  // the pre-filled lines the user keeps; all when ""
    QTest::addColumn<bool>("typedLine");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("rows");  // kAbgRows when charged
    const QStringList none;
    // Charged as read: both files' ABG rows are stamped X with C5003PA, and the request line holds
    // quantity 1 and request 50001.
    const QStringList chargedAsRead = {"C|50001|1|X|C5003PA", "L|50001|1|X|C5003PA",
                                       "R|P003|1|50001|C5003PA"};
    QTest::newRow("item changed")
        << none << inBothFiles("UPDATE STATION.%1 SET ItemID = 'P004' WHERE NurseLineID = 1") << ""
        << false << kOnlyLineChanged << none;
    // With the typed line also in the charge, the sentence offers deleting the stale line, unlike
    // kOnlyLineChanged.
    QTest::newRow("quantity changed, a typed line kept")
        << none << inBothFiles("UPDATE STATION.%1 SET Quantity = 3 WHERE NurseLineID = 1") << ""
        << true
        << QStringLiteral(
               "This patient's ward request of line 1 (request 50001) was changed at the ward "
               "since the window read it. Nothing was saved. Delete that line (F3) and save "
               "again, or close the window and choose the request again.")
        << none;
    // Blanks around item and quantity are ignored, so ' P003 ' and ' 1.00 ' still match and the
    // charge posts.
    QTest::newRow("item and quantity padded, the same")
        << none
        << inBothFiles(
               "UPDATE STATION.%1 SET ItemID = ' P003 ', Quantity = ' 1.00 ' "
               "WHERE NurseLineID = 1")
        << "" << false << "" << chargedAsRead;
    // The ward reuses the row for another request of the same item and quantity.
    QTest::newRow("number changed in place")
        << none << inBothFiles("UPDATE STATION.%1 SET RequestNum = '50009' WHERE NurseLineID = 1")
        << "" << false << kOnlyLineChanged << none;
    // The same NurseLineID with a new request number counts as changed.
    QTest::newRow("deleted and written again under its row")
        << none
        << inBothFiles("DELETE FROM STATION.%1 WHERE NurseLineID = 1") +
               inBothFiles(QStringLiteral(
                   "INSERT INTO STATION.%1 (NurseLineID, HospNum, IdNum, PatientType, ItemID, "
                   "Amount, Quantity, RequestDate, DepartmentID, RevenueID, RequestNum, "
                   "RequestCode) VALUES (1, '100002', '260002', 'I', 'P003', 1980.00, 1, "
                   "'2026-12-14 10:00:00', 'PA', 'PA', '50009', '01')"))
        << "" << false << kOnlyLineChanged << none;
    // Identical content under a new NurseLineID with the old row deleted: the row the window read
    // is gone, so it counts as taken.
    QTest::newRow("rewritten under a new row")
        << none
        << inBothFiles(copyOfAbgRow("%1", {})) +
               inBothFiles("DELETE FROM STATION.%1 WHERE NurseLineID = 1")
        << "" << false << kOnlyLineTaken << none;

    // The log book holds the request's two ABG lines in the other order; the user keeps the
    // line of quantity 2.
    const QStringList secondLine = {copyOfAbgRow("tbNurseCommunicationFile", {{"Quantity", "2"}})};
    // The log book's row 1 becomes quantity 2 and a copy of quantity 1 follows it, so the two
    // files list the quantities in opposite orders.
    const QStringList otherOrder = {
        "UPDATE STATION.tbNurseLogBook SET Quantity = 2 WHERE NurseLineID = 1",
        copyOfAbgRow("tbNurseLogBook", {{"Quantity", "1"}})};
    // The quantity-2 rows of both files are stamped and the quantity-1 rows stay pending, so ward
    // rows pair by quantity, not by position, whichever side of the read the log book changed on.
    const QStringList quantityTwoCharged = {"C|50001|1||", "C|50001|2|X|C5003PA",
                                            "L|50001|2|X|C5003PA", "L|50001|1||",
                                            "R|P003|2|50001|C5003PA"};
    QTest::newRow("log book in the other order, before the read")
        << secondLine + otherOrder << none << "2" << false << "" << quantityTwoCharged;
    QTest::newRow("log book in the other order, after the read")
        << secondLine << otherOrder << "2" << false << "" << quantityTwoCharged;

    // Revoked in the communication file only and asked again under the same number.
    const QMap<QString, QString> again = {{"Quantity", "3"},
                                          {"RequestDate", "'2026-12-14 08:00:00'"},
                                          {"RequestCode", "'02'"},
                                          {"RecordStatus", "NULL"}};
    const QStringList revokedAndAskedAgain = {
        "UPDATE STATION.tbNurseCommunicationFile SET RecordStatus = 'C' WHERE NurseLineID = 1",
        copyOfAbgRow("tbNurseCommunicationFile", again)};
    const QStringList askedAgainInTheLogBook = {copyOfAbgRow("tbNurseLogBook", again)};
    // The revoked communication row keeps C, the old log-book row stays pending, and the new
    // asking of quantity 3 is stamped in both files.
    const QStringList newAskingCharged = {"C|50001|1|C|", "C|50001|3|X|C5003PA", "L|50001|1||",
                                          "L|50001|3|X|C5003PA", "R|P003|3|50001|C5003PA"};
    QTest::newRow("asked again, before the read") << revokedAndAskedAgain + askedAgainInTheLogBook
                                                  << none << "" << false << "" << newAskingCharged;
    QTest::newRow("asked again, its log-book line after the read")
        << revokedAndAskedAgain << askedAgainInTheLogBook << "" << false << "" << newAskingCharged;
    // When all of it is written after the read, the window's quantity-1 line stands for a row that
    // is now revoked, so it counts as taken.
    QTest::newRow("asked again after the read")
        << none << revokedAndAskedAgain + askedAgainInTheLogBook << "" << false << kOnlyLineTaken
        << none;

    // With no request number the rows still pair and are stamped; RequestNum lists as '-' and the
    // request line's NurseRequestNum stays empty.
    const QStringList nullNumber = {"C|-|1|X|C5003PA", "L|-|1|X|C5003PA", "R|P003|1||C5003PA"};
    const QStringList nullInBoth =
        inBothFiles("UPDATE STATION.%1 SET RequestNum = NULL WHERE NurseLineID = 1");
    QTest::newRow("request number NULL") << nullInBoth << none << "" << false << "" << nullNumber;
    // .mid(0, 1) is the communication file's update and .mid(1) the log book's.
    QTest::newRow("request number NULL, in the log book after the read")
        << nullInBoth.mid(0, 1) << nullInBoth.mid(1) << "" << false << "" << nullNumber;

    // Before the read, only the communication row is charged, and the log-book row keeps W with no
    // slip.
    const QStringList resulted = {
        "UPDATE STATION.tbNurseLogBook SET RecordStatus = 'W' WHERE NurseLineID = 1"};
    // A line no longer pending in one file never holds back its pending twin.
    QTest::newRow("log-book line resulted before the read")
        << resulted << none << "" << false << ""
        << QStringList{"C|50001|1|X|C5003PA", "L|50001|1|W|", "R|P003|1|50001|C5003PA"};
    // Resulted after the read, the log-book row the window read is no longer pending, so the
    // charge is refused.
    QTest::newRow("log-book line resulted after the read")
        << none << resulted << "" << false << kOnlyLogBookLineTaken << none;
}

// Runs before, reads the lines, runs meanwhile through a second connection, snapshots, then saves.
void TestChargePosting::wardRowsWrittenAroundTheRead() {
    QFETCH(QStringList, before);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, quantity);
    QFETCH(bool, typedLine);
    QFETCH(QString, refusal);
    QFETCH(QStringList, rows);
    for (const QString& sql : before) c().execute(sql);
    const ChargePosting charge = examLinesAsRead(c(), quantity, typedLine);
    // The read must find ward rows, or the case would post typed lines only.
    QVERIFY(!charge.WardRows.isEmpty());
    const std::unique_ptr<db::Connection> other = fixture->db.openAnother();
    for (const QString& sql : meanwhile) other->execute(sql);
    const QStringList stored = everything(c());
    QCOMPARE(refusalOf(c(), charge), refusal);
    if (refusal.isEmpty()) {
        QCOMPARE(queryRows(c(), kAbgRows), rows);
        return;
    }
    // A refusal writes nothing.
    QCOMPARE(everything(c()), stored);
    // The advice followed once: the request chosen again is charged at the first save.
    const ChargePosting again = examLinesAsRead(c(), QString(), typedLine);
    QVERIFY(!again.WardRows.isEmpty());
    QCOMPARE(refusalOf(c(), again), QString());
    // After that save, no ABG row of the patient is still pending.
    QVERIFY(queryRows(c(), QStringLiteral("SELECT 1 FROM STATION.vwPendingNurseCommunication "
                                          "WHERE IdNum = '260002' AND ItemID <> '200005'"))
                .isEmpty());
}

// A supply the ward stored with blanks reaches the stock card as the request line stores it.
void TestChargePosting::paddedWardSupplyIsStockedTrimmed() {
    // Pads ward row 2, the syringe, with a trailing blank.
    c().execute(
        QStringLiteral("UPDATE STATION.tbNurseCommunicationFile SET ItemID = '200005 ' "
                       "WHERE NurseLineID = 2"));
    ChargePosting charge = wardCharge(c());
    charge.lines[1][Code] = QStringLiteral("200005 ");  // as the pre-fill places it
    QCOMPARE(refusalOf(c(), charge), QString());
    // quote() would show any blank, so both the stock card and the request line must hold 200005
    // trimmed.
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT quote(S.ItemID), quote(M.ItemID) FROM "
                                           "INVENTORY.tbStockCard S JOIN "
                                           "CLINICAL_AREA.tbPulmoMaster M ON M.RefNum = S.RefNum "
                                           "AND M.RevenueID = 'CS' WHERE S.RefNum = 'C5003PA'")),
             QStringList{QStringLiteral("'200005'|'200005'")});
}

// Two workstations save the same ward request at the same moment: exactly one charges it, the
// other is refused and stores nothing, whatever pending status the ward wrote.
void TestChargePosting::twoSavesOfOneWardRequestChargeItOnce_data() {
    // An empty status and a NULL status must both count as pending for either thread.
    QTest::addColumn<QVariant>("status");
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("NULL") << QVariant(QMetaType::fromType<QString>());
}

void TestChargePosting::twoSavesOfOneWardRequestChargeItOnce() {
    QFETCH(QVariant, status);
    for (const char* table : {"tbNurseCommunicationFile", "tbNurseLogBook"})
        c().execute(QStringLiteral("UPDATE STATION.%1 SET RecordStatus = ? WHERE IdNum = '260002'")
                        .arg(QLatin1String(table)),
                    {status});
    const QString dir = fixture->db.dir();
    const ChargePosting exam = wardExamCharge(c());
    QString slips[2], refusals[2];
    auto workstation = [&](int w) {
        try {
            db::Connection own(dir);
            // Each thread saves through its own connection; exactly one may draw a slip.
            slips[w] = postCharge(own, exam).SlipNumber;
        } catch (const db::DbError& e) {
            refusals[w] = e.message();
        }
    };
    std::thread a(workstation, 0), b(workstation, 1);
    a.join();
    b.join();
    // The winner is the thread whose slip is not empty.
    const int winner = slips[0].isEmpty() ? 1 : 0;
    QCOMPARE(slips[winner], QStringLiteral("C5003PA"));
    QCOMPARE(slips[1 - winner], QString());
    QCOMPARE(refusals[winner], QString());
    QCOMPARE(refusals[1 - winner], kWardRequestTaken.arg(1).arg(QStringLiteral("50001")));
    // Only the winner's two lines are stored: 1980 for the ABG plus 300 for the typed peak flow,
    // 2280 in all.
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT COUNT(*), SUM(Amount), MAX(RefNum) FROM "
                                           "CLINICAL_AREA.tbPulmoMaster WHERE requestnum >= 1011")),
             QStringList{QStringLiteral("2|2280|C5003PA")});
    QCOMPARE(queryRows(c(), QStringLiteral("SELECT COUNT(*) FROM BILLING.tbBillTransaction "
                                           "WHERE RefNum = 'C5003PA'")),
             QStringList{QStringLiteral("2")});
    // The counters moved once: the slip from 5003 to 5004, and the request number from 1011 to
    // 1013 for two lines.
    QCOMPARE(queryRows(c(), kCounters), QStringList{QStringLiteral("5004|1013")});
}

// A walk-in's receipt charged at another workstation, or linked by the cash link, since the
// window read it: its paid item is not charged again. An item the receipt does not hold is
// charged as before.
void TestChargePosting::receiptChargedElsewhereIsNotChargedAgain() {
    // A walk-in, W101, paid by receipt OR0045871 for spirometry P002, is charged first through
    // another connection.
    ChargePosting charge = inPatientCharge();
    charge.mode = ChargeEntryMode::OutPatient;
    charge.PatientType = QStringLiteral("O");
    charge.PatientNumber = charge.IdNum = charge.HospNum = QStringLiteral("W101");
    charge.CashBasis = true;
    charge.CashOrNum = QStringLiteral("OR0045871");
    charge.lines = {postedLine("PA", "P002", "SPIROMETRY (SIMPLE)", "800.00", "1", "800.00")};
    const std::unique_ptr<db::Connection> other = fixture->db.openAnother();
    postCharge(*other, charge);

    // A second walk-in, W103, with its own receipt for P005.
    ChargePosting linked = charge;
    linked.PatientNumber = linked.IdNum = linked.HospNum = QStringLiteral("W103");
    linked.CashOrNum = QStringLiteral("OR0045902");  // linked to request 1009
    linked.lines = {postedLine("PA", "P005", "PULSE OXIMETRY", "150.00", "1", "150.00")};
    const QStringList before = everything(c());
    // Both must be refused with the payment sentence naming the receipt and the item, and the
    // database must not change.
    for (const auto& [taken, item] : {std::pair{charge, "P002"}, std::pair{linked, "P005"}}) {
        try {
            postCharge(c(), taken);
            QFAIL("the receipt was charged again");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("The payment %1 for item %2 was already charged "
                                                 "at another workstation. Nothing was saved.")
                                      .arg(taken.CashOrNum, QLatin1String(item)));
        }
    }
    QCOMPARE(everything(c()), before);

    // The first receipt does not hold P005, so a charge of it under that receipt posts its one
    // line.
    charge.lines[0] = postedLine("PA", "P005", "PULSE OXIMETRY", "150.00", "1", "150.00");
    QCOMPARE(postCharge(c(), charge).linesPosted, 1);
}

namespace {

// Hands the window an in-patient handover for the admission, casts the form to frmRequest and
// shows it without blocking.
frmRequest& openInPatient(const QString& admission) {
    Form* window = handOverTo(
        QStringLiteral("frmRequest"),
        InPatientRequestHandOver{QStringLiteral("I"), admission, false, QString(), Money(), false});
    auto* entry = dynamic_cast<frmRequest*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

}  // namespace

// An in-patient charge of an exam, a reader's fee, a supply and a medicine, saved and
// printed from the window: the slip lists every posted line, blank lines left out, and the
// item's own description (revalidation does not replace it).
void TestChargePosting::windowSavesAndPrints() {
    // The PDF goes to a temporary directory that is removed at the end of the test.
    QTemporaryDir pdfDir;
    const QString pdf = pdfDir.filePath(QStringLiteral("slip.pdf"));
    setReportsFolder(reporttest::programReportsFolder());
    // When the save opens the report viewer, the fixture runs this instead of showing it and
    // renders the current report to the PDF.
    fixture->modal.on(QStringLiteral("frmReportViewer"),
                      [&](Form&) { reports::writePdf(*Program().CurrentReport->render(), pdf); });
    frmRequest& w = openInPatient(QStringLiteral("260001"));
    ChargeLines lines = inPatientCharge().lines;
    // Four filled lines and the blank one remain, so four request lines are posted.
    lines.removeLast();  // no oxygen
    fillGrid(w, lines);
    w.saveClicked(true);
    setReportsFolder(QString());

    QCOMPARE(fixture->messages.texts().first(),
             QStringLiteral("Data Successfully Saved! ChargesLip No.:  C5003PA"));
    // A successful save unloads the window.
    QVERIFY(!w.isLoaded());
    QVERIFY(fixture->remarks().contains(QStringLiteral("Click Save and Print; ")));
    QCOMPARE(
        queryRows(c(), QStringLiteral("SELECT COUNT(*), MIN(requeststatus), MAX(requeststatus), "
                                      "MAX(DoctorID) FROM CLINICAL_AREA.tbPulmoMaster "
                                      "WHERE RefNum = 'C5003PA'")),
        QStringList{QStringLiteral("4|X|X|D001")});
    const QString text = reporttest::pdfText(pdf);
    // 2,272.50 is the sum of the posted lines: 1980.00 + 100.00 + 180.00 + 12.50.
    for (const char* expected : {"C5003PA", "260001", "SANTIAGO", "ARTERIAL BLOOD GAS", "D001",
                                 "ABG SYRINGE", "SALBUTAMOL NEBULE", "2,272.50"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
}

// Each case is passed to chargeSaveCheck with a good first line, the case's line, and a
// description-only line at the bottom. The doctor is checked first and the lines top to bottom, so
// when the doctor passes and the middle line is good, the bottom line's message is the one
// returned.
void TestChargePosting::saveChecksInOrder() {
    struct Case {
        RequestingDoctorBoxes doctor;  // name, code, the code the window put there
        ChargeGridRow bad;
        QString message;
    };
    // A complete PA line, used where only the doctor is under test.
    const ChargeGridRow good = postedLine("PA", "P003", "ABG", "1", "1", "1");
    const QString noDoctor = QStringLiteral("Incomplete Data. Enter requesting doctor.");
    // The check passed the doctor when it reports the description-only line at the bottom.
    const QString passed = QStringLiteral("Please check your entry for RevenueID and Code.");
    const QList<Case> cases = {
        // Both doctor boxes empty refuse the charge; either box alone, a code "0" with no
        // name, or a box holding a blank is enough.
        {{QString(), QString(), QString()}, good, noDoctor},
        {{QString(), "0", QString()}, good, passed},
        {{QString(), "D001", "D001"}, good, passed},
        {{"DR. X", QString(), QString()}, good, passed},
        {{" ", QString(), QString()}, good, passed},
        {{QString(), " ", QString()}, good, passed},
        // A code is stored only as a look-up or pre-fill put it: one typed over it, or typed
        // and never looked up, is refused; "0" and a cleared or blank box are not codes.
        {{"DR. ELENA SORIANO GONZALES", "D0022", "D002"}, good, noDoctor},
        {{"DR. ELENA SORIANO GONZALES", "d002", "D002"}, good, noDoctor},
        {{QString(), "D001", QString()}, good, noDoctor},
        {{"DR. ANTONIO REYES", "D001", "D001"}, good, passed},
        {{"DR. ELENA SORIANO GONZALES", "0", "D002"}, good, passed},
        {{"DR. ELENA SORIANO GONZALES", QString(), "D002"}, good, passed},
        {{"DR. ELENA SORIANO GONZALES", "  ", "D002"}, good, passed},
        {{"DR. X", "", ""},
         postedLine("", "", "ONLY A DESCRIPTION", "", "", ""),
         "Please check your entry for RevenueID and Code."},
        {{"DR. X", "", ""},
         postedLine("", "P003", "", "", "", ""),
         "RevenueID is Missing. Please check your entry."},
        {{"DR. X", "", ""},
         postedLine("PA", "", "ABG", "", "", ""),
         "Code is Missing. Please check your entry."},
        {{"DR. X", "", ""},
         postedLine("PA", "P003", "ABG", "100", "1", ""),
         "Amount is Missing. Please check your entry."},
    };
    for (const Case& k : cases) {
        ChargeLines lines = {postedLine("PA", "P006", "PEAK FLOW", "300", "1", "300"), k.bad,
                             postedLine("", "", "DESCRIPTION ONLY BELOW", "", "", "")};
        QCOMPARE(chargeSaveCheck(k.doctor, lines).text, k.message);
    }
    // In the window: a failed check posts nothing and keeps the window open.
    frmRequest& w = openInPatient(QStringLiteral("260001"));
    // A PA line without a code fails the line check.
    fillGrid(w, {postedLine("PA", "", "ABG", "", "", "")});
    const QStringList before = everything(c());
    // After the refused save, the prompt names the missing code, the window stays loaded and the
    // database is unchanged.
    w.saveClicked(false);
    QCOMPARE(fixture->messages.last().prompt,
             QStringLiteral("Code is Missing. Please check your entry."));
    QVERIFY(w.isLoaded());
    QCOMPARE(everything(c()), before);
}

// The moc file included below supplies the meta-object code that Q_OBJECT needs in a .cpp, so
// QtTest can find the private slots.
PULMODESK_TEST_MAIN(TestChargePosting)
#include "tst_chargeposting.moc"
