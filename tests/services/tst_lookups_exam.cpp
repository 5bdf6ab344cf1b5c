/*
 * Tests the exam record returned by ExamLoader against the demo build file. A record that has not
 * yet loaded reports not found, with empty text, zero rates and the fee text "0". LoadExam fills
 * nine rates as Money and five professional fees as text. Null columns read back as fixed
 * defaults, and a failed lookup clears whatever the previous lookup filled in. releaseExamLoader
 * makes the next ExamLoader call return a record that starts empty.
 */
#include <QTest>

#include "platform/database/Connection.h"
#include "services/lookups/clsLoadExam.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

class TestLookupsExam : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_db->logIn();
    }
    void cleanup() { m_db.reset(); }
    void freshRecord();
    void loadsEveryRateAndFee();
    void nullColumnsReadAsTheirDefaults();
    void notFoundResetsTheRecord();
    void releasedLoaderStartsAfresh();

private:
    std::unique_ptr<TestDatabase> m_db;
};

void TestLookupsExam::freshRecord() {
    clsLoadExam& exam = ExamLoader();
    QVERIFY(!exam.Found());
    QCOMPARE(exam.Classification(), QString());
    // Fees of an unloaded record are the text "0", not an empty string, while text fields such as
    // Classification are empty.
    QCOMPARE(exam.ProfFeeA(), QStringLiteral("0"));
    QCOMPARE(exam.RateA().cents(), 0);
}

void TestLookupsExam::loadsEveryRateAndFee() {
    clsLoadExam& exam = ExamLoader();
    exam.LoadExam(QStringLiteral("P001"));
    QVERIFY(exam.Found());
    QCOMPARE(exam.ExamID(), QStringLiteral("P001"));
    QCOMPARE(exam.Exam(), QStringLiteral("SPIROMETRY (PRE AND POST BRONCHODILATOR)"));
    // Rates are Money compared in cents, so 150000 is 1500.00; the list runs RateA through RateH,
    // then Outpatient.
    const QList<qint64> rates = {
        exam.RateA().cents(), exam.RateB().cents(), exam.RateC().cents(),
        exam.RateD().cents(), exam.RateE().cents(), exam.RateF().cents(),
        exam.RateG().cents(), exam.RateH().cents(), exam.Outpatient().cents()};
    QCOMPARE(rates, (QList<qint64>{150000, 165000, 180000, 195000, 210000, 135000, 225000, 247500,
                                   150000}));
    QCOMPARE(exam.Status(), QStringLiteral("A"));
    QCOMPARE(exam.Classification(), QStringLiteral("DIAGNOSTIC"));
    QVERIFY(exam.WithPF());
    const QStringList fees = {exam.ProfFeeA(), exam.ProfFeeB(), exam.ProfFeeC(), exam.ProfFeeD(),
                              exam.ProfFeeE()};
    // Fees come back as text, with no decimals shown for whole amounts.
    QCOMPARE(fees, (QStringList{"500", "550", "600", "650", "700"}));
    QCOMPARE(exam.SectionID(), QString());
    QCOMPARE(exam.Section(), QString());
}

void TestLookupsExam::nullColumnsReadAsTheirDefaults() {
    // RateA, Classification, WithPF, ProfFeeC and Status are NULL here, and RateH is not given at
    // all.
    m_db->connection().execute(
        QStringLiteral("INSERT INTO BUILD_FILE.tbcoZorExam (ZorExamID, ZorExam, SectionID, RateA, "
                       "RateB, Classification, WithPF, "
                       "ProfFeeA, ProfFeeB, ProfFeeC, Status) VALUES ('T001', 'TEST EXAM', 'PA', "
                       "NULL, 1234.57, NULL, NULL, "
                       "150, 150.5, NULL, NULL)"));
    clsLoadExam& exam = ExamLoader();
    exam.LoadExam(QStringLiteral("T001"));
    QVERIFY(exam.Found());
    QCOMPARE(exam.RateA().cents(), 0);
    // The stored 1234.57 becomes 123457 cents.
    QCOMPARE(exam.RateB().cents(), 123457);
    QCOMPARE(exam.RateH().cents(), 0);
    // A null Classification reads back as "A", unlike an unloaded record, whose Classification is
    // empty; a null Status reads as empty, and a null WithPF as false.
    QCOMPARE(exam.Classification(), QStringLiteral("A"));
    QVERIFY(!exam.WithPF());
    QCOMPARE(exam.Status(), QString());
    QCOMPARE(exam.ProfFeeA(), QStringLiteral("150"));
    // A fractional fee keeps its decimal, as "150.5", while the null ProfFeeC reads as "0".
    QCOMPARE(exam.ProfFeeB(), QStringLiteral("150.5"));
    QCOMPARE(exam.ProfFeeC(), QStringLiteral("0"));
}

void TestLookupsExam::notFoundResetsTheRecord() {
    clsLoadExam& exam = ExamLoader();
    exam.LoadExam(QStringLiteral("P010"));
    QVERIFY(exam.Found() && exam.WithPF());
    // Loading an unknown ID right after a found one must clear every field, not leave P010's
    // values behind.
    exam.LoadExam(QStringLiteral("NOSUCH"));
    QVERIFY(!exam.Found());
    QCOMPARE(exam.ExamID(), QString());
    QCOMPARE(exam.Exam(), QString());
    QCOMPARE(exam.RateA().cents(), 0);
    QCOMPARE(exam.RateH().cents(), 0);
    QCOMPARE(exam.Classification(), QString());
    QVERIFY(!exam.WithPF());
    QCOMPARE(exam.ProfFeeA(), QStringLiteral("0"));
}

void TestLookupsExam::releasedLoaderStartsAfresh() {
    ExamLoader().LoadExam(QStringLiteral("P001"));
    QVERIFY(ExamLoader().Found());
    // Once released, the next ExamLoader() call gives a record that has not loaded anything, even
    // though P001 was found just before.
    releaseExamLoader();
    QVERIFY(!ExamLoader().Found());
    QCOMPARE(ExamLoader().Exam(), QString());
}

PULMODESK_TEST_MAIN(TestLookupsExam)
#include "tst_lookups_exam.moc"
