#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

#include "assessment/AssessmentWindows.h"
#include "assessment/CancellationPosting.h"
#include "assessment/frmCancel.h"
#include "charges/ChargePosting.h"
#include "charges/ChargePreFill.h"
#include "platform/Clock.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/RecordSetModel.h"
#include "results/ResultHandOver.h"
#include "results/ResultWindows.h"
#include "results/WorklistColumns.h"
#include "results/frmResultEntry.h"
#include "services/ProgramContext.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/StatementTrace.h"
#include "tests/support/TestMain.h"

namespace {

using namespace ChargeColumn;

const QString kRevoked = QStringLiteral("Data Successfully Revoked.");
const QString kClosed = QStringLiteral(
    "Patient`s account has already been closed.\r\nIf you have charges to adjust, pls. notify "
    "the billing for further instructions.");

// The rows a query returns, each as its values joined with "|".
QStringList rows(db::Connection& c, const QString& sql) {
    QStringList out;
    for (db::RecordSet rs = c.open(sql); !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (int i = 0; i < rs.columnCount(); ++i) values << rs.text(i);
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// Everything a cancellation may write or change, one list per database.
QStringList everything(db::Connection& c) {
    const QStringList queries = {
        QStringLiteral("SELECT requestnum, requeststatus, COALESCE(reasoncancellation, '-'), "
                       "COALESCE(CancelledBy, '-') FROM CLINICAL_AREA.tbPulmoMaster"),
        QStringLiteral("SELECT PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, "
                       "UserID, Quantity, FeeDeptID, BillClass, RoomID FROM "
                       "BILLING.tbBillTransaction"),
        QStringLiteral("SELECT HospNum, IdNum, ItemID, RefNum, Quantity, Amount, LocationID, "
                       "RoomID, RevenueID FROM INVENTORY.tbStockCard"),
        QStringLiteral("SELECT 'log', IdNum, ItemID, RequestNum, RecordStatus FROM "
                       "STATION.tbNurseLogBook UNION ALL SELECT 'comm', IdNum, ItemID, "
                       "RequestNum, RecordStatus FROM STATION.tbNurseCommunicationFile"),
        QStringLiteral("SELECT Ornumber, ItemID, COALESCE(CancelStatus, '-') FROM "
                       "BILLING.tbCashAssessment"),
        QStringLiteral("SELECT EmployeeID, ModuleID, Action FROM BUILD_FILE.tbUserUpdateLog")};
    QStringList all;
    for (const QString& sql : queries) all << rows(c, sql) << QStringLiteral("--");
    return all;
}

// The rows of `after` that `before` does not hold.
QStringList written(const QStringList& before, const QStringList& after) {
    QStringList out;
    for (const QString& row : after)
        if (!before.contains(row)) out << row;
    return out;
}

ChargeGridRow line(const QString& revenue, const QString& code, const QString& price,
                   const QString& quantity, const QString& amount) {
    ChargeGridRow r;
    r[FixedRate] = QStringLiteral("Y");
    r[Department] = revenue;
    r[Code] = code;
    r[Description] = code;
    r[Type] = QStringLiteral("ROUTINE");
    r[Price] = price;
    r[Quantity] = quantity;
    r[Amount] = amount;
    if (revenue == QLatin1String("CS")) {
        r[Location] = QStringLiteral("21");
        r[InventoryCode] = revenue;
    }
    return r;
}

// A charge of one line for a patient, as charge entry posts it: "in" (admission 260001,
// account open), "closed" (admission 260008, account closed), "incash" (admission 260001
// paid at the cashier, receipt OR0099; "incashlower" the receipt typed or0099), "out"
// (registration OP260102), "tcash" (a request under the cash-assessment number T100008C),
// "inward" and "outward" (the ward's requests 50001 of admission 260002 and 50006 of
// registration OP260101), "walkin" (walk-in W101 paid at the cashier, receipt or0099;
// "walkinnoreceipt" with no receipt number).
ChargePosting oneLineCharge(const QString& patient, const ChargeGridRow& row) {
    ChargePosting c;
    c.mode = ChargeEntryMode::InPatient;
    c.PatientType = QStringLiteral("I");
    c.PatientNumber = c.IdNum = QStringLiteral("260001");
    c.HospNum = QStringLiteral("100001");
    c.Room = QStringLiteral("305");
    c.DoctorID = QStringLiteral("D002");
    c.DoctorName = QStringLiteral("DR. ELENA SORIANO GONZALES");
    c.EmployeeCode = QStringLiteral("PA001");
    c.DeptCode = QStringLiteral("PA");
    c.SuppliesRevenueID = QStringLiteral("CS");
    c.MedsRevenueID = QStringLiteral("PH");
    c.lines = {row};
    if (patient == QLatin1String("closed")) {
        c.PatientNumber = c.IdNum = QStringLiteral("260008");
        c.HospNum = QStringLiteral("100011");
        c.Room = QStringLiteral("301");
    } else if (patient.startsWith(QLatin1String("incash"))) {
        c.CashBasis = true;
        c.CashOrNum = patient == QLatin1String("incash") ? QStringLiteral("OR0099")
                                                         : QStringLiteral("or0099");
    } else if (patient == QLatin1String("inward")) {
        c.PatientNumber = c.IdNum = QStringLiteral("260002");
        c.HospNum = QStringLiteral("100002");
        c.Room = QStringLiteral("ICU1");
        c.WardRequest = true;
        c.NurseRequestNums = {QStringLiteral("50001")};
    } else if (patient == QLatin1String("outward") || patient.startsWith(QLatin1String("walkin"))) {
        c.mode = ChargeEntryMode::OutPatient;
        c.PatientType = QStringLiteral("O");
        c.Room = QStringLiteral("OPD");
        if (patient == QLatin1String("outward")) {
            c.PatientNumber = c.IdNum = QStringLiteral("OP260101");
            c.HospNum = QStringLiteral("100003");
            c.WardRequest = true;
            c.NurseRequestNums = {QStringLiteral("50006")};
        } else {
            c.PatientNumber = c.IdNum = c.HospNum = QStringLiteral("W101");
            c.CashBasis = true;
            c.CashOrNum = patient == QLatin1String("walkin") ? QStringLiteral("or0099") : QString();
        }
    } else if (patient == QLatin1String("out") || patient == QLatin1String("tcash")) {
        c.mode = ChargeEntryMode::OutPatient;
        c.PatientType = QStringLiteral("O");
        c.PatientNumber = c.IdNum = patient == QLatin1String("out") ? QStringLiteral("OP260102")
                                                                    : QStringLiteral("T100008C");
        c.HospNum = QStringLiteral("100008");
        c.Room = QStringLiteral("OPD");
    }
    return c;
}

// A ward request's charge stands for the ward's rows of its nurse request number, as the
// window's pre-fill hands them over.
ChargePosting withWardRows(db::Connection& c, ChargePosting charge) {
    if (!charge.WardRequest) return charge;
    for (const WardRequestLine& l :
         readWardRequest(c, charge.PatientNumber, {charge.mode, {}, false}).lines)
        if (l.requestNum.trimmed() == charge.NurseRequestNums.value(0))
            charge.WardRows = {l.wardRows};
    return charge;
}

struct PostedLine {
    QString hospNum, idNum, requestNum;
};

PostedLine lastRequestLine(db::Connection& c) {
    const db::RecordSet rs = c.open(QStringLiteral(
        "SELECT HospNum, IDNum, requestnum FROM CLINICAL_AREA.tbPulmoMaster ORDER BY requestnum "
        "DESC LIMIT 1"));
    return {rs.text(0), rs.text(1), rs.text(2)};
}

// The window as the worklist opens it for a line.
frmCancel& openCancellation(const PostedLine& posted) {
    Form* form = handOverTo(QStringLiteral("frmCancel"),
                            CancelRequestHandOver{posted.hospNum, posted.idNum, posted.requestNum});
    auto* w = qobject_cast<frmCancel*>(form);
    Q_ASSERT(w);
    w->load();
    return *w;
}

// What the bill and the stock card still hold of slip C5003PA (any case, any blanks): the
// bill's amount, then the stock card's quantity and amount.
QString standingOfSlip(db::Connection& c) {
    const db::RecordSet rs = c.open(QStringLiteral(
        "SELECT (SELECT COALESCE(SUM(Amount), 0) FROM BILLING.tbBillTransaction "
        "WHERE UPPER(TRIM(RefNum)) = 'C5003PA'), (SELECT COALESCE(SUM(Quantity), 0) FROM "
        "INVENTORY.tbStockCard WHERE UPPER(TRIM(RefNum)) = 'C5003PA'), (SELECT "
        "COALESCE(SUM(Amount), 0) FROM INVENTORY.tbStockCard WHERE UPPER(TRIM(RefNum)) = "
        "'C5003PA')"));
    return QStringLiteral("%1|%2|%3")
        .arg(rs.value(0).toDouble())
        .arg(rs.value(1).toDouble())
        .arg(rs.value(2).toDouble());
}

}  // namespace

class TestCancellation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void init() {
        fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001"));
        c().setServerClock([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 7, 45)); });
        Program().DrugComponent->InitConnect(&c());
        registerAssessmentWindows();
    }
    void cleanup() {
        db::failStatementAfter(0);
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void quantityRules_data();
    void quantityRules();
    void fourCasesWriteTheirReversalRows_data();
    void fourCasesWriteTheirReversalRows();
    void wholeCancellationLeavesTheBillAtZero_data();
    void wholeCancellationLeavesTheBillAtZero();
    void billLineNotFoundIsRefused();
    void neverCreditsMoreThanStands_data();
    void neverCreditsMoreThanStands();
    void slipLookUpsReadThroughTheirIndexes_data();
    void slipLookUpsReadThroughTheirIndexes();
    void windowShowsTheLineAndItsPatient();
    void reasonIsRequiredAndQuantityIsChecked();
    void lineNoLongerWaitingIsRefused();
    void failureAnywhereLeavesNothing();
    void worklistInCancellationModeOpensTheWindow();
    void storedQuantityIsShownWholeAndCancellable_data();
    void storedQuantityIsShownWholeAndCancellable();

private:
    db::Connection& c() { return fixture->db.connection(); }
    std::unique_ptr<MainWindowFixture> fixture;
};

void TestCancellation::quantityRules_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("credited");  // of a line charged 1250
    QTest::newRow("1") << 2.0 << "1" << true << 625.0;
    QTest::newRow("charged") << 2.0 << "2" << true << 1250.0;
    QTest::newRow("charged+1") << 2.0 << "3" << false << 0.0;
    QTest::newRow("0") << 2.0 << "0" << false << 0.0;
    QTest::newRow("-1") << 2.0 << "-1" << false << 0.0;
    QTest::newRow("blank") << 2.0 << "" << false << 0.0;
    QTest::newRow("2.5 of 3") << 3.0 << "2.5" << false << 0.0;
    QTest::newRow("one third") << 3.0 << "1" << true << 416.67;
    // A stored fraction: the whole line may be cancelled, or whole units of it.
    QTest::newRow("2.5 of 2.5") << 2.5 << "2.5" << true << 1250.0;
    QTest::newRow("2 of 2.5") << 2.5 << "2" << true << 1000.0;
    // 1.5 is charged as 2 by the quantity box, but 2 would credit more than was billed.
    QTest::newRow("2 of 1.5") << 1.5 << "2" << false << 0.0;
    QTest::newRow("1 of 1.5") << 1.5 << "1" << true << 833.33;
    QTest::newRow("1 of 0.5") << 0.5 << "1" << false << 0.0;
    QTest::newRow("no quantity stored") << 0.0 << "1" << false << 0.0;
}

void TestCancellation::quantityRules() {
    QFETCH(double, stored);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QFETCH(double, credited);
    QCOMPARE(cancelQuantityRefusal(typed, stored).isEmpty(), accepted);
    const auto amount = cancelledAmount(Money::fromCents(125000), stored, typed.toDouble());
    if (accepted) QCOMPARE(amount->toDouble(), credited);
    // A line without a quantity never divides by zero.
    QVERIFY(!cancelledAmount(Money::fromCents(125000), 0, 1));
    QCOMPARE(chargedQuantity(2.5), 2);
    QCOMPARE(chargedQuantity(3.5), 4);
    QCOMPARE(numericValueOf(QStringLiteral(" 1 2abc")), 12.0);
    QCOMPARE(numericValueOf(QStringLiteral("x1")), 0.0);
}

void TestCancellation::fourCasesWriteTheirReversalRows_data() {
    QTest::addColumn<QString>("patient");
    QTest::addColumn<ChargeGridRow>("charged");
    QTest::addColumn<QString>("quantity");  // typed into the quantity box; "" keeps it
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("expected");  // rows written or changed, per database
    const QString when = QStringLiteral("2026-12-14 14:07:45");
    const auto cancelled = [](int requestNum) {
        return QStringLiteral("%1|R|WRONG PATIENT|PA001").arg(requestNum);
    };
    const ChargeGridRow peakFlow = line("PA", "P006", "300.00", "2", "600.00");

    // A: the cashier's receipt; admitted or not, only the status and the cashier's record.
    QTest::newRow("A paid at the cashier, admitted")
        << "incash" << line("PA", "P003", "1980.00", "1", "1980.00") << "" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "--",
                       "--",
                       "--",
                       "OR0099|P003|C",
                       "--",
                       "PA001|PA|CANCEL REQUEST OR0099",
                       "--"};
    // B: a partial credit of an exam (quantity as typed), its log-book line revoked.
    QTest::newRow("B exam, one of two")
        << "in" << peakFlow << "1" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "I|260001|" + when + "|C5003PA|P006|-300|PA|PA001|1||D|305",
                       "--",
                       "--",
                       "log|260001|P006|1011|R",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST C5003PA",
                       "--"};
    QTest::newRow("B doctor's fee")
        << "in" << line("MD", "D001", "100.00", "1", "100.00") << "" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "I|260001|" + when + "|C5003PA|D001|-100|MD|PA001|1|PA||305",
                       "--",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST C5003PA",
                       "--"};
    QTest::newRow("B supply, one of two")
        << "in" << line("CS", "200005", "90.00", "2", "180.00") << "1" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "--",
                       "100001|260001|200005|C5003PA|-1|-90|21|305|CS",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST C5003PA",
                       "--"};
    // C: nothing at all is cancelled or recorded.
    QTest::newRow("C account closed")
        << "closed" << line("PA", "P003", "1980.00", "1", "1980.00") << "" << kClosed
        << QStringList{"--", "--", "--", "--", "--", "--"};
    // D: the bill line's quantity negated, the cashier told (no assessment line matches).
    QTest::newRow("D out-patient exam, one of two")
        << "out" << peakFlow << "1" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "O|OP260102|" + when + "|C5003PA|P006|-300|PA|PA001|-1||D|OPD",
                       "--",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST C5003PA",
                       "--"};
    // A request of the cash link never reached a bill: there is nothing to reverse there.
    QTest::newRow("D cash-link line never billed")
        << "cashlink" << peakFlow << "" << kRevoked << QStringList{cancelled(1011),
                                                                   "--",
                                                                   "--",
                                                                   "--",
                                                                   "--",
                                                                   "--",
                                                                   "PA001|PA|CANCEL REQUEST C5100R",
                                                                   "--"};
    QTest::newRow("D out-patient supply")
        << "out" << line("CS", "200005", "90.00", "2", "180.00") << "" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "--",
                       "100008|OP260102|200005|C5003PA|-2|-180|21|OPD|CS",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST C5003PA",
                       "--"};
    // Paid at the cashier without a receipt read as one: nothing was issued from stock, so
    // nothing goes back to it.
    QTest::newRow("D walk-in supply, no receipt number")
        << "walkinnoreceipt" << line("CS", "200005", "90.00", "2", "180.00") << "" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "--",
                       "--",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST ",
                       "--"};
    // A bill line is credited whatever its slip number looks like.
    QTest::newRow("D exam billed under slip c5002pa")
        << "out c5002pa" << peakFlow << "1" << kRevoked
        << QStringList{cancelled(1011),
                       "--",
                       "O|OP260102|" + when + "|c5002pa|P006|-300|PA|PA001|-1||D|OPD",
                       "--",
                       "--",
                       "--",
                       "--",
                       "PA001|PA|CANCEL REQUEST c5002pa",
                       "--"};
    QTest::newRow("D cash-assessment number")
        << "tcash" << peakFlow << "" << kRevoked << QStringList{cancelled(1011),
                                                                "--",
                                                                "--",
                                                                "--",
                                                                "--",
                                                                "--",
                                                                "PA001|PA|CANCEL REQUEST C5003PA",
                                                                "--"};
}

void TestCancellation::fourCasesWriteTheirReversalRows() {
    QFETCH(QString, patient);
    QFETCH(ChargeGridRow, charged);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QStringList, expected);
    if (patient == QLatin1String("incash"))
        c().execute(QStringLiteral(
            "INSERT INTO BILLING.tbCashAssessment (refnum, IdNum, HospNum, RevenueID, ItemID, "
            "Quantity, Amount, Ornumber) VALUES ('PA7001', 'T100001C', '100001', 'PA', 'P003', 1, "
            "1980, 'OR0099')"));
    if (patient == QLatin1String("cashlink"))
        c().execute(QStringLiteral(
            "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
            "PatientType, RefNum, UserID, NurseRequestNum, Quantity, LineFlag, RevenueID, "
            "transdate, requeststatus) VALUES (1011, 'W101', 'CASH', 'P006', 600, 'O', 'C5100R', "
            "'PA001', '', 2, '', 'PA', '2026-12-14 10:00:00', 'X')"));
    else
        postCharge(c(), withWardRows(
                            c(), oneLineCharge(patient.section(QLatin1Char(' '), 0, 0), charged)));
    if (const QString slip = patient.section(QLatin1Char(' '), 1); !slip.isEmpty())
        for (const char* table : {"CLINICAL_AREA.tbPulmoMaster", "BILLING.tbBillTransaction"})
            c().execute(QStringLiteral("UPDATE %1 SET RefNum = :Slip").arg(QLatin1String(table)),
                        QVariantMap{{"Slip", slip}});
    const PostedLine posted = lastRequestLine(c());
    const QStringList before = everything(c());
    Program().IsCancelMode = false;

    frmCancel& w = openCancellation(posted);
    if (!quantity.isEmpty()) w.ui().txtQuantity->setText(quantity);
    w.ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
    w.cancelRequest();

    QCOMPARE(fixture->messages.texts(), QStringList{message});
    QCOMPARE(fixture->messages.last().title, QStringLiteral("Message"));
    QVERIFY(!w.isLoaded());
    QVERIFY(Program().IsCancelMode);
    expected.removeAll(QStringLiteral("--"));
    QCOMPARE(written(before, everything(c())), expected);
    QVERIFY(fixture->remarks().endsWith(
        QStringLiteral("Click Cancel Request; Exit Request Cancellation Form; ")));
}

void TestCancellation::wholeCancellationLeavesTheBillAtZero_data() {
    QTest::addColumn<QString>("patient");
    QTest::addColumn<ChargeGridRow>("charged");
    QTest::addColumn<int>("billLines");  // of the slip and item, after the cancellation
    const ChargeGridRow exam = line("PA", "P006", "300.00", "2", "600.00");
    const ChargeGridRow fee = line("MD", "D001", "150.00", "1", "150.00");
    QTest::newRow("B in-patient exam") << "in" << exam << 2;
    QTest::newRow("B in-patient doctor's fee") << "in" << fee << 2;
    QTest::newRow("B ward request")
        << "inward" << line("PA", "P003", "1980.00", "1", "1980.00") << 2;
    // Paid at the cashier under a receipt that is not read as one: never billed.
    QTest::newRow("B paid at the cashier, receipt in lower case") << "incashlower" << exam << 0;
    QTest::newRow("D out-patient exam") << "out" << exam << 2;
    QTest::newRow("D out-patient doctor's fee") << "out" << fee << 2;
    QTest::newRow("D out-patient ward request")
        << "outward" << line("PA", "P002", "800.00", "1", "800.00") << 2;
    QTest::newRow("D walk-in paid at the cashier") << "walkin" << exam << 0;
}

// A whole line cancelled leaves nothing of its charge on the bill: the bill lines of its
// slip and item add up to zero, and a charge that never reached a bill is not credited.
void TestCancellation::wholeCancellationLeavesTheBillAtZero() {
    QFETCH(QString, patient);
    QFETCH(ChargeGridRow, charged);
    QFETCH(int, billLines);
    postCharge(c(), withWardRows(c(), oneLineCharge(patient, charged)));
    const PostedLine posted = lastRequestLine(c());
    frmCancel& w = openCancellation(posted);
    w.ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
    w.cancelRequest();
    QCOMPARE(fixture->messages.texts(), QStringList{kRevoked});
    const db::RecordSet bill = c().open(
        R"(SELECT COUNT(*), COALESCE(SUM(B.Amount), 0), MIN(M.requeststatus)
             FROM CLINICAL_AREA.tbPulmoMaster M
             LEFT JOIN BILLING.tbBillTransaction B ON B.RefNum = M.RefNum AND B.ItemID = M.ItemID
            WHERE M.requestnum = :RequestNum)",
        QVariantMap{{"RequestNum", posted.requestNum}});
    QCOMPARE(bill.value(0).toInt(), qMax(billLines, 1));
    QCOMPARE(bill.value(1).toDouble(), 0.0);
    QCOMPARE(bill.text(2), QStringLiteral("R"));
}

// An exam of a charge slip whose bill line cannot be found is not reported revoked.
void TestCancellation::billLineNotFoundIsRefused() {
    postCharge(c(),
               oneLineCharge(QStringLiteral("in"), line("PA", "P006", "300.00", "2", "600.00")));
    c().execute(QStringLiteral("DELETE FROM BILLING.tbBillTransaction WHERE RefNum = 'C5003PA'"));
    const QStringList before = everything(c());
    frmCancel& w = openCancellation(lastRequestLine(c()));
    w.ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
    w.cancelRequest();
    QCOMPARE(fixture->messages.texts(),
             QStringList{"Data Not Successfully Revoked! The bill line of item P006 on charge "
                         "slip C5003PA was not found, so its charge cannot be credited. Please "
                         "notify the billing office."});
    QCOMPARE(fixture->messages.last().title, QStringLiteral("Warning"));
    QVERIFY(w.isLoaded());
    QCOMPARE(everything(c()), before);
}

void TestCancellation::neverCreditsMoreThanStands_data() {
    QTest::addColumn<ChargeGridRow>("charged");
    QTest::addColumn<QString>("before");    // run after the charge: an earlier credit, a slip
    QTest::addColumn<QString>("quantity");  // typed into the quantity box; "" keeps it
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("standing");  // bill amount | stock quantity | stock amount
    const ChargeGridRow examOfFraction = line("PA", "P006", "333.33", "1.5", "500.00");
    const ChargeGridRow supplyOfFraction = line("CS", "200005", "120.00", "1.5", "180.00");
    const ChargeGridRow exam = line("PA", "P006", "300.00", "2", "600.00");
    const ChargeGridRow supply = line("CS", "200005", "90.00", "2", "180.00");
    const QString aboveFraction = QStringLiteral(
        "This line was charged a quantity of 1.5 only, so 2 cannot be cancelled: the quantity to "
        "cancel must be 1, or 1.5 for the whole line. Please check your entry.");
    const QString billCredited = QStringLiteral(
        "INSERT INTO BILLING.tbBillTransaction (IdNum, RefNum, ItemID, Amount, RevenueID, "
        "Quantity) VALUES ('260001', ' c5003pa', 'P006', -300, 'PA', 1)");
    const QString stockReturned = QStringLiteral(
        "INSERT INTO INVENTORY.tbStockCard (HospNum, IdNum, ItemID, RefNum, Quantity, Amount) "
        "VALUES ('100001', '260001', '200005', 'c5003pa ', -1, -90)");
    const QString slipInLowerCase =
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoMaster SET RefNum = ' c5003pa'");

    // The quantity box passes 2 for 1.5 (its nearest whole number); the cancellation does not.
    QTest::newRow("exam of 1.5 cancelled as 2") << examOfFraction << ""
                                                << "2" << aboveFraction << "500|0|0";
    QTest::newRow("exam of 1.5 cancelled whole") << examOfFraction << ""
                                                 << "" << kRevoked << "0|0|0";
    QTest::newRow("supply of 1.5 cancelled as 2") << supplyOfFraction << ""
                                                  << "2" << aboveFraction << "0|1.5|180";
    QTest::newRow("supply of 1.5 cancelled whole") << supplyOfFraction << ""
                                                   << "" << kRevoked << "0|0|0";
    // What an earlier credit or return took off no longer stands.
    QTest::newRow("exam credited 1 of 2 before, cancelled as 2")
        << exam << billCredited << "2"
        << "Data Not Successfully Revoked! Only 300.00 of item P006 on charge slip C5003PA still "
           "stands on the bill, so a quantity of 2 (600.00) cannot be credited. Please enter a "
           "smaller quantity."
        << "300|0|0";
    QTest::newRow("exam credited whole before")
        << exam << QString(billCredited).replace(QLatin1String("-300"), QLatin1String("-600"))
        << "1"
        << "Data Not Successfully Revoked! Nothing of item P006 on charge slip C5003PA still "
           "stands on the bill: it was credited already. Please notify the billing office."
        << "0|0|0";
    // Not even one unit stands: no smaller quantity would do.
    QTest::newRow("exam credited 1.5 of 2 before, cancelled as 1")
        << exam << QString(billCredited).replace(QLatin1String("-300"), QLatin1String("-450"))
        << "1"
        << "Data Not Successfully Revoked! Only 150.00 of item P006 on charge slip C5003PA still "
           "stands on the bill, so a quantity of 1 (300.00) cannot be credited. Please notify the "
           "billing office."
        << "150|0|0";
    QTest::newRow("exam credited 1 of 2 before, cancelled as 1")
        << exam << billCredited << "1" << kRevoked << "0|0|0";
    QTest::newRow("supply returned 1 of 2 before, cancelled as 2")
        << supply << stockReturned << "2"
        << "Data Not Successfully Revoked! Only 1 (90.00) of item 200005 on charge slip C5003PA "
           "still stands on the stock card, so a quantity of 2 (180.00) cannot be returned. "
           "Please enter a smaller quantity."
        << "0|1|90";
    QTest::newRow("supply returned 1 of 2 before, cancelled as 1")
        << supply << stockReturned << "1" << kRevoked << "0|0|0";
    // The request line's slip differs from its bill line and stock card only in letter case
    // and blanks: still the same charge, credited.
    QTest::newRow("exam, request slip in lower case")
        << exam << slipInLowerCase << "" << kRevoked << "0|0|0";
    QTest::newRow("supply, request slip in lower case")
        << supply << slipInLowerCase << "" << kRevoked << "0|0|0";
}

// A cancellation credits and returns at most what the charge still has standing on the bill
// or the stock card; a refusal leaves everything as it was and the window open.
void TestCancellation::neverCreditsMoreThanStands() {
    QFETCH(ChargeGridRow, charged);
    QFETCH(QString, before);
    QFETCH(QString, quantity);
    QFETCH(QString, message);
    QFETCH(QString, standing);
    postCharge(c(), oneLineCharge(QStringLiteral("in"), charged));
    if (!before.isEmpty()) c().execute(before);
    const QStringList unchanged = everything(c());
    frmCancel& w = openCancellation(lastRequestLine(c()));
    if (!quantity.isEmpty()) w.ui().txtQuantity->setText(quantity);
    w.ui().txtReason->setText(QStringLiteral("WRONG QUANTITY"));
    w.cancelRequest();
    QCOMPARE(fixture->messages.texts(), QStringList{message});
    QCOMPARE(standingOfSlip(c()), standing);
    QCOMPARE(w.isLoaded(), message != kRevoked);
    if (message != kRevoked) QCOMPARE(everything(c()), unchanged);
}

void TestCancellation::slipLookUpsReadThroughTheirIndexes_data() {
    QTest::addColumn<bool>("staleStatistics");
    QTest::newRow("files as the schema makes them") << false;
    // An earlier demo or generated folder: statistics gathered while the bill and the stock
    // card held a line or none, then lines posted, then the folder opened by this version.
    QTest::newRow("statistics of an earlier folder") << true;
}

// The bill and stock-card look-ups of a cancellation find a slip through the slip-number
// indexes, whatever letter case the slip was written in, never by reading the whole table,
// whatever statistics an earlier folder was made with.
void TestCancellation::slipLookUpsReadThroughTheirIndexes() {
    QFETCH(bool, staleStatistics);
    if (staleStatistics) {
        c().execute(QStringLiteral("ANALYZE"));
        c().execute(QStringLiteral("UPDATE main.SchemaVersion SET Version = 3"));
    }
    QStringList lookUps;
    for (const ChargeGridRow& charged : {line("PA", "P006", "300.00", "2", "600.00"),
                                         line("CS", "200005", "90.00", "2", "180.00")}) {
        postCharge(c(), oneLineCharge(QStringLiteral("in"), charged));
        frmCancel& w = openCancellation(lastRequestLine(c()));
        w.ui().txtReason->setText(QStringLiteral("WRONG ITEM"));
        const QStringList run = statementsRunBy(c(), [&] { w.cancelRequest(); });
        QCOMPARE(fixture->messages.texts().last(), kRevoked);
        for (const QString& sql : run)
            if (sql.trimmed().startsWith(QLatin1String("SELECT")) &&
                (sql.contains(QLatin1String("tbBillTransaction")) ||
                 sql.contains(QLatin1String("tbStockCard"))))
                lookUps << sql;
    }
    QCOMPARE(lookUps.size(), 2);
    const std::unique_ptr<db::Connection> opened =
        staleStatistics ? fixture->db.openAnother() : nullptr;
    for (const QString& sql : lookUps) {
        const QStringList steps = queryPlanOf(opened ? *opened : c(), sql);
        QVERIFY2(
            steps.filter(QRegularExpression(QStringLiteral(
                             "^SEARCH [\\w.]+ USING INDEX ix_(billtrans|stockcard)_refnum_folded")))
                    .size() == 1,
            qPrintable(steps.join(QStringLiteral("; "))));
    }
}

// A walk-in patient shows "OPD" and today's date; a supply its item's name; an exam of two
// charged at 1250 its grouped amount, and the Credit Memo's quantity sets the price.
void TestCancellation::windowShowsTheLineAndItsPatient() {
    c().execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, ItemID, Amount, "
        "PatientType, RefNum, UserID, NurseRequestNum, Quantity, LineFlag, RevenueID, transdate, "
        "requeststatus) VALUES (999, 'W101', 'W101', 'P006', 1250, 'O', 'C5100PA', 'PA001', "
        "'', 2, '0', 'PA', '2026-12-14 10:00:00', 'X')"));
    frmCancel& w =
        openCancellation({QStringLiteral("W101"), QStringLiteral("W101"), QStringLiteral("999")});
    const auto& ui = w.ui();
    QCOMPARE(ui.txtLname->text(), QStringLiteral("PASCUAL"));
    QCOMPARE(ui.txtRoom->text(), QStringLiteral("OPD"));
    QCOMPARE(ui.txtAdmDate->text(), QStringLiteral("12/14/2026"));
    QCOMPARE(ui.txtCslip->text(), QStringLiteral("C5100PA"));
    QCOMPARE(ui.txtDesc->text(), QStringLiteral("PEAK EXPIRATORY FLOW RATE"));
    QCOMPARE(ui.txtQuantity->text(), QStringLiteral("2"));
    QCOMPARE(ui.txtPrice->text(), QStringLiteral("1,250.00"));
    QVERIFY(fixture->remarks().endsWith(QStringLiteral("Open Request Cancellation Form; ")));

    w.creditMemo();
    ui.txtQuantity->clear();
    QTest::keyClicks(ui.txtQuantity, QStringLiteral("1"));
    QCOMPARE(ui.txtPrice->text(), QStringLiteral("625"));
    QVERIFY(fixture->messages.texts().isEmpty());
    // Above the charged quantity, or zero: told, and the charged quantity comes back.
    for (const QString& typed : {QStringLiteral("3"), QStringLiteral("0")}) {
        ui.txtQuantity->clear();
        QTest::keyClicks(ui.txtQuantity, typed);
        QCOMPARE(ui.txtQuantity->text(), QStringLiteral("2"));
        QCOMPARE(ui.txtPrice->text(), QStringLiteral("1250"));
    }
    QCOMPARE(fixture->messages.texts(),
             (QStringList{"You cannot post a quantity higher than what is originally charged.",
                          "You cannot post a zero quantity."}));
    // The price of a part of millions is written out in full too.
    c().execute(
        QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoMaster SET Amount = 2500000 WHERE "
                       "requestnum = 999"));
    w.closeWindow();
    frmCancel& millions =
        openCancellation({QStringLiteral("W101"), QStringLiteral("W101"), QStringLiteral("999")});
    millions.ui().txtQuantity->clear();
    QTest::keyClicks(millions.ui().txtQuantity, QStringLiteral("1"));
    QCOMPARE(millions.ui().txtPrice->text(), QStringLiteral("1250000"));

    // A supply line of an admission shows the item and the admission's room.
    postCharge(c(),
               oneLineCharge(QStringLiteral("in"), line("CS", "200005", "90.00", "2", "180.00")));
    millions.closeWindow();
    frmCancel& supply = openCancellation(lastRequestLine(c()));
    QCOMPARE(supply.ui().txtRoom->text(), QStringLiteral("305"));
    QCOMPARE(supply.ui().txtIdNum->text(), QStringLiteral("260001"));
    QVERIFY(supply.ui().txtDesc->text().startsWith(QStringLiteral("ABG SYRINGE")));

    // Under a window manager the box that refuses a quantity takes the focus from the quantity
    // box, which counts as leaving it: the refusal is said once all the same.
    QStringList said;
    setMsgBoxHook([&](const MsgBoxCall& call) {
        said << call.prompt;
        Q_EMIT supply.ui().txtQuantity->editingFinished();
        return int(vbOK);
    });
    supply.creditMemo();
    supply.ui().txtQuantity->clear();
    QTest::keyClicks(supply.ui().txtQuantity, QStringLiteral("3"));
    QCOMPARE(said,
             QStringList{"You cannot post a quantity higher than what is originally charged."});
    QCOMPARE(supply.ui().txtQuantity->text(), QStringLiteral("2"));
}

void TestCancellation::reasonIsRequiredAndQuantityIsChecked() {
    postCharge(c(),
               oneLineCharge(QStringLiteral("in"), line("PA", "P006", "300.00", "2", "600.00")));
    const QStringList before = everything(c());
    frmCancel& w = openCancellation(lastRequestLine(c()));
    w.cancelRequest();
    w.ui().txtReason->setText(QStringLiteral("   "));  // blanks are a reason
    w.ui().txtQuantity->setText(QStringLiteral("2.5"));
    w.cancelRequest();
    QCOMPARE(fixture->messages.texts(),
             (QStringList{"Please Enter Reason for Cancellation.",
                          "This line was charged a quantity of 2 only, so 2.5 cannot be "
                          "cancelled: the quantity to cancel must be a whole number from 1 to 2. "
                          "Please check your entry."}));
    QVERIFY(w.isLoaded());
    QCOMPARE(everything(c()), before);
    w.ui().txtQuantity->setText(QStringLiteral("2"));
    w.cancelRequest();
    QCOMPARE(fixture->messages.last().prompt, kRevoked);
    QVERIFY(written(before, everything(c())).contains(QStringLiteral("1011|R|   |PA001")));
}

// A line cancelled or resulted at another workstation while the window was open is not
// credited again.
void TestCancellation::lineNoLongerWaitingIsRefused() {
    for (const QString& status : {QStringLiteral("R"), QStringLiteral("W")}) {
        postCharge(c(), oneLineCharge(QStringLiteral("in"),
                                      line("PA", "P003", "1980.00", "1", "1980.00")));
        const PostedLine posted = lastRequestLine(c());
        frmCancel& w = openCancellation(posted);
        w.ui().txtReason->setText(QStringLiteral("DUPLICATE"));
        fixture->db.openAnother()->execute(
            QStringLiteral(
                "UPDATE CLINICAL_AREA.tbPulmoMaster SET requeststatus = ? WHERE requestnum = ?"),
            {status, posted.requestNum});
        const QStringList before = everything(c());
        fixture->messages.clear();
        w.cancelRequest();
        QCOMPARE(fixture->messages.texts().size(), 1);
        QVERIFY(fixture->messages.last().prompt.startsWith(
            QStringLiteral("Data Not Successfully Revoked! This request is no longer waiting")));
        QCOMPARE(fixture->messages.last().title, QStringLiteral("Warning"));
        QVERIFY(w.isLoaded());
        QCOMPARE(everything(c()), before);
        w.closeWindow();
    }
}

// Whichever statement of a cancellation fails, nothing of it remains and the window stays
// open with the failure told after "Data Not Successfully Revoked!".
void TestCancellation::failureAnywhereLeavesNothing() {
    postCharge(c(),
               oneLineCharge(QStringLiteral("out"), line("PA", "P006", "300.00", "2", "600.00")));
    const PostedLine posted = lastRequestLine(c());
    const QStringList before = everything(c());
    frmCancel& w = openCancellation(posted);
    w.ui().txtReason->setText(QStringLiteral("WRONG EXAM"));
    int statements = 0;
    for (int n = 1;; ++n) {
        fixture->messages.clear();
        db::failStatementAfter(n);
        w.cancelRequest();
        db::failStatementAfter(0);
        if (!w.isLoaded()) {
            statements = n - 1;
            break;
        }
        QCOMPARE(fixture->messages.texts().size(), 1);
        QVERIFY(fixture->messages.last().prompt.startsWith(
            QStringLiteral("Data Not Successfully Revoked!")));
        QCOMPARE(everything(c()), before);
        QVERIFY(!fixture->remarks().contains(QStringLiteral("Click Cancel Request; ")));
    }
    // The request line, the server clock, the bill line, the cashier and the audit line at
    // least; then the cancellation went through whole.
    QVERIFY(statements >= 5);
    QCOMPARE(fixture->messages.texts(), QStringList{kRevoked});
    QVERIFY(everything(c()) != before);
}

// "Request Cancellation" opens the worklist in cancellation mode; choosing a line opens
// this window on it, and the cancelled line leaves the list when the window closes.
void TestCancellation::worklistInCancellationModeOpensTheWindow() {
    postCharge(c(),
               oneLineCharge(QStringLiteral("in"), line("PA", "P003", "1980.00", "1", "1980.00")));
    registerResultWindows();
    Program().IsCancelMode = true;
    frmResultEntry& list = FormRegistry::instance().get<frmResultEntry>();
    list.load();
    const db::RecordSet& shown = list.ui().model->recordSet();
    int row = -1;
    for (int r = 0; r < shown.recordCount(); ++r)
        if (db::textOf(shown.at(r, results::RequestNum)) == QLatin1String("1011")) row = r;
    QVERIFY(row >= 0);
    list.ui().mfgrdPatient->setCurrentIndex(list.ui().model->index(row, 0));
    fixture->modal.on<frmCancel>([](frmCancel& w) {
        QCOMPARE(w.ui().txtRequestNum->text(), QStringLiteral("1011"));
        QCOMPARE(w.ui().txtIdNum->text(), QStringLiteral("260001"));
        w.ui().txtReason->setText(QStringLiteral("WRONG PATIENT"));
        w.cancelRequest();
    });
    list.process();
    QCOMPARE(fixture->modal.opened(), QStringList{"frmCancel"});
    QCOMPARE(fixture->messages.texts(), QStringList{kRevoked});
    QCOMPARE(c().open(QStringLiteral("SELECT requeststatus FROM CLINICAL_AREA.tbPulmoMaster "
                                     "WHERE requestnum = 1011"))
                 .text(0),
             QStringLiteral("R"));
    for (int r = 0; r < shown.recordCount(); ++r)
        QVERIFY(db::textOf(shown.at(r, results::RequestNum)) != QLatin1String("1011"));
}

// A quantity below a hundredth or below half a unit, as an earlier version or another program
// may have stored it, is listed and shown whole, never in exponent form, and the line is
// cancelled whole through the window the worklist opens.
void TestCancellation::storedQuantityIsShownWholeAndCancellable_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("0.00001") << 1e-05 << "0.00001";
    QTest::newRow("0.00009") << 9e-05 << "0.00009";
    QTest::newRow("0.3") << 0.3 << "0.3";
}

void TestCancellation::storedQuantityIsShownWholeAndCancellable() {
    QFETCH(double, stored);
    QFETCH(QString, shown);
    postCharge(c(),
               oneLineCharge(QStringLiteral("out"), line("PA", "P003", "1200.00", "1", "1200.00")));
    const PostedLine posted = lastRequestLine(c());
    const std::unique_ptr<db::Connection> other = fixture->db.openAnother();
    other->execute(QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoMaster SET Quantity = ? WHERE "
                                  "requestnum = ?"),
                   {stored, posted.requestNum});
    other->execute(
        QStringLiteral(
            "UPDATE BILLING.tbBillTransaction SET Quantity = ? WHERE RefNum = 'C5003PA'"),
        {stored});

    registerResultWindows();
    Program().IsCancelMode = true;
    frmResultEntry& list = FormRegistry::instance().get<frmResultEntry>();
    list.load();
    const RecordSetModel& model = *list.ui().model;
    int row = -1;
    for (int r = 0; r < model.rowCount(); ++r)
        if (db::textOf(model.recordSet().at(r, results::RequestNum)) == posted.requestNum) row = r;
    QVERIFY(row >= 0);
    QCOMPARE(model.data(model.index(row, results::Quantity)).toString(), shown);
    list.ui().mfgrdPatient->setCurrentIndex(model.index(row, 0));
    fixture->modal.on<frmCancel>([&](frmCancel& w) {
        const auto& ui = w.ui();
        QCOMPARE(ui.txtQuantity->text(), shown);
        QTest::keyClick(ui.txtQuantity, Qt::Key_Return);  // leaving the box reads it back
        QVERIFY(fixture->messages.texts().isEmpty());
        // A quantity refused in the box gives back one that can be cancelled: the whole line.
        w.creditMemo();
        ui.txtQuantity->clear();
        QTest::keyClicks(ui.txtQuantity, QStringLiteral("1"));
        QCOMPARE(ui.txtQuantity->text(), shown);
        QCOMPARE(ui.txtPrice->text(), QStringLiteral("1200"));
        ui.txtQuantity->setText(QStringLiteral("2"));
        ui.txtReason->setText(QStringLiteral("WRONG EXAM"));
        w.cancelRequest();
        ui.txtQuantity->setText(shown);
        w.cancelRequest();
    });
    list.process();
    QCOMPARE(fixture->modal.opened(), QStringList{"frmCancel"});
    QCOMPARE(fixture->messages.texts(),
             (QStringList{"You cannot post a quantity higher than what is originally charged.",
                          "This line was charged a quantity of " + shown +
                              " only, so 2 cannot be cancelled: the quantity to cancel must be " +
                              shown + ", the whole line. Please check your entry.",
                          kRevoked}));
    QCOMPARE(standingOfSlip(c()), QStringLiteral("0|0|0"));
}

PULMODESK_TEST_MAIN(TestCancellation)
#include "tst_cancellation.moc"
