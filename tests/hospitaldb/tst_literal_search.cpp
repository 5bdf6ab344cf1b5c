/*
 * Checks that "%" and "_" in search text are matched as literal characters, not as wildcards,
 * using two data-driven Qt tests. Each row builds a fresh TestDatabase and inserts rows that
 * differ only where a wildcard would blur them. It then runs one search and compares the sorted
 * values of one result column with the expected list. One test calls a stored procedure, and the
 * other runs the SQL and binds from codeSearchMode with the text bound as "Text".
 */
#include <QTest>

#include "platform/components/CodeSearchModes.h"
#include "platform/database/Connection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// "%" and "_" typed into a search box match themselves, never every row.
class TestLiteralSearch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void userLogSearch_data();
    void userLogSearch();
    void codeSearchModes_data();
    void codeSearchModes();
};

namespace {

// Collects the given column from every row as strings and sorts them, so the comparisons ignore
// the order the database returns rows in.
QStringList firstColumn(const db::RecordSet& rs, int column) {
    QStringList values;
    for (const auto& row : rs.rows()) values << row.at(column).toString();
    values.sort();
    return values;
}

}  // namespace

void TestLiteralSearch::userLogSearch_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("employees");
    // Expected lists are written already sorted ('%' < 'X' < '_'). If "%" acted as a wildcard,
    // "P%" would return all three employees, and "P_" would also return PX2.
    QTest::newRow("percent") << "P%" << QStringList{"P%1"};
    QTest::newRow("underscore") << "P_" << QStringList{"P_3"};
    QTest::newRow("plain prefix, any case") << "px" << QStringList{"PX2"};
    QTest::newRow("empty lists all") << "" << QStringList{"P%1", "PX2", "P_3"};
}

void TestLiteralSearch::userLogSearch() {
    QFETCH(QString, key);
    QFETCH(QStringList, employees);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    for (const QString& employee :
         {QStringLiteral("P%1"), QStringLiteral("PX2"), QStringLiteral("P_3")})
        c.execute(QStringLiteral(
                      "INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, LoginDate, Remarks) "
                      "VALUES (:Employee, '2026-12-01 08:00:00', '')"),
                  QVariantMap{{QStringLiteral("Employee"), employee}});
    // The key is the second argument; the result's column 1 holds the employee IDs.
    const db::RecordSet rs = c.call(QStringLiteral("Clinical_Area.sp_ZOR_Search_User"),
                                    {QStringLiteral("1"), key, QString()});
    QCOMPARE(firstColumn(rs, 1), employees);
}

void TestLiteralSearch::codeSearchModes_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("address: percent") << 0 << "%" << QStringList{"5000"};
    // SANXJOSE is the row that a wildcard "_" would wrongly match.
    QTest::newRow("address: underscore in a town") << 0 << "SAN_" << QStringList{"4001"};
    QTest::newRow("address: plain text") << 0 << "san" << QStringList{"4001", "4002"};
    QTest::newRow("civil status: percent") << 13 << "%" << QStringList{};
    QTest::newRow("civil status: underscore") << 13 << "_" << QStringList{"9"};
    QTest::newRow("civil status: empty lists all") << 13 << "" << QStringList{"1", "9"};
}

void TestLiteralSearch::codeSearchModes() {
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QStringList, codes);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(
        QStringLiteral("INSERT INTO BUILD_FILE.tbcoZipCode (ZipCode, Town, Province) VALUES "
                       "('4001', 'SAN_JOSE', 'NORTH'), ('4002', 'SANXJOSE', 'NORTH'), ('5000', "
                       "'FULL 100%', 'EAST')"));
    c.execute(
        QStringLiteral("INSERT INTO BUILD_FILE.tbcoCivilStatus (CivilStatusID, CivilStatus) VALUES "
                       "('1', 'SINGLE'), ('9', 'NOT_GIVEN')"));
    const CodeSearchMode list = codeSearchMode(mode);
    // Copied so the shared mode's binds stay unchanged when "Text" is added.
    QVariantMap binds = list.binds;
    binds.insert(QStringLiteral("Text"), text);
    QCOMPARE(firstColumn(c.open(list.sql, binds), 0), codes);
}

PULMODESK_TEST_MAIN(TestLiteralSearch)
#include "tst_literal_search.moc"
