#include <QtTest>

#include "charges/ChargeGridRow.h"

namespace {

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
};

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
}

void TestChargeLines::lineAmountByQuantity() {
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    QCOMPARE(lineAmount(line(QStringLiteral("PA"), QStringLiteral("P001"), QStringLiteral("12.50"),
                             quantity))
                 .toString(),
             amount);
}

void TestChargeLines::emptyPriceAndAmountReadAsZero() {
    QCOMPARE(lineAmount(line("OX", "", "", "2")), Money());
    QVERIFY(
        !amountBelowPrice(line("OX", "", "", "1", "250")));  // a line with an amount and no price
    QVERIFY(amountBelowPrice(line("PA", "P001", "100", "1", "80")));
    QVERIFY(!amountBelowPrice(line("PA", "P001", "100", "1", "120")));
    QVERIFY(amountBelowPrice(line("PA", "P001", "100", "1", "")));
}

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
    QVERIFY(!isDuplicateItem(lines, 3, QStringLiteral("P001"), QStringLiteral("pa")));
    QVERIFY(!isDuplicateItem(lines, 3, QStringLiteral("P001"), QStringLiteral("MD")));
}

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
    applyDepartmentTypeChange(row);
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("100.00"));
    QCOMPARE(row[ChargeColumn::Amount], QStringLiteral("200.00"));

    row[ChargeColumn::BasePrice] = QStringLiteral("n/a");
    applyDepartmentTypeChange(row);
    QCOMPARE(row[ChargeColumn::Price], QStringLiteral("0.00"));
    QCOMPARE(row[ChargeColumn::Amount], QStringLiteral("0.00"));
}

QTEST_GUILESS_MAIN(TestChargeLines)
#include "tst_chargelines.moc"
