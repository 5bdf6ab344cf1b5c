/*
 * Checks the shared lookup helpers against a freshly built, logged-in test database. It covers two
 * kinds of age counting: one by the workstation clock and one by a server function. It also covers
 * the holiday greeting and server date read from a fixed server clock, the checks for items
 * already requested, posted or charged, the stock revenue codes, stock card posting through the
 * drug component, and file presence. init builds the database and logs in before each test, and
 * cleanup drops it and clears any fixed workstation time, so these are not carried into the next
 * test. ScriptedMessages records each message's prompt, title and style and supplies scripted
 * answers to prompts.
 */
#include <QTemporaryDir>
#include <QTest>

#include "platform/Age.h"
#include "platform/Clock.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"
#include "services/lookups/BillingCheck.h"
#include "services/lookups/Calendar.h"
#include "services/lookups/FileCheck.h"
#include "services/lookups/StockCard.h"
#include "services/lookups/WardChecks.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

namespace {

// Parses ISO text through db::fromIsoDateTime; the rows below give it both a bare date and a date
// with seconds.
QDateTime at(const QString& iso) { return db::fromIsoDateTime(iso); }

}  // namespace

// Each private slot is one QtTest case, and each _data slot feeds its matching case one row at a
// time.
class TestLookupsShared : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test function. Lookups such as CheckCurrentCharges and LoadStockRevenueIDs
    // read rows that the tests do not insert themselves, so each test needs a newly built database
    // with a user logged in.
    void init() {
        m_db = std::make_unique<TestDatabase>();
        m_db->logIn();
    }
    // Dropping the database also drops any server clock set on its connection. The empty function
    // clears a fixed workstation time, so neither reaches the next test.
    void cleanup() {
        m_db.reset();
        Clock::setWorkstationClock({});
    }
    void ageCountsCalendarYears_data();
    void ageCountsCalendarYears();
    void computeAgeCountsCompletedYears_data();
    void computeAgeCountsCompletedYears();
    void holidayGreeting_data();
    void holidayGreeting();
    void serverDateComesFromTheServer();
    void alreadyRequestedItem();
    void alreadyPostedItem();
    void alreadyChargedWarning();
    void stockRevenueCodes();
    void stockCardLine();
    void refusedStockCardLineFailsThePosting();
    void filePresence();

private:
    db::Connection& c() { return m_db->connection(); }
    // Captures the parsed time by value so the lambda stays valid after this returns. The
    // connection then reports that instant as server time for as long as this database lives.
    void setServerTime(const QString& iso) {
        const QDateTime now = at(iso);
        c().setServerClock([now] { return now; });
    }
    std::unique_ptr<TestDatabase> m_db;
};

// Rows give today's date for the workstation clock, the date text to age and the expected count.
// Both MM/dd/yyyy and ISO date text are accepted.
void TestLookupsShared::ageCountsCalendarYears_data() {
    QTest::addColumn<QString>("today");
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<int>("age");
    // The current year minus the year of the date, with no birthday adjustment.
    QTest::newRow("last day of the year, asked on New Year's Day") << "2027-01-01"
                                                                   << "12/31/2026" << 1;
    QTest::newRow("a date later this year") << "2027-01-01"
                                            << "2027-06-30" << 0;
    // Trace: 2026 − 1990 = 36, although on 03-01 the 12/31 birthday has not come yet.
    QTest::newRow("birthday not yet reached still counts") << "2026-03-01"
                                                           << "1990-12-31" << 36;
    // 2026 − 2028 gives −2; the result is not clamped at zero.
    QTest::newRow("a future year is negative") << "2026-03-01"
                                               << "2028-01-01" << -2;
    // Empty text and text with month 31 both yield 0 rather than an error.
    QTest::newRow("empty text") << "2026-03-01"
                                << "" << 0;
    QTest::newRow("not a date") << "2026-03-01"
                                << "31/31/2020" << 0;
}

// GetAge reads today only from the workstation clock, so fixing that clock pins the expected
// result.
void TestLookupsShared::ageCountsCalendarYears() {
    QFETCH(QString, today);
    QFETCH(QString, birthDate);
    const QDateTime now = at(today);
    Clock::setWorkstationClock([now] { return now; });
    QTEST(GetAge(birthDate), "age");
}

// Unlike GetAge, the server function counts completed years and returns the age as text, so the
// expected column is a QString.
void TestLookupsShared::computeAgeCountsCompletedYears_data() {
    QTest::addColumn<QString>("birthDate");
    QTest::addColumn<QString>("onDay");
    QTest::addColumn<QString>("age");
    // For 06/15/1990 on 2026-06-14: 2026 − 1990 = 36, less one because the birthday is still a day
    // away, giving 35.
    QTest::newRow("day before the birthday") << "06/15/1990"
                                             << "2026-06-14"
                                             << "35";
    QTest::newRow("on the birthday") << "1990-06-15"
                                     << "2026-06-15"
                                     << "36";
    // The same dates that GetAge counts as 1 give 0 here, because 12/31/2026 is only one day
    // earlier.
    QTest::newRow("last day of the year on New Year's Day") << "12/31/2026"
                                                            << "2027-01-01"
                                                            << "0";
    // A date after the given day gives "0" rather than a negative count, and so does empty text.
    QTest::newRow("future date") << "2028-01-01"
                                 << "2027-01-01"
                                 << "0";
    QTest::newRow("empty date") << ""
                                << "2027-01-01"
                                << "0";
}

// The function takes the birth date first and the day second; the test reads its single Age
// column.
void TestLookupsShared::computeAgeCountsCompletedYears() {
    QFETCH(QString, birthDate);
    QFETCH(QString, onDay);
    const db::RecordSet rs =
        c().call(QStringLiteral("CLINICAL_AREA.fn_ComputeAge"), {birthDate, onDay});
    QTEST(rs.text(QStringLiteral("Age")), "age");
}

// Each row gives the server's current time and the expected greeting. The cases are a holiday's
// own greeting, the holiday's name when its greeting is null or empty, the Sunday text, or empty
// text on an ordinary weekday.
void TestLookupsShared::holidayGreeting_data() {
    QTest::addColumn<QString>("serverNow");
    QTest::addColumn<QString>("greeting");
    QTest::newRow("holiday with its own greeting") << "2026-12-25 08:00:00"
                                                   << "Merry Christmas!";
    QTest::newRow("null greeting") << "2026-11-30 08:00:00"
                                   << "Today is BONIFACIO DAY.";
    QTest::newRow("empty greeting") << "2026-12-30 08:00:00"
                                    << "Today is RIZAL DAY.";
    // 2026-12-20 is a Sunday carrying the holiday row inserted below. The holiday wording still
    // wins over the Sunday text, and its null name leaves nothing before the period.
    QTest::newRow("holiday on a Sunday, no name") << "2026-12-20 08:00:00"
                                                  << "Today is .";
    // 23:59 on Sunday and 00:00 on Monday sit on either side of midnight, so only the date part of
    // the server time decides.
    QTest::newRow("Sunday") << "2026-12-27 23:59:00"
                            << "Today is Sunday.";
    QTest::newRow("ordinary day") << "2026-12-28 00:00:00"
                                  << "";
}

void TestLookupsShared::holidayGreeting() {
    QFETCH(QString, serverNow);
    // One row covers both gaps at once: a null name and an empty greeting.
    c().execute(QStringLiteral(
        "INSERT INTO BUILD_FILE.tbcoHoliday (HolidayDate, HolidayName, HolidayGreeting) "
        "VALUES ('2026-12-20', NULL, '')"));
    // The workstation's own clock plays no part.
    Clock::setWorkstationClock([] { return at(QStringLiteral("2026-12-27 10:00:00")); });
    // Only the server time changes between rows. The workstation time fixed above is a Sunday, so
    // a greeting taken from it would show up in the ordinary-day row.
    setServerTime(serverNow);
    QTEST(GetHolidayGreeting(), "greeting");
}

void TestLookupsShared::serverDateComesFromTheServer() {
    // GetServerDate stores the fetched time in Program().ServerDate. The stored time is a Monday,
    // so IsSunday must answer false.
    setServerTime(QStringLiteral("2026-12-14 09:05:30"));
    GetServerDate();
    QCOMPARE(Program().ServerDate.toDateTime(), at(QStringLiteral("2026-12-14 09:05:30")));
    QVERIFY(!IsSunday());
}

void TestLookupsShared::alreadyRequestedItem() {
    // The first row is still pending, with an empty RecordStatus. The second is marked X, which
    // counts as processed and is not reported.
    c().execute(QStringLiteral(
        "INSERT INTO STATION.tbNurseCommunicationFile (IdNum, ItemID, DepartmentID, "
        "RequestingDeptID, RequestDate, "
        "RecordStatus) VALUES ('260001', '100001', 'PH', 'PA', '2026-12-14 08:30:00', ''), "
        "('260001', '100002', 'PH', 'PA', '2026-12-14 08:30:00', 'X')"));
    ScriptedMessages messages;
    // Blanks around the patient and item ids are trimmed before the lookup, so this still matches
    // the pending row.
    QVERIFY(CheckExamRequested(QStringLiteral(" 260001"), QStringLiteral("100001 "),
                               QStringLiteral("PH")));
    // The message carries the request time formatted as MM/dd/yyyy hh:mm:ss AM/PM.
    QCOMPARE(
        messages.texts(),
        QStringList{QStringLiteral("Item is already requested. Time: 12/14/2026 08:30:00 AM")});
    QCOMPARE(messages.last().style, int(vbOKOnly));
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    messages.clear();
    QVERIFY(!CheckExamRequested(QStringLiteral("260001"), QStringLiteral("100002"),
                                QStringLiteral("PH")));  // processed
    // The same patient and item under another department finds nothing, and a false result raises
    // no message.
    QVERIFY(!CheckExamRequested(QStringLiteral("260001"), QStringLiteral("100001"),
                                QStringLiteral("CS")));
    QVERIFY(messages.calls().isEmpty());
}

void TestLookupsShared::alreadyPostedItem() {
    // The server time, not the workstation's, decides which day counts as today for the log book
    // check.
    setServerTime(QStringLiteral("2026-12-14 15:00:00"));
    // One row is processed on the server's day and one on the day before.
    c().execute(
        QStringLiteral("INSERT INTO STATION.tbNurseLogBook (IdNum, ItemID, DepartmentID, "
                       "RecordStatus, processdate) VALUES "
                       "('260001', '200001', 'CS', 'X', '2026-12-14 10:15:00'), "
                       "('260001', '200003', 'CS', 'X', '2026-12-13 10:15:00')"));
    const QString prompt = QStringLiteral(
        "This Request has been PROCCESSED TODAY AT 12/14/2026 10:15:00 AM! Do you wish to REPEAT "
        "it ?");
    ScriptedMessages messages;
    // The scripted answer is returned by the next message box. Answering No makes the check return
    // true, and answering Yes, to repeat the request, makes it return false.
    messages.answer(vbNo);
    QVERIFY(
        CheckExamPosted(QStringLiteral("260001"), QStringLiteral("200001"), QStringLiteral("CS")));
    QCOMPARE(messages.texts(), QStringList{prompt});
    QCOMPARE(messages.last().style, int(vbYesNo + vbCritical));
    QCOMPARE(messages.last().title, QStringLiteral("Message "));
    messages.answer(vbYes);
    QVERIFY(
        !CheckExamPosted(QStringLiteral("260001"), QStringLiteral("200001"), QStringLiteral("CS")));
    messages.clear();
    // A posting from the day before the server's date is ignored and raises no prompt.
    QVERIFY(!CheckExamPosted(QStringLiteral("260001"), QStringLiteral("200003"),
                             QStringLiteral("CS")));  // yesterday
    QVERIFY(messages.calls().isEmpty());
}

void TestLookupsShared::alreadyChargedWarning() {
    // CheckCurrentCharges returns nothing, so its outcome is only the message it shows. The
    // charges it finds are already in the test database; this test inserts none.
    ScriptedMessages messages;
    CheckCurrentCharges(QStringLiteral("260007"), QStringLiteral("PA"), QStringLiteral("P004"),
                        QStringLiteral("NEBULIZATION"));
    QCOMPARE(
        messages.texts(),
        QStringList{QStringLiteral(
            "Patient was already charged with (P004) NEBULIZATION at 12/02/2026 11:20:05 AM")});
    QCOMPARE(messages.last().style, int(vbInformation));
    QCOMPARE(messages.last().title, QStringLiteral("WARNING!"));
    messages.clear();
    // Charged and reversed: the bill holds 0 of it.
    CheckCurrentCharges(QStringLiteral("260007"), QStringLiteral("PA"), QStringLiteral("P005"),
                        QStringLiteral("PULSE OXIMETRY"));
    // An item the bill does not hold raises no message either.
    CheckCurrentCharges(QStringLiteral("260007"), QStringLiteral("PA"), QStringLiteral("P001"),
                        QStringLiteral("X"));
    QVERIFY(messages.calls().isEmpty());
}

void TestLookupsShared::stockRevenueCodes() {
    // Fills the two revenue ids on the program context from the revenue code table. The second
    // call after the update reads the table again.
    LoadStockRevenueIDs();
    QCOMPARE(Program().SuppliesRevenueID, QStringLiteral("CS"));
    QCOMPARE(Program().MedsRevenueID, QStringLiteral("PH"));
    c().execute(QStringLiteral(
        "UPDATE BUILD_FILE.tbcorevenuecode SET PAActive = 'N' WHERE RevenueID = 'PH'"));
    LoadStockRevenueIDs();
    QCOMPARE(Program().SuppliesRevenueID, QStringLiteral("CS"));
    // Once PAActive is 'N' for PH, the medicines id is left empty rather than keeping its old
    // value.
    QCOMPARE(Program().MedsRevenueID, QString());
}

void TestLookupsShared::stockCardLine() {
    // PostStockCard goes through the program-wide drug component, which must be connected to the
    // database first.
    Program().DrugComponent = std::make_shared<clsDrug>();
    QVERIFY(Program().DrugComponent->InitConnect(&c()));
    // The line takes the workstation's time, not the server's.
    Clock::setWorkstationClock([] { return at(QStringLiteral("2026-12-14 09:07:45")); });
    // The server clock is set years later, so a line stamped with server time would be noticed at
    // once.
    setServerTime(QStringLiteral("2030-01-01 00:00:00"));
    PostStockCard(QStringLiteral("CS"), QStringLiteral("100001"), QStringLiteral("260001"),
                  QStringLiteral("200003"), QStringLiteral("C5003PA"), 2, Money::fromCents(17000),
                  QString(), QStringLiteral("21"), QStringLiteral("305"));
    // A cancellation posts the same line negated.
    PostStockCard(QStringLiteral("CS"), QStringLiteral("100001"), QStringLiteral("260001"),
                  QStringLiteral("200003"), QStringLiteral("C5003PA"), -2, Money::fromCents(-17000),
                  QString(), QStringLiteral("21"), QStringLiteral("305"));
    // Both lines are read back in insertion order by StockLineID.
    const db::RecordSet rs = c().open(
        QStringLiteral("SELECT HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Extra7, "
                       "Amount, UserID, Dosage, Remarks, "
                       "LocationID, Extra13, RoomID, Extra15, RevenueID, InvCode, Extra18, "
                       "Extra19, Extra20, Extra21, EntryKind "
                       "FROM INVENTORY.tbStockCard WHERE RefNum = 'C5003PA' ORDER BY StockLineID"));
    QCOMPARE(rs.recordCount(), 2);
    QStringList first;
    for (int i = 0; i < rs.columnCount(); ++i) first << rs.text(i);
    // Traced from the first call: 09:07:45 is cut to the minute as 09:07:00, and 17000 cents is
    // stored as 170. UserID is the logged-in PA001, and CS is written as both RevenueID and
    // InvCode. Dosage PRN and EntryKind O are filled in by the posting; the call does not pass
    // them.
    QCOMPARE(first, (QStringList{"100001",  "260001", "200003", "2026-12-14 09:07:00",
                                 "C5003PA", "2",      "0",      "170",
                                 "PA001",   "PRN",    "",       "21",
                                 "",        "305",    "0",      "CS",
                                 "CS",      "",       "",       "",
                                 "",        "O"}));
    // Extra19 reads as empty text above but is stored as SQL NULL, which value() can tell apart.
    QVERIFY(rs.value(QStringLiteral("Extra19")).isNull());
    // The cancelling line keeps its signs: a quantity of −2 and an amount of −170.
    QCOMPARE(rs.at(1, QStringLiteral("Quantity")).toDouble(), -2.0);
    QCOMPARE(rs.at(1, QStringLiteral("Amount")).toDouble(), -170.0);
}

void TestLookupsShared::refusedStockCardLineFailsThePosting() {
    clsDrug drug;
    QVERIFY(drug.InitConnect(&c()));
    // Counts every stock card row, so each check compares totals before and after.
    const auto stockLines = [this] {
        return c()
            .open(QStringLiteral("SELECT COUNT(*) FROM INVENTORY.tbStockCard"))
            .value(0)
            .toInt();
    };
    const int before = stockLines();
    // Positions follow AppendStockCard's order: index 3 is the date text, 5 the quantity and 7 the
    // amount.
    QVariantList line = {"100001", "260001", "200003", "12/14/2026 09:07", "C5003PA", 1, 0, 85.0};
    // Both appends run in one transaction. The second, with text as its quantity, throws before
    // commit, and the unchanged count below shows the accepted first line was not kept either.
    QVERIFY_THROWS_EXCEPTION(db::DbError, [&] {
        db::Transaction posting(c());
        drug.Drug.AppendStockCard(line);  // accepted
        QVariantList refused = line;
        refused[5] = QStringLiteral("two");
        drug.Drug.AppendStockCard(refused);
        posting.commit();
    }());
    QCOMPARE(stockLines(), before);
    // An unparsable date is also refused when appended on its own, outside any transaction.
    line[3] = QStringLiteral("not a date");
    QVERIFY_THROWS_EXCEPTION(db::DbError, drug.Drug.AppendStockCard(line));
    // Without a connected drug component the posting fails too.
    Program().DrugComponent.reset();
    // With no drug component set, PostStockCard throws a DbError instead of writing anything.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             PostStockCard("CS", "1", "2", "3", "4", 1, Money(), "", "21", "305"));
    QCOMPARE(stockLines(), before);
}

void TestLookupsShared::filePresence() {
    // The directory and the empty file made in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("DailyIncome.rpt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A path counts as present only when it names an existing file. A missing name, the directory
    // itself and an empty path all give false.
    QVERIFY(IsFilePresent(file));
    QVERIFY(!IsFilePresent(dir.filePath(QStringLiteral("Missing.rpt"))));
    QVERIFY(!IsFilePresent(dir.path()));
    QVERIFY(!IsFilePresent(QString()));
}

PULMODESK_TEST_MAIN(TestLookupsShared)
#include "tst_lookups_shared.moc"
