/*
 * Checks the pure charge-line rules with QtTest: the amount a line gets from price and quantity,
 * when an amount counts as below the price, duplicate-item detection, which grid column follows a
 * department, how a type change resets the price, which rate field a patient's facts select, and
 * reading that rate from an exam entry. Each `_data` slot fills a table that QtTest feeds row by
 * row, through QFETCH, to the slot of the same name. The `line` helper turns plain texts into grid
 * rows so every case fits one call.
 */
#include <QTest>

#include "charges/ChargeGridRow.h"
#include "charges/RateChoice.h"
#include "tests/support/TestMain.h"

namespace {

// Builds a grid row from texts; price, quantity and amount default to null strings, which the
// rules under test read as empty cells.
ChargeGridRow line(const QString& department, const QString& code, const QString& price = QString(),
                   const QString& quantity = QString(), const QString& amount = QString()) {
    ChargeGridRow row;
    row[ChargeColumn::Department] = department;
    row[ChargeColumn::Code] = code;
    row[ChargeColumn::Price] = price;
    row[ChargeColumn::Quantity] = quantity;
    row[ChargeColumn::Amount] = amount;
    return row;
}

}  // namespace

class TestChargeLines : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineAmountByQuantity_data();
    void lineAmountByQuantity();
    void emptyPriceAndAmountReadAsZero();
    void duplicateTestLeavesOutTheEditedLine();
    void departmentRouting_data();
    void departmentRouting();
    void typeChangeOnADepartmentLine();
    void rateChoice_data();
    void rateChoice();
    void examRateByField();
};

// Every row is priced at 12.50 (set in lineAmountByQuantity). The expected amount is 12.50 times
// the quantity after rounding to a whole number, half to even, and any quantity that ends up below
// 1 counts as 1. So 2.5 rounds to 2 for 25.00 and 3.5 rounds to 4 for 50.00, while 0.4, 0.5, 0,
// blank and -1 all give 12.50.
void TestChargeLines::lineAmountByQuantity_data() {
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::newRow("1") << "1"
                       << "12.50";
    QTest::newRow("3") << "3"
                       << "37.50";
    QTest::newRow("2.5 rounds to even") << "2.5"
                                        << "25.00";
    QTest::newRow("3.5 rounds to even") << "3.5"
                                        << "50.00";
    QTest::newRow("0.4 counts once") << "0.4"
                                     << "12.50";
    QTest::newRow("0.5 counts once") << "0.5"
                                     << "12.50";
    QTest::newRow("0") << "0"
                       << "12.50";
    QTest::newRow("blank") << ""
                           << "12.50";
    QTest::newRow("-1") << "-1"
                        << "12.50";
    // 1,000,000,000 × 12.50 = 12,500,000,000.00, which still fits under the largest figure.
    QTest::newRow("a billion") << "1000000000"
                               << "12500000000.00";
    // An amount past 999,999,999,999.99 comes back as the marker text rather than as a figure;
    // this quantity gives a product far beyond that limit.
    QTest::newRow("past the limit") << "153722867281913"
                                    << "over 999,999,999,999.99";
    // 80,000,000,000 × 12.50 = 1,000,000,000,000.00, exactly one cent over the largest figure.
    QTest::newRow("product past the limit") << "80000000000"
                                            << "over 999,999,999,999.99";
    // A twenty-digit quantity lies beyond the 64-bit integer range and must still yield the marker
    // text.
    QTest::newRow("twenty digits") << "99999999999999999999"
                                   << "over 999,999,999,999.99";
}

// Department PA and code P001 are fixed and the amount cell is left null, so the result depends
// only on the 12.50 price and the row's quantity. It is compared as Money::toString text so that
// the over-limit marker can be matched too.
void TestChargeLines::lineAmountByQuantity() {
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QCOMPARE(lineAmount(line(QStringLiteral("PA"), QStringLiteral("P001"), QStringLiteral("12.50"),
                             quantity))
                 .toString(),
             amount);
}

// An empty price reads as zero: an OX line of quantity 2 without a price gives an empty Money.
void TestChargeLines::emptyPriceAndAmountReadAsZero() {
    QCOMPARE(lineAmount(line("OX", "", "", "2")), Money());
    QVERIFY(
        !amountBelowPrice(line("OX", "", "", "1", "250")));  // a line with an amount and no price
    // Against a price of 100, an amount of 80 is below it and an amount of 120 is not.
    QVERIFY(amountBelowPrice(line("PA", "P001", "100", "1", "80")));
    QVERIFY(!amountBelowPrice(line("PA", "P001", "100", "1", "120")));
    // An empty amount reads as zero, so it counts as below a price of 100.
    QVERIFY(amountBelowPrice(line("PA", "P001", "100", "1", "")));
}

// isDuplicateItem takes the 1-based number of the line being edited and skips that line, so a code
// only counts as a duplicate when another line holds it.
void TestChargeLines::duplicateTestLeavesOutTheEditedLine() {
    const ChargeLines lines{line("PA", "P001"), line("PA", "P002"), line("PA", "P001")};
    // Editing the last line: an earlier line holds the item.
    QVERIFY(isDuplicateItem(lines, 3, QStringLiteral("P001"), QStringLiteral("PA")));
    // Editing an earlier line: its own code is no duplicate; another line's is.
    QVERIFY(!isDuplicateItem(lines, 2, QStringLiteral("P002"), QStringLiteral("PA")));
    QVERIFY(isDuplicateItem(lines, 2, QStringLiteral("P001"), QStringLiteral("PA")));
    // One line alone, and exact comparisons.
    QVERIFY(!isDuplicateItem(ChargeLines{line("PA", "P001")}, 1, QStringLiteral("P001"),
                             QStringLiteral("PA")));
    // The department is compared exactly: a lower-case pa, or another department such as MD, finds
    // no duplicate of P001.
    QVERIFY(!isDuplicateItem(lines, 3, QStringLiteral("P001"), QStringLiteral("pa")));
    QVERIFY(!isDuplicateItem(lines, 3, QStringLiteral("P001"), QStringLiteral("MD")));
}

// Each row gives a revenue record and the column the cursor should land on after that department
// is chosen, with CS and PH passed as the supplies and medicines revenue IDs. PA, LB with
// WithItems Y, ST with SearchInventory, CS and PH all lead to the Code column. OX and a lower-case
// pa lead to Amount, so the match is case-sensitive.
void TestChargeLines::departmentRouting_data() {
    QTest::addColumn<QString>("revenueID");
    QTest::addColumn<QString>("withItems");
    QTest::addColumn<bool>("searchInventory");
    QTest::addColumn<int>("column");
    QTest::newRow("department's exams") << "PA"
                                        << "N" << false << int(ChargeColumn::Code);
    QTest::newRow("needs an item") << "LB"
                                   << "Y" << false << int(ChargeColumn::Code);
    QTest::newRow("looks up stock") << "ST"
                                    << "N" << true << int(ChargeColumn::Code);
    QTest::newRow("supplies") << "CS"
                              << "N" << false << int(ChargeColumn::Code);
    QTest::newRow("medicines") << "PH"
                               << "N" << false << int(ChargeColumn::Code);
    QTest::newRow("other revenue") << "OX"
                                   << "N" << false << int(ChargeColumn::Amount);
    QTest::newRow("lower-case department code") << "pa"
                                                << "N" << false << int(ChargeColumn::Amount);
}

// The record is filled from the row's three columns; the rest keeps its defaults.
void TestChargeLines::departmentRouting() {
    QFETCH(QString, revenueID);
    QFETCH(QString, withItems);
    QFETCH(bool, searchInventory);
    QFETCH(int, column);
    RevenueCodeRecord revenue;
    revenue.RevenueID = revenueID;
    revenue.WithItems = withItems;
    revenue.SearchInventory = searchInventory;
    QCOMPARE(columnAfterDepartment(revenue, QStringLiteral("CS"), QStringLiteral("PH")), column);
}

// Starts from a STAT line whose 100.00 price equals its base price and whose 200.00 amount covers
// two units. It then checks that each type change rebuilds the price from BasePrice and that the
// amount follows as price times quantity.
void TestChargeLines::typeChangeOnADepartmentLine() {
    ChargeGridRow row = line("PA", "P001", "100.00", "2", "200.00");
    row[ChargeColumn::BasePrice] = QStringLiteral("100");
    row[ChargeColumn::Type] = QStringLiteral("STAT");
    applyDepartmentTypeChange(row);
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("100.00"));  // never the amount
    QCOMPARE(row[ChargeColumn::Amount], QStringLiteral("200.00"));
    applyDepartmentTypeChange(row);  // STAT twice does not grow
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("100.00"));

    row[ChargeColumn::Price] = QStringLiteral("150.00");  // a surcharged price
    row[ChargeColumn::Type] = QStringLiteral("ROUTINE");
    // Switching to ROUTINE brings the 150.00 back to the 100 base, and the amount back to 2 ×
    // 100.00.
    applyDepartmentTypeChange(row);
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("100.00"));
    QCOMPARE(row[ChargeColumn::Amount], QStringLiteral("200.00"));

    // A base price that is not a number reads as zero, so price and amount both become 0.00.
    row[ChargeColumn::BasePrice] = QStringLiteral("n/a");
    applyDepartmentTypeChange(row);
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("0.00"));
    QCOMPARE(row[ChargeColumn::Amount], QStringLiteral("0.00"));
}

// These macros let QTest use RateFacts and RateField as column types and as QFETCH targets.
Q_DECLARE_METATYPE(RateFacts)
Q_DECLARE_METATYPE(RateField)

void TestChargeLines::rateChoice_data() {
    QTest::addColumn<RateFacts>("facts");
    QTest::addColumn<RateField>("field");
    using F = RateField;
    // The `in` builder: ward class, HMO and foundation default to empty and false, and all texts
    // are converted from Latin-1.
    const auto in = [](const char* site, const char* kind, const char* room, const char* roomClass,
                       const char* wardClass = "", bool hmo = false, bool foundation = false) {
        return RateFacts{ChargeEntryMode::InPatient,
                         QString::fromLatin1(site),
                         QString::fromLatin1(kind),
                         QString::fromLatin1(room),
                         QString::fromLatin1(roomClass),
                         QString::fromLatin1(wardClass),
                         hmo,
                         foundation};
    };
    // The `out` builder fixes the room to OPD and leaves both classes null.
    const auto out = [](const char* site, const char* kind, bool hmo, bool foundation = false) {
        return RateFacts{ChargeEntryMode::OutPatient,
                         QString::fromLatin1(site),
                         QString::fromLatin1(kind),
                         QStringLiteral("OPD"),
                         QString(),
                         QString(),
                         hmo,
                         foundation};
    };
    // In-patient mode
    QTest::newRow("in: kind other than I, any site")
        << in("PZN", "O", "305", "C", "C") << F::Outpatient;
    QTest::newRow("in: kind other than I at KWEN") << in("KWEN", "W", "305", "C") << F::Outpatient;
    QTest::newRow("in PZN: room not a number") << in("PZN", "I", "ICU1", "H", "B") << F::RateE;
    QTest::newRow("in PZN: empty room") << in("PZN", "I", "", "C") << F::RateE;
    QTest::newRow("in PZN: numbered room, ward class C")
        << in("PZN", "I", "305", "A", "C") << F::RateC;
    QTest::newRow("in PZN: special admission, class F")
        << in("PZN", "I", "501", "G", "F") << F::RateF;
    // A numbered room with an empty ward class selects no field.
    QTest::newRow("in PZN: room unknown to the ward") << in("PZN", "I", "999", "C", "") << F::None;
    QTest::newRow("in PZN: HMO plays no part") << in("PZN", "I", "305", "C", "D", true) << F::RateD;
    QTest::newRow("in KWEN: HMO whatever the room")
        << in("KWEN", "I", "205", "B", "", true) << F::RateH;
    QTest::newRow("in KWEN: not HMO, class G") << in("KWEN", "I", "501", "G") << F::RateG;
    // A class letter outside A to H selects no field.
    QTest::newRow("in KWEN: class outside A-H") << in("KWEN", "I", "X1", "Z") << F::None;
    // Adds one row per remaining site, the empty site name included; each falls to the room-class
    // rule.
    for (const char* site : {"QLB", "TRVK", "GELTAV", "ROSKE", "DALV", "DEMO", ""})
        QTest::addRow("in %s: room class B", site) << in(site, "I", "205", "B") << F::RateB;
    QTest::newRow("in other site: HMO plays no part")
        << in("QLB", "I", "ICU1", "H", "", true) << F::RateH;
    QTest::newRow("in other site: empty class") << in("QLB", "I", "205", "") << F::None;
    // The class letter must be upper case: b selects nothing.
    QTest::newRow("in other site: lower-case class") << in("QLB", "I", "205", "b") << F::None;
    // Site names match case-sensitively, so pzn takes the other-sites rule and its class A gives
    // RateA, where PZN would give RateE for room ICU1.
    QTest::newRow("in site lower case is another site") << in("pzn", "I", "ICU1", "A") << F::RateA;
    // Out-patient mode
    QTest::newRow("out PZN: HMO") << out("PZN", "O", true) << F::RateC;
    QTest::newRow("out PZN: not HMO") << out("PZN", "O", false) << F::RateE;
    QTest::newRow("out PZN: walk-in") << out("PZN", "W", false) << F::RateE;
    QTest::newRow("out KWEN: HMO") << out("KWEN", "O", true) << F::RateH;
    QTest::newRow("out KWEN: not HMO") << out("KWEN", "O", false) << F::RateA;
    QTest::newRow("out QLB: HMO") << out("QLB", "O", true) << F::RateA;
    QTest::newRow("out TRVK: not HMO") << out("TRVK", "O", false) << F::RateA;
    // Foundation patients: RateF in both modes, HMO or not; never a walk-in
    QTest::newRow("foundation in-patient at PZN")
        << in("PZN", "I", "ICU1", "H", "", false, true) << F::RateF;
    QTest::newRow("foundation in-patient at KWEN, HMO")
        << in("KWEN", "I", "205", "B", "", true, true) << F::RateF;
    QTest::newRow("foundation registration, HMO") << out("KWEN", "O", true, true) << F::RateF;
    QTest::newRow("foundation test for a walk-in") << out("QLB", "W", false, true) << F::RateA;
}

void TestChargeLines::rateChoice() {
    QFETCH(RateFacts, facts);
    QFETCH(RateField, field);
    QCOMPARE(chooseRateField(facts), field);
}

// examRate returns the ExamEntry member named by the field, keeping cents exactly (123457 stays
// 123457), and an empty Money for None.
void TestChargeLines::examRateByField() {
    clsCodeSearch::ExamEntry exam;
    exam.RateA = Money::fromCents(150000);
    exam.RateF = Money::fromCents(135000);
    exam.RateH = Money::fromCents(123457);
    exam.Outpatient = Money::fromCents(140000);
    QCOMPARE(examRate(exam, RateField::RateA), Money::fromCents(150000));
    QCOMPARE(examRate(exam, RateField::RateF), Money::fromCents(135000));
    QCOMPARE(examRate(exam, RateField::RateH), Money::fromCents(123457));
    QCOMPARE(examRate(exam, RateField::Outpatient), Money::fromCents(140000));
    QCOMPARE(examRate(exam, RateField::None), Money());
    // isNumericText ignores surrounding blanks but rejects empty text and any letter, even when
    // mixed with digits as in 3A.
    QVERIFY(isNumericText(QStringLiteral(" 305 ")));
    for (const char* text : {"", "ICU1", "3A", "OPD"}) QVERIFY(!isNumericText(QLatin1String(text)));
}

// The moc file included below supplies the meta-object code that Q_OBJECT needs in a .cpp, so
// QtTest can find the private slots.
PULMODESK_TEST_MAIN(TestChargeLines)
#include "tst_chargelines.moc"
