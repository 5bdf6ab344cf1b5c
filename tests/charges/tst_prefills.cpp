/*
 * Tests how the charge-entry windows fill their grids when opened through a hand-over: ward
 * requests in the in-patient and out-patient windows, and a cashier's receipt for a walk-in. Each
 * window is opened by handOverTo with a hand-over struct and shown modeless, then checked through
 * prefilledCells, the total boxes, the STAT and holiday boxes and the window's state().
 * Program-wide settings such as HospClientName and HospIsMarkup are changed before the window
 * opens, because the prefill runs as it opens. init() gives each test a fresh fixture logged in as
 * PA001, and cleanup() clears the FormRegistry before dropping it. receiptTotalText is also
 * checked alone on several amounts.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "charges/ChargePreFill.h"
#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

using namespace ChargeColumn;

// Opens the window of `mode` for a ward request of the patient.
ChargeEntryForm& openWardRequest(ChargeEntryMode mode, const QString& number) {
    // Both branches pass the same trailing values, so the two windows differ only in name and in
    // the in-patient hand-over's leading "I".
    Form* window = nullptr;
    if (mode == ChargeEntryMode::InPatient)
        window = handOverTo(
            QStringLiteral("frmRequest"),
            InPatientRequestHandOver{QStringLiteral("I"), number, false, QString(), Money(), true});
    else
        window = handOverTo(QStringLiteral("frmOutRequest"),
                            OutPatientRequestHandOver{number, false, QString(), Money(), true});
    // Both windows are treated as ChargeEntryForm, so one set of checks covers both.
    auto* entry = dynamic_cast<ChargeEntryForm*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

// Opens the walk-in window for a cashier's receipt.
ChargeEntryForm& openReceipt(const QString& orNumber) {
    // A receipt always opens the out-patient window for the walk-in W101 and carries the OR
    // number.
    Form* window = handOverTo(
        QStringLiteral("frmOutRequest"),
        OutPatientRequestHandOver{QStringLiteral("W101"), true, orNumber, Money(), false});
    auto* entry = dynamic_cast<ChargeEntryForm*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

// The cells of a grid line: type, price, quantity, amount, base price, fixed-rate flag.
QStringList prefilledCells(ChargeEntryForm& w, int row) {
    const ItemGrid& g = *w.ui().grdInput;
    QStringList out;
    // Department and code come first, so each expected list has eight entries, and a blank row
    // reads as eight empty strings.
    for (int c : {Department, Code, Type, Price, Quantity, Amount, BasePrice, FixedRate})
        out << g.GetCellText(row, c);
    return out;
}

}  // namespace

class TestPreFills : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    // No server clock is set here, so the fixture's own clock applies.
    void init() { fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001")); }
    void cleanup() {
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void wardRequestWithoutStat();
    void wardRequestWithStatTicksTheBox();
    void statAtPzn_data();
    void statAtPzn();
    void emptyWardRequest();
    void deletedWardLineTakesItsNumber();
    void receiptLinesAndTotal();
    void receiptTotalFormat_data();
    void receiptTotalFormat();

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

// Two routine lines: rows 1 and 2, an empty row 3, the ward's numbers in grid order, the
// request's doctor, the total of both amounts; no box is ticked.
void TestPreFills::wardRequestWithoutStat() {
    ChargeEntryForm& w = openWardRequest(ChargeEntryMode::InPatient, QStringLiteral("260003"));
    // Row 0 is not a charge line: rows 1 and 2 hold the two ward lines, and row 3 is the empty
    // line, which gives four rows.
    QCOMPARE(w.ui().grdInput->RowCount(), 4);
    QCOMPARE(prefilledCells(w, 1),
             (QStringList{"PA", "P004", "ROUTINE", "1050.00", "3", "1050.00", "1050.00", "N"}));
    QCOMPARE(prefilledCells(w, 2),
             (QStringList{"PH", "100001", "ROUTINE", "105.00", "3", "105.00", "105.00", "N"}));
    QCOMPARE(prefilledCells(w, 3), QStringList(8, QString()));
    // The ward's request numbers are kept in the same order as the grid lines.
    QCOMPARE(w.state().NurseRequestNums, (QStringList{"50003", "50004"}));
    QCOMPARE(w.ui().txtDoctorID->text(), QStringLiteral("D002"));
    QCOMPARE(w.ui().txtDoctor->text(), QStringLiteral("GONZALES, ELENA SORIANO"));
    // The total is the sum of the two amounts: 1050.00 + 105.00 = 1155.00.
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("1155.00"));
    QVERIFY(!w.ui().chkStat->isChecked());
    QVERIFY(!w.ui().chkHoliday->isChecked());
    // The prefill marks the form as changed, so Save is enabled before the user edits anything.
    QVERIFY(w.state().DataChanged);
    QVERIFY(w.ui().cmdSave->isEnabled());
}

// F3 on a ward line takes its request number with it: the line that moves up keeps its own,
// so the posting stamps the ward row of the line that is charged.
void TestPreFills::deletedWardLineTakesItsNumber() {
    ChargeEntryForm& w = openWardRequest(ChargeEntryMode::InPatient, QStringLiteral("260003"));
    ItemGrid& grid = *w.ui().grdInput;
    grid.SetCurrentCell(1, Code);
    // F3 deletes the current line, so the PH line moves up from row 2 to row 1.
    QTest::keyClick(grid.keyTarget(), Qt::Key_F3);
    QCOMPARE(grid.GetCellText(1, Code), QStringLiteral("100001"));
    // 50003 leaves with the deleted line, and 50004 stays with the line that moved up.
    QCOMPARE(w.state().NurseRequestNums, QStringList{"50004"});
    QCOMPARE(w.state().LineAdditions.size(), 1);
}

// A STAT line ticks the STAT box, whose click writes STAT into every line and charges 1.30
// on the lines placed so far; the next tick charges every line.
void TestPreFills::wardRequestWithStatTicksTheBox() {
    ChargeEntryForm& w = openWardRequest(ChargeEntryMode::InPatient, QStringLiteral("260002"));
    QVERIFY(w.ui().chkStat->isChecked());
    QVERIFY(!w.ui().chkHoliday->isChecked());
    // The fixed-rate STAT line is charged 30 percent on opening: 1980.00 × 1.30 = 2574.00, while
    // its price and base price stay 1980.00.
    QCOMPARE(prefilledCells(w, 1),
             (QStringList{"PA", "P003", "STAT", "1980.00", "1", "2574.00", "1980.00", "Y"}));
    // The CS line is not fixed-rate here and keeps 180.00 until the next tick.
    QCOMPARE(prefilledCells(w, 2),
             (QStringList{"CS", "200005", "STAT", "180.00", "1", "180.00", "180.00", "N"}));
    // The STAT box also writes STAT into the empty row 3.
    QCOMPARE(w.ui().grdInput->GetCellText(3, Type), QStringLiteral("STAT"));
    QCOMPARE(w.state().NurseRequestNums, (QStringList{"50001", "50002"}));
    // 2574.00 + 180.00 = 2754.00.
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("2754.00"));
    w.surchargeTick();
    // The tick charges every line: 180.00 × 1.30 = 234.00, so the total becomes 2574.00 + 234.00 =
    // 2808.00.
    QCOMPARE(w.ui().grdInput->GetCellText(2, Amount), QStringLiteral("234.00"));
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("2808.00"));
    // The doctor is taken from the ward request.
    QCOMPARE(w.ui().txtDoctorID->text(), QStringLiteral("D003"));
}

// At PZN an in-patient STAT line carries 50 more in its amount and base price and ticks
// the holiday box; the 50 stays through the surcharge passes. The out-patient window adds
// nothing.
void TestPreFills::statAtPzn_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("surcharges");
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<bool>("holiday");
    QTest::addColumn<QString>("afterTick");
    const int in = int(ChargeEntryMode::InPatient);
    const int out = int(ChargeEntryMode::OutPatient);
    // With surcharges off, the in-patient line gets 1980 + 50 = 2030 as both amount and base
    // price, and the tick leaves it there.
    QTest::newRow("in-patient, surcharges off")
        << in << false
        << QStringList{"PA", "P003", "STAT", "1980.00", "1", "2030.00", "2030.00", "Y"} << true
        << "2030.00";
    // With surcharges on, 1980 × 1.30 + 50 = 2624 on opening; the tick, with STAT and holiday both
    // ticked, gives 1980 × 1.50 + 50 = 3020.
    QTest::newRow("in-patient, surcharges on")
        << in << true
        << QStringList{"PA", "P003", "STAT", "1980.00", "1", "2624.00", "2030.00", "Y"} << true
        << "3020.00";
    // The out-patient window adds no 50 and does not tick the holiday box.
    QTest::newRow("out-patient, surcharges off")
        << out << false
        << QStringList{"PA", "P003", "STAT", "1980.00", "1", "1980.00", "1980.00", "Y"} << false
        << "1980.00";
}

void TestPreFills::statAtPzn() {
    QFETCH(int, mode);
    QFETCH(bool, surcharges);
    QFETCH(QStringList, line);
    QFETCH(bool, holiday);
    QFETCH(QString, afterTick);
    // Set before the window opens, because the prefill reads them as it opens.
    Program().HospClientName = QStringLiteral("PZN");
    Program().HospIsMarkup = surcharges;
    ChargeEntryForm& w = openWardRequest(ChargeEntryMode(mode), QStringLiteral("260002"));
    QCOMPARE(prefilledCells(w, 1), line);
    QCOMPARE(w.ui().chkHoliday->isChecked(), holiday);
    w.surchargeTick();
    QCOMPARE(w.ui().grdInput->GetCellText(1, Amount), afterTick);
}

void TestPreFills::emptyWardRequest() {
    ChargeEntryForm& w = openWardRequest(ChargeEntryMode::InPatient, QStringLiteral("260001"));
    // With no ward lines the grid has row 0 and one empty line, yet Save is still enabled.
    QCOMPARE(w.ui().grdInput->RowCount(), 2);
    QVERIFY(w.state().NurseRequestNums.isEmpty());
    QVERIFY(w.state().DataChanged);
    QVERIFY(w.ui().cmdSave->isEnabled());
}

// The department's lines of the receipt, the doctor's fee left out; each receipt shows
// its own total in both boxes.
void TestPreFills::receiptLinesAndTotal() {
    db::Connection& c = fixture->db.connection();
    const QList<std::pair<QString, double>> paid = {{"P001", 100}, {"P003", 250.5}, {"P004", 1000}};
    // Pre-incremented, so the three inserted lines get the ids 101, 102 and 103.
    int id = 100;
    for (const auto& [item, amount] : paid)
        c.execute(QStringLiteral(
                      "INSERT INTO BILLING.tbCashAssessment (AssessLineID, refnum, RevenueID, "
                      "ItemID, Description, Quantity, Amount, Ornumber) VALUES (:Id, 'PA2100', "
                      "'PA', :Item, 'EXAM', 1, :Amount, 'OR0099001')"),
                  {{"Id", ++id}, {"Item", item}, {"Amount", amount}});

    ChargeEntryForm& first = openReceipt(QStringLiteral("OR0045871"));
    QCOMPARE(first.ui().grdInput->RowCount(), 2);
    // The demo receipt gives one PA line; type, price, base price and fixed-rate flag stay blank,
    // and only the amount is filled.
    QCOMPARE(prefilledCells(first, 1), (QStringList{"PA", "P002", "", "", "1", "800.00", "", ""}));
    QCOMPARE(first.ui().txtGross->text(), QStringLiteral("800.00"));
    QCOMPARE(first.ui().txtOrNo->text(), QStringLiteral("OR0045871"));
    // The window is closed before the next receipt, so each receipt opens a window of its own.
    QVERIFY(first.unload());

    ChargeEntryForm& second = openReceipt(QStringLiteral("OR0099001"));
    QCOMPARE(second.ui().grdInput->RowCount(), 4);
    QCOMPARE(second.ui().grdInput->GetCellText(2, Amount), QStringLiteral("250.50"));
    // 100 + 250.50 + 1000 = 1,350.50, shown with a thousands separator in both the gross and the
    // amount box.
    QCOMPARE(second.ui().txtGross->text(), QStringLiteral("1,350.50"));
    QCOMPARE(second.ui().txtAmount->text(), QStringLiteral("1,350.50"));
    QVERIFY(second.ui().cmdSavePrint->isEnabled());
    QVERIFY(second.unload());

    ChargeEntryForm& none = openReceipt(QStringLiteral("OR0000000"));
    QCOMPARE(none.ui().grdInput->RowCount(), 2);
    // A receipt with no lines gives .00 in both boxes, with no zero before the point.
    QCOMPARE(none.ui().txtGross->text(), QStringLiteral(".00"));
    QCOMPARE(none.ui().txtAmount->text(), QStringLiteral(".00"));
}

void TestPreFills::receiptTotalFormat_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // Below one the zero before the point is dropped, and commas group every three digits:
    // 123456789 cents gives 1,234,567.89.
    QTest::newRow("nothing") << qint64(0) << ".00";
    QTest::newRow("cents only") << qint64(50) << ".50";
    QTest::newRow("hundreds") << qint64(80000) << "800.00";
    QTest::newRow("thousands") << qint64(135050) << "1,350.50";
    QTest::newRow("millions") << qint64(123456789) << "1,234,567.89";
}

void TestPreFills::receiptTotalFormat() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(receiptTotalText(Money::fromCents(cents)), text);
}

PULMODESK_TEST_MAIN(TestPreFills)
#include "tst_prefills.moc"
