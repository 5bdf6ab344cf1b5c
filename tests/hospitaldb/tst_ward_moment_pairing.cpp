#include <QTest>
#include <QTime>

#include "hospitaldb/procedures/WardPairing.h"
#include "tests/support/TestMain.h"

using hospitaldb::OpenWardLine;

// Within one request the ward's two files pair by the moments their rows name, in rounds of one
// distance, the closest first: in a round the rows of equal quantity first across the whole
// round, then any, each communication-file row in its file's order taking the first free
// log-book row of its blocks of that distance, the earlier block first. A block whose rows are
// all taken brings the blocks beside it within reach, however many rows crowd into a minute.
class TestWardMomentPairing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundsTakeTheRowsTheRuleNames_data();
    void roundsTakeTheRowsTheRuleNames();
    void crowdedMomentsPairClosestFirst_data();
    void crowdedMomentsPairClosestFirst();
};

namespace {

// Rows of one request on December 1st, 2026, written "N3 10:00:01 2": the file (N the
// communication file, L the log book) and the row number, the time, the quantity ("-": none).
QList<OpenWardLine> requestRows(const QStringList& rows) {
    QList<OpenWardLine> lines;
    for (const QString& row : rows) {
        const QStringList f = row.split(u' ');
        OpenWardLine line;
        line.logBook = f[0].startsWith(u'L');
        line.id = f[0].mid(1).toLongLong();
        line.requestKey = QStringLiteral("K");
        line.dateKey = QStringLiteral("2026-12-01 ") + f[1];
        if (f[2] != QLatin1String("-")) line.quantityKey = f[2].toDouble();
        lines.append(line);
    }
    return lines;
}

// The pairs the pairing gives, "N1-L2", by communication-file row.
QStringList pairsOf(QList<OpenWardLine> lines) {
    hospitaldb::pairWardLines(lines);
    QList<std::pair<qint64, qint64>> pairs;
    for (const OpenWardLine& line : lines)
        if (!line.logBook && line.twin) pairs.append({line.id, line.twin});
    std::sort(pairs.begin(), pairs.end());
    QStringList named;
    for (const auto& [n, l] : pairs) named << QStringLiteral("N%1-L%2").arg(n).arg(l);
    return named;
}

// 10:00:00 moved by `ms` milliseconds, to the millisecond.
QString tenPlus(int ms) {
    return QTime(10, 0).addMSecs(ms).toString(QStringLiteral("HH:mm:ss.zzz"));
}

}  // namespace

void TestWardMomentPairing::roundsTakeTheRowsTheRuleNames_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("pairs");
    QTest::newRow("a paired block lets the next closest meet")
        << QStringList{"N1 10:00:00 1", "N2 10:00:00 1", "L1 10:00:01 1", "L2 10:00:05 1"}
        << QStringList{"N1-L1", "N2-L2"};
    QTest::newRow("a minute apart and no more")
        << QStringList{"N1 10:00:00 1", "N2 11:00:00 1", "L1 10:01:00 1", "L2 11:01:00.001 1"}
        << QStringList{"N1-L1"};
    QTest::newRow("the earlier block first at one distance")
        << QStringList{"N1 10:00:01 1", "N2 10:00:01 1", "L2 10:00:02 1", "L1 10:00:00 1"}
        << QStringList{"N1-L1", "N2-L2"};
    // L1 is as far from N1 as from N2; N2's equal quantity goes before N1's any.
    QTest::newRow("equal quantities first across the round")
        << QStringList{"N1 10:00:00 1", "N2 10:00:02 2", "L1 10:00:01 2", "L2 10:00:01 5"}
        << QStringList{"N1-L2", "N2-L1"};
    QTest::newRow("an equal quantity of the later block before any of the earlier")
        << QStringList{"N1 10:00:01 2", "N2 10:00:01 2", "N3 10:00:01 2", "L1 10:00:00 1",
                       "L2 10:00:02 2"}
        << QStringList{"N1-L2", "N2-L1"};
    QTest::newRow("no quantity is no equal quantity")
        << QStringList{"N1 10:00:00 5", "N2 10:00:00 -", "L1 10:00:00 -", "L2 10:00:00 9"}
        << QStringList{"N1-L1", "N2-L2"};
}

void TestWardMomentPairing::roundsTakeTheRowsTheRuleNames() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, pairs);
    QCOMPARE(pairsOf(requestRows(rows)), pairs);
}

void TestWardMomentPairing::crowdedMomentsPairClosestFirst_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("pairs");
    constexpr int kRows = 300;
    QStringList oneMoment, logBookApart, communicationApart, logBookAround, pairs, aroundPairs;
    for (int row = 1; row <= kRows; ++row) {
        const QString n = QStringLiteral("N%1 ").arg(row), l = QStringLiteral("L%1 ").arg(row);
        oneMoment << n + tenPlus(0) + QStringLiteral(" 1");
        logBookApart << l + tenPlus(row) + QStringLiteral(" 1");
        communicationApart << n + tenPlus(row) + QStringLiteral(" 1");
        // L1 a millisecond before, L2 a millisecond after, L3 two before, and so on.
        const int away = (row + 1) / 2;
        logBookAround << l + tenPlus(row % 2 ? -away : away) + QStringLiteral(" 1");
        pairs << QStringLiteral("N%1-L%1").arg(row);
    }
    QTest::newRow("the communication file's at one moment") << oneMoment + logBookApart << pairs;
    QTest::newRow("the log book's at one moment")
        << QStringList(oneMoment).replaceInStrings(QStringLiteral("N"), QStringLiteral("L")) +
               communicationApart
        << pairs;
    QTest::newRow("the log book's on both sides") << oneMoment + logBookAround << pairs;
    QTest::newRow("both files' a millisecond apart") << communicationApart + logBookApart << pairs;
}

void TestWardMomentPairing::crowdedMomentsPairClosestFirst() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, pairs);
    QCOMPARE(pairsOf(requestRows(rows)), pairs);
}

PULMODESK_TEST_MAIN(TestWardMomentPairing)
#include "tst_ward_moment_pairing.moc"
