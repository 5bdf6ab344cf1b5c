#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/DatabaseErrors.h"
#include "platform/database/DbError.h"
#include "results/ResultRecord.h"
#include "services/ProgramContext.h"
#include "tests/results/ResultTestSupport.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

QVariantList entryCall(int valueCount) {
    QVariantList args{QStringLiteral("0"), QStringLiteral("1007")};
    for (int k = 3; k <= valueCount; ++k) args << QStringLiteral("v%1").arg(k);
    return args;
}

results::ResultToSave newResultOf1007() {
    results::ResultToSave r;
    r.hospNum = QStringLiteral(" 100005 ");
    r.idNum = QStringLiteral("260003");
    r.requestNum = QStringLiteral(" 1007 ");
    r.itemCode = QStringLiteral("P001");
    r.transDate = QDateTime(QDate(2026, 12, 10), QTime(14, 2, 10));
    r.resultDate = QDateTime(QDate(2026, 12, 14), QTime(8, 15));
    r.patientType = QStringLiteral("I");
    r.doctorCode = QStringLiteral("D002");
    r.interpretation = QStringLiteral("Normal.");
    for (int i = 0; i < 15; ++i) r.entryValues << QString::number(i);
    r.entryValues << QStringLiteral("D001") << QStringLiteral("PA001")
                  << QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    r.nurseRequestNum = QStringLiteral("1007");
    return r;
}

}  // namespace

class TestResultRecords : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { resetProgramContext(); }
    void entryRecordLayouts_data();
    void entryRecordLayouts();
    void resultDateMustBeADate_data();
    void resultDateMustBeADate();
    void aFailingStatementRollsTheSaveBackWhole();
};

void TestResultRecords::entryRecordLayouts_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("layout");     // "" when the count is refused
    QTest::addColumn<QStringList>("named");  // pulmonologist, EmployeeID, SampleNum, Result19
    QTest::newRow("site forms, 19") << 19 << "S" << QStringList{"v18", "v19", "", ""};
    QTest::newRow("default form, 20") << 20 << "S" << QStringList{"v18", "v19", "", ""};
    QTest::newRow("blood gas form, 28") << 28 << "G" << QStringList{"", "", "v3", "v28"};
    QTest::newRow("21 values") << 21 << "" << QStringList{};
}

void TestResultRecords::entryRecordLayouts() {
    QFETCH(int, count);
    QFETCH(QString, layout);
    QFETCH(QStringList, named);
    TestDatabase t;
    db::Connection& c = t.connection();
    QVariantList args = entryCall(count);
    if (count == 20) args[19] = QDateTime(QDate(2026, 12, 14), QTime(8, 0));
    if (layout.isEmpty()) {
        QVERIFY_THROWS_EXCEPTION(db::DbError,
                                 c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry"), args));
        QCOMPARE(resulttest::resultRows(c, 1007), 0);
        return;
    }
    c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoSaveEntry"), args);
    const db::RecordSet rs =
        c.call(QStringLiteral("CLINICAL_AREA.sp_PulmoRetrieveResults"), {QStringLiteral("1007")});
    QCOMPARE(rs.columns().mid(0, 3), (QStringList{"Layout", "requestnum", "Value1"}));
    QCOMPARE(rs.text(0), layout);
    QCOMPARE(rs.text(2), QStringLiteral("v3"));  // argument 3 at position 2
    QCOMPARE(rs.text(16), QStringLiteral("v17"));
    QCOMPARE((QStringList{rs.text("pulmonologist"), rs.text("EmployeeID"), rs.text("SampleNum"),
                          rs.text("Result19")}),
             named);
    QCOMPARE(rs.text("TimeCollect"),
             count == 20 ? QStringLiteral("2026-12-14 08:00:00") : QString());
}

void TestResultRecords::resultDateMustBeADate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("read");
    QTest::newRow("shown form") << "12/10/2026 02:02:10 PM"
                                << QDateTime(QDate(2026, 12, 10), QTime(14, 2, 10));
    QTest::newRow("typed without zeros")
        << "12/14/2026 8:15:00 AM" << QDateTime(QDate(2026, 12, 14), QTime(8, 15));
    QTest::newRow("date only") << "12/14/2026" << QDateTime(QDate(2026, 12, 14), QTime(0, 0));
    QTest::newRow("stored form") << "2026-12-14 20:15:00"
                                 << QDateTime(QDate(2026, 12, 14), QTime(20, 15));
    QTest::newRow("no date") << "YESTERDAY" << QDateTime();
    QTest::newRow("month 13") << "13/01/2026" << QDateTime();
}

void TestResultRecords::resultDateMustBeADate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, read);
    QCOMPARE(results::parseResultDate(text), read);
    // The procedure refuses a result date that is no date, rather than storing it.
    TestDatabase t;
    const QVariantList args{"0",  "100005", "260003", "1007", "P001", "2026-12-10 14:02:10",
                            text, "I",      "PA001",  "D002", ""};
    if (read.isValid()) {
        t.connection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosaveresult"), args);
        QCOMPARE(t.connection()
                     .open(QStringLiteral("SELECT resultdate FROM CLINICAL_AREA.tbPulmoResult "
                                          "WHERE requestnum = 1007"))
                     .text(0),
                 db::isoDateTime(read));
    } else {
        QVERIFY_THROWS_EXCEPTION(
            db::DbError,
            t.connection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosaveresult"), args));
    }
}

void TestResultRecords::aFailingStatementRollsTheSaveBackWhole() {
    TestDatabase t;
    db::Connection& c = t.connection();
    const results::ResultToSave r = newResultOf1007();
    int failures = 0;
    results::SavedResult first;
    for (int n = 1;; ++n) {
        db::failStatementAfter(n);
        try {
            first = results::saveResult(c, QStringLiteral("PA001"), r);
            QCOMPARE(first.mode, QStringLiteral("0"));
        } catch (const db::DbError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("injected failure")),
                     qPrintable(e.message()));
            ++failures;
            QCOMPARE(resulttest::resultRows(c, 1007), 0);
            QCOMPARE(resulttest::status(c, 1007), QStringLiteral("X"));
            QCOMPARE(resulttest::nurseStatus(c, QStringLiteral("tbNurseLogBook"),
                                             QStringLiteral("260003"), QStringLiteral("1007")),
                     QStringLiteral("X"));
            QCOMPARE(c.transactionDepth(), 0);
            continue;
        }
        db::failStatementAfter(0);
        break;
    }
    QVERIFY(failures >= 6);  // mode test, both records, the line, both nurse rows and more
    QCOMPARE(resulttest::status(c, 1007), QStringLiteral("W"));
    QCOMPARE(resulttest::nurseStatus(c, QStringLiteral("tbNurseLogBook"), QStringLiteral("260003"),
                                     QStringLiteral("1007")),
             QStringLiteral("W"));
    // Saved a second time by the window that saved it, the records are updated in mode "1".
    results::ResultToSave again = r;
    again.savedBefore = first.written;
    QCOMPARE(results::saveResult(c, QStringLiteral("PA001"), again).mode, QStringLiteral("1"));
    QCOMPARE(resulttest::resultRows(c, 1007), 2);
}

PULMODESK_TEST_MAIN(TestResultRecords)
#include "tst_resultrecords.moc"
