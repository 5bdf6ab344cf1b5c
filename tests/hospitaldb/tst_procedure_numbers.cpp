#include <QDateTime>
#include <QTest>

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "platform/database/ProcedureCatalog.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The procedures take their amounts, quantities and unit prices as numbers or as text holding
// one. Text that is no number, and a figure past the limit, is refused with a sentence naming
// the procedure and the argument, and nothing is stored; NULL and blank values keep their own
// meaning. The refusals are tried on every procedure of the catalogue.
class TestProcedureNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textThatIsNoNumberIsRefused();
    void figuresBeyondTheLimitAreRefused();
    void blankNullAndNumberTextAreStored_data();
    void blankNullAndNumberTextAreStored();

private:
    std::unique_ptr<TestDatabase> database;
    db::Connection& c() { return database->connection(); }
};

namespace {

// One writing procedure: a valid call, the table it writes, and its number arguments by
// position and name.
struct Writer {
    QString procedure;
    QVariantList values;
    QString table;
    QList<QPair<int, QString>> numbers;
};

const QDateTime kRequested(QDate(2026, 12, 14), QTime(9, 0));

QVariantList requestLine(int requestNum) {
    return {"100001", "260001", requestNum, "P003", "1980.00", "D002", "I", "C9999PA", "PA001",
            "99001",  "",       "2",        "0",    "PA",      "N",    "",  0,         "DR. X"};
}

QVariantList heartRequest(int requestNum) {
    return {"100001",  "260001", requestNum, "H001", "500", "D002", "I",
            "C9999PA", "PA001",  "99001",    "",     "1",   "0",    "",
            "0",       "DR. X",  "",         "",     "",    "HK",   "N"};
}

QVariantList wardLine() {
    return {"100001", "260001", "I", "200001",  "35.50", "2", "",  "", kRequested, "CS", "D002",
            "",       "PA001",  "",  "SYRINGE", "PA",    "0", "0", "", "",         "",   0};
}

QVariantList stockCardLine() {
    return {"100001",   "260001", "200001",   "12/14/2026 09:00",
            "C9999PA",  "2",      0,          "71.00",
            "PA001",    "PRN",    "",         "CSR",
            "",         "305",    0,          "CS",
            "CSINV",    "",       QVariant(), QVariant(),
            QVariant(), "O"};
}

QList<Writer> writers() {
    return {
        {"CLINICAL_AREA.sp_pulmoaddrequest",
         requestLine(9999001),
         "CLINICAL_AREA.tbPulmoMaster",
         {{4, "Amount"}, {11, "Quantity"}}},
        {"CLINICAL_AREA.sp_pulmoaddbill",
         {"O", "OP260101", "12/14/2026 09:00:00 AM", "C9999PA", "P003", "1980", "PA", "PA001", "1",
          "", "D", "OPD", "1980", "D002", "DR. X"},
         "BILLING.tbBillTransaction",
         {{5, "Amount"}, {8, "Quantity"}, {12, "Value13"}}},
        {"CLINICAL_AREA.sp_pulmoaddbill",  // an in-patient line: the markup percentage
         {"I", "260001", "12/14/2026 09:00:00 AM", "C9999PA", "P003", "1980", "PA", "PA001", "1",
          "", "D", "305", "0"},
         "BILLING.tbBillTransaction",
         {{12, "Value13"}}},
        {"CLINICAL_AREA.sp_pulmoaddnurselogbook",
         {"100001", "260001", "P003", "ABG", "1980", "PA001", "PA001", "C9999PA", "PA", "I",
          "99001", "1", ""},
         "STATION.tbNurseLogBook",
         {{4, "Amount"}, {11, "Quantity"}}},
        {"CLINICAL_AREA.sp_pulmosavechargeslip",
         {"P003", "ABG", "1", "1980", ""},
         "CLINICAL_AREA.tbPulmoChargeSlip",
         {{2, "Quantity"}, {3, "Amount"}}},
        {"CLINICAL_AREA.sp_PulmoSaveChargeSlip2",
         {"P003", "ABG", "1", "1980", "PA001", ""},
         "CLINICAL_AREA.tbPulmoChargeSlip",
         {{2, "Quantity"}, {3, "Amount"}}},
        {"CLINICAL_AREA.spPulmo_DumpChargeSlip",
         {"PAP003", "ABG", "1", "1980.00", "1980.00", "PA001"},
         "CLINICAL_AREA.tbPulmoChargeSlip",
         {{2, "Quantity"}, {3, "UnitPrice"}, {4, "Amount"}}},
        {"CLINICAL_AREA.spPulmo_AssessmentEntry",
         {"", "SANTOS, JUAN P", "12/14/2026", "PA", "P003", "1", "1980.00", "PA001", "PA99001",
          "CASH", "N", "D002", "W0001", "DR. X"},
         "BILLING.tbCashAssessment",
         {{5, "Quantity"}, {6, "Amount"}}},
        {"CARDIO.sp_addbill",
         {"I", "260001", "12/14/2026 09:00:00 AM", "C9999PA", "H001", "500", "HK", "PA001", "1",
          "HS", "D", "D002", "DR. X"},
         "BILLING.tbBillTransaction",
         {{5, "Amount"}, {8, "Quantity"}}},
        {"CARDIO.sp_hrtaddrequest",
         heartRequest(99001),
         "CARDIO.tbHeartMaster",
         {{4, "Amount"}, {11, "Quantity"}}},
        {"RADIOLOGY.spRadio_DoctorCharge",
         {"O", "C9999R", "OP260101", "D002", "500", "PA001"},
         "RADIOLOGY.tbRadioDoctorCharge",
         {{4, "Amount"}}},
        {"STATION.Nurse_AppendNurseLogBook",
         wardLine(),
         "STATION.tbNurseCommunicationFile",
         {{4, "Amount"}, {5, "Quantity"}}},
        {"INVENTORY.AppendStockCard",
         stockCardLine(),
         "INVENTORY.tbStockCard",
         {{5, "Quantity"}, {7, "Amount"}}},
        {"CLINICAL_AREA.sp_pulmophaddnursecommunication",
         {"100001", "260001", "I", "100001", "2", "", "D001", "PA001", "PHX", "", "0"},
         "STATION.tbNurseCommunicationFile",
         {{4, "Quantity"}}},
        {"CLINICAL_AREA.sp_pulmophaddnurselogbook",
         {"100001", "260001", "I", "100001", "2", "", "PA001", "PHX", "", "0", "SALBUTAMOL"},
         "STATION.tbNurseLogBook",
         {{4, "Quantity"}}},
    };
}

qint64 rowCount(db::Connection& c, const QString& table) {
    return c.open(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0).toLongLong();
}

qint64 changesSoFar(db::Connection& c) {
    return c.open(QStringLiteral("SELECT total_changes()")).value(0).toLongLong();
}

// One figure to try: a procedure, the values it is called with, and the figure's place.
struct Try {
    QString procedure;
    QVariantList values;
    int position;
    QString argument;
};

// Every figure argument the catalogue knows of every procedure, the other values left NULL:
// a new procedure is tried as soon as it is registered. Then the writers' number arguments
// whose meaning depends on the call (the bill line's Value13), in their valid calls.
QList<Try> figuresToTry() {
    const db::ProcedureCatalog& catalog = db::ProcedureCatalog::instance();
    QList<Try> tries;
    for (const QString& name : catalog.names()) {
        const db::ProcedureCatalog::Procedure& procedure = *catalog.find(name);
        for (const QString& argument : procedure.figures)
            tries << Try{name, QVariantList(procedure.arguments.size()),
                         static_cast<int>(procedure.arguments.indexOf(argument)), argument};
    }
    for (const Writer& w : writers())
        for (const auto& [position, argument] : w.numbers)
            if (!catalog.find(w.procedure)->figures.contains(argument))
                tries << Try{w.procedure, w.values, position, argument};
    return tries;
}

}  // namespace

void TestProcedureNumbers::init() {
    database = std::make_unique<TestDatabase>();
    c().runLoginSequence = 1;  // the slip buffer's lines belong to a program run
}

void TestProcedureNumbers::cleanup() { database.reset(); }

// Tries each figure with every value of `values`: every call must be refused with `sentence`
// (the procedure, the argument and the value's text filled in) and change nothing. Returns
// false after the first failure.
static bool figuresRefused(db::Connection& c, const QVariantList& values, const QString& sentence) {
    for (const Try& t : figuresToTry()) {
        for (const QVariant& value : values) {
            const QString what = t.procedure + " " + t.argument + " " + value.toString();
            QVariantList call = t.values;
            call[t.position] = value;
            const qint64 before = changesSoFar(c);
            QString message;
            try {
                c.call(t.procedure, call);
            } catch (const db::DbError& e) {
                message = e.message();
            }
            // A number is named written out in full: 1e20 as "100000000000000000000".
            const QString expected = sentence.arg(t.procedure, t.argument, db::textOf(value));
            [&] {
                QVERIFY2(message == expected, qPrintable(what + " -> " + message));
                QVERIFY2(changesSoFar(c) == before, qPrintable(what));
            }();
            if (QTest::currentTestFailed()) return false;
        }
    }
    return true;
}

void TestProcedureNumbers::textThatIsNoNumberIsRefused() {
    QVERIFY(figuresRefused(c(), {"1,98O.00", "two", "12 abc", "nan", "NaN", "inf", "0x10", "1.2.3"},
                           QStringLiteral("%1: the %2 \"%3\" is not a number; nothing was "
                                          "stored.")));
    // The valid calls themselves are stored.
    for (const Writer& w : writers()) {
        const qint64 before = rowCount(c(), w.table);
        c().call(w.procedure, w.values);
        QVERIFY2(rowCount(c(), w.table) == before + 1, qPrintable(w.procedure));
    }
    // A stock-card line needs its quantity and amount: a missing one is refused as well.
    QVariantList noQuantity = stockCardLine();
    noQuantity[5] = QString();
    QVERIFY_THROWS_EXCEPTION(db::DbError,
                             c().call(QStringLiteral("INVENTORY.AppendStockCard"), noQuantity));
}

// A figure past the program's limit, as a number or as text, is refused like text that is no
// number: the procedure and the argument named, nothing stored.
void TestProcedureNumbers::figuresBeyondTheLimitAreRefused() {
    QVERIFY(figuresRefused(c(),
                           {1e20, QStringLiteral("1e20"), QStringLiteral("1000000000000"),
                            QStringLiteral("92,233,720,368,547,758.07"),
                            QStringLiteral("92233720368547758.07"), qlonglong(INT64_MAX), -1e13},
                           QStringLiteral("%1: the %2 \"%3\" is beyond 999,999,999,999.99, the "
                                          "largest figure the program takes; nothing was "
                                          "stored.")));
}

// What a NULL, blank or number text stores, as each procedure always stored it.
void TestProcedureNumbers::blankNullAndNumberTextAreStored_data() {
    QTest::addColumn<int>("writer");  // index into writers()
    QTest::addColumn<int>("position");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");  // "NULL" for NULL
    const QVariant null;
    const QVariant blank = QStringLiteral(" ");
    QTest::newRow("request line: blank amount is 0") << 0 << 4 << blank << "Amount"
                                                     << "0";
    QTest::newRow("request line: NULL quantity is 0") << 0 << 11 << null << "Quantity"
                                                      << "0";
    QTest::newRow("request line: grouped amount") << 0 << 4 << QVariant("1,980.50") << "Amount"
                                                  << "1980.5";
    QTest::newRow("request line: quantity with blanks")
        << 0 << 11 << QVariant(" 2.00 ") << "Quantity"
        << "2";
    QTest::newRow("bill line: blank unit price is 0") << 1 << 12 << blank << "UnitPrice"
                                                      << "0";
    QTest::newRow("bill line: blank quantity is 0") << 1 << 8 << blank << "Quantity"
                                                    << "0";
    QTest::newRow("bill line: blank markup is 0") << 2 << 12 << blank << "MarkupPercent"
                                                  << "0";
    QTest::newRow("slip line: blank quantity is NULL") << 5 << 2 << blank << "Quantity"
                                                       << "NULL";
    QTest::newRow("assessment slip: blank unit price is NULL") << 6 << 3 << blank << "UnitPrice"
                                                               << "NULL";
    QTest::newRow("assessment: a doctor line's empty quantity is NULL")
        << 7 << 5 << QVariant(QString()) << "Quantity"
        << "NULL";
    QTest::newRow("assessment: blank amount is 0") << 7 << 6 << blank << "Amount"
                                                   << "0";
    QTest::newRow("doctor charge: NULL amount is 0") << 10 << 4 << null << "Amount"
                                                     << "0";
    QTest::newRow("ward line: blank quantity is NULL") << 11 << 5 << blank << "Quantity"
                                                       << "NULL";
    QTest::newRow("ward line: a number value") << 11 << 5 << QVariant(3) << "Quantity"
                                               << "3";
    QTest::newRow("assessment slip: the largest unit price")
        << 6 << 3 << QVariant("999,999,999,999.99") << "UnitPrice"
        << "999999999999.99";
    QTest::newRow("pharmacy line: grouped quantity") << 13 << 4 << QVariant("1,234.5") << "Quantity"
                                                     << "1234.5";
    QTest::newRow("pharmacy line: the largest quantity")
        << 13 << 4 << QVariant("999999999999.99") << "Quantity"
        << "999999999999.99";
    QTest::newRow("assessment: the largest amount")
        << 7 << 6 << QVariant(999999999999.99) << "Amount"
        << "999999999999.99";
}

void TestProcedureNumbers::blankNullAndNumberTextAreStored() {
    QFETCH(int, writer);
    QFETCH(int, position);
    QFETCH(QVariant, value);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    const Writer w = writers().at(writer);
    QVariantList values = w.values;
    values[position] = value;
    c().call(w.procedure, values);
    const db::RecordSet row = c().open(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid DESC LIMIT 1").arg(column, w.table));
    QCOMPARE(row.value(0).isNull() ? QStringLiteral("NULL") : row.value(0).toString(), stored);
}

PULMODESK_TEST_MAIN(TestProcedureNumbers)
#include "tst_procedure_numbers.moc"
