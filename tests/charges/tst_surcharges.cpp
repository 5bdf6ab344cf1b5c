/*
 * Tests the surcharge rules of the charge-entry grid. It checks the functions surchargedAmount,
 * applySurcharge, applyMarkup and isAfterHours on their own, and how frmOutRequest applies them
 * when a box is clicked, on surchargeTick, on saving and on a markup pick. Lines are built by
 * surchargeLine and placed with fillGrid in an out-patient window opened for OP260101. As the
 * lineAmount rows show, one box means 30 percent and both mean 50. A box click first sets each
 * amount from that box's own factor, and the next surchargeTick applies the factor of both boxes.
 * Saves are read back from tbPulmoMaster and tbBillTransaction.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "charges/MarkupPickList.h"
#include "charges/Surcharge.h"
#include "charges/frmOutRequest.h"
#include "charges/frmRequest.h"
#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/ItemGrid.h"
#include "services/ProgramContext.h"
#include "tests/charges/ChargeTestSupport.h"
#include "tests/support/MainWindowFixture.h"
#include "tests/support/TestMain.h"

namespace {

using namespace ChargeColumn;

// Every line is built as fixed-rate ("Y") of type ROUTINE; the code is P001 for PA and 200001 for
// any other department.
ChargeGridRow surchargeLine(const QString& department, const QString& price,
                            const QString& quantity, const QString& amount = QString()) {
    ChargeGridRow r;
    r[FixedRate] = QStringLiteral("Y");
    r[Department] = department;
    r[Code] = department == QLatin1String("PA") ? QStringLiteral("P001") : QStringLiteral("200001");
    r[Description] = QStringLiteral("ITEM");
    r[Type] = QStringLiteral("ROUTINE");
    r[Price] = price;
    r[Quantity] = quantity;
    // The amount defaults to empty for the pure-function tests, which compute it themselves.
    r[Amount] = amount;
    return r;
}

frmOutRequest& openOutPatient() {
    Form* window = handOverTo(
        QStringLiteral("frmOutRequest"),
        OutPatientRequestHandOver{QStringLiteral("OP260101"), false, QString(), Money(), false});
    auto* entry = dynamic_cast<frmOutRequest*>(window);
    Q_ASSERT(entry);
    entry->showModeless();
    return *entry;
}

using chargetest::fillGrid;

}  // namespace

class TestSurcharges : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void init() { fixture = std::make_unique<MainWindowFixture>(QStringLiteral("PA001")); }
    void cleanup() {
        FormRegistry::instance().clear();
        fixture.reset();
    }
    void lineAmount_data();
    void lineAmount();
    void boxStepsAtOnceAndAfterTheTick();
    void statBoxRewritesEveryType();
    void saveUsesTheBoxesShown();
    void totalAddsTheUnroundedAmounts();
    void billLineUnitPriceCarriesTheSurcharge();
    void surchargesOffChangeNothing();
    void afterHours_data();
    void afterHours();
    void markupPick();

private:
    std::unique_ptr<MainWindowFixture> fixture;
};

// The pass charges the line's quantity factor, as every line amount does.
void TestSurcharges::lineAmount_data() {
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<double>("percent");
    QTest::addColumn<QString>("amount");
    // Amount = price × quantity × (1 + percent / 100): 100 × 2 × 1.30 = 260.00 and 100 × 2 × 1.50
    // = 300.00.
    QTest::newRow("plain") << "100"
                           << "2" << 0.0 << "200.00";
    QTest::newRow("one box") << "100"
                             << "2" << 30.0 << "260.00";
    QTest::newRow("both boxes") << "100"
                                << "2" << 50.0 << "300.00";
    // A blank, zero or negative quantity counts as 1.
    QTest::newRow("blank quantity counts once") << "100"
                                                << "" << 30.0 << "130.00";
    QTest::newRow("zero quantity counts once") << "100"
                                               << "0" << 30.0 << "130.00";
    QTest::newRow("negative quantity counts once") << "100"
                                                   << "-3" << 30.0 << "130.00";
    // 1.5 and 2.5 both give 2, which is what rounding halves to the even number gives.
    QTest::newRow("1.5 rounds to 2") << "100"
                                     << "1.5" << 30.0 << "260.00";
    QTest::newRow("2.5 rounds to 2") << "100"
                                     << "2.5" << 30.0 << "260.00";
    // 33.33 × 1.30 = 43.329, shown as 43.33; a missing price gives 0.00.
    QTest::newRow("cents") << "33.33"
                           << "1" << 30.0 << "43.33";
    QTest::newRow("no price") << ""
                              << "1" << 30.0 << "0.00";
}

void TestSurcharges::lineAmount() {
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(double, percent);
    QFETCH(QString, amount);
    QCOMPARE(surchargedAmount(price, quantity, percent).toString(), amount);
}

// One line of price 100 and quantity 2: each click sets the amount at once to its own
// factor, the next tick to the factor of both boxes.
void TestSurcharges::boxStepsAtOnceAndAfterTheTick() {
    frmOutRequest& w = openOutPatient();
    fillGrid(w, {surchargeLine("PA", "100.00", "2", "200.00")});
    ItemGrid& grid = *w.ui().grdInput;
    struct Step {
        const char* what;
        QCheckBox* box;
        bool ticked;
        QString atOnce;
        QString afterTick;
    };
    // Holiday ticked alone is 30 percent at once, and the tick brings it to both boxes' 300.00;
    // unticking STAT drops to 200.00 at once, and the tick restores holiday's 260.00.
    const QList<Step> steps = {
        {"tick STAT", w.ui().chkStat, true, "260.00", "260.00"},
        {"tick holiday", w.ui().chkHoliday, true, "260.00", "300.00"},
        {"untick STAT", w.ui().chkStat, false, "200.00", "260.00"},
        {"untick holiday", w.ui().chkHoliday, false, "200.00", "200.00"},
    };
    for (const Step& s : steps) {
        s.box->setChecked(s.ticked);
        QVERIFY2(grid.GetCellText(1, Amount) == s.atOnce, s.what);
        QVERIFY2(w.ui().txtGross->text() == s.atOnce, s.what);
        w.surchargeTick();
        QVERIFY2(grid.GetCellText(1, Amount) == s.afterTick, s.what);
        QVERIFY2(w.ui().txtGross->text() == s.afterTick, s.what);
    }
    // Only the amount carries the surcharge: the price cell and LastUnitPrice stay at 100.
    QCOMPARE(grid.GetCellText(1, Price), QStringLiteral("100.00"));
    QCOMPARE(w.state().LastUnitPrice, 100.0);
}

void TestSurcharges::statBoxRewritesEveryType() {
    frmOutRequest& w = openOutPatient();
    ChargeGridRow stat = surchargeLine("CS", "20.00", "1", "20.00");
    stat[Type] = QStringLiteral("STAT");
    // The third line is empty, to show that the STAT box also rewrites blank lines.
    fillGrid(w, {surchargeLine("PA", "100.00", "1", "100.00"), stat, ChargeGridRow()});
    ItemGrid& grid = *w.ui().grdInput;
    w.ui().chkStat->setChecked(true);
    for (int r = 1; r <= 3; ++r) QCOMPARE(grid.GetCellText(r, Type), QStringLiteral("STAT"));
    // The empty line's amount is 0.00 and, being the last line, it sets LastUnitPrice to 0.
    QCOMPARE(grid.GetCellText(3, Amount), QStringLiteral("0.00"));  // the empty last line
    QCOMPARE(w.state().LastUnitPrice, 0.0);
    // 100 × 1.30 + 20 × 1.30 = 130 + 26 = 156.00.
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("156.00"));
    w.ui().chkStat->setChecked(false);
    // Unticking writes ROUTINE into every line, including the one that was STAT before, and the
    // total falls to 100 + 20 = 120.00.
    for (int r = 1; r <= 3; ++r) QCOMPARE(grid.GetCellText(r, Type), QStringLiteral("ROUTINE"));
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("120.00"));
}

// A save right after the second box was ticked posts both boxes' surcharge.
void TestSurcharges::saveUsesTheBoxesShown() {
    frmOutRequest& w = openOutPatient();
    w.ui().txtDoctorID->setText(QStringLiteral("D001"));
    // Return on the doctor's code validates the doctor before the save.
    QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
    ChargeGridRow exam = surchargeLine("PA", "100.00", "2", "200.00");
    exam[Code] = QStringLiteral("P002");
    fillGrid(w, {exam});
    w.ui().chkStat->setChecked(true);
    w.ui().chkHoliday->setChecked(true);
    QCOMPARE(w.ui().grdInput->GetCellText(1, Amount), QStringLiteral("260.00"));
    w.saveClicked(false);
    // The window unloads after the save.
    QVERIFY(!w.isLoaded());
    // C5003PA is the counter 5003 with the PA suffix.
    const db::RecordSet posted = fixture->db.connection().open(QStringLiteral(
        "SELECT Amount, StatFlag FROM CLINICAL_AREA.tbPulmoMaster WHERE RefNum = 'C5003PA'"));
    // The grid still shows 260.00, but the save posts both boxes' 100 × 2 × 1.50 = 300.
    QCOMPARE(posted.value(0).toDouble(), 300.0);
    QCOMPARE(posted.text(1), QStringLiteral("Y"));
}

// Each amount is shown to the cent; the total adds them unrounded and rounds once.
void TestSurcharges::totalAddsTheUnroundedAmounts() {
    ChargeLines lines = {surchargeLine("PA", "12.35", "1"), surchargeLine("CS", "12.35", "1")};
    const SurchargePassResult pass = applySurcharge(lines, 30, QString());
    // 12.35 × 1.30 = 16.055, which each line shows as 16.06.
    QCOMPARE(lines[0][Amount], QStringLiteral("16.06"));
    QCOMPARE(lines[1][Amount], QStringLiteral("16.06"));
    // The total is 16.055 + 16.055 = 32.11, rounded once, not the 32.12 that adding the shown
    // amounts would give.
    QCOMPARE(pass.total.toString(), QStringLiteral("32.11"));
}

// An out-patient bill line stores the unit price its amount was computed from: with STAT and
// holiday ticked the surcharged one, so that unit price times quantity gives the amount.
void TestSurcharges::billLineUnitPriceCarriesTheSurcharge() {
    frmOutRequest& w = openOutPatient();
    w.ui().txtDoctorID->setText(QStringLiteral("D001"));
    QTest::keyClick(w.ui().txtDoctorID, Qt::Key_Return);
    ChargeGridRow abg = surchargeLine("PA", "1980.00", "1", "1980.00");
    abg[Code] = QStringLiteral("P003");
    ChargeGridRow spirometry = surchargeLine("PA", "800.00", "2", "1600.00");
    spirometry[Code] = QStringLiteral("P002");
    fillGrid(w, {abg, spirometry});
    w.ui().chkStat->setChecked(true);
    w.ui().chkHoliday->setChecked(true);
    w.saveClicked(false);
    QVERIFY(!w.isLoaded());
    // Ordered by BillLineID so the rows come back in grid order.
    const db::RecordSet bills = fixture->db.connection().open(
        QStringLiteral("SELECT ItemID, Amount, UnitPrice, Quantity FROM BILLING.tbBillTransaction "
                       "WHERE RefNum = 'C5003PA' ORDER BY BillLineID"));
    QStringList stored;
    for (const auto& row : bills.rows())
        stored << QStringLiteral("%1 %2 %3 %4")
                      .arg(row.at(0).toString())
                      .arg(row.at(1).toDouble())
                      .arg(row.at(2).toDouble())
                      .arg(row.at(3).toDouble());
    // 1980 × 1.50 = 2970 for one unit; 800 × 1.50 = 1200 per unit, and times 2 that is 2400.
    QCOMPARE(stored,
             (QStringList{QStringLiteral("P003 2970 2970 1"), QStringLiteral("P002 2400 1200 2")}));
}

void TestSurcharges::surchargesOffChangeNothing() {
    Program().HospIsMarkup = false;
    frmOutRequest& w = openOutPatient();
    // With surcharges off both boxes are hidden, and ticking them in code changes neither the
    // amount nor the type.
    QVERIFY(w.ui().chkStat->isHidden());
    QVERIFY(w.ui().chkHoliday->isHidden());
    fillGrid(w, {surchargeLine("PA", "100.00", "2", "200.00")});
    w.ui().chkStat->setChecked(true);
    w.ui().chkHoliday->setChecked(true);
    w.surchargeTick();
    QCOMPARE(w.ui().grdInput->GetCellText(1, Amount), QStringLiteral("200.00"));
    QCOMPARE(w.ui().grdInput->GetCellText(1, Type), QStringLiteral("ROUTINE"));
}

void TestSurcharges::afterHours_data() {
    QTest::addColumn<QTime>("serverTime");
    QTest::addColumn<bool>("after");
    // After hours runs from 17:01:00 through 06:00:00; milliseconds are ignored, so 17:00:59.9 is
    // not after hours and 06:00:00.5 is.
    QTest::newRow("17:00:59") << QTime(17, 0, 59) << false;
    QTest::newRow("17:01:00") << QTime(17, 1, 0) << true;
    QTest::newRow("17:00:59.9") << QTime(17, 0, 59, 900) << false;
    QTest::newRow("23:59:59") << QTime(23, 59, 59) << true;
    QTest::newRow("00:00:00") << QTime(0, 0, 0) << true;
    QTest::newRow("06:00:00") << QTime(6, 0, 0) << true;
    QTest::newRow("06:00:00.5") << QTime(6, 0, 0, 500) << true;
    QTest::newRow("06:00:01") << QTime(6, 0, 1) << false;
    QTest::newRow("noon") << QTime(12, 0) << false;
}

void TestSurcharges::afterHours() {
    QFETCH(QTime, serverTime);
    QFETCH(bool, after);
    QCOMPARE(isAfterHours(serverTime), after);
    // The same time is given to the server clock, so the window's After5pm must follow the server
    // and not the workstation's 09:00.
    fixture->db.connection().setServerClock(
        [serverTime] { return QDateTime(QDate(2026, 12, 14), serverTime); });
    QCOMPARE(openOutPatient().After5pm(), after);
}

// A 10 percent pick raises the department's lines to their marked-up price, quantity
// left out; other lines keep their amounts and stay out of the total.
void TestSurcharges::markupPick() {
    ChargeLines lines = {surchargeLine("PA", "100", "2", "200.00"),
                         surchargeLine("PA", "50", "1", "50.00"),
                         surchargeLine("CS", "20", "1", "20.00")};
    const MarkupPickResult pick = applyMarkup(lines, 10, QStringLiteral("PA"));
    // 10 percent is taken on the price alone: 100 → 110.00 although the quantity is 2, and 50 →
    // 55.00.
    QCOMPARE(lines[0][Amount], QStringLiteral("110.00"));
    QCOMPARE(lines[1][Amount], QStringLiteral("55.00"));
    QCOMPARE(lines[2][Amount], QStringLiteral("20.00"));
    // Only the PA lines count: 110 + 55 = 165.00, and the last PA price, 55, becomes the last unit
    // price.
    QCOMPARE(pick.total.toString(), QStringLiteral("165.00"));
    QCOMPARE(pick.lastUnitPrice, 55.0);

    // The window's hidden list loads the table; a pick hides it and is posted with the
    // in-patient's exam lines.
    frmOutRequest& w = openOutPatient();
    QVERIFY(w.ui().pctMarkup->isHidden());
    QCOMPARE(w.state().MarkupPercent, 0.0);
    fillGrid(w, {surchargeLine("PA", "100", "2", "200.00"), surchargeLine("PA", "50", "1", "50.00"),
                 surchargeLine("CS", "20", "1", "20.00")});
    // Get_Markup loads four rows into the markup list; row 0 is the 10 percent pick.
    w.Get_Markup();
    QCOMPARE(w.ui().grdMarkup->model()->rowCount(), 4);
    // The list is shown first, so the test can see the pick hide it.
    w.ui().pctMarkup->show();
    w.pickMarkup(0);
    QCOMPARE(w.state().MarkupPercent, 10.0);
    // As with applyMarkup, the CS line's 20.00 stays out of the 165.00 total.
    QCOMPARE(w.ui().txtGross->text(), QStringLiteral("165.00"));
    QCOMPARE(w.ui().grdInput->GetCellText(3, Amount), QStringLiteral("20.00"));
    QVERIFY(w.ui().pctMarkup->isHidden());
}

PULMODESK_TEST_MAIN(TestSurcharges)
#include "tst_surcharges.moc"
