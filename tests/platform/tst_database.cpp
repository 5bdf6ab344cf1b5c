#include <QtTest>

#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"
#include "app/platform/database/Money.h"
#include "app/platform/database/ProcedureCatalog.h"
#include "tests/support/TestDatabase.h"

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordSetReadsByNameAndPosition();
    void transactionOverTwoDatabasesRollsBackWhole();
    void nestedTransactionRollsBackOnlyItsPart();
    void hostileTextIsStoredUnchanged_data();
    void hostileTextIsStoredUnchanged();
    void everyFileUsesTheRollbackJournal();
    void catalogueNamesAreCaseInsensitive();
    void missingDatabaseFileIsRefused();
    void serverClockCanBeFixed();
    void moneyRounding_data();
    void moneyRounding();
};

void TestDatabaseLayer::recordSetReadsByNameAndPosition() {
    TestDatabase t(false);
    db::RecordSet rs = t.connection().open(QStringLiteral("SELECT 1 AS ChargeSlip, NULL AS Remarks, 'x' AS Third "
                                                          "UNION ALL SELECT 2, 'r', 'y'"));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value("chargeslip").toInt(), 1);
    QCOMPARE(rs.value(2).toString(), QStringLiteral("x"));
    QCOMPARE(rs.text("REMARKS"), QString());
    rs.moveNext();
    QCOMPARE(rs.text("Remarks"), QStringLiteral("r"));
    rs.moveNext();
    QVERIFY(rs.eof());
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value("ChargeSlip"));
    rs.moveFirst();
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value("NoSuchColumn"));
}

void TestDatabaseLayer::transactionOverTwoDatabasesRollsBackWhole() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tA (v TEXT)"));
    c.execute(QStringLiteral("CREATE TABLE BILLING.tB (v TEXT NOT NULL)"));
    try {
        db::Transaction tr(c);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA (v) VALUES (?)"), {QStringLiteral("first")});
        c.execute(QStringLiteral("INSERT INTO BILLING.tB (v) VALUES (?)"), {QVariant()});  // NOT NULL fails
        tr.commit();
        QFAIL("the second write should have failed");
    } catch (const db::DbError&) {
    }
    QCOMPARE(c.transactionDepth(), 0);
    QVERIFY(c.open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tA")).isEmpty());
    // Seen from another workstation too.
    auto other = t.openAnother();
    QVERIFY(other->open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tA")).isEmpty());
}

void TestDatabaseLayer::nestedTransactionRollsBackOnlyItsPart() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tA (v TEXT)"));
    db::Transaction outer(c);
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA VALUES ('kept')"));
    {
        db::Transaction inner(c);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA VALUES ('dropped')"));
    }
    outer.commit();
    const db::RecordSet rs = c.open(QStringLiteral("SELECT v FROM CLINICAL_AREA.tA"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("v"), QStringLiteral("kept"));
}

void TestDatabaseLayer::hostileTextIsStoredUnchanged_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("quote") << QStringLiteral("O'BRIEN");
    QTest::newRow("percent") << QStringLiteral("50% off _x_");
    QTest::newRow("injection") << QStringLiteral("x'; DROP TABLE CLINICAL_AREA.tA; --");
    QTest::newRow("double quote and backslash") << QStringLiteral("\"a\\b\"");
}

void TestDatabaseLayer::hostileTextIsStoredUnchanged() {
    QFETCH(QString, text);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tA (v TEXT)"));
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA (v) VALUES (?)"), {text});
    const db::RecordSet rs = c.open(QStringLiteral("SELECT v FROM CLINICAL_AREA.tA WHERE v = ?"), {text});
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("v"), text);
}

void TestDatabaseLayer::everyFileUsesTheRollbackJournal() {
    TestDatabase t(false);
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const db::RecordSet rs = t.connection().open(QStringLiteral("PRAGMA %1.journal_mode").arg(name));
        QCOMPARE(rs.text(0).toLower(), QStringLiteral("delete"));
    }
}

void TestDatabaseLayer::catalogueNamesAreCaseInsensitive() {
    TestDatabase t(false);
    db::ProcedureCatalog::instance().add(QStringLiteral("CLINICAL_AREA.sp_TestEcho"),
                                         [](db::Connection& c, const QVariantList& args) {
                                             return c.open(QStringLiteral("SELECT ? AS Echo"), {db::arg(args, 0)});
                                         });
    QCOMPARE(t.connection().call(QStringLiteral("clinical_area..SP_TESTECHO"), {QStringLiteral("a")}).text("echo"),
             QStringLiteral("a"));
    QVERIFY(t.connection().call(QStringLiteral("Clinical_Area.dbo.sp_testecho"), {}).value(0).isNull());
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.connection().call(QStringLiteral("CLINICAL_AREA.sp_NoSuch")));
    QVERIFY_THROWS_EXCEPTION(db::DbError, t.connection().call(QStringLiteral("STATION.sp_TestEcho")));
}

void TestDatabaseLayer::missingDatabaseFileIsRefused() {
    TestDatabase t(false);
    QVERIFY(QFile::remove(QDir(t.dir()).filePath(QStringLiteral("STATION.db"))));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::Connection(t.dir()));
}

void TestDatabaseLayer::serverClockCanBeFixed() {
    TestDatabase t(false);
    QVERIFY(t.connection().serverNow().isValid());
    const QDateTime fixed(QDate(2026, 12, 25), QTime(8, 30, 0));
    t.connection().setServerClock([fixed] { return fixed; });
    QCOMPARE(t.connection().serverNow(), fixed);
}

void TestDatabaseLayer::moneyRounding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "150" << 1.0 << "150.00";
    QTest::newRow("grouped input") << "1,234.5" << 2.0 << "2469.00";
    QTest::newRow("half cent up") << "0.05" << 0.5 << "0.03";
    QTest::newRow("half cent away from zero") << "-0.05" << 0.5 << "-0.03";
    QTest::newRow("third of an amount") << "100" << 0.3333 << "33.33";
    QTest::newRow("third digit rounds") << "10.005" << 1.0 << "10.01";
}

void TestDatabaseLayer::moneyRounding() {
    QFETCH(QString, text);
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    bool ok = false;
    const Money m = Money::fromString(text, &ok);
    QVERIFY(ok);
    QCOMPARE(m.times(quantity).toString(), expected);
    QCOMPARE(Money::fromString(QStringLiteral("12x")).cents(), 0);
    QCOMPARE(Money::fromCents(123456789).toGroupedString(), QStringLiteral("1,234,567.89"));
    QCOMPARE(Money::fromDouble(1.005).toString(), QStringLiteral("1.01"));
    QCOMPARE(Money::fromCents(1000).percent(12.5).toString(), QStringLiteral("1.25"));
}

QTEST_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
