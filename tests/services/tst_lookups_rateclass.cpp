/*
 * Tests the rate-class and room-class lookups against the demo hospital. All tests share one
 * database that is logged into once, so rows inserted by one test stay for the later ones.
 * GetRateClass is driven by a data table of admission number, patient kind and room. In the table,
 * an in-patient takes the room's class, the special admission takes F, an unknown admission or an
 * out-patient takes A, and an unknown room gives an empty class. Separate tests cover
 * IsSpecialAdmission, IsFixedRate, the room-class getters, and GetLaserProfFee, the last driven by
 * a table of revenue, exam and class.
 */
#include <QTest>

#include "platform/database/Connection.h"
#include "services/lookups/RateClass.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// Rate and room classes against the demo hospital: rooms 201/202 A, 205 B, 301/305 C,
// 310 D, 401 E, 402 F, 501 G, ICU1 H; 260006 is a special admission.
class TestLookupsRateClass : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // initTestCase runs once for the whole class, unlike a per-test init, so the database and its
    // login last across every test and data row.
    void initTestCase() { m_db.logIn(); }
    void rateClass_data();
    void rateClass();
    void specialAdmission();
    void fixedRate();
    void roomClass();
    void laserProfessionalFee_data();
    void laserProfessionalFee();

private:
    TestDatabase m_db;
};

void TestLookupsRateClass::rateClass_data() {
    QTest::addColumn<QString>("idNum");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("expected");
    QTest::newRow("A: in-patient in a class-A room") << "260004"
                                                     << "I"
                                                     << "201"
                                                     << "A";
    QTest::newRow("B") << "260005"
                       << "I"
                       << "205"
                       << "B";
    QTest::newRow("C") << "260001"
                       << "I"
                       << "305"
                       << "C";
    QTest::newRow("D") << "260007"
                       << "I"
                       << "310"
                       << "D";
    QTest::newRow("E") << "260003"
                       << "I"
                       << "401"
                       << "E";
    QTest::newRow("F: class-F room") << "260010"
                                     << "I"
                                     << "402"
                                     << "F";
    QTest::newRow("G") << "251187"
                       << "I"
                       << "501"
                       << "G";
    QTest::newRow("H") << "260002"
                       << "I"
                       << "ICU1"
                       << "H";
    // 260006 gets F even in room 501, whose class is G; the next row shows that kind and room are
    // ignored for it altogether.
    QTest::newRow("special admission: F in a G room") << "260006"
                                                      << "I"
                                                      << "501"
                                                      << "F";
    QTest::newRow("special admission: F whatever kind and room") << "260006"
                                                                 << "O"
                                                                 << "ICU1"
                                                                 << "F";
    // An admission number the ward does not know falls back to A, even in ICU1.
    QTest::newRow("admission unknown to the ward: A") << "999999"
                                                      << "I"
                                                      << "ICU1"
                                                      << "A";
    // Kind "O" gives A even for ICU1, whose room class would be H.
    QTest::newRow("ordinary out-patient: A whatever the room") << "OP260101"
                                                               << "O"
                                                               << "ICU1"
                                                               << "A";
    // " O " with blanks is not treated as an out-patient: the result is C, the class of room 305.
    QTest::newRow("kind with blanks is sent trimmed but is no out-patient") << "OP260101"
                                                                            << " O "
                                                                            << "305"
                                                                            << "C";
    // Blanks around the number and the room do not stop 260001 in 305 from resolving to C.
    QTest::newRow("numbers and rooms are trimmed for the ward") << " 260001 "
                                                                << "I"
                                                                << " 305 "
                                                                << "C";
    // A room the ward does not know gives an empty class, not the A fallback used for unknown
    // admissions.
    QTest::newRow("room unknown to the ward: empty class") << "260001"
                                                           << "I"
                                                           << "9Z9"
                                                           << "";
}

void TestLookupsRateClass::rateClass() {
    QFETCH(QString, idNum);
    QFETCH(QString, kind);
    QFETCH(QString, room);
    QFETCH(QString, expected);
    QCOMPARE(GetRateClass(idNum, kind, room), expected);
}

void TestLookupsRateClass::specialAdmission() {
    QVERIFY(IsSpecialAdmission(QStringLiteral("260006")));
    QVERIFY(!IsSpecialAdmission(QStringLiteral("260001")));
    QVERIFY(!IsSpecialAdmission(QStringLiteral("999999")));
}

void TestLookupsRateClass::fixedRate() {
    db::Connection& c = m_db.connection();
    // Adds one row with a NULL FixRate flag and one with a lower-case 'y'; neither may count as
    // fixed.
    c.execute(QStringLiteral(
        "INSERT INTO BUILD_FILE.tbcoOtherRevenue (OtherRevenueID, OtherRevenue, RevenueID, RateA, "
        "FixRate) VALUES ('TST01', 'NULL FIX RATE', 'OX', 1, NULL), "
        "('TST02', 'LOWER CASE', 'OX', 1, 'y')"));
    QVERIFY(IsFixedRate(QStringLiteral("OX001")));
    QVERIFY(!IsFixedRate(QStringLiteral("OX003")));  // "N"
    QVERIFY(!IsFixedRate(QStringLiteral("TST01")));
    QVERIFY(!IsFixedRate(QStringLiteral("TST02")));
    // An unknown ID reads as not fixed rather than raising an error.
    QVERIFY(!IsFixedRate(QStringLiteral("NOSUCH")));
}

void TestLookupsRateClass::roomClass() {
    QCOMPARE(GetRoomClass(QStringLiteral("ICU1")), QStringLiteral("H"));
    QCOMPARE(GetRoomClass(QStringLiteral("NOSUCH")), QString());
    // A null QVariant room gives an empty class, the same as an unknown room.
    QCOMPARE(GetRoomClass(QVariant()), QString());
    QCOMPARE(GetRoomClassification(QStringLiteral("NOSUCH")), QString());
}

void TestLookupsRateClass::laserProfessionalFee_data() {
    QTest::addColumn<QString>("revenue");
    QTest::addColumn<QString>("exam");
    QTest::addColumn<QString>("rateClass");
    QTest::addColumn<qint64>("cents");
    // LR001: 1000 / 1100 / 1200 / 1300 / 1400; LR002 has no class-B fee.
    QTest::newRow("class C") << "LR"
                             << "LR001"
                             << "C" << qint64(120000);
    QTest::newRow("class E") << "LR"
                             << "LR001"
                             << "E" << qint64(140000);
    // Classes F and G, and an empty class, take the class-A fee, 1000.
    QTest::newRow("class F takes A") << "LR"
                                     << "LR001"
                                     << "F" << qint64(100000);
    QTest::newRow("class G takes A") << "LR"
                                     << "LR001"
                                     << "G" << qint64(100000);
    QTest::newRow("empty class takes A") << "LR"
                                         << "LR001"
                                         << "" << qint64(100000);
    // LR002's class-B fee is NULL and reads as 0, even though its class-A fee is 800.
    QTest::newRow("null fee of the class") << "LR"
                                           << "LR002"
                                           << "B" << qint64(0);
    // Any revenue other than LR gives 0, even for an exam that has laser fees.
    QTest::newRow("other revenue") << "PA"
                                   << "LR001"
                                   << "C" << qint64(0);
    QTest::newRow("unknown exam") << "LR"
                                  << "NOSUCH"
                                  << "C" << qint64(0);
}

void TestLookupsRateClass::laserProfessionalFee() {
    // This runs once per data row against the one shared database; OR IGNORE lets a repeat that
    // hits an existing key be skipped instead of failing.
    m_db.connection().execute(
        QStringLiteral("INSERT OR IGNORE INTO BUILD_FILE.tbCoLaserExam (OLExamID, ProfFeeA, "
                       "ProfFeeB) VALUES ('LR002', 800, NULL)"));
    QFETCH(QString, revenue);
    QFETCH(QString, exam);
    QFETCH(QString, rateClass);
    QFETCH(qint64, cents);
    QCOMPARE(GetLaserProfFee(revenue, exam, rateClass).cents(), cents);
}

PULMODESK_TEST_MAIN(TestLookupsRateClass)
#include "tst_lookups_rateclass.moc"
