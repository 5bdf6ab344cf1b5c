// O'BRIEN's ward requests (admission 260002) with their rows in the ward's two request files
// written as the ward's programs, the pharmacy's and this program's earlier versions leave them.
// Each shape is listed by the inbox, charged on the first save for what the window showed, with
// that asking's row of each file stamped with the slip and no other row of any department
// touched; each request line's result then marks its own rows and no others, an exam's
// cancellation revokes its own rows and no others, the inbox's Revoke revokes the request's pending
// lines of both files, and the pharmacy status window's Revoke a pharmacy line and its own twin.
#include <QTest>

#include "platform/Clock.h"
#include "tests/support/TestMain.h"
#include "tests/ward/WardRowsFixture.h"

using namespace wardrows;

namespace {

const QString kSameDay = QStringLiteral("2026-12-13 22:15:00");

// The department's communication-file rows of `rows` that are pending, in the order the window
// lists them (by request date as stored, then row).
QStringList pendingCommunicationRows(const QStringList& rows) {
    QList<std::pair<QString, int>> pending;
    for (const QString& row : rows) {
        const QStringList f = row.split(u'|');
        if (f[0].startsWith(u'N') && servingDepartment(f) == QLatin1String("PA") &&
            !QStringList{"X", "W", "R", "1", "C"}.contains(f[1].trimmed()))
            pending.append({f[4], f[0].mid(1).toInt()});
    }
    std::sort(pending.begin(), pending.end());
    QStringList ids;
    for (const auto& [date, line] : pending) ids << QStringLiteral("N%1").arg(line);
    return ids;
}

}  // namespace

class TestWardPairing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        Clock::setWorkstationClock([] { return QDateTime(QDate(2026, 12, 14), QTime(9, 0)); });
    }
    void cleanupTestCase() { Clock::setWorkstationClock({}); }
    void cleanup() { hospital.reset(); }
    void everyRoadTakesTheAskingsOwnRows_data();
    void everyRoadTakesTheAskingsOwnRows();
    void aRowWrittenAnewSinceTheChargeIsNotTaken();
    void theSaveComparesTheMomentShown_data();
    void theSaveComparesTheMomentShown();
    void aChargedRowTheWardWroteAgainIsFound_data();
    void aChargedRowTheWardWroteAgainIsFound();
    void theSlipsRowsStayWithTheirOwnLines_data();
    void theSlipsRowsStayWithTheirOwnLines();

private:
    db::Connection& hospitalWith(const QStringList& rows) { return hospital.with(rows); }
    static QString chargeFirstTime(db::Connection& c, const ChargePosting& charge) {
        return WardHospital::chargeFirstTime(c, charge);
    }
    void eachLineTakesItsOwnRows(const QString& road, const QStringList& rows,
                                 const QStringList& rewrite, bool typedOverSecond,
                                 const QStringList& own);

    WardHospital hospital;
};

void TestWardPairing::everyRoadTakesTheAskingsOwnRows_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("keep");             // the shown lines charged; all when empty
    QTest::addColumn<QStringList>("charged");          // each charged line's rows: "N1+L2", or "N1"
    QTest::addColumn<QString>("code");                 // the request the inbox revokes
    QTest::addColumn<QStringList>("revoked");          // the rows it revokes
    QTest::addColumn<QStringList>("meanwhile");        // rows the ward writes after the window read
    QTest::addColumn<QString>("typed");                // a quantity typed over the first line
    QTest::addColumn<QString>("pharmacyLine");         // a line the pharmacy status window revokes
    QTest::addColumn<QStringList>("pharmacyRevoked");  // the rows it revokes; none: processed
    struct Shape {
        QStringList keep = {};
        QString code = QStringLiteral("01");
        QStringList revoked = {};  // the charged rows when empty
        QStringList meanwhile = {};
        QString typed = {};
        QString pharmacyLine = {};
        QStringList pharmacyRevoked = {};
    };
    const auto row = [](const char* tag, const QStringList& rows, const QStringList& charged,
                        const Shape& shape = {}) {
        QStringList chargedRows;
        for (const QString& line : charged) chargedRows << line.split(u'+');
        QTest::newRow(tag) << rows << shape.keep << charged << shape.code
                           << (shape.revoked.isEmpty() ? chargedRows : shape.revoked)
                           << shape.meanwhile << shape.typed << shape.pharmacyLine
                           << shape.pharmacyRevoked;
    };
    const QString d = kSameDay;
    const QString later = QStringLiteral("2026-12-13 22:30:00");
    // Controls: the log book in the order written, a request asked again on a later day.
    row("natural order", {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"}, {"N1+L1"});
    row("asked again on a later day",
        {"N1|W|50001|1|" + d + "|C4990PA", "L1|W|50001|1|" + d + "|C4990PA",
         "N2||50001|1|2026-12-14 07:00:00|", "L2||50001|1|2026-12-14 07:00:00|"},
        {"N2+L2"});
    // Asked again under one number at the same date, the log book holding the resulted first
    // asking's row after the new one's; its dates stored as a day, or not at all.
    for (const auto& [tag, logDate] :
         {std::pair{"asked again at the same date", kSameDay.toLatin1()},
          std::pair{"...dates a day", QByteArray("2026-12-13")},
          std::pair{"...dates NULL", QByteArray("~")}})
        row(tag,
            {"N1|W|50001|1|" + d + "|C4990PA", "N2||50001|1|" + d + "|",
             "L2||50001|1|" + QString::fromLatin1(logDate) + "|",
             "L3|W|50001|1|" + QString::fromLatin1(logDate) + "|C4990PA"},
            {"N2+L2"});
    row("first asking revoked in both files, asked again",
        {"N1|R|50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L2||50001|1|" + d + "|",
         "L3|R|50001|1|" + d + "|"},
        {"N2+L2"});
    row("log-book line revoked at the ward", {"N1||50001|1|" + d + "|", "L1|R|50001|1|" + d + "|"},
        {"N1"});
    row("log-book line already charged",
        {"N1||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA"}, {"N1"});
    row("an equal asking charged, its communication-file row gone",
        {"N2||50001|1|" + d + "|", "L1|X|50001|1|" + d + "|C4990PA", "L2||50001|1|" + d + "|"},
        {"N2+L2"});
    // The earlier version charged the line of quantity 2 and stamped the log book's line of
    // quantity 1.
    row("as the earlier version left them",
        {"N1||50001|1|" + d + "|", "N2|X|50001|2|" + d + "|C4990PA", "L1||50001|2|" + d + "|",
         "L2|X|50001|1|" + d + "|C4990PA"},
        {"N1+L1"});
    row("log-book quantity NULL", {"N1||50001|1|" + d + "|", "L1||50001|~|" + d + "|"}, {"N1+L1"});
    row("log-book quantity empty", {"N1||50001|1|" + d + "|", "L1||50001||" + d + "|"}, {"N1+L1"});
    row("log-book quantity corrected", {"N1||50001|1|" + d + "|", "L1||50001|2|" + d + "|"},
        {"N1+L1"});
    row("asked again, one log-book line of two",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + d + "|", "L1||50001|1|" + d + "|"},
        {"N1+L1", "N2"});
    row("two requests without numbers",
        {"N1|||1|" + d + "||01", "N2|||1|" + d + "||02", "L1|||1|" + d + "||02",
         "L2|||1|" + d + "||01"},
        {"N1+L2", "N2+L1"}, {.code = QStringLiteral("02"), .revoked = {"N2", "L1"}});
    row("number NULL", {"N1||~|1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1+L1"});
    row("number NULL and empty", {"N1||~|1|" + d + "|", "L1|||1|" + d + "|"}, {"N1+L1"});
    row("number blanks and NULL", {"N1||  |1|" + d + "|", "L1||~|1|" + d + "|"}, {"N1+L1"});
    // The user keeps one of two askings: the dates, then the quantities, pick its twin.
    const QStringList everyRow = {"N1", "N2", "L1", "L2"};
    row("the log book in the other order, by date",
        {"N1||50001|1|" + d + "|", "N2||50001|1|2026-12-14 07:00:00|",
         "L1||50001|1|2026-12-14 07:00:00|", "L2||50001|1|" + d + "|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    row("the log book in the other order, by quantity",
        {"N1||50001|1|" + d + "|", "N2||50001|2|" + d + "|", "L1||50001|2|" + d + "|",
         "L2||50001|1|" + d + "|"},
        {"N2+L1"}, {.keep = {"N2"}, .revoked = everyRow});

    // A line of a revenue code other than the department's, its supplies' or its medicines'.
    row("oxygen",
        {"N1||50009|4|" + d + "||01|PA|OX001|OX", "L1||50009|4|" + d + "||01|PA|OX001|OX"},
        {"N1+L1"});
    // The department's salbutamol line beside the pharmacy's line of the same item, as a ward
    // program with numbers and one without leaves them.
    const QString salbutamol = QStringLiteral("||01|PA|100001|PH");
    const QString pharmacy = QStringLiteral("||01|PH|100001|PH");
    row("another department's line, numbers of their own",
        {"N1||50004|3|" + d + salbutamol, "N2||50010|3|" + d + pharmacy,
         "L2||50010|3|" + d + pharmacy, "L1||50004|3|" + d + salbutamol},
        {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});
    row("another department's line, both without numbers at one date",
        {"N1|||3|" + d + salbutamol, "N2|||3|" + d + pharmacy, "L1|||3|" + d + pharmacy,
         "L2|||3|" + d + salbutamol},
        {"N1+L2"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L1"}});
    row("another department's line, the department's without a log-book line",
        {"N1|||3|" + d + salbutamol, "N2|||3|" + d + pharmacy, "L2|||3|" + d + pharmacy}, {"N1"},
        {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});

    // Two askings on one slip, their rows crossed: the communication file's written out of date
    // order, the log book's quantities NULL, a quantity typed over the first line.
    row("two askings on one slip, written out of date order",
        {"N1||50001|1|" + later + "|", "N2||50001|1|" + d + "|", "L1||50001|1|" + d + "|",
         "L2||50001|1|" + later + "|"},
        {"N2+L1", "N1+L2"});
    row("two askings on one slip, log-book quantities NULL",
        {"N1||50001|1|" + d + "|", "N2||50001|2|" + later + "|", "L1||50001|~|" + d + "|",
         "L2||50001|~|" + later + "|"},
        {"N1+L1", "N2+L2"});
    row("two askings on one slip, a quantity typed",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|", "L1||50001|1|" + d + "|",
         "L2||50001|1|" + later + "|"},
        {"N1+L1", "N2+L2"}, {.typed = QStringLiteral("2")});
    // The log book's line of the first asking written after the window read the request.
    row("a log-book line written late",
        {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|", "L2||50001|1|" + later + "|"},
        {"N1+L3", "N2+L2"},
        {.revoked = {"N1", "N2", "L2"}, .meanwhile = {"L3||50001|1|" + d + "|"}});
    // A ward program writing 12-hour dates beside one writing the stored form, and a day alone.
    row("12-hour dates in the log book",
        {"N1||50001|1|2026-12-13 09:00:00|", "N2||50001|1|2026-12-13 13:00:00|",
         "L1||50001|1|12/13/2026 01:00 PM|", "L2||50001|1|12/13/2026 09:00 AM|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    row("a day alone before the times of that day",
        {"N1||50001|1|2026-12-13|", "N2||50001|1|2026-12-13 08:00:00|",
         "L1||50001|1|12/13/2026 08:00 AM|", "L2||50001|1|12/13/2026|"},
        {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});
    // Two askings on one day, the log book's rows in the other order and its dates in another
    // common form: each asking takes its own row by the time of day.
    for (const auto& [tag, at1530, at1515] :
         {std::tuple{"dates with fractions of a second", "2026-12-13 22:30:00.000",
                     "2026-12-13 22:15:00.000"},
          std::tuple{"dates without seconds", "2026-12-13 22:30", "2026-12-13 22:15"},
          std::tuple{"dates with a T", "2026-12-13T22:30:00", "2026-12-13T22:15:00"},
          std::tuple{"dates with slashes", "2026/12/13 22:30:00", "2026/12/13 22:15:00"}})
        row(tag,
            {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|",
             "L1||50001|1|" + QString::fromLatin1(at1530) + "|",
             "L2||50001|1|" + QString::fromLatin1(at1515) + "|"},
            {"N1+L2"}, {.keep = {"N1"}, .revoked = everyRow});

    // The serving department as other programs write it: padded, in lower case, in one file or
    // both. The department's line is still the department's; the pharmacy's and the central
    // supply's lines are still theirs, listed by the status window and revoked in both files.
    for (const char* department : {"pa", " PA"})
        row(qPrintable(
                QStringLiteral("the log book's department '%1'").arg(QLatin1String(department))),
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "||01|" + department}, {"N1+L1"});
    for (const auto& [tag, communication, logBook] :
         {std::tuple{"the log book's pharmacy 'PH '", "PH", "PH "},
          std::tuple{"the log book's pharmacy ' PH'", "PH", " PH"},
          std::tuple{"the log book's pharmacy 'ph'", "PH", "ph"},
          std::tuple{"the log book's central supply 'CS '", "CS", "CS "},
          std::tuple{"both files' pharmacy 'ph '", "ph ", "ph "}})
        row(tag,
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|",
             "N2||50010|3|" + d + "||01|" + communication + "|100001|PH",
             "L2||50010|3|" + d + "||01|" + logBook + "|100001|PH"},
            {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2", "L2"}});
    // The pharmacy's program marks one file at a time: a line listed pending whose log-book row
    // it has processed or paid is left as it is in both files.
    for (const char* letter : {"1", "X"})
        row(qPrintable(
                QStringLiteral("the pharmacy's log-book row '%1'").arg(QLatin1String(letter))),
            {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|", "N2||50010|3|" + d + pharmacy,
             "L2|" + QString::fromLatin1(letter) + "|50010|3|" + d + pharmacy},
            {"N1+L1"}, {.pharmacyLine = "N2"});
    // Asked twice under one number, the first asking processed in the log book only: its Revoke
    // never takes the second asking's pending row for it.
    row("the first of two pharmacy askings processed in the log book only",
        {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|", "N2||50010|3|" + d + pharmacy,
         "N3||50010|3|" + later + pharmacy, "L2|X|50010|3|" + d + pharmacy,
         "L3||50010|3|" + later + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N2"});

    // A pharmacy or central-supply line asked again an hour later, a row of one asking missing,
    // extra or without a quantity in one file: each asking is paired by its moment, so the Revoke
    // takes the line's own rows, says it revoked only when they are revoked, and refuses only for
    // its own processed row.
    const QStringList department = {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"};
    const QString at1620 = QStringLiteral("2026-12-13 16:20:00");
    const QString at1720 = QStringLiteral("2026-12-13 17:20:00");
    for (const auto& [letter, serving] :
         {std::pair{"X", "PH"}, std::pair{"1", "PH"}, std::pair{"X", "CS"}}) {
        const QString to = QStringLiteral("||01|%1|100001|PH").arg(QLatin1String(serving));
        row(qPrintable(QStringLiteral("%1 asked again, the first asking's log-book row deleted, "
                                      "the second's '%2'")
                           .arg(QLatin1String(serving), QLatin1String(letter))),
            department +
                QStringList{"N2||50010|3|" + at1620 + to, "N3||50010|3|" + at1720 + to,
                            "L3|" + QString::fromLatin1(letter) + "|50010|3|" + at1720 + to},
            {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2"}});
    }
    row("asked again, the first asking's log-book row and the second's communication-file row "
        "deleted",
        department +
            QStringList{"N2||50010|3|" + at1620 + pharmacy, "L3|X|50010|3|" + at1720 + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2"}});
    for (const char* letter : {"X", "R", ""})
        row(qPrintable(QStringLiteral("asked again, the first asking's communication-file row "
                                      "deleted, its log-book row '%1'")
                           .arg(QLatin1String(letter))),
            department +
                QStringList{"L2|" + QString::fromLatin1(letter) + "|50010|3|" + at1620 + pharmacy,
                            "N3||50010|3|" + at1720 + pharmacy, "L3||50010|3|" + at1720 + pharmacy},
            {"N1+L1"}, {.pharmacyLine = "N3", .pharmacyRevoked = {"N3", "L3"}});
    row("asked again, the first asking's log-book quantity NULL",
        department +
            QStringList{"N2||50010|2|" + at1620 + pharmacy, "N3||50010|2|" + at1720 + pharmacy,
                        "L2||50010|~|" + at1620 + pharmacy, "L3||50010|2|" + at1720 + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N3", .pharmacyRevoked = {"N3", "L3"}});
    row("an extra earlier log-book row of the pharmacy line",
        department + QStringList{"L2||50010|3|2026-12-13 08:00:00" + pharmacy,
                                 "N3||50010|3|" + at1620 + pharmacy,
                                 "L3||50010|3|" + at1620 + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N3", .pharmacyRevoked = {"N3", "L3"}});
    row("three pharmacy askings without numbers, the second paid in the log book only",
        department +
            QStringList{
                "N2|1||1|2026-12-10 08:00:00" + pharmacy, "L2|1||1|2026-12-10 08:00:00" + pharmacy,
                "N3|||1|2026-12-11 08:00:00" + pharmacy, "L3|1||1|2026-12-11 08:00:00" + pharmacy,
                "N4|||1|2026-12-14 08:00:00" + pharmacy, "L4|||1|2026-12-14 08:00:00" + pharmacy},
        {"N1+L1"}, {.pharmacyLine = "N4", .pharmacyRevoked = {"N4", "L4"}});
    // The emergency room asked the pharmacy for the same item at the same time, without numbers
    // as the department did: its rows are never the department's line's.
    for (const char* letter : {"", "X"})
        row(qPrintable(QStringLiteral("another department's asking of the item, the department's "
                                      "log-book row missing, the other's '%1'")
                           .arg(QLatin1String(letter))),
            department +
                QStringList{
                    "N2|||3|" + at1620 + pharmacy, "N3|||3|" + at1620 + pharmacy + "|ER",
                    "L3|" + QString::fromLatin1(letter) + "||3|" + at1620 + pharmacy + "|ER"},
            {"N1+L1"}, {.pharmacyLine = "N2", .pharmacyRevoked = {"N2"}});

    // The department's own request asked twice, at 22:15 and at 06:00 the next morning, a row of
    // the first asking missing, without a quantity, or an extra log-book row: each charge stamps
    // its own asking's rows, and the inbox's Revoke revokes each asking's own.
    const QString nextMorning = QStringLiteral("2026-12-14 06:00:00");
    const QStringList second = {"N20||50001|1|" + nextMorning + "|",
                                "L20||50001|1|" + nextMorning + "|"};
    row("asked twice, the first asking's log-book row deleted",
        QStringList{"N1||50001|1|" + d + "|"} + second, {"N1", "N20+L20"});
    for (const char* quantity : {"~", ""})
        row(qPrintable(QStringLiteral("asked twice, the first asking's log-book quantity '%1'")
                           .arg(QLatin1String(quantity))),
            QStringList{"N1||50001|1|" + d + "|",
                        "L1||50001|" + QString::fromLatin1(quantity) + "|" + d + "|"} +
                second,
            {"N1+L1", "N20+L20"});
    row("asked twice, an extra log-book row of the request that morning",
        QStringList{"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|",
                    "L30||50001|1|2026-12-13 08:00:00|"} +
            second,
        {"N1+L1", "N20+L20"});
}

void TestWardPairing::everyRoadTakesTheAskingsOwnRows() {
    QFETCH(QStringList, rows);
    QFETCH(QStringList, keep);
    QFETCH(QStringList, charged);
    QFETCH(QString, code);
    QFETCH(QStringList, revoked);
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, typed);
    QFETCH(QString, pharmacyLine);
    QFETCH(QStringList, pharmacyRevoked);
    QHash<QString, QStringList> rowsOfLine;  // each charged line's rows, by its own
    for (const QString& line : charged)
        rowsOfLine.insert(line.section(u'+', 0, 0), line.split(u'+'));

    for (const char* road : {"result", "cancellation"}) {
        db::Connection& c = hospitalWith(rows);
        // The inbox lists the request, and the window shows each pending line once.
        QVERIFY(inboxLists(c, QStringLiteral("260002")));
        QStringList shown;
        chargeAsShown(c, {}, &shown);
        QCOMPARE(shown, pendingCommunicationRows(rows));

        const ChargePosting charge = chargeAsShown(c, keep, nullptr, typed);
        for (const QString& row : meanwhile) writeWardRow(c, row);
        const QMap<QString, QString> before = wardRows(c);
        const QString slip = chargeFirstTime(c, charge);
        if (QTest::currentTestFailed()) return;
        QMap<QString, QString> expected = before;
        for (const QStringList& own : std::as_const(rowsOfLine))
            expected = withRows(expected, own, QStringLiteral("X"), slip);
        QCOMPARE(wardRows(c), expected);
        // Charged once: the same window's second save is refused, and the inbox lists the
        // request only while a line of it is left.
        QVERIFY_THROWS_EXCEPTION(WardRequestNoLongerPending, postCharge(c, charge));
        QCOMPARE(inboxLists(c, QStringLiteral("260002")), shown.size() > charge.lines.size());

        // Each request line, in the order posted, takes its own rows and no others.
        const QStringList lines = requestLinesOf(c, slip);
        QCOMPARE(lines.size(), charge.lines.size());
        for (int i = 0; i < lines.size(); ++i) {
            const QString id = rowName(charge.WardRows[i].communicationLineID);
            const QString item = charge.lines[i][ChargeColumn::Code];
            if (QLatin1String(road) == QLatin1String("result")) {
                hospital.result(lines[i], item);
                expected = withRows(expected, rowsOfLine.value(id), QStringLiteral("W"));
            } else {
                QCOMPARE(hospital.cancel(lines[i]), QStringLiteral("Data Successfully Revoked."));
                // A stock line's reversal leaves the ward's rows as charged.
                if (charge.lines[i][ChargeColumn::Department] == QLatin1String("PA"))
                    expected = withRows(expected, rowsOfLine.value(id), QStringLiteral("R"));
            }
            const QMap<QString, QString> now = wardRows(c);
            QVERIFY2(now == expected, qPrintable(QStringLiteral("%1 of line %2: %3, not %4")
                                                     .arg(QLatin1String(road), id, shownRows(now),
                                                          shownRows(expected))));
        }
    }

    // The inbox's Revoke, before any charge: the request's pending lines of both files.
    db::Connection& c = hospitalWith(rows);
    const QMap<QString, QString> before = wardRows(c);
    revokeWardRequest(c, code, QStringLiteral("260002"));
    QCOMPARE(wardRows(c), withRows(before, revoked, QStringLiteral("R")));

    // The pharmacy status window's Revoke of the pharmacy's line: it and its own twin, or
    // nothing when its row of either file is processed or paid.
    if (pharmacyLine.isEmpty()) return;
    db::Connection& other = hospitalWith(rows);
    const QMap<QString, QString> unrevoked = wardRows(other);
    const qint64 line = kFirstRow + pharmacyLine.mid(1).toInt();
    QVERIFY(statusListShows(other, line));
    QCOMPARE(revokeRequestedLine(other, listedNow(other, line)),
             pharmacyRevoked.isEmpty() ? RevocationOutcome::Processed : RevocationOutcome::Revoked);
    QCOMPARE(wardRows(other), withRows(unrevoked, pharmacyRevoked, QStringLiteral("R")));
}

// The ward deletes the charged request's row of the communication file and writes a new request
// under the same row number, charged in its turn on another slip: the first charge's result marks
// its own log-book row and leaves the new request's row as its own charge left it.
void TestWardPairing::aRowWrittenAnewSinceTheChargeIsNotTaken() {
    db::Connection& c =
        hospitalWith({"N1||50001|1|" + kSameDay + "|", "L1||50001|1|" + kSameDay + "|"});
    const QString slip = chargeFirstTime(c, chargeAsShown(c, {}));
    if (QTest::currentTestFailed()) return;
    c.execute(QStringLiteral("DELETE FROM STATION.tbNurseCommunicationFile WHERE NurseLineID = ?"),
              {kFirstRow + 1});
    writeWardRow(c, QStringLiteral("N1||50002|1|2026-12-14 08:00:00|"));
    const QString newSlip = chargeFirstTime(c, chargeAsShown(c, {}));
    if (QTest::currentTestFailed()) return;
    const QStringList lines = requestLinesOf(c, slip);
    QCOMPARE(lines.size(), 1);
    hospital.result(lines.first(), QStringLiteral("P003"));
    QCOMPARE(wardRows(c), (QMap<QString, QString>{{"N1", "X|" + newSlip}, {"L1", "W|" + slip}}));
}

void TestWardPairing::theSaveComparesTheMomentShown_data() {
    QTest::addColumn<QStringList>("meanwhile");  // the ward's changes after the read
    QTest::addColumn<QString>("refusal");        // the refusal's sentence; empty when charged
    const QString changed =
        QStringLiteral("ward request of line 1 (request 50001) was changed at the ward");
    const QString logBookChanged =
        QStringLiteral("log-book line of line 1 (request 50001) was charged, changed or revoked");
    QTest::newRow("the same moment in another form")
        << QStringList{"redate N1 12/13/2026 10:15:00 PM"} << QString();
    QTest::newRow("...without its seconds")
        << QStringList{"redate N1 12/13/2026 10:15PM"} << QString();
    QTest::newRow("another moment") << QStringList{"redate N1 12/13/2026 10:16:00 PM"} << changed;
    QTest::newRow("the twin in another form of its moment")
        << QStringList{"redate L1 12/13/2026 10:15PM"} << QString();
    QTest::newRow("the twin moved 30 s")
        << QStringList{"redate L1 2026-12-13 22:15:30"} << logBookChanged;
    QTest::newRow("the twin moved 2 min")
        << QStringList{"redate L1 2026-12-13 22:17:00"} << logBookChanged;
    QTest::newRow("the twin deleted") << QStringList{"delete L1"} << logBookChanged;
    QTest::newRow("the twin renumbered") << QStringList{"swap L1 L7"} << logBookChanged;
    QTest::newRow("the twin taken by another asking written before it at its moment")
        << QStringList{"N0||50001|1|" + kSameDay + "|"} << logBookChanged;
}

// The ward's program writes a row the window shows again after the window read it: in another
// form of the same moment the row is still the one shown and is charged with its twin; at another
// moment, deleted, renumbered or its twin taken by another asking, the save is refused with the
// sentence naming the line, and nothing is stamped.
void TestWardPairing::theSaveComparesTheMomentShown() {
    QFETCH(QStringList, meanwhile);
    QFETCH(QString, refusal);
    db::Connection& c =
        hospitalWith({"N1||50001|1|" + kSameDay + "|", "L1||50001|1|" + kSameDay + "|"});
    const ChargePosting charge = chargeAsShown(c, {});
    for (const QString& change : meanwhile) applyWardChange(c, change);
    const QMap<QString, QString> before = wardRows(c);
    if (!refusal.isEmpty()) {
        try {
            postCharge(c, charge);
            QFAIL("The save was not refused.");
        } catch (const WardRequestNoLongerPending& e) {
            QVERIFY2(e.message().contains(refusal), qPrintable(e.message()));
        }
        QCOMPARE(wardRows(c), before);
        return;
    }
    const QString slip = chargeFirstTime(c, charge);
    QCOMPARE(wardRows(c), withRows(before, {"N1", "L1"}, QStringLiteral("X"), slip));
}

void TestWardPairing::aChargedRowTheWardWroteAgainIsFound_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("rewrite");   // what the ward's program does after the charge
    QTest::addColumn<bool>("typedOverSecond");  // the user typed 2 over the second line
    QTest::addColumn<QStringList>("own");       // each line's rows, in the order posted
    const QString d = kSameDay;
    const QString later = QStringLiteral("2026-12-13 22:30:00");
    const QStringList twoAskings = {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|",
                                    "L1||50001|1|" + d + "|", "L2||50001|1|" + later + "|"};
    const QString notKept = QStringLiteral(
        "UPDATE CLINICAL_AREA.tbPulmoMaster SET WardCommunicationLineID = NULL, "
        "WardLogBookLineID = NULL WHERE RefNum = :Slip");
    struct Shape {
        QString tag;
        QStringList rows, rewrite;
        bool typedOverSecond;
        QStringList own;
    };
    QList<Shape> shapes = {
        {"written again under a new number",
         {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"},
         {"swap L1 L16"},
         false,
         {"N1+L16"}},
        {"two askings written again in the other order",
         twoAskings,
         {"swap L2 L16", "swap L1 L17"},
         false,
         {"N1+L17", "N2+L16"}},
        {"two askings' numbers swapped", twoAskings, {"swap L1 L2"}, false, {"N1+L2", "N2+L1"}},
        {"...a quantity typed over the second line",
         twoAskings,
         {"swap L1 L2"},
         true,
         {"N1+L2", "N2+L1"}},
        {"written again in the other order, a quantity typed over the second line",
         twoAskings,
         {"swap L2 L16", "swap L1 L17"},
         true,
         {"N1+L17", "N2+L16"}},
        // Lines charged before the program kept their rows: found by the rule by slip, by
        // request date and never by the quantity charged.
        {"charged before the rows were kept, a quantity typed over the second line",
         twoAskings,
         {notKept},
         true,
         {"N1+L1", "N2+L2"}},
        {"charged before the rows were kept, the log book written out of date order",
         {"N1||50001|1|" + d + "|", "N2||50001|1|" + later + "|", "L1||50001|1|" + later + "|",
          "L2||50001|1|" + d + "|"},
         {notKept},
         false,
         {"N1+L2", "N2+L1"}},
    };
    // Two requests of the item charged on one slip, 50001's asking first; then the ward writes the
    // two rows of one file again with their numbers swapped: each line follows its own request's
    // rows.
    const struct {
        const char* tag;
        QString first, second;
    } twoRequests[] = {{"three minutes apart", d, "2026-12-13 22:18:00"},
                       {"three hours apart", d, "2026-12-14 01:15:00"},
                       {"59 s apart", d, "2026-12-13 22:15:59"},
                       {"a day alone and 19:00", "2026-12-13", "2026-12-13 19:00:00"}};
    for (const auto& requests : twoRequests) {
        const QStringList rows = {
            "N1||50001|1|" + requests.first + "|", "N20||50009|1|" + requests.second + "|",
            "L1||50001|1|" + requests.first + "|", "L20||50009|1|" + requests.second + "|"};
        const struct {
            const char *change, *name;
            QStringList own;
        } swaps[] = {{"swap N1 N20", "the communication file's", {"N20+L1", "N1+L20"}},
                     {"swap L1 L20", "the log book's", {"N1+L20", "N20+L1"}}};
        for (const auto& swapped : swaps)
            shapes.append({QStringLiteral("two requests %1, %2 numbers swapped")
                               .arg(QLatin1String(requests.tag), QLatin1String(swapped.name)),
                           rows,
                           {QLatin1String(swapped.change)},
                           false,
                           swapped.own});
    }
    // A charged line whose row the ward moves more than a minute: both its rows are still its own.
    for (const char* row : {"N1", "L1"})
        for (const char* date :
             {"2026-12-13 22:30:00", "12/13/2026 10:30PM", "2026-12-13 22:16:30"})
            shapes.append(
                {QStringLiteral("%1 moved to %2").arg(QLatin1String(row), QLatin1String(date)),
                 {"N1||50001|1|" + d + "|", "L1||50001|1|" + d + "|"},
                 {QStringLiteral("redate %1 %2").arg(QLatin1String(row), QLatin1String(date))},
                 false,
                 {"N1+L1"}});
    // Another program wrote the request number or the item of both rows with white space around
    // it: the charge stored it trimmed, and both rows are still the line's own.
    const struct {
        const char* tag;
        QString number, item;
    } writtenWith[] = {
        {"a CR after its number", QStringLiteral("50001\r"), QStringLiteral("P003")},
        {"a tab before its number", QStringLiteral("\t50001"), QStringLiteral("P003")},
        {"a line feed after its number", QStringLiteral("50001\n"), QStringLiteral("P003")},
        {"no-break spaces around its number", QStringLiteral("\u00a050001\u00a0"),
         QStringLiteral("P003")},
        {"a CR after its item", QStringLiteral("50001"), QStringLiteral("P003\r")}};
    for (const auto& written : writtenWith) {
        const QString fields =
            QStringLiteral("||%1|1|%2||01|PA|%3").arg(written.number, d, written.item);
        shapes.append({QStringLiteral("both rows written with %1").arg(QLatin1String(written.tag)),
                       {"N1" + fields, "L1" + fields},
                       {},
                       false,
                       {"N1+L1"}});
    }
    for (const char* road : {"result", "cancellation"})
        for (const Shape& shape : shapes)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(road), shape.tag)))
                << road << shape.rows << shape.rewrite << shape.typedOverSecond << shape.own;
}

// After the charge, the ward's program writes charged log-book rows again under new numbers (every
// column the same, the slip included), or swaps their numbers: each request line's result and its
// cancellation find its own asking's rows where they are now, never the other asking's, whatever
// quantity the user charged.
void TestWardPairing::aChargedRowTheWardWroteAgainIsFound() {
    QFETCH(QString, road);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, rewrite);
    QFETCH(bool, typedOverSecond);
    QFETCH(QStringList, own);
    eachLineTakesItsOwnRows(road, rows, rewrite, typedOverSecond, own);
}

void TestWardPairing::theSlipsRowsStayWithTheirOwnLines_data() {
    QTest::addColumn<QString>("road");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("rewrite");  // what the ward's program does after the charge
    QTest::addColumn<QStringList>("own");      // each line's rows, in the order posted
    const auto at = [](const QString& time) { return "2026-12-13 " + time; };
    const auto asking = [](const QString& row, const QString& date) {
        return row + "||50001|1|" + date + "|";
    };
    struct Shape {
        QString tag;
        QStringList rows = {}, rewrite = {}, own = {};
    };
    QList<Shape> shapes = {
        // The first line's log-book row moves within its minute onto the second asking's moment,
        // and the second asking's log-book row is written again under a new number: the second
        // line takes the new row, the first keeps its own.
        {"a settled line's log-book row re-dated to another asking, that asking's renumbered",
         {asking("N1", at("22:15:00")), asking("N2", at("22:15:40")), asking("L1", at("22:15:00")),
          asking("L2", at("22:15:40"))},
         {"redate L1 " + at("22:15:40"), "swap L2 L16"},
         {"N1+L1", "N2+L16"}},
        // Two askings at one moment, both log-book rows written again: one new row each.
        {"two askings at one moment renumbered",
         {asking("N1", kSameDay), asking("N2", kSameDay), asking("L1", kSameDay),
          asking("L2", kSameDay)},
         {"swap L1 L16", "swap L2 L17"},
         {"N1+L16", "N2+L17"}},
    };
    // One asking an hour, each asking's log-book row then re-dated to the next asking's hour, the
    // last's to 23:59. No row is left at the first asking's moment, so the first line holds its
    // own row for good; the second may not take it and so holds its own for good, and so on down
    // the slip, however long the chain and in whatever order the lines are gone over.
    for (const int count : {2, 7}) {
        Shape shape{QStringLiteral("%1 askings' log-book rows each re-dated to the next asking")
                        .arg(count)};
        const auto hour = [&](int i) { return at(QStringLiteral("%1:00:00").arg(12 + i)); };
        for (int i = 1; i <= count; ++i) {
            shape.rows << asking(QStringLiteral("N%1").arg(i), hour(i))
                       << asking(QStringLiteral("L%1").arg(i), hour(i));
            shape.rewrite << QStringLiteral("redate L%1 %2")
                                 .arg(i)
                                 .arg(i < count ? hour(i + 1) : at("23:59:00"));
            shape.own << QStringLiteral("N%1+L%1").arg(i);
        }
        shapes.append(shape);
    }
    for (const char* road : {"result", "cancellation"})
        for (const Shape& shape : shapes)
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(road), shape.tag)))
                << road << shape.rows << shape.rewrite << shape.own;
}

// Several lines of one request charged on one slip, the ward's program then re-dating or
// renumbering their rows: a line whose rows still name one asking keeps them, the others find
// theirs among the rows no such line holds, and no two lines ever find one row.
void TestWardPairing::theSlipsRowsStayWithTheirOwnLines() {
    QFETCH(QString, road);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, rewrite);
    QFETCH(QStringList, own);
    eachLineTakesItsOwnRows(road, rows, rewrite, false, own);
}

// Charges the lines the window shows of `rows` (2 typed over the second line's quantity when
// `typedOverSecond`), lets the ward's program make the changes `rewrite` (a statement may bind
// the slip as :Slip), then results or cancels (`road`) each line in the order posted: each marks
// its rows `own` ("N1+L16") and no others.
void TestWardPairing::eachLineTakesItsOwnRows(const QString& road, const QStringList& rows,
                                              const QStringList& rewrite, bool typedOverSecond,
                                              const QStringList& own) {
    db::Connection& c = hospitalWith(rows);
    ChargePosting charge = chargeAsShown(c, {});
    if (typedOverSecond) charge.lines[1][ChargeColumn::Quantity] = QStringLiteral("2");
    const QString slip = chargeFirstTime(c, charge);
    if (QTest::currentTestFailed()) return;
    for (const QString& change : rewrite)
        applyWardChange(c, change,
                        change.contains(QLatin1String(":Slip"))
                            ? QVariantMap{{QStringLiteral("Slip"), slip}}
                            : QVariantMap{});
    QMap<QString, QString> expected = wardRows(c);
    const QStringList lines = requestLinesOf(c, slip);
    QCOMPARE(lines.size(), own.size());
    for (int i = 0; i < lines.size(); ++i) {
        if (road == QLatin1String("result")) {
            hospital.result(lines[i], QStringLiteral("P003"));
            expected = withRows(expected, own[i].split(u'+'), QStringLiteral("W"));
        } else {
            QCOMPARE(hospital.cancel(lines[i]), QStringLiteral("Data Successfully Revoked."));
            expected = withRows(expected, own[i].split(u'+'), QStringLiteral("R"));
        }
        const QMap<QString, QString> now = wardRows(c);
        QVERIFY2(now == expected, qPrintable(QStringLiteral("line %1: %2, not %3")
                                                 .arg(i + 1)
                                                 .arg(shownRows(now), shownRows(expected))));
    }
}

PULMODESK_TEST_MAIN(TestWardPairing)
#include "tst_wardpairing.moc"
