/*
 * Tests the database layer the program builds on SQLite. It covers record sets read by name or
 * position, how bound values read back by kind, one statement per query, named and positional
 * binds, transactions over several hospital files and the procedure catalogue behind
 * Connection::call. It also covers the LIKE helpers, reading and writing date-time texts, the
 * READ_MOMENT function and the SQL trim of blanks. The money, figure, quantity and plain-number
 * helpers are tested too. Most tests open a fresh TestDatabase and work on its connection, where a
 * schema prefix such as CLINICAL_AREA or BILLING names one of the hospital files, and openAnother
 * gives a second connection.
 */
#include <QTest>
#include <limits>

#include "platform/database/BlankTrim.h"
#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/LikeMatch.h"
#include "platform/database/LineQuantity.h"
#include "platform/database/Money.h"
#include "platform/database/ProcedureArguments.h"
#include "platform/database/ProcedureCatalog.h"
#include "tests/support/ProcedureOverride.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

class TestDatabaseLayer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordSetReadsByNameAndPosition();
    void valuesKeepTheirKinds_data();
    void valuesKeepTheirKinds();
    void aQueryRunsOneStatement();
    void rowsRepeatingTheRowAboveKeepTheirOwnKinds();
    void rowsSharingTextsReadTheirOwnValues();
    void transactionOverTwoDatabasesRollsBackWhole();
    void nestedTransactionRollsBackOnlyItsPart();
    void datesBindAsTheyAreStored();
    void hostileTextIsStoredUnchanged_data();
    void hostileTextIsStoredUnchanged();
    void everyFileUsesTheRollbackJournal();
    void catalogueNamesAreCaseInsensitive();
    void catalogueChecksTheArguments();
    void argumentsAreFoundByNameInEveryTextForm();
    void catalogueRefusesANameRegisteredTwice();
    void overrideRestoresTheCatalogue();
    void namedBinds_data();
    void namedBinds();
    void valuesGivenInPlace();
    void textsBoundTogetherKeepTheirOwnValues();
    void likeMatchTakesTheTextLiterally_data();
    void likeMatchTakesTheTextLiterally();
    void missingDatabaseFileIsRefused();
    void serverClockCanBeFixed();
    void dateTimesAreWrittenAsQtWritesThem();
    void dateTextsReadWithTheirTime_data();
    void dateTextsReadWithTheirTime();
    void sqlReadsTheMomentTheProgramReads();
    void sqlTrimsTheWhiteSpaceTheProgramTrims();
    void positionalValuesLandInTheirColumns();
    void moneyRounding_data();
    void moneyRounding();
    void moneyBeyondTheLimit();
    void figuresReadAsTheyAreTyped();
    void quantitiesKeepTwoDecimals();
    void numbersAreWrittenOutInFull();
};

void TestDatabaseLayer::recordSetReadsByNameAndPosition() {
    // Column names are found regardless of case, and text() reads a NULL as an empty string.
    TestDatabase t(false);
    db::RecordSet rs =
        t.connection().open(QStringLiteral("SELECT 1 AS ChargeSlip, NULL AS Remarks, 'x' AS Third "
                                           "UNION ALL SELECT 2, 'r', 'y'"));
    QCOMPARE(rs.recordCount(), 2);
    QCOMPARE(rs.value("chargeslip").toInt(), 1);
    QCOMPARE(rs.value(2).toString(), QStringLiteral("x"));
    QCOMPARE(rs.text("REMARKS"), QString());
    rs.moveNext();
    QCOMPARE(rs.text("Remarks"), QStringLiteral("r"));
    rs.moveNext();
    // Past the last row eof holds and any read throws DbError, as does a column name the set
    // lacks.
    QVERIFY(rs.eof());
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value("ChargeSlip"));
    rs.moveFirst();
    QVERIFY_THROWS_EXCEPTION(db::DbError, rs.value("NoSuchColumn"));
}

// What a stored or bound value reads back as: its SQL type, its Qt type and its value. A
// null text binds SQL NULL, an empty one an empty text, and the two read back apart.
void TestDatabaseLayer::valuesKeepTheirKinds_data() {
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QVariantList>("bound");
    QTest::addColumn<QString>("sqlType");
    QTest::addColumn<QVariant>("expected");
    // A null QVariant of type QString, which is how a NULL column reads back, so type and nullness
    // can be compared alike.
    const QVariant nullText{QMetaType(QMetaType::QString)};
    QTest::newRow("NULL") << "NULL" << QVariantList{} << "null" << nullText;
    QTest::newRow("empty text") << "''" << QVariantList{} << "text" << QVariant(QString(""));
    QTest::newRow("text") << "'DELA CRUZ'" << QVariantList{} << "text"
                          << QVariant(QStringLiteral("DELA CRUZ"));
    QTest::newRow("text beyond ASCII")
        << "'PEÑA ☂'" << QVariantList{} << "text" << QVariant(QStringLiteral("PEÑA ☂"));
    QTest::newRow("integer") << "42" << QVariantList{} << "integer" << QVariant(qlonglong(42));
    QTest::newRow("real") << "2.5" << QVariantList{} << "real" << QVariant(2.5);
    QTest::newRow("blob") << "X'00FF'" << QVariantList{} << "blob"
                          << QVariant(QByteArray("\x00\xff", 2));
    QTest::newRow("bound null text") << "?" << QVariantList{QString()} << "null" << nullText;
    QTest::newRow("bound empty text")
        << "?" << QVariantList{QString("")} << "text" << QVariant(QString(""));
    QTest::newRow("bound text beyond ASCII") << "?" << QVariantList{QStringLiteral("PEÑA ☂")}
                                             << "text" << QVariant(QStringLiteral("PEÑA ☂"));
    QTest::newRow("bound invalid") << "?" << QVariantList{QVariant()} << "null" << nullText;
    QTest::newRow("bound int") << "?" << QVariantList{7} << "integer" << QVariant(qlonglong(7));
    // 1 << 40 goes past 32 bits and still reads back as the same integer.
    QTest::newRow("bound large integer")
        << "?" << QVariantList{qlonglong(1) << 40} << "integer" << QVariant(qlonglong(1) << 40);
    // A bool binds as the integer 1.
    QTest::newRow("bound bool") << "?" << QVariantList{true} << "integer" << QVariant(qlonglong(1));
    QTest::newRow("bound double") << "?" << QVariantList{0.25} << "real" << QVariant(0.25);
    QTest::newRow("bound date") << "?" << QVariantList{QDate(2026, 12, 14)} << "text"
                                << QVariant(QStringLiteral("2026-12-14"));
    // The 750 milliseconds are dropped, not rounded, so 08:05:09.750 is stored as 08:05:09.
    QTest::newRow("bound date-time")
        << "?" << QVariantList{QDateTime(QDate(2026, 12, 14), QTime(8, 5, 9, 750))} << "text"
        << QVariant(QStringLiteral("2026-12-14 08:05:09"));
    QTest::newRow("bound null date-time") << "?" << QVariantList{QDateTime()} << "null" << nullText;
    QTest::newRow("bound bytes") << "?" << QVariantList{QByteArray("ab")} << "blob"
                                 << QVariant(QByteArray("ab"));
}

void TestDatabaseLayer::valuesKeepTheirKinds() {
    QFETCH(QString, expression);
    QFETCH(QVariantList, bound);
    QFETCH(QString, sqlType);
    QFETCH(QVariant, expected);
    TestDatabase t(false);
    // The expression appears twice in the statement, as the value and inside typeof, so a bound
    // list is doubled to fill both marks.
    QVariantList values = bound;
    values += bound;
    const db::RecordSet rs = t.connection().open(
        QStringLiteral("SELECT %1 AS Value, typeof(%1) AS Kind").arg(expression), values);
    QCOMPARE(rs.text("Kind"), sqlType);
    const QVariant value = rs.value("Value");
    QCOMPARE(value.typeId(), expected.typeId());
    QCOMPARE(value.isNull(), expected.isNull());
    QCOMPARE(value, expected);
    // A null and an empty QString compare equal as variants, so this check is what tells NULL and
    // '' apart.
    if (expected.typeId() == QMetaType::QString)
        QCOMPARE(value.toString().isNull(), expected.toString().isNull());
}

// Equal texts down a column share one string; a change of kind between rows (a number, NULL,
// an empty text) must still read as that row's own value.
// A query is one statement: a second one after it is refused, never run or left out quietly.
void TestDatabaseLayer::aQueryRunsOneStatement() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tA (v TEXT)"));
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             c.open(QStringLiteral("SELECT 1; DELETE FROM CLINICAL_AREA.tA")));
    // A trailing semicolon followed by blanks still counts as one statement.
    QCOMPARE(c.open(QStringLiteral("SELECT 1 AS One;  ")).value(0).toInt(), 1);
}

void TestDatabaseLayer::rowsRepeatingTheRowAboveKeepTheirOwnKinds() {
    TestDatabase t(false);
    // Rows 2 and 3 repeat "42" as text right after the integer 42, and NULL and '' alternate, so
    // each row must keep its own kind.
    const db::RecordSet rs = t.connection().open(QStringLiteral(R"(
        SELECT 1 AS n, 42 AS v UNION ALL SELECT 2, '42' UNION ALL SELECT 3, '42'
        UNION ALL SELECT 4, NULL UNION ALL SELECT 5, '' UNION ALL SELECT 6, ''
        UNION ALL SELECT 7, NULL UNION ALL SELECT 8, 'SANTOS' UNION ALL SELECT 9, 'SANTOS'
        UNION ALL SELECT 10, 'SANTOSA' ORDER BY n)"));
    const QVariant nullText{QMetaType(QMetaType::QString)};
    const QVariantList expected = {qlonglong(42),
                                   QStringLiteral("42"),
                                   QStringLiteral("42"),
                                   nullText,
                                   QString(""),
                                   QString(""),
                                   nullText,
                                   QStringLiteral("SANTOS"),
                                   QStringLiteral("SANTOS"),
                                   QStringLiteral("SANTOSA")};
    QCOMPARE(rs.recordCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        const QVariant value = rs.rows().at(row).at(1);
        QCOMPARE(value.typeId(), expected.at(row).typeId());
        QCOMPARE(value.isNull(), expected.at(row).isNull());
        // Checked beside the type, because NULL and '' both convert to an empty string.
        QCOMPARE(value.toString().isNull(), expected.at(row).toString().isNull());
        QCOMPARE(value, expected.at(row));
    }
}

// Texts shared across rows (a column of a few texts, one of many) read as each row's own.
void TestDatabaseLayer::rowsSharingTextsReadTheirOwnValues() {
    TestDatabase t(false);
    // Forty rows: Sex takes two texts, Town twelve and Status three or NULL. For example, i = 10
    // gives "M", "TOWN 10" and NULL, since 10 is a multiple of 5.
    const db::RecordSet rs = t.connection().open(QStringLiteral(R"(
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
        SELECT i, CASE i % 2 WHEN 0 THEN 'M' ELSE 'F' END AS Sex, 'TOWN ' || (i % 12) AS Town,
               CASE WHEN i % 5 = 0 THEN NULL ELSE 'S' || (i % 3) END AS Status
          FROM n ORDER BY i)"));
    QCOMPARE(rs.recordCount(), 40);
    for (int row = 0; row < 40; ++row) {
        const int i = row + 1;
        const QVector<QVariant>& values = rs.rows().at(row);
        QCOMPARE(values.at(1).toString(), i % 2 == 0 ? QStringLiteral("M") : QStringLiteral("F"));
        QCOMPARE(values.at(2).toString(), QStringLiteral("TOWN %1").arg(i % 12));
        if (i % 5 == 0)
            QVERIFY(values.at(3).isNull());
        else
            QCOMPARE(values.at(3).toString(), QStringLiteral("S%1").arg(i % 3));
    }
}

void TestDatabaseLayer::transactionOverTwoDatabasesRollsBackWhole() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tA (v TEXT)"));
    c.execute(QStringLiteral("CREATE TABLE BILLING.tB (v TEXT NOT NULL)"));
    // The second insert throws inside the transaction, so commit is never reached and the
    // transaction leaves scope uncommitted.
    try {
        db::Transaction tr(c);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA (v) VALUES (?)"),
                  {QStringLiteral("first")});
        c.execute(QStringLiteral("INSERT INTO BILLING.tB (v) VALUES (?)"),
                  {QVariant()});  // NOT NULL fails
        tr.commit();
        QFAIL("the second write should have failed");
    } catch (const db::DbError&) {
    }
    // The insert already made into the other file is gone as well: the rollback covers both files
    // and leaves no open transaction.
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
        // The inner transaction leaves its block uncommitted, so only its own insert is undone and
        // the outer one's row stays.
        db::Transaction inner(c);
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tA VALUES ('dropped')"));
    }
    outer.commit();
    const db::RecordSet rs = c.open(QStringLiteral("SELECT v FROM CLINICAL_AREA.tA"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("v"), QStringLiteral("kept"));
}

// A date-time binds as every date-time is stored, "yyyy-MM-dd HH:mm:ss" to the second, and a
// date as "yyyy-MM-dd", in a statement that reads as in one that writes: a look-up by the value
// stored finds its row.
void TestDatabaseLayer::datesBindAsTheyAreStored() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tDates (at TEXT, day TEXT)"));
    // 750 milliseconds are given so that truncation to the second shows in the stored text.
    const QDateTime at(QDate(2026, 3, 1), QTime(8, 5, 9, 750));
    c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tDates VALUES (?, ?)"), {at, at.date()});
    const db::RecordSet stored = c.open(QStringLiteral("SELECT at, day FROM CLINICAL_AREA.tDates"));
    QCOMPARE(stored.text("at"), QStringLiteral("2026-03-01 08:05:09"));
    QCOMPARE(stored.text("day"), QStringLiteral("2026-03-01"));

    const auto found = [&c](const QString& condition, const QVariantList& values) {
        return c
            .open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tDates WHERE ") + condition,
                  values)
            .value(0)
            .toInt();
    };
    // Binding the same QDateTime and QDate again finds the row, since they are written as the same
    // texts as were stored.
    QCOMPARE(found(QStringLiteral("at = ? AND day = ?"), {at, at.date()}), 1);
    // A range from that day's midnight to the next day's midnight also finds it, because the texts
    // sort as the moments do.
    QCOMPARE(
        found(QStringLiteral("at >= ? AND at < ?"),
              {QDateTime(at.date(), QTime(0, 0)), QDateTime(at.date().addDays(1), QTime(0, 0))}),
        1);
    QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tDates WHERE at = :At"),
                    {{"At", at}})
                 .value(0)
                 .toInt(),
             1);
    // execute returns the number of rows changed, here the one row found by its date-time.
    QCOMPARE(
        c.execute(QStringLiteral("UPDATE CLINICAL_AREA.tDates SET day = day WHERE at = ?"), {at}),
        1);
    // Written by a statement that gives rows back: the same text, and NULL for a null one.
    const db::RecordSet returned = c.open(
        QStringLiteral("INSERT INTO CLINICAL_AREA.tDates VALUES (?, ?) RETURNING at, typeof(day)"),
        {at, QDateTime()});
    QCOMPARE(returned.text(0), QStringLiteral("2026-03-01 08:05:09"));
    QCOMPARE(returned.text(1), QStringLiteral("null"));
    // The RETURNING insert added a second row with the same moment.
    QCOMPARE(found(QStringLiteral("at = ?"), {at}), 2);
}

void TestDatabaseLayer::hostileTextIsStoredUnchanged_data() {
    QTest::addColumn<QString>("text");
    // Quotes, LIKE wildcards, a statement and escape characters: bound, each is stored and found
    // by equality as typed.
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
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT v FROM CLINICAL_AREA.tA WHERE v = ?"), {text});
    // Exactly one row shows that the text matched itself and that nothing else ran.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text("v"), text);
}

void TestDatabaseLayer::everyFileUsesTheRollbackJournal() {
    TestDatabase t(false);
    // Every hospital file reports the "delete" journal mode; the mode is compared in lower case.
    for (const QString& name : db::Connection::hospitalDatabases()) {
        const db::RecordSet rs =
            t.connection().open(QStringLiteral("PRAGMA %1.journal_mode").arg(name));
        QCOMPARE(rs.text(0).toLower(), QStringLiteral("delete"));
    }
}

namespace {

const QString kEcho = QStringLiteral("CLINICAL_AREA.sp_TestEcho");

// A stand-in procedure of two arguments that returns what it was given.
ProcedureOverride echoProcedure() {
    return ProcedureOverride(kEcho,
                             [](db::Connection& c, const QVariantList& values) {
                                 // A short list's value() gives an invalid QVariant, which binds
                                 // as NULL, so a missing argument reads back NULL.
                                 return c.open(QStringLiteral("SELECT ? AS Echo, ? AS Second"),
                                               {values.value(0), values.value(1)});
                             },
                             {QStringLiteral("Text"), QStringLiteral("Second")});
}

}  // namespace

void TestDatabaseLayer::catalogueNamesAreCaseInsensitive() {
    TestDatabase t(false);
    const ProcedureOverride echo = echoProcedure();
    // The name is matched regardless of case, and "..", ".dbo." or a single dot between schema and
    // procedure all reach the same entry.
    QCOMPARE(t.connection()
                 .call(QStringLiteral("clinical_area..SP_TESTECHO"), {QStringLiteral("a")})
                 .text("echo"),
             QStringLiteral("a"));
    QVERIFY(
        t.connection().call(QStringLiteral("Clinical_Area.dbo.sp_testecho"), {}).value(0).isNull());
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             t.connection().call(QStringLiteral("CLINICAL_AREA.sp_NoSuch")));
    // An unknown procedure, or a known one under another schema, throws rather than returning
    // nothing.
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             t.connection().call(QStringLiteral("STATION.sp_TestEcho")));
}

void TestDatabaseLayer::catalogueChecksTheArguments() {
    TestDatabase t(false);
    db::ProcedureCatalog catalog;
    // A private catalogue, so these entries never touch the program's shared one.
    catalog.add(kEcho, {QStringLiteral("HospNum"), QStringLiteral("IdNum")},
                [](db::Connection&, const db::ProcedureArguments& args) {
                    return db::RecordSet({QStringLiteral("HospNum"), QStringLiteral("IdNum")},
                                         {{args.trimmed("HospNum"), args.value("IdNum")}});
                });
    // Missing trailing arguments read as NULL; text is read trimmed.
    const db::RecordSet one = catalog.call(t.connection(), kEcho, {QStringLiteral(" H1 ")});
    QCOMPARE(one.text("HospNum"), QStringLiteral("H1"));
    QVERIFY(one.value("IdNum").isNull());
    // More values than declared: refused, naming the procedure.
    try {
        // Three values against two declared arguments must throw before the body runs.
        catalog.call(t.connection(), kEcho, {1, 2, 3});
        QFAIL("a third value should be refused");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(kEcho), qPrintable(e.message()));
    }
    // A body that reads an argument it did not declare fails loudly, not as NULL.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_Typo"), {QStringLiteral("HospNum")},
                [](db::Connection&, const db::ProcedureArguments& args) {
                    args.text("HospNo");
                    return db::RecordSet();
                });
    QVERIFY_THROWS_EXCEPTION(
        db::DbError, catalog.call(t.connection(), QStringLiteral("CLINICAL_AREA.sp_Typo"), {}));
}

// A name finds its argument however the caller spells the text of it: UTF-16, Latin-1 or
// UTF-8, beyond ASCII too; a name of the same length that differs finds none.
void TestDatabaseLayer::argumentsAreFoundByNameInEveryTextForm() {
    const db::ProcedureArguments args(QStringLiteral("CLINICAL_AREA.sp_Names"),
                                      {QStringLiteral("IdNum"), QStringLiteral("ItemID"),
                                       QStringLiteral("Año"), QStringLiteral("Amount")},
                                      {1, 2, 3, 4});
    QCOMPARE(args.value(u"ItemID").toInt(), 2);
    QCOMPARE(args.value(QLatin1StringView("Amount")).toInt(), 4);
    QCOMPARE(args.value("IdNum").toInt(), 1);
    QCOMPARE(args.value(QLatin1StringView("A\xf1o")).toInt(), 3);
    QCOMPARE(args.value(u8"Año").toInt(), 3);
    QCOMPARE(args.value(u"Año").toInt(), 3);
    // Case counts here: "ItemId" does not find "ItemID".
    QVERIFY_THROWS_EXCEPTION(db::DbError, args.value("ItemId"));
    QVERIFY_THROWS_EXCEPTION(db::DbError, args.value(u8"Añi"));
}

void TestDatabaseLayer::catalogueRefusesANameRegisteredTwice() {
    db::ProcedureCatalog catalog;
    const auto none = [](db::Connection&, const db::ProcedureArguments&) {
        return db::RecordSet();
    };
    // One registration passes the uniqueness check; the second differs only in case and dots, yet
    // counts as the same name.
    catalog.add(QStringLiteral("CLINICAL_AREA.sp_One"), {}, none);
    catalog.requireUniqueNames();
    catalog.add(QStringLiteral("clinical_area..SP_ONE"), {}, none);
    try {
        catalog.requireUniqueNames();
        QFAIL("a name registered twice should be refused");
    } catch (const db::DbError& e) {
        // The error names the later spelling, the one registered second.
        QVERIFY2(e.message().contains(QStringLiteral("clinical_area..SP_ONE")),
                 qPrintable(e.message()));
    }
    // The shipped catalogue registers every name once: a connection opens.
    db::ProcedureCatalog::instance().requireUniqueNames();
}

void TestDatabaseLayer::overrideRestoresTheCatalogue() {
    TestDatabase t(false);
    const QString revenue = QStringLiteral("CLINICAL_AREA.spPulmo_SearchRevenue");
    // The declared arguments are kept so they can be compared after the override ends.
    const QStringList declared = db::ProcedureCatalog::instance().find(revenue)->arguments;
    {
        // The override gives no argument list of its own.
        const ProcedureOverride replaced(revenue, [](db::Connection&, const QVariantList&) {
            return db::RecordSet({QStringLiteral("Replaced")}, {{1}});
        });
        QVERIFY(t.connection().call(revenue, {}).hasColumn(QStringLiteral("Replaced")));
        // The replacement keeps the declared arguments.
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.connection().call(revenue, {1, 2, 3, 4, 5, 6, 7}));
        const ProcedureOverride echo = echoProcedure();
        QVERIFY(db::ProcedureCatalog::instance().contains(kEcho));
    }
    // Leaving the block ends both overrides: the echo entry disappears and the original procedure
    // is back with its declared arguments.
    QVERIFY(!db::ProcedureCatalog::instance().contains(kEcho));
    QCOMPARE(db::ProcedureCatalog::instance().find(revenue)->arguments, declared);
    // A call to the restored procedure runs its own body again, not the replacement's.
    QVERIFY(!t.connection()
                 .call(revenue, {QStringLiteral("2"), QString()})
                 .hasColumn(QStringLiteral("Replaced")));
}

void TestDatabaseLayer::namedBinds_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantMap>("binds");
    QTest::addColumn<QString>("expected");  // the row's text, or "error"
    const QVariantMap ab = {{QStringLiteral("A"), QStringLiteral("a")},
                            {QStringLiteral("B"), QStringLiteral("b")}};
    QTest::newRow("each name") << "SELECT :A || :B" << ab << "ab";
    QTest::newRow("a name used twice") << "SELECT :A || :B || :A" << ab << "aba";
    // ":A ?" inside a quoted literal is left as text, so only the two real marks are bound.
    QTest::newRow("marks in literals stay text") << "SELECT ':A ?' || :A || :B" << ab << ":A ?ab";
    QTest::newRow("hostile value stays a value")
        << "SELECT :A" << QVariantMap{{QStringLiteral("A"), QStringLiteral("'); DROP TABLE x; --")}}
        << "'); DROP TABLE x; --";
    // A name without a value, a value the statement never names, and a "?" mixed in with names are
    // each refused.
    QTest::newRow("a name without a value")
        << "SELECT :A || :C" << QVariantMap{{QStringLiteral("A"), 1}} << "error";
    QTest::newRow("a value the statement never names") << "SELECT :A" << ab << "error";
    QTest::newRow("a positional mark mixed in") << "SELECT :A || ? || :B" << ab << "error";
}

void TestDatabaseLayer::namedBinds() {
    QFETCH(QString, sql);
    QFETCH(QVariantMap, binds);
    QFETCH(QString, expected);
    TestDatabase t(false);
    // Each refused case is tried through both open and execute, since both bind the same way.
    if (expected == QLatin1String("error")) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.connection().open(sql, binds));
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.connection().execute(sql, binds));
        return;
    }
    QCOMPARE(t.connection().open(sql, binds).text(0), expected);
}

// Values given in place where the statement runs: in any order, the same statement given them
// in another order next time, and every fault of a map refused as well as a name given twice.
void TestDatabaseLayer::valuesGivenInPlace() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    const QString sql = QStringLiteral("SELECT :A || :B || :A");
    // The same statement text with its map in another order binds each name to its own value, and
    // :A fills both of its places.
    QCOMPARE(c.open(sql, {{"A", "a"}, {"B", "b"}}).text(0), QStringLiteral("aba"));
    QCOMPARE(c.open(sql, {{"B", "y"}, {"A", "x"}}).text(0), QStringLiteral("xyx"));
    QCOMPARE(c.open(sql, {{"A", "1"}, {"B", "2"}}).text(0), QStringLiteral("121"));
    const auto refused = [&](const QString& statement, db::NamedValueList binds) {
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.open(statement, binds));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(statement, binds));
    };
    // A missing name, an extra value, a name given twice and a positional mark mixed in are each
    // refused.
    refused(QStringLiteral("SELECT :A || :B || :C"), {{"A", 1}, {"B", 2}});
    refused(sql, {{"A", 1}, {"B", 2}, {"C", 3}});
    refused(sql, {{"A", 1}, {"A", 2}, {"B", 3}});
    refused(QStringLiteral("SELECT :A || ?"), {{"A", 1}, {"B", 2}});
    // A refusal leaves nothing behind for the next run of the same text.
    QCOMPARE(c.open(sql, {{"A", "a"}, {"B", "b"}}).text(0), QStringLiteral("aba"));
}

// The texts of one run are bound in place: each keeps its own value beside NULL, empty texts,
// texts beyond ASCII and texts longer than the room kept for them, run after run.
void TestDatabaseLayer::textsBoundTogetherKeepTheirOwnValues() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tTexts (a, b, c, d, e, f, g)"));
    const QString insert =
        QStringLiteral("INSERT INTO CLINICAL_AREA.tTexts VALUES (?, ?, ?, ?, ?, ?, ?)");
    // The two runs put NULL, empty, non-ASCII and long texts (3000 and 1500 characters) in
    // different columns, so one run's text cannot carry over into the next.
    const QVariantList first = {QStringLiteral("A"),
                                QString(),
                                QStringLiteral(""),
                                QStringLiteral("PEÑA ☂"),
                                QString(3000, QLatin1Char('x')),
                                7,
                                QStringLiteral("B")};
    const QVariantList second = {QStringLiteral("ÑA"),
                                 QStringLiteral("C"),
                                 QString(1500, QLatin1Char('y')),
                                 QString(),
                                 QStringLiteral(""),
                                 2.5,
                                 QStringLiteral("D")};
    c.execute(insert, first);
    c.execute(insert, second);
    const db::RecordSet rs = c.open(QStringLiteral(
        "SELECT a, b, c, d, e, f, g, typeof(b) || typeof(c) || typeof(d) || typeof(e) AS kinds "
        "FROM CLINICAL_AREA.tTexts ORDER BY rowid"));
    QCOMPARE(rs.recordCount(), 2);
    // The kinds of columns b to e for each row, as typeof reports them; comparing by toString
    // alone could not tell NULL from an empty text.
    const QStringList kinds = {QStringLiteral("nulltexttexttext"),
                               QStringLiteral("texttextnulltext")};
    int row = 0;
    for (const QVariantList& values : {first, second}) {
        for (int column = 0; column < values.size(); ++column)
            QCOMPARE(rs.rows().at(row).at(column).toString(), values.at(column).toString());
        QCOMPARE(rs.rows().at(row).at(7).toString(), kinds.at(row));
        ++row;
    }
}

void TestDatabaseLayer::likeMatchTakesTheTextLiterally_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("startsWith");
    QTest::addColumn<QStringList>("contains");
    // Each text is matched as typed: "%" matches only the words holding a percent sign, and "A_"
    // only "A_B", not "AXB".
    QTest::newRow("percent") << "%" << QStringList{"%OFF"} << QStringList{"%OFF", "50%"};
    QTest::newRow("underscore") << "A_" << QStringList{"A_B"} << QStringList{"A_B"};
    QTest::newRow("backslash") << "\\" << QStringList{"\\X"} << QStringList{"\\X"};
    QTest::newRow("letters ignore case") << "ab" << QStringList{"ABC"} << QStringList{"ABC"};
    // An empty text matches every word, both as a prefix and as a part.
    QTest::newRow("empty matches all")
        << "" << QStringList{"%OFF", "50%", "A_B", "AXB", "ABC", "\\X"}
        << QStringList{"%OFF", "50%", "A_B", "AXB", "ABC", "\\X"};
}

void TestDatabaseLayer::likeMatchTakesTheTextLiterally() {
    QFETCH(QString, text);
    QFETCH(QStringList, startsWith);
    QFETCH(QStringList, contains);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(QStringLiteral("CREATE TABLE CLINICAL_AREA.tWords (w TEXT)"));
    for (const char* w : {"%OFF", "50%", "A_B", "AXB", "ABC", "\\X"})
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tWords (w) VALUES (:W)"),
                  QVariantMap{{QStringLiteral("W"), QString::fromLatin1(w)}});
    // Runs the condition text made by a helper, with the column named "w" and the value bound as
    // :Text, and returns the matching words in insert order.
    const auto matching = [&](const QString& condition) {
        QStringList words;
        const db::RecordSet rs =
            c.open(QStringLiteral("SELECT w FROM CLINICAL_AREA.tWords WHERE %1 ORDER BY rowid")
                       .arg(condition),
                   QVariantMap{{QStringLiteral("Text"), text}});
        for (const auto& row : rs.rows()) words << row.at(0).toString();
        return words;
    };
    QCOMPARE(matching(db::startsWithText(QStringLiteral("w"), QStringLiteral(":Text"))),
             startsWith);
    QCOMPARE(matching(db::containsText(QStringLiteral("w"), QStringLiteral(":Text"))), contains);
}

void TestDatabaseLayer::missingDatabaseFileIsRefused() {
    TestDatabase t(false);
    // With one hospital file removed, opening a connection on the directory throws DbError.
    QVERIFY(QFile::remove(QDir(t.dir()).filePath(QStringLiteral("STATION.db"))));
    QVERIFY_THROWS_EXCEPTION(db::DbError, db::Connection(t.dir()));
}

void TestDatabaseLayer::serverClockCanBeFixed() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    // The database's clock is this workstation's, to the second, as SQLite itself reads it.
    const auto toTheSecond = [](const QDateTime& dt) { return dt.addMSecs(-dt.time().msec()); };
    // Truncated to the second, since serverNow carries no milliseconds and would otherwise compare
    // as earlier.
    const QDateTime before = toTheSecond(QDateTime::currentDateTime());
    const QDateTime now = c.serverNow();
    const QDateTime sqliteNow =
        db::fromIsoDateTime(c.open(QStringLiteral("SELECT datetime('now','localtime')")).text(0));
    const QDateTime after = QDateTime::currentDateTime();
    QCOMPARE(now.time().msec(), 0);
    QVERIFY2(before <= now && now <= after, qPrintable(now.toString(Qt::ISODateWithMs)));
    // SQLite's own local time must agree with serverNow to within one second.
    QVERIFY(qAbs(now.secsTo(sqliteNow)) <= 1);
    const QDateTime fixed(QDate(2026, 12, 25), QTime(8, 30, 0));
    // setServerClock swaps the time source for the connection, so serverNow returns the fixed
    // moment.
    t.connection().setServerClock([fixed] { return fixed; });
    QCOMPARE(t.connection().serverNow(), fixed);
}

// The stored date-time text, written by hand for speed, reads as Qt's own writer puts it.
void TestDatabaseLayer::dateTimesAreWrittenAsQtWritesThem() {
    // Among these are years with three and five digits and an invalid date-time, all compared with
    // Qt's own writer.
    const QList<QDateTime> times = {QDateTime(QDate(2026, 12, 15), QTime(14, 7, 45)),
                                    QDateTime(QDate(2026, 1, 1), QTime(0, 0)),
                                    QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999)),
                                    QDateTime(QDate(999, 3, 4), QTime(5, 6, 7)),
                                    QDateTime(QDate(9999, 12, 31), QTime(1, 2, 3)),
                                    QDateTime(QDate(10000, 1, 1), QTime(1, 2, 3)),
                                    QDateTime()};
    for (const QDateTime& dt : times)
        QCOMPARE(db::isoDateTime(dt), dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
}

// A date-time read from the forms people and other programs write: each with its time, a day
// alone as its midnight, and a text whose time cannot be read as no date at all (an invalid day).
void TestDatabaseLayer::dateTextsReadWithTheirTime_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<bool>("hasTime");
    const QDate day(2026, 12, 13);
    // Each row is named by its own text, so a failing row shows the text it could not read.
    const auto row = [](const char* text) -> QTestData& {
        return QTest::newRow(text) << QString::fromLatin1(text);
    };
    row("2026-12-13 22:15:00") << day << QTime(22, 15) << true;
    row("2026-12-13") << day << QTime(0, 0) << false;
    row("2026-12-13 00:00:00") << day << QTime(0, 0) << true;
    row("2026-12-13 22:15:00.000") << day << QTime(22, 15) << true;
    row("2026-12-13 22:15:07.25") << day << QTime(22, 15, 7, 250) << true;
    // Digits past the milliseconds are cut, not rounded: ".1239999" gives 123 ms.
    row("2026-12-13 22:15:07.1239999") << day << QTime(22, 15, 7, 123) << true;
    row("2026-12-13 22:15") << day << QTime(22, 15) << true;
    row("2026-12-13T22:15:00") << day << QTime(22, 15) << true;
    row("2026/12/13 22:15:00") << day << QTime(22, 15) << true;
    row("2026/12/13") << day << QTime(0, 0) << false;
    row(" 2026-12-13 22:15:00 ") << day << QTime(22, 15) << true;
    row("12/13/2026 10:15:30 PM") << day << QTime(22, 15, 30) << true;
    // AM and PM are read regardless of case, and a fraction of a second is allowed before them.
    row("12/13/2026 10:15:30.5 pM") << day << QTime(22, 15, 30, 500) << true;
    row("12/1/2026 7:30 am") << QDate(2026, 12, 1) << QTime(7, 30) << true;
    // On the 12-hour clock 12 AM is hour 0 and 12 PM is hour 12.
    row("12/13/2026 12:05 AM") << day << QTime(0, 5) << true;
    row("12/13/2026 12:05:59 PM") << day << QTime(12, 5, 59) << true;
    row("12/13/2026 11:59 PM") << day << QTime(23, 59) << true;
    row("12/13/2026 0:15:09") << day << QTime(0, 15, 9) << true;
    row("12/13/2026 22:15") << day << QTime(22, 15) << true;
    row("12/13/2026") << day << QTime(0, 0) << false;
    // A day written with dashes in month-day-year order also reads, as midnight without a time.
    row("12-13-2026") << day << QTime(0, 0) << false;
    // The hour 0 of the 12-hour clock (as Qt's parser read it), AM or PM written close to the
    // time, runs of blanks between the day and the time and before AM or PM.
    row("12/13/2026 0:30 AM") << day << QTime(0, 30) << true;
    row("12/13/2026 0:30 pm") << day << QTime(12, 30) << true;
    row("12/13/2026 4:20PM") << day << QTime(16, 20) << true;
    row("12/13/2026 4:20:07am") << day << QTime(4, 20, 7) << true;
    row("12/13/2026 12:05:59.5PM") << day << QTime(12, 5, 59, 500) << true;
    row("12/13/2026  4:20 PM") << day << QTime(16, 20) << true;
    row("12/13/2026 4:20  PM") << day << QTime(16, 20) << true;
    row("12/13/2026   4:20:00   PM") << day << QTime(16, 20) << true;
    row("2026-12-13  22:15:00") << day << QTime(22, 15) << true;
    row("2026-12-13T4:20PM") << day << QTime(16, 20) << true;
    // Unreadable: a time it cannot read, a field out of range, no date.
    for (const char* unreadable :
         {"2026-12-13 25:99", "2026-12-13 22:15:60", "2026-12-13 garbage", "2026-12-13 22:15.5",
          "2026-12-13 22:15:00Z", "12/13/2026 10:15 XM", "12/13/2026 13:15 PM", "2026-13-01 08:00",
          "2/30/2026 8:00 AM", "2026-12-1", "13/12/2026", "YESTERDAY", ""})
        row(unreadable) << QDate() << QTime(0, 0) << false;
    // Nor AM or PM cut short, run on or parted, a blank after the "T", a time without minutes.
    for (const char* unreadable :
         {"12/13/2026 10:15 P", "12/13/2026 10:15 PMX", "12/13/2026 13:15PM", "12/13/2026 4:20 P M",
          "2026-12-13 T22:15", "2026-12-13T 22:15", "12/13/2026 4 PM"})
        row(unreadable) << QDate() << QTime(0, 0) << false;
}

void TestDatabaseLayer::dateTextsReadWithTheirTime() {
    QFETCH(QString, text);
    QFETCH(QDate, day);
    QFETCH(QTime, time);
    QFETCH(bool, hasTime);
    const DateTimeParts read = readDateTimeParts(text);
    QCOMPARE(read.day, day);
    QCOMPARE(read.time, time);
    QCOMPARE(read.hasTime, hasTime);
    // Starts as the opposite of the expected flag, so the check below proves readDateTimeText
    // wrote it.
    bool dateTimeHasTime = !hasTime;
    QCOMPARE(readDateTimeText(text, &dateTimeHasTime),
             day.isValid() ? QDateTime(day, time) : QDateTime());
    QCOMPARE(dateTimeHasTime, hasTime);
    QString key;  // momentKey's text, as Qt's writer writes it
    if (day.isValid())
        key = day.toString(Qt::ISODate) +
              (hasTime ? u' ' + time.toString(QStringLiteral("HH:mm:ss.zzz")) : QString());
    QCOMPARE(momentKey(text), key);
}

// READ_MOMENT, the SQL reading of a date-time text, on every connection: the forms of one moment
// give one text, which sorts with the others by the moment (a day alone before the times of its
// day); a text the program cannot read gives NULL, whatever it holds. No view or index of a
// hospital file names it, so the files stay readable without the program.
// A number the ward's programs wrote is read alike by the statements (TRIM with the program's
// characters) and by the program (QString::trimmed): every character of the Basic Multilingual
// Plane, alone and around a number, comes out of both the same, in one statement.
void TestDatabaseLayer::sqlTrimsTheWhiteSpaceTheProgramTrims() {
    TestDatabase t(false);
    // Each character around a number, made and trimmed inside SQLite: what is compared is the
    // count of characters taken off, not a text on its way out of SQLite.
    const db::RecordSet read =
        t.connection().open(QStringLiteral(R"(
        WITH RECURSIVE Codes(Code) AS (SELECT 1 UNION ALL SELECT Code + 1 FROM Codes
                                        WHERE Code < 65533)
        SELECT Code, length(Around) - length(%1)
          FROM (SELECT Code, char(Code) || '50001' || char(Code) AS Around FROM Codes
                 WHERE Code NOT BETWEEN 55296 AND 57343)
         ORDER BY Code)")
                                .arg(db::trimmedSql(QStringLiteral("Around"))));
    // The recursion and the exclusion must leave more than 60000 rows; a short result would mean
    // most characters went unchecked.
    QVERIFY(read.recordCount() > 60000);
    int trimmed = 0;
    for (int row = 0; row < read.recordCount(); ++row) {
        const auto code = char16_t(read.at(row, 0).toInt());
        const QString around = QChar(code) + QStringLiteral("50001") + QChar(code);
        // 2 when the character is trimmed from both ends, 0 when it is kept.
        const int takenOff = int(around.size() - around.trimmed().size());
        QVERIFY2(read.at(row, 1).toInt() == takenOff,
                 qPrintable(QStringLiteral("U+%1").arg(int(code), 4, 16, QChar(u'0'))));
        trimmed += takenOff != 0;
    }
    QCOMPARE(trimmed, 25);  // the tab to the carriage return, NEL, and Unicode's separators
    // The schema's scripts name the same characters.
    QCOMPARE(db::withBlankCharacters(QStringLiteral("TRIM(x, {BLANKS})")),
             db::trimmedSql(QStringLiteral("x")));
}

void TestDatabaseLayer::sqlReadsTheMomentTheProgramReads() {
    // The moment key every form below must give, with milliseconds, as momentKey writes it.
    const QString key = QStringLiteral("2026-12-13 16:20:00.000");
    const QStringList forms = {
        "12/13/2026 4:20:00 PM",
        "12/13/2026  4:20PM",
        "12/13/2026 4:20  pm",
        "2026-12-13 16:20:00",
        "2026-12-13T16:20:00.000",
        "2026/12/13 16:20",
        QStringLiteral("\u00a012/13/2026 4:20 PM\u00a0"),  // not ASCII: read as a whole
        QStringLiteral("12/13/2026") + QString(60, u' ') + QStringLiteral("4:20 PM")};
    TestDatabase t(false);
    db::Connection& c = t.connection();
    for (const QString& form : forms) {
        QCOMPARE(momentKey(form), key);
        QCOMPARE(c.open(QStringLiteral("SELECT READ_MOMENT(?)"), {form}).value(0), QVariant(key));
    }
    // NULL, a null text, blanks, an unknown AM/PM and an integer all give NULL.
    for (const QVariant& unread :
         {QVariant(), QVariant(QString()), QVariant(QStringLiteral("  ")),
          QVariant(QStringLiteral("12/13/2026 4:20 XM")), QVariant(20261213)})
        QVERIFY(
            c.open(QStringLiteral("SELECT READ_MOMENT(?) IS NULL"), {unread}).value(0).toBool());

    // Texts of one moment tie, and the text itself breaks the tie: "12/13/2026 9:00 AM" comes
    // before "2026-12-13 09:00". The unreadable "soon" goes last through NULLS LAST.
    const db::RecordSet ordered = c.open(QStringLiteral(R"(
        SELECT group_concat(Shown, '|') FROM (
            SELECT column1 AS Shown FROM (VALUES ('12/14/2026 0:05 AM'), ('soon'),
                                                 ('2026-12-13 16:20:00'), ('12/13/2026'),
                                                 ('12/13/2026 9:00 AM'), ('2026-12-13 09:00'))
             ORDER BY READ_MOMENT(column1) NULLS LAST, column1))"));
    QCOMPARE(ordered.text(0), QStringLiteral("12/13/2026|12/13/2026 9:00 AM|2026-12-13 09:00|"
                                             "2026-12-13 16:20:00|12/14/2026 0:05 AM|soon"));

    // The schema of each hospital file and of main is searched for the function's name.
    QStringList files = db::Connection::hospitalDatabases();
    files << QStringLiteral("main");
    for (const QString& file : files)
        QCOMPARE(c.open(QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_schema "
                                       "WHERE UPPER(sql) LIKE '%READ_MOMENT%'")
                            .arg(file))
                     .value(0)
                     .toInt(),
                 0);
}

// Each "?" of a kept statement takes its own value, run after run; a "?" or a ":v1" inside a
// literal or a comment stays text.
void TestDatabaseLayer::positionalValuesLandInTheirColumns() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(
        QStringLiteral("CREATE TABLE CLINICAL_AREA.tWide (a, b, c, d, e, f, g, h, i, j, "
                       "k, l, note)"));
    // Twelve real marks, then a "?" and ":v2" inside a comment and "? :v1 :v12" inside the literal
    // that fills the thirteenth column.
    const QString insert = QStringLiteral(
        "INSERT INTO CLINICAL_AREA.tWide VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? /* ? :v2 */, "
        "'? :v1 :v12')");
    for (int run = 0; run < 2; ++run) {
        QVariantList values;
        // Values such as "0-1" to "1-12", so a value landing in the wrong column or the wrong run
        // shows.
        for (int i = 1; i <= 12; ++i) values << QStringLiteral("%1-%2").arg(run).arg(i);
        c.execute(insert, values);
    }
    const db::RecordSet rows =
        c.open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tWide ORDER BY rowid"));
    QCOMPARE(rows.recordCount(), 2);
    for (int run = 0; run < 2; ++run)
        for (int i = 1; i <= 12; ++i)
            QCOMPARE(rows.rows().at(run).at(i - 1).toString(),
                     QStringLiteral("%1-%2").arg(run).arg(i));
    QCOMPARE(rows.rows().at(1).at(12).toString(), QStringLiteral("? :v1 :v12"));
    // Three values for twelve marks throws instead of leaving the rest NULL.
    QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(insert, {1, 2, 3}));
}

namespace {
// What Money prints for any value beyond its limit; read back, it gives the same value.
const QString kOverTheLimit = QStringLiteral("over 999,999,999,999.99");
}

void TestDatabaseLayer::moneyRounding_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");  // empty: the text is no number and reads as zero
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    QTest::newRow("plain") << "150" << 1.0 << "150.00";
    QTest::newRow("grouped input") << "1,234.5" << 2.0 << "2469.00";
    // 0.05 × 0.5 = 0.025, which rounds half away from zero to 0.03, and to -0.03 for the negative.
    QTest::newRow("half cent up") << "0.05" << 0.5 << "0.03";
    QTest::newRow("half cent away from zero") << "-0.05" << 0.5 << "-0.03";
    QTest::newRow("third of an amount") << "100" << 0.3333 << "33.33";
    // The text is read exactly, so 10.005 reaches the half cent and rounds up to 10.01.
    QTest::newRow("third digit rounds") << "10.005" << 1.0 << "10.01";
    QTest::newRow("not a number") << "12x" << 1.0 << "";
    QTest::newRow("the limit") << "999,999,999,999.99" << 1.0 << "999999999999.99";
    QTest::newRow("minus the limit") << "-999999999999.99" << 1.0 << "-999999999999.99";
    // 1,000,000,000,000 is one cent past 999,999,999,999.99.
    QTest::newRow("a cent past the limit") << "1000000000000" << 1.0 << kOverTheLimit;
    QTest::newRow("rounds past the limit") << "999999999999.995" << 1.0 << kOverTheLimit;
    QTest::newRow("lowest int64") << "-9223372036854775808" << 1.0 << kOverTheLimit;
    QTest::newRow("twenty digits") << "99999999999999999999" << 1.0 << kOverTheLimit;
    QTest::newRow("its own text") << "over 999,999,999,999.99" << 1.0 << kOverTheLimit;
    // 99,999,999,999.99 × 10 = 999,999,999,999.90, still inside.
    QTest::newRow("product inside") << "99999999999.99" << 10.0 << "999999999999.90";
    QTest::newRow("product rounds past the limit") << "99999999999.999" << 10.0 << kOverTheLimit;
    QTest::newRow("product at the limit") << "0.01" << 99999999999999.0 << kOverTheLimit;
    // 1 × 999,999,999,999.99 lands exactly on the limit and stays inside.
    QTest::newRow("product just inside") << "1" << 999999999999.99 << "999999999999.99";
    QTest::newRow("charge entry's quantity") << "1200" << 153722867281913.0 << kOverTheLimit;
    QTest::newRow("quantity inside, product past") << "1200" << 1e9 << kOverTheLimit;
    QTest::newRow("quantity not finite") << "1" << nan << kOverTheLimit;
    QTest::newRow("quantity infinite") << "1" << -infinity << kOverTheLimit;
    // The quantity counts with every digit it was typed with.
    QTest::newRow("seven decimals") << "1,000,000.00" << 0.1234567 << "123456.70";
    QTest::newRow("seven decimals, negative") << "1,000,000.00" << -0.1234567 << "-123456.70";
    // 0.01 × 123,456,789,012.345 = 1,234,567,890.12345, rounded to 1,234,567,890.12.
    QTest::newRow("fifteen digits") << "0.01" << 123456789012.345 << "1234567890.12";
    // As a double 2.675 lies just below itself, yet the product is rounded as typed, giving 2.68.
    QTest::newRow("a half cent as typed") << "1" << 2.675 << "2.68";
    // 999,999,999,999.99 × 1e-20 is about 1e-8, far below half a cent, so it rounds to 0.00.
    QTest::newRow("too small to reach a cent") << "999999999999.99" << 1e-20 << "0.00";
}

void TestDatabaseLayer::moneyRounding() {
    QFETCH(QString, text);
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    bool ok = false;
    const Money m = Money::fromString(text, &ok);
    QCOMPARE(ok, !expected.isEmpty());
    // A text that is no number reports failure through ok and gives zero cents.
    if (ok)
        QCOMPARE(m.times(quantity).toString(), expected);
    else
        QCOMPARE(m.cents(), 0);
}

// Sums, differences and percentages past the limit stay beyond it, however they go on; the
// value beyond it prints as such and reads back as itself.
void TestDatabaseLayer::moneyBeyondTheLimit() {
    const Money limit = Money::fromCents(Money::kLimitCents);
    const Money cent = Money::fromCents(1);
    const Money beyond = Money::beyondLimit();
    QCOMPARE(Money::limitText(), QStringLiteral("999,999,999,999.99"));
    QCOMPARE(limit + cent, beyond);
    // Going past either end of the range gives the same beyond value, also through subtracting a
    // negative.
    QCOMPARE(-limit - cent, beyond);
    QCOMPARE(limit - (-cent), beyond);
    QCOMPARE(limit + limit - limit, beyond);  // once beyond, always beyond
    QCOMPARE((beyond - beyond).toString(), kOverTheLimit);
    QCOMPARE(-beyond, beyond);
    // Order counts: limit + cent goes beyond and stays there even after the cent is taken back,
    // while limit − cent + cent returns to the limit.
    QCOMPARE(limit + cent - cent, beyond);
    QCOMPARE(limit - cent + cent, limit);
    Money total = limit;
    total += cent;
    total -= limit;
    QCOMPARE(total, beyond);
    // 100.01 percent of the limit passes it, while 100 percent gives the limit itself.
    QCOMPARE(limit.percent(100.01), beyond);
    QCOMPARE(limit.percent(100), limit);
    // 1000 cents are 10.00, and 12.5 percent of that is 1.25.
    QCOMPARE(Money::fromCents(1000).percent(12.5).toString(), QStringLiteral("1.25"));
    // 10^11 cents are 1,000,000,000.00, and 12.3456789 percent of that is 123,456,789.00.
    QCOMPARE(Money::fromCents(100000000000).percent(12.3456789).toString(),
             QStringLiteral("123456789.00"));
    QCOMPARE(Money::fromCents(1000).percent(1e13), beyond);
    QCOMPARE(beyond.toGroupedString(), kOverTheLimit);
    QCOMPARE(Money::fromCents(INT64_MIN), beyond);
    QCOMPARE(Money::fromCents(123456789).toGroupedString(), QStringLiteral("1,234,567.89"));
    QCOMPARE(Money::fromDouble(1.005).toString(), QStringLiteral("1.01"));
    QCOMPARE(Money::fromDouble(1e17), beyond);
    QCOMPARE(Money::fromDouble(std::numeric_limits<double>::quiet_NaN()), beyond);
    QCOMPARE(Money::fromVariant(QVariant(qlonglong(100000000000000000))), beyond);
    QCOMPARE(Money::fromVariant(QVariant(qulonglong(18446744073709551615ULL))), beyond);
    QCOMPARE(Money::fromVariant(QVariant(92233720368547760.0)), beyond);
    QCOMPARE(Money::fromVariant(QVariant(qlonglong(-1200))).toString(), QStringLiteral("-1200.00"));
    QVERIFY(Money::isWithinLimit(999999999999.99));
    QVERIFY(Money::isWithinLimit(-999999999999.99));
    // 899,999,999,999.999 rounds to 900,000,000,000.00, inside, while 999,999,999,999.996 rounds
    // past the limit.
    QVERIFY(Money::isWithinLimit(899999999999.999));
    QVERIFY(!Money::isWithinLimit(999999999999.996));
    QVERIFY(!Money::isWithinLimit(1e12));
    QVERIFY(!Money::isWithinLimit(-1e12));
    QVERIFY(!Money::isWithinLimit(std::numeric_limits<double>::infinity()));
    QVERIFY(!Money::isWithinLimit(std::numeric_limits<double>::quiet_NaN()));
    // Every figure up to the limit travels through a double and back to the cent.
    for (int64_t cents = Money::kLimitCents; cents > Money::kLimitCents - 100000; cents -= 7) {
        const Money m = Money::fromCents(cents);
        QCOMPARE(Money::fromDouble(m.toDouble()), m);
        QCOMPARE(QString::number(m.toDouble(), 'f', 2), m.toString());
    }
}

void TestDatabaseLayer::figuresReadAsTheyAreTyped() {
    // A blank text, a text that is no number and a number beyond the limit are told apart; the
    // exponent form "1e5" is not a number.
    const std::pair<const char*, FigureReading> cases[] = {
        {"", FigureReading::Blank},
        {"   ", FigureReading::Blank},
        {"x", FigureReading::NotANumber},
        {"1e5", FigureReading::NotANumber},
        {"1,234.50", FigureReading::Number},
        {"-2", FigureReading::Number},
        {"999999999999.99", FigureReading::Number},
        {"153722867281913", FigureReading::BeyondLimit},
        {"over 999,999,999,999.99", FigureReading::BeyondLimit},
    };
    for (const auto& [text, reading] : cases)
        QCOMPARE(readFigure(QString::fromLatin1(text)), reading);
    double value = 0;
    // Blanks around the figure and group separators are accepted, and the value comes out through
    // the pointer.
    QCOMPARE(readFigure(QStringLiteral(" 1,234.50 "), &value), FigureReading::Number);
    QCOMPARE(value, 1234.5);
    // The refusal text names the field as given and the line number.
    QCOMPARE(figureRefusal(FigureReading::Blank, QStringLiteral("quantity"), 2),
             QStringLiteral("The quantity of line 2 is empty."));
    QCOMPARE(figureRefusal(FigureReading::BeyondLimit, QStringLiteral("Amount"), 1),
             QStringLiteral("The Amount of line 1 is beyond 999,999,999,999.99, the largest "
                            "figure the program takes."));
}

// A quantity is stored with two decimals: a further digit other than 0 would be lost, and a
// quantity below a hundredth would be stored as something no cancellation can name.
void TestDatabaseLayer::quantitiesKeepTwoDecimals() {
    const QString mustBeMore = QStringLiteral("The quantity of line 3 must be more than 0.");
    const QString twoDecimals =
        QStringLiteral("The quantity of line 3 may have at most 2 decimals.");
    // "2.500" and "1." pass, since only digits other than 0 beyond the second decimal are refused.
    const std::pair<const char*, QString> cases[] = {
        {"1", {}},
        {"0.01", {}},
        {" 1,234.50 ", {}},
        {"2.500", {}},
        {"1.", {}},
        {"0.00001", twoDecimals},
        {"0.009", twoDecimals},
        {"1.005", twoDecimals},
        {"12.0000001", twoDecimals},
        {"0", mustBeMore},
        {"-0.001", mustBeMore},
        {"0.000", mustBeMore},
        {"1e-5", QStringLiteral("The quantity of line 3 is not a number.")},
    };
    for (const auto& [text, refusal] : cases)
        QCOMPARE(quantityRefusal(QString::fromLatin1(text), QStringLiteral("quantity"), 3),
                 refusal);
}

// Numbers shown or sent as text never take the exponent form, which no box reads back as
// the same number; a REAL read from the database is written out the same way.
void TestDatabaseLayer::numbersAreWrittenOutInFull() {
    // A digits value of 0 gives the shortest text that reads back as the same double. A positive
    // value caps the significant digits, with trailing zeros dropped: 123456789.123456789 at 12
    // gives "123456789.123".
    const struct {
        double value;
        int digits;
        const char* text;
    } cases[] = {
        {1e-05, 0, "0.00001"},
        {0.00009, 0, "0.00009"},
        {2.5, 0, "2.5"},
        {12000000, 0, "12000000"},
        {1e20, 0, "100000000000000000000"},
        {-0.0001, 0, "-0.0001"},
        {0.1 + 0.2, 0, "0.30000000000000004"},  // what is stored, to be read back as it
        {0.1 + 0.2, 15, "0.3"},
        {123456789.123456789, 12, "123456789.123"},
        {1e-05, 15, "0.00001"},
        {2.5, 40, "2.5"},
    };
    for (const auto& c : cases)
        QCOMPARE(plainNumber(c.value, c.digits), QString::fromLatin1(c.text));
    TestDatabase t(false);
    // REAL values read from SQLite as text take the same plain form: 1.2e7 reads as "12000000",
    // and the value itself is still the double.
    const db::RecordSet rs = t.connection().open(QStringLiteral("SELECT 0.00001, 1.2e7, 1e-04"));
    QCOMPARE(rs.text(0), QStringLiteral("0.00001"));
    QCOMPARE(rs.text(1), QStringLiteral("12000000"));
    QCOMPARE(rs.text(2), QStringLiteral("0.0001"));
    QCOMPARE(rs.value(0).toDouble(), 1e-05);
}

PULMODESK_TEST_MAIN(TestDatabaseLayer)
#include "tst_database.moc"
