/*
 * Tests the patient-fund rules and their display. classifyTransaction maps one billing line to a
 * FundGroup, meaning a charge or deduction number, a fund payment, or a default group for lines
 * that are skipped. summarisePatientFund folds the lines, the grant count and the granted and
 * utilised amounts into five figures plus an answer. ComputePatientFund reads the demo database
 * and hands its figures to frmCdfViewing, whose boxes format them. The first two tests are
 * table-driven and pure; the last one needs a logged-in TestDatabase and scripts the modal window.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/ui/FormRegistry.h"
#include "receivables/PatientFund.h"
#include "receivables/frmCdfViewing.h"
#include "tests/support/ModalScript.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// The argument order differs from the field order: hemo comes last here but fourth in
// BillingTransaction, so the trailing arguments can be omitted. The amount is parsed from text
// into Money.
BillingTransaction row(const QString& revenue, const QString& amount,
                       const QString& location = QString(), const QString& item = QString(),
                       const QString& drCr = QString(), const QString& lgrp = QString(),
                       const QVariant& hemo = QVariant()) {
    return BillingTransaction{revenue, Money::fromString(amount), location, hemo, item, drCr, lgrp};
}

Money money(const char* text) { return Money::fromString(QString::fromLatin1(text)); }

}  // namespace

// Registering these types lets QTest::addColumn and QFETCH carry them as data columns.
Q_DECLARE_METATYPE(BillingTransaction)
Q_DECLARE_METATYPE(FundGroup)

class TestPatientFund : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each test function, so window figures from one test never reach the next.
    void cleanup() { FormRegistry::instance().clear(); }
    void classification_data();
    void classification();
    void summary_data();
    void summary();
    void readsTheDemoHospitalAndShowsTheFigures();
};

void TestPatientFund::classification_data() {
    QTest::addColumn<BillingTransaction>("transaction");
    QTest::addColumn<FundGroup>("group");
    // Shorthands for numbered groups; a default FundGroup{} marks a line that is skipped.
    const auto charge = [](int n) { return FundGroup{FundGroup::Charge, n}; };
    const auto deduction = [](int n) { return FundGroup{FundGroup::Deduction, n}; };
    QTest::newRow("fund payment") << row("CP", "1") << FundGroup{FundGroup::FundPayment, 0};
    QTest::newRow("X1") << row("RA", "1") << charge(1);
    QTest::newRow("pharmacy 114") << row("PH", "1", "114") << charge(16);
    // The code and location are trimmed and case-folded before lookup, so " ph" at " 109 "
    // classifies like PH at 109 and gives charge 8.
    QTest::newRow("pharmacy 109 trimmed, lower case") << row(" ph", "1", " 109 ") << charge(8);
    QTest::newRow("pharmacy 113") << row("PC", "1", "113") << charge(14);
    QTest::newRow("pharmacy 103") << row("X2", "1", "103") << charge(4);
    QTest::newRow("pharmacy elsewhere") << row("PH", "1", "20") << charge(2);
    // A non-null hemo value moves a CS line at location 22 from charge 16, as in the next row, to
    // charge 7.
    QTest::newRow("supply hemorequest") << row("CS", "1", "22", "", "", "", 1) << charge(7);
    QTest::newRow("supply 22") << row("CS", "1", "22") << charge(16);
    QTest::newRow("supply 100") << row("CC", "1", "100") << charge(4);
    QTest::newRow("supply 26") << row("NS", "1", "26") << charge(8);
    QTest::newRow("supply 41") << row("X3", "1", "41") << charge(7);
    QTest::newRow("supply 31") << row("CS", "1", "31") << charge(14);
    QTest::newRow("supply 36") << row("CS", "1", "36") << charge(4);
    QTest::newRow("supply elsewhere") << row("CS", "1", "21") << charge(3);
    QTest::newRow("OR is a charge") << row("OR", "1") << charge(4);
    QTest::newRow("X5") << row("X5", "1") << charge(5);
    QTest::newRow("X6") << row("X6", "1") << charge(6);
    QTest::newRow("KS") << row("KS", "1") << charge(7);
    QTest::newRow("CT") << row("CT", "1") << charge(8);
    QTest::newRow("NU") << row("NU", "1") << charge(9);
    QTest::newRow("LB with SS2 stays a charge") << row("LB", "1", "", "SS2") << charge(10);
    QTest::newRow("PT") << row("PT", "1") << charge(11);
    QTest::newRow("NE") << row("NE", "1") << charge(12);
    QTest::newRow("HS") << row("HS", "1") << charge(13);
    QTest::newRow("PA") << row("PA", "1") << charge(14);
    QTest::newRow("PN") << row("PN", "1") << charge(15);
    QTest::newRow("MD") << row("MD", "1") << charge(17);
    QTest::newRow("SS3") << row("SS", "1", "", "SS3") << deduction(3);
    // Item SS5 under code SS gives the default group, so the line is counted nowhere.
    QTest::newRow("SS5 skipped") << row("SS", "1", "", "SS5") << FundGroup{};
    QTest::newRow("Z2") << row("Z2", "1") << deduction(2);
    QTest::newRow("PY") << row("PY", "1") << deduction(5);
    QTest::newRow("CD") << row("CD", "1") << deduction(6);
    QTest::newRow("PP") << row("Z7", "1") << deduction(7);
    QTest::newRow("QF") << row("QF", "1") << deduction(8);
    // Unlisted codes fall back to the other fields: item SS3 gives deduction 3, DrCr P gives
    // charge 17, and LGRP D gives deduction 6.
    QTest::newRow("unlisted with SS3") << row("ZZ", "1", "", "SS3") << deduction(3);
    QTest::newRow("unlisted DrCr P") << row("ZZ", "1", "", "X", "P") << charge(17);
    QTest::newRow("unlisted LGRP D") << row("ZZ", "1", "", "X", "C", "D") << deduction(6);
    // With nothing else to go on, an unlisted code and an empty code both land in charge 16.
    QTest::newRow("unlisted") << row("ZZ", "1") << charge(16);
    QTest::newRow("no code") << row("", "1") << charge(16);
}

void TestPatientFund::classification() {
    QFETCH(BillingTransaction, transaction);
    QFETCH(FundGroup, group);
    // Both fields of the group are compared separately.
    QCOMPARE(classifyTransaction(transaction).kind, group.kind);
    QCOMPARE(classifyTransaction(transaction).number, group.number);
}

void TestPatientFund::summary_data() {
    QTest::addColumn<QList<BillingTransaction>>("transactions");
    QTest::addColumn<int>("grantCount");
    QTest::addColumn<QString>("granted");
    QTest::addColumn<QString>("utilised");
    QTest::addColumn<QStringList>(
        "figures");  // HospBill, TotalCDF, PaidCDF, CDFBalance, NetHospBill
    QTest::addColumn<bool>("answer");
    // Deductions lower the hospital bill whatever their sign. Here 800 + 200.005 − 300 = 700.005,
    // shown as 700.01; the next row's 1000 − 300 gives 700.00.
    const QList<BillingTransaction> bill{row("PA", "800"), row("LB", "200.005"), row("Z1", "-300")};
    // Every row keeps CDFBalance = TotalCDF − PaidCDF and NetHospBill = HospBill − TotalCDF −
    // PaidCDF. For example, 700.01 − 5000.00 − 0.00 = −4299.99.
    QTest::newRow("negative deductions")
        << bill << 1 << "5000"
        << "0" << QStringList{"700.01", "5000.00", "0.00", "5000.00", "-4299.99"} << true;
    QTest::newRow("positive deductions")
        << QList<BillingTransaction>{row("PA", "1000"), row("Z1", "300")} << 2 << "5000"
        << "1200" << QStringList{"700.00", "5000.00", "1200.00", "3800.00", "-5500.00"} << true;
    // Fund payments of −200 and 200 both give a HospBill of −200.00. They differ in PaidCDF:
    // −250.00 against 250.00, which leaves balances of 500.00 and 0.00.
    QTest::newRow("fund payments -200, U 50")
        << QList<BillingTransaction>{row("CP", "-200")} << 1 << "250"
        << "50" << QStringList{"-200.00", "250.00", "-250.00", "500.00", "-200.00"} << true;
    QTest::newRow("fund payments 200, U 50")
        << QList<BillingTransaction>{row("CP", "200")} << 1 << "250"
        << "50" << QStringList{"-200.00", "250.00", "250.00", "0.00", "-700.00"} << false;
    QTest::newRow("no transactions, U 50")
        << QList<BillingTransaction>{} << 1 << "100"
        << "50" << QStringList{"0.00", "100.00", "50.00", "50.00", "-150.00"} << true;
    // A negative utilised amount shows a PaidCDF of 0.00, so the balance stays at the full 100.00.
    QTest::newRow("no transactions, U negative")
        << QList<BillingTransaction>{} << 1 << "100"
        << "-10" << QStringList{"0.00", "100.00", "0.00", "100.00", "-100.00"} << true;
    // In this table, answer is false exactly where CDFBalance is not above zero: 0.00 in the
    // 200-payment row and −50.00 here.
    QTest::newRow("no grant") << bill << 0 << "0"
                              << "50" << QStringList{"700.01", "0.00", "50.00", "-50.00", "650.01"}
                              << false;
}

void TestPatientFund::summary() {
    QFETCH(QList<BillingTransaction>, transactions);
    QFETCH(int, grantCount);
    QFETCH(QString, granted);
    QFETCH(QString, utilised);
    QFETCH(QStringList, figures);
    QFETCH(bool, answer);
    const PatientFundSummary s = summarisePatientFund(
        transactions, grantCount, Money::fromString(granted), Money::fromString(utilised));
    const PatientFundFigures& f = s.figures;
    QCOMPARE((QStringList{f.HospBill.toString(), f.TotalCDF.toString(), f.PaidCDF.toString(),
                          f.CDFBalance.toString(), f.NetHospBill.toString()}),
             figures);
    QCOMPARE(s.answer(), answer);
}

void TestPatientFund::readsTheDemoHospitalAndShowsTheFigures() {
    TestDatabase db;
    db.logIn();
    // The out-patient 100008 of registration OP260102: one exam line and one grant.
    QVERIFY(ComputePatientFund(QStringLiteral("OP260102"), QStringLiteral("100008")));
    // The admission 260001 (numeric number) of 100001: its bill and stock-card lines, a grant.
    QVERIFY(ComputePatientFund(QStringLiteral("260001"), QStringLiteral("100001")));
    // The window holds the figures of the last call, those of admission 260001; the earlier
    // out-patient's figures are replaced.
    const PatientFundFigures& f = FormRegistry::instance().get<frmCdfViewing>().figures();
    QCOMPARE(f.HospBill, money("1720.00"));  // 1440 exam + 100 reader's fee + 180 supply
    QCOMPARE(f.TotalCDF, money("3000.00"));
    // 1720.00 − 3000.00 = −1280.00, which means nothing was recorded as paid from the fund.
    QCOMPARE(f.NetHospBill, money("-1280.00"));
    // No grant: False, the figures are still handed over.
    QVERIFY(!ComputePatientFund(QStringLiteral("OP260101"), QStringLiteral("100003")));
    // The figures are replaced even when the call returns false: a missing grant gives a TotalCDF
    // of zero.
    QCOMPARE(FormRegistry::instance().get<frmCdfViewing>().figures().TotalCDF, Money());

    ModalScript modal;
    QStringList shown;
    // The box texts are read while the modal window shows; clicking cmdClose is what lets
    // showModal return.
    modal.on<frmCdfViewing>([&](frmCdfViewing& w) {
        for (QLineEdit* box : {w.ui().txtHospBill, w.ui().txtTotalCDF, w.ui().txtPaidCDF,
                               w.ui().txtCDFBalance, w.ui().txtNetHospBill})
            shown << box->text();
        w.ui().cmdClose->click();
    });
    FormRegistry::instance().get<frmCdfViewing>().setFigures(
        {money("1234.5"), money("5000"), money("1200"), money("3800"), money("-1500")});
    FormRegistry::instance().get<frmCdfViewing>().showModal();
    // Figures are shown with thousands separators and two decimals, and negatives in parentheses:
    // 1234.5 becomes "1,234.50" and −1500 becomes "(1,500.00)".
    QCOMPARE(shown, (QStringList{"1,234.50", "5,000.00", "1,200.00", "3,800.00", "(1,500.00)"}));
    // Zero prints as 0.00, and a negative fraction keeps its leading zero inside the parentheses.
    QCOMPARE(fundFigureText(Money()), QStringLiteral("0.00"));
    QCOMPARE(fundFigureText(money("-0.5")), QStringLiteral("(0.50)"));
}

PULMODESK_TEST_MAIN(TestPatientFund)
#include "tst_patientfund.moc"
