// Generated histories of O'BRIEN's askings of one item at the ward, as the ward's programs, the
// pharmacy's and the emergency room's leave them: one to four askings at different moments, each
// with its rows in both request files or in one (deleted or never written), its quantity in each
// file as asked, NULL or '', its letters any the programs write, its dates in the forms the
// date reader takes, with and without request numbers, and another department's asking of the
// same item to the pharmacy beside them. The history knows which asking each row is. Through the
// windows' own roads (the department's charge, a line's result and its cancellation; the
// pharmacy status window's Revoke), no row of another asking or department changes, and what each
// road says is true of its asking's own rows.
#include <QTest>
#include <random>

#include "platform/Clock.h"
#include "tests/support/TestMain.h"
#include "tests/ward/WardRowsFixture.h"

using namespace wardrows;

namespace {

// One asking of the department's: its row of each file ("N3", "L5"; empty when the file holds
// none) and its moment.
struct Asking {
    QString communication, logBook;
    QDateTime at;
};

struct History {
    QStringList rows;  // in writeWardRow's form
    QList<Asking> askings;
    QString shown() const { return rows.join(QLatin1Char('\n')); }
    int askingOf(const QString& row) const {
        for (int k = 0; k < askings.size(); ++k)
            if (askings[k].communication == row || askings[k].logBook == row) return k;
        return -1;
    }
};

// The forms in which the ward's programs write a request date; a day alone names no time.
struct DateForm {
    const char* format;
    bool dayAlone;
};
constexpr DateForm kDateForms[] = {{"yyyy-MM-dd HH:mm:ss", false},
                                   {"yyyy-MM-dd HH:mm", false},
                                   {"yyyy-MM-dd HH:mm:ss.zzz", false},
                                   {"yyyy-MM-ddTHH:mm:ss", false},
                                   {"yyyy/MM/dd HH:mm:ss", false},
                                   {"M/d/yyyy h:mm:ss AP", false},
                                   {"M/d/yyyy h:mm AP", false},
                                   {"MM/dd/yyyy hh:mm:ss ap", false},
                                   {"M/d/yyyy H:mm:ss", false},
                                   {"M/d/yyyy h:mmAP", false},
                                   {"M/d/yyyy  h:mm AP", false},
                                   {"yyyy-MM-dd", true},
                                   {"M/d/yyyy", true}};

const QStringList kPendingLetters = {"", "~", " "};
const QStringList kEveryLetter = {"", "~", " ", "W", "C", "1", "X", "R"};

// Makes histories from one seed: the same histories at every run.
class HistoryMaker {
public:
    explicit HistoryMaker(quint32 seed) : random(seed) {}

    // A history of the department's own request of its ABG (`toPharmacy` false), or of its
    // askings of a medicine to the pharmacy or the central supply.
    History make(bool toPharmacy) {
        History history;
        const int askings = 1 + below(4);
        const int numbering = below(3);  // none, one number for all, a number each
        const QString serving = !toPharmacy     ? QStringLiteral("PA")
                                : below(4) == 0 ? QStringLiteral("CS")
                                                : QStringLiteral("PH");
        const QString item = toPharmacy ? QStringLiteral("100001") : QStringLiteral("P003");
        const QString revenue = toPharmacy ? QStringLiteral("PH") : QStringLiteral("PA");
        const QStringList communicationLetters =
            toPharmacy ? kEveryLetter : kPendingLetters + kPendingLetters + kEveryLetter;
        QList<QDateTime> moments = askingMoments(askings);
        QStringList communication, logBook;  // each file's rows without their numbers
        const auto number = [&](int k) {
            if (numbering == 0) return QStringList{"", "~", "  "}.at(below(3));
            return QString::number(toPharmacy ? 50010 : 50001) +
                   (numbering == 2 ? QString::number(k) : QString());
        };
        const auto rowOf = [&](const QString& letter, int k, const QString& quantity,
                               const QDateTime& at, const QString& to, const QString& asker) {
            return QStringList{letter,    number(k),
                               quantity,  dateText(at, moments),
                               QString(), QStringLiteral("01"),
                               to,        item,
                               revenue,   asker}
                .join(u'|');
        };
        for (int k = 0; k < askings; ++k) {
            const int written =
                below(10);  // in both files, the communication file only, the log book only
            const QString quantity = QString::number(1 + below(3));
            const auto asked = [&] {
                const int q = below(10);
                return q < 6 ? quantity : q < 8 ? QStringLiteral("~") : QString();
            };
            const QString asker = toPharmacy ? QStringLiteral("PA") : QStringLiteral("NS");
            if (written < 8)
                communication << QString::number(k) + u'|' +
                                     rowOf(communicationLetters.at(
                                               below(communicationLetters.size())),
                                           k, asked(), moments[k], serving, asker);
            if (written < 6 || written >= 8)
                logBook << QString::number(k) + u'|' +
                               rowOf(kEveryLetter.at(below(kEveryLetter.size())), k, asked(),
                                     moments[k], serving, asker);
            history.askings.append({QString(), QString(), moments[k]});
        }
        // The emergency room's asking of the same item to the pharmacy, at one of the
        // department's moments or another.
        if (below(10) < 7) {
            const QDateTime at =
                below(2) == 0 ? moments[below(askings)] : askingMoments(1, moments).first();
            for (QStringList* file : {&communication, &logBook})
                *file << QStringLiteral("-1|") + rowOf(kEveryLetter.at(below(kEveryLetter.size())),
                                                       0, QString::number(1 + below(3)), at,
                                                       QStringLiteral("PH"), QStringLiteral("ER"));
        }
        numberRows(history, communication, u'N');
        numberRows(history, logBook, u'L');
        return history;
    }

    int below(int n) { return int(random() % quint32(n)); }

private:
    // Moments at least three minutes apart from each other and from `others`.
    QList<QDateTime> askingMoments(int count, const QList<QDateTime>& others = {}) {
        QList<QDateTime> moments;
        while (moments.size() < count) {
            const QDateTime at(QDate(2026, 12, 10).addDays(below(4)),
                               QTime(0, 0).addSecs(below(24 * 3600)));
            const bool apart =
                std::all_of(others.cbegin(), others.cend(),
                            [&](const QDateTime& o) { return std::abs(o.secsTo(at)) >= 180; }) &&
                std::all_of(moments.cbegin(), moments.cend(),
                            [&](const QDateTime& o) { return std::abs(o.secsTo(at)) >= 180; });
            if (apart) moments << at;
        }
        return moments;
    }

    // `at` in one of the forms, a day alone only when no other asking is of its day (a day alone
    // agrees with any time of its day).
    QString dateText(const QDateTime& at, const QList<QDateTime>& moments) {
        const bool dayOfItsOwn =
            std::count_if(moments.cbegin(), moments.cend(),
                          [&](const QDateTime& o) { return o.date() == at.date(); }) == 1;
        for (;;) {
            const DateForm& form = kDateForms[below(int(std::size(kDateForms)))];
            if (form.dayAlone && !dayOfItsOwn) continue;
            return at.toString(QLatin1String(form.format));
        }
    }

    // Gives each row of one file its number, in an order of the file's own, and tells the
    // history which asking's row it is.
    void numberRows(History& history, QStringList& rows, QChar file) {
        std::shuffle(rows.begin(), rows.end(), random);
        for (int n = 0; n < rows.size(); ++n) {
            const QString name = file + QString::number(n + 1);
            const int asking = rows[n].section(u'|', 0, 0).toInt();
            history.rows << name + u'|' + rows[n].section(u'|', 1);
            if (asking < 0) continue;
            (file == u'N' ? history.askings[asking].communication
                          : history.askings[asking].logBook) = name;
        }
    }

    std::mt19937 random;
};

// A row's status letter as the model holds it ("~" NULL), read without its blanks.
QString letterOf(const QMap<QString, QString>& rows, const QString& row) {
    const QString letter = rows.value(row).section(u'|', 0, 0);
    return letter == QLatin1String("~") ? QString() : letter.trimmed();
}

bool processed(const QString& letter) {
    return letter == QLatin1String("1") || letter == QLatin1String("X");
}

constexpr int kHistories = 160;

}  // namespace

class TestWardHistories : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() {
        hospital.reset();
        Clock::setWorkstationClock({});
    }
    void theDepartmentsRoadsTakeEachAskingsOwnRows();
    void thePharmacyRevokeTakesEachAskingsOwnRows();

private:
    WardHospital hospital;
};

// Each history charged as the window shows it, then each line resulted (even histories) or
// cancelled (odd ones): the window lists each asking whose communication-file row is pending, the
// charge stamps that row and the asking's pending log-book row, and each line's result or
// cancellation marks those rows; no other row changes.
void TestWardHistories::theDepartmentsRoadsTakeEachAskingsOwnRows() {
    HistoryMaker maker(20261217);
    db::Connection& c = hospital.with({});
    for (int h = 0; h < kHistories; ++h) {
        const History history = maker.make(false);
        rewriteWardRows(c, history.rows);
        QMap<QString, QString> expected = wardRows(c);
        const auto failure = [&](const QString& what) {
            return QStringLiteral("history %1, %2:\n%3\nrows now: %4\nexpected: %5")
                .arg(h)
                .arg(what, history.shown(), shownRows(wardRows(c)), shownRows(expected));
        };
        QList<int> listed;
        for (int k = 0; k < history.askings.size(); ++k)
            if (!history.askings[k].communication.isEmpty() &&
                pendingLetter(letterOf(expected, history.askings[k].communication)))
                listed << k;
        std::sort(listed.begin(), listed.end(),
                  [&](int a, int b) { return history.askings[a].at < history.askings[b].at; });
        QStringList shown, listedRows;
        for (int k : listed) listedRows << history.askings[k].communication;
        ChargePosting charge = chargeAsShown(c, {}, &shown);
        // The user types a quantity where the ward wrote none.
        for (ChargeGridRow& line : charge.lines)
            if (line[ChargeColumn::Quantity].trimmed().toDouble() <= 0)
                line[ChargeColumn::Quantity] = QStringLiteral("1");
        QVERIFY2(shown == listedRows,
                 qPrintable(failure(QStringLiteral("listed ") + shown.join(u' '))));
        if (listed.isEmpty()) continue;

        const QString slip = WardHospital::chargeFirstTime(c, charge);
        if (QTest::currentTestFailed()) return;
        QHash<int, QStringList> stamped;  // by asking: the rows its charge stamped
        for (int k : listed) {
            stamped[k] << history.askings[k].communication;
            const QString logBook = history.askings[k].logBook;
            if (!logBook.isEmpty() && pendingLetter(letterOf(expected, logBook)))
                stamped[k] << logBook;
            expected = withRows(expected, stamped[k], QStringLiteral("X"), slip);
        }
        QVERIFY2(wardRows(c) == expected, qPrintable(failure(QStringLiteral("charged"))));

        const QStringList lines = requestLinesOf(c, slip);
        QCOMPARE(lines.size(), listed.size());
        for (int i = 0; i < lines.size(); ++i) {
            const int k = history.askingOf(rowName(charge.WardRows[i].communicationLineID));
            if (h % 2 == 0) {
                hospital.result(lines[i], QStringLiteral("P003"));
                expected = withRows(expected, stamped[k], QStringLiteral("W"));
            } else {
                QCOMPARE(hospital.cancel(lines[i]), QStringLiteral("Data Successfully Revoked."));
                expected = withRows(expected, stamped[k], QStringLiteral("R"));
            }
            QVERIFY2(wardRows(c) == expected,
                     qPrintable(failure(QStringLiteral("%1 of line %2")
                                            .arg(h % 2 == 0 ? QStringLiteral("result")
                                                            : QStringLiteral("cancellation"))
                                            .arg(i + 1))));
        }
    }
}

// Each listed line of the department's to the pharmacy or the central supply revoked in turn:
// refused as processed only when a row of its own asking is processed or paid, as already revoked
// when its row is revoked here, else its asking's rows revoked in both files; no other row changes.
void TestWardHistories::thePharmacyRevokeTakesEachAskingsOwnRows() {
    HistoryMaker maker(1217);
    db::Connection& c = hospital.with({});
    for (int h = 0; h < kHistories; ++h) {
        const History history = maker.make(true);
        rewriteWardRows(c, history.rows);
        QMap<QString, QString> expected = wardRows(c);
        QList<int> order;
        for (int k = 0; k < history.askings.size(); ++k)
            if (!history.askings[k].communication.isEmpty()) order << k;
        std::shuffle(order.begin(), order.end(), std::mt19937(h));
        for (int k : order) {
            const Asking& asking = history.askings[k];
            const QString own = letterOf(expected, asking.communication);
            const QString twin =
                asking.logBook.isEmpty() ? QString() : letterOf(expected, asking.logBook);
            RevocationOutcome outcome = RevocationOutcome::Revoked;
            if (processed(own))
                outcome = RevocationOutcome::Processed;
            else if (own == QLatin1String("R"))
                outcome = RevocationOutcome::AlreadyRevoked;
            else if (processed(twin))
                outcome = RevocationOutcome::Processed;
            else
                expected = withRows(expected,
                                    asking.logBook.isEmpty()
                                        ? QStringList{asking.communication}
                                        : QStringList{asking.communication, asking.logBook},
                                    QStringLiteral("R"));
            const qint64 line = lineOfRow(asking.communication);
            QVERIFY(statusListShows(c, line));
            const RevocationOutcome said = revokeRequestedLine(c, listedNow(c, line));
            const QMap<QString, QString> now = wardRows(c);
            QVERIFY2(said == outcome && now == expected,
                     qPrintable(QStringLiteral("history %1, Revoke of %2 answered %3, not %4:\n%5\n"
                                               "rows now: %6\nexpected: %7")
                                    .arg(h)
                                    .arg(asking.communication)
                                    .arg(int(said))
                                    .arg(int(outcome))
                                    .arg(history.shown(), shownRows(now), shownRows(expected))));
        }
    }
}

PULMODESK_TEST_MAIN(TestWardHistories)
#include "tst_wardhistories.moc"
