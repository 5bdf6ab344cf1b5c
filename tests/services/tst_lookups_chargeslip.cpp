/*
 * Tests charge-slip numbering and the slip print buffer, using a fresh logged-in database for each
 * test. NextChargeSlip and drawChargeSlipCounter read the single counter row in tbPulmoSlip and
 * advance it. The tests check that numbers stay unique across two connections, are held while a
 * transaction is open, are handed out again after a rollback, and that a missing counter row fails
 * cleanly. ShowNextChargeSlip is checked against the label of a main-window double. The
 * print-buffer test checks that appendSlipPrintLine and ClearChargeSlipTable only touch rows keyed
 * by the calling connection's runLoginSequence.
 */
#include <QLabel>
#include <QTest>

#include "platform/Clock.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/LoginRecord.h"
#include "services/lookups/ChargeSlipCounter.h"
#include "services/lookups/SlipPrintBuffer.h"
#include "tests/support/MainWindowHooksDouble.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

class TestLookupsChargeSlip : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_db->logIn();
    }
    void cleanup() { m_db.reset(); }
    void nextSlipTakesAndAdvancesTheCounter();
    void twoWorkstationsNeverShareANumber();
    void anOpenPostingHoldsTheCounter();
    void rolledBackPostingConsumesNoNumber();
    void missingCounterRowIsAnError();
    void nextSlipLabel();
    void printBufferIsKeptPerSession();

private:
    db::Connection& c() { return m_db->connection(); }
    // Reads the stored counter through the given connection, so a test can look at it from either
    // workstation and see what that connection has committed.
    qint64 counter(db::Connection& connection) {
        return connection.open(QStringLiteral("SELECT chargeslip FROM CLINICAL_AREA.tbPulmoSlip"))
            .value(0)
            .toLongLong();
    }
    std::unique_ptr<TestDatabase> m_db;
};

void TestLookupsChargeSlip::nextSlipTakesAndAdvancesTheCounter() {
    // Worked example: with the counter at 57, the slip number is that value wrapped as "C57R" and
    // the stored counter moves on to 58, so a draw returns the value before the increment.
    c().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = 57"));
    QCOMPARE(NextChargeSlip(), QStringLiteral("C57R"));
    QCOMPARE(counter(c()), 58);
}

void TestLookupsChargeSlip::twoWorkstationsNeverShareANumber() {
    auto other = m_db->openAnother();
    const qint64 first = counter(c());
    QSet<qint64> drawn;
    for (int i = 0; i < 20; ++i) {
        // Each pass draws once with no explicit transaction on one connection and once inside a
        // transaction on the other, swapping roles by the parity of i, so 20 passes make 40 draws.
        drawn.insert(drawChargeSlipCounter(i % 2 ? *other : c()));
        // A posting on the other workstation draws inside its own transaction.
        db::Transaction posting(i % 2 ? c() : *other);
        drawn.insert(drawChargeSlipCounter(i % 2 ? c() : *other));
        posting.commit();
    }
    // Forty distinct values running from first to first + 39 mean the draws cover the range with
    // no repeat and no gap.
    QCOMPARE(drawn.size(), 40);
    QCOMPARE(*std::min_element(drawn.begin(), drawn.end()), first);
    QCOMPARE(*std::max_element(drawn.begin(), drawn.end()), first + 39);
    // Read through the second connection, so this also shows the last committed increment is
    // visible there.
    QCOMPARE(counter(*other), first + 40);
}

void TestLookupsChargeSlip::anOpenPostingHoldsTheCounter() {
    auto other = m_db->openAnother();
    // SQLite waits up to 200 ms for a lock before failing, so the blocked draw below raises
    // DbError quickly instead of hanging the test.
    other->execute(QStringLiteral("PRAGMA busy_timeout = 200"));
    const qint64 first = counter(c());
    // The draw inside this open transaction keeps the counter row locked until the commit.
    c().beginTrans();
    QCOMPARE(NextChargeSlip(), QStringLiteral("C%1R").arg(first));
    // The other workstation cannot draw while this posting is open, so it cannot read the
    // same number; it waits (here: gives up) instead.
    QVERIFY_THROWS_EXCEPTION(db::DbError, drawChargeSlipCounter(*other));
    c().commitTrans();
    // After the commit the other connection gets the next number, first + 1, so the held draw was
    // neither lost nor repeated.
    QCOMPARE(drawChargeSlipCounter(*other), first + 1);
}

void TestLookupsChargeSlip::rolledBackPostingConsumesNoNumber() {
    const qint64 first = counter(c());
    c().beginTrans();
    // An unrelated insert in the same transaction; the rollback below undoes it together with the
    // counter increment.
    c().execute(QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tbPulmoCounters (CounterID, NextValue) VALUES ('T', 1)"));
    QCOMPARE(NextChargeSlip(), QStringLiteral("C%1R").arg(first));
    QCOMPARE(c().transactionDepth(), 1);  // the draw's savepoint is released
    c().rollbackTrans();
    // The rollback also undoes the increment, so the same number is drawn again next.
    QCOMPARE(counter(c()), first);
    QCOMPARE(NextChargeSlip(), QStringLiteral("C%1R").arg(first));
}

void TestLookupsChargeSlip::missingCounterRowIsAnError() {
    c().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoSlip"));
    // With the counter row gone, the draw throws, and a transaction depth of 0 afterwards shows
    // the failed draw left no transaction or savepoint open.
    QVERIFY_THROWS_EXCEPTION(db::DbError, NextChargeSlip());
    QCOMPARE(c().transactionDepth(), 0);
}

void TestLookupsChargeSlip::nextSlipLabel() {
    c().execute(QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoSlip SET chargeslip = 1234"));
    ShowNextChargeSlip();  // no main window yet: nothing to show it on
    MainWindowHooksDouble main;
    QLabel* label = main.lblChargeslip();
    label->setText(QStringLiteral("old"));
    ShowNextChargeSlip();
    // The label shows the bare counter value, without the "C…R" wrapping that NextChargeSlip adds.
    QCOMPARE(label->text(), QStringLiteral("1234"));
    c().execute(QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoSlip"));
    // With no counter row, showing must not throw, and the label keeps its last text instead of
    // being cleared.
    ShowNextChargeSlip();
    QCOMPARE(label->text(), QStringLiteral("1234"));
}

void TestLookupsChargeSlip::printBufferIsKeptPerSession() {
    // A second workstation with its own log-in record.
    auto other = m_db->openAnother();
    // Gives the second connection its own log-in record; the next check confirms the two sessions
    // have different runLoginSequence values, which every per-session check below relies on.
    writeLoginRecord(*other, QStringLiteral("PA002"), Clock::workstationNow());
    QVERIFY(!c().runLoginSequence.isNull());
    QVERIFY(other->runLoginSequence != c().runLoginSequence);

    // Lists one session's buffer rows as code, "x", and quantity text in LineNo order, filtered by
    // that connection's runLoginSequence; for example, P001 with quantity "2.00" is expected to
    // read back as "P001x2", and an empty quantity as "200001x".
    const auto lines = [](db::Connection& connection) {
        QStringList items;
        const db::RecordSet rs = connection.open(
            QStringLiteral("SELECT ItemCode, Quantity FROM CLINICAL_AREA.tbPulmoChargeSlip "
                           "WHERE LoginSeq = ? ORDER BY LineNo"),
            {connection.runLoginSequence});
        for (int r = 0; r < rs.recordCount(); ++r)
            items << rs.at(r, 0).toString() + QLatin1Char('x') + db::textOf(rs.at(r, 1));
        return items;
    };
    appendSlipPrintLine(*other, {QStringLiteral("P002"),
                                 QStringLiteral("SPIROMETRY (SIMPLE)"),
                                 1,
                                 {},
                                 Money::fromCents(80000),
                                 QStringLiteral("PA002"),
                                 QString()});
    // This clear runs after the other session's P002 line was written, and that line must survive
    // it.
    ClearChargeSlipTable();
    appendSlipPrintLine(c(), {QStringLiteral("P001"),
                              QStringLiteral("SPIROMETRY"),
                              QStringLiteral("2.00"),
                              {},
                              Money::fromCents(300000),
                              QStringLiteral("PA001"),
                              QString()});
    appendSlipPrintLine(c(), {QStringLiteral("200001"),
                              QStringLiteral("NEBULIZER KIT ADULT"),
                              QString(),
                              {},
                              Money::fromCents(15000),
                              QStringLiteral("PA001"),
                              QString()});
    QCOMPARE(lines(c()), (QStringList{"P001x2", "200001x"}));
    QCOMPARE(lines(*other), QStringList{"P002x1"});
    // Emptying the buffer before the next slip leaves the other workstation's lines alone.
    ClearChargeSlipTable();
    QVERIFY(lines(c()).isEmpty());
    QCOMPARE(lines(*other), QStringList{"P002x1"});
    // A figure past the program's limit is refused, not stored as some other number.
    for (const SlipPrintLine& beyond : {SlipPrintLine{QStringLiteral("P001"),
                                                      QString(),
                                                      QStringLiteral("100000000000000000000"),
                                                      {},
                                                      Money(),
                                                      QString(),
                                                      QString()},
                                        SlipPrintLine{QStringLiteral("P001"),
                                                      QString(),
                                                      1,
                                                      {},
                                                      Money::beyondLimit(),
                                                      QString(),
                                                      QString()}})
        QVERIFY_THROWS_EXCEPTION(db::DbError, appendSlipPrintLine(c(), beyond));
    QVERIFY(lines(c()).isEmpty());

    // With its log-in sequence cleared, the second connection has no session, and appending must
    // throw rather than store a line under a null key.
    other->runLoginSequence = QVariant();
    const SlipPrintLine orphan{
        QStringLiteral("P002"), QString(), 1, {}, Money(), QString(), QString()};
    QVERIFY_THROWS_EXCEPTION(db::DbError, appendSlipPrintLine(*other, orphan));
}

PULMODESK_TEST_MAIN(TestLookupsChargeSlip)
#include "tst_lookups_chargeslip.moc"
