#include <QTest>

#include "platform/database/Connection.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The last-name searches (patient look-ups, the result inquiry, the worklist, the request
// lists) read a stretch of the name index before the LIKE decides: the stretch must hold
// every name the LIKE would take, whatever the prefix ends with.
class TestNamePrefixRange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyMatchIsInTheRange_data();
    void everyMatchIsInTheRange();
    void slipListFindsKeysStoredWithBlanks();
};

namespace {

const QStringList kLastNames = {QStringLiteral("santos"),
                                QStringLiteral("SANTOS1"),
                                QStringLiteral("SANTOZ"),
                                QStringLiteral("SANTOS_X"),
                                QStringLiteral("SANT%OS"),
                                QStringLiteral("SANTO"),
                                QStringLiteral("ZUNIGA"),
                                QStringLiteral("Z["),
                                QStringLiteral("~TILDE"),
                                QStringLiteral("\u00d1O\u00d1O"),
                                QStringLiteral("\u00f1o\u00f1o"),
                                QStringLiteral("A\U0010FFFFB"),
                                QString()};

// Case folds for A-Z only, as the database's UPPER does; "%" and "_" are plain characters.
QString folded(const QString& text) {
    QString out = text;
    for (QChar& ch : out)
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z')) ch = QChar(ch.unicode() - 32);
    return out;
}

QStringList expectedNumbers(const QString& prefix) {
    QStringList numbers;
    for (int i = 0; i < kLastNames.size(); ++i)
        if (folded(kLastNames.at(i)).startsWith(folded(prefix)))
            numbers << QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
    return numbers;
}

QStringList numbersOf(const db::RecordSet& rs, const QString& column) {
    QStringList numbers;
    for (int row = 0; row < rs.recordCount(); ++row) {
        const QString number = rs.at(row, column).toString();
        if (number.startsWith(QLatin1Char('R'))) numbers << number;
    }
    numbers.sort();
    return numbers;
}

}  // namespace

void TestNamePrefixRange::everyMatchIsInTheRange_data() {
    QTest::addColumn<QString>("prefix");
    for (const char* prefix : {"santos", "SANTOS_", "SANT%", "SANTO", "Z", "~", "A"})
        QTest::newRow(prefix) << QString::fromUtf8(prefix);
    QTest::newRow("accented capital") << QStringLiteral("\u00d1");
    QTest::newRow("accented small") << QStringLiteral("\u00f1o");
    QTest::newRow("last code point") << QStringLiteral("A\U0010FFFF");
}

void TestNamePrefixRange::everyMatchIsInTheRange() {
    QFETCH(QString, prefix);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    for (int i = 0; i < kLastNames.size(); ++i) {
        const QString number = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        const QVariant lastName =
            kLastNames.at(i).isNull() ? QVariant() : QVariant(kLastNames.at(i));
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName) "
                                 "VALUES (?, ?, 'X')"),
                  {number, lastName});
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, "
                                 "FirstName) VALUES (?, ?, 'X')"),
                  {number, lastName});
    }
    const QStringList expected = expectedNumbers(prefix);
    QCOMPARE(numbersOf(c.call(QStringLiteral("RADIOLOGY.spGlobal_RegularPatients"),
                              {QStringLiteral("0"), QStringLiteral("0"), prefix}),
                       QStringLiteral("HospNum")),
             expected);
    QCOMPARE(numbersOf(c.call(QStringLiteral("RADIOLOGY.spGlobal_CashPatients"),
                              {QStringLiteral("0"), QStringLiteral("0"), prefix}),
                       QStringLiteral("HospNum")),
             expected);
    // The number-or-name form.
    QCOMPARE(numbersOf(c.call(QStringLiteral("CLINICAL_AREA.sp_SearchCashPatient"), {prefix}),
                       QStringLiteral("HospNum")),
             expected);
    // The result inquiry's patient searches.
    for (const char* search :
         {"CLINICAL_AREA.sp_pulmogetpatient", "CLINICAL_AREA.sp_pulmocashgetpatient"})
        QCOMPARE(numbersOf(c.call(QLatin1String(search),
                                  {QStringLiteral("L"), prefix, QString(), QString()}),
                           QStringLiteral("HospNum")),
                 expected);
    // The worklist's name searches, in both modes: one waiting exam per patient.
    for (int i = 0; i < kLastNames.size(); ++i)
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, "
                                 "ItemID, RevenueID, transdate, requeststatus) VALUES (?, ?, "
                                 "'P001', 'PA', '2026-12-01 08:00:00', 'X')"),
                  {500 + i, QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'))});
    for (const char* search :
         {"CLINICAL_AREA.sp_PulmoGetResultsEntry", "CLINICAL_AREA.sp_Pulmogetcancelbylastname"})
        QCOMPARE(numbersOf(c.call(QLatin1String(search), {prefix}), QStringLiteral("HospNum")),
                 expected);
    // The request-transaction lists take a number or the beginning of a name.
    for (const char* list : {"CLINICAL_AREA.spPulmo_RequestTransaction_chargeslip",
                             "CLINICAL_AREA.spPulmo_RequestTransaction"})
        QCOMPARE(numbersOf(c.call(QLatin1String(list), {QStringLiteral("PA"), prefix}),
                           QStringLiteral("HospNum")),
                 expected);
    for (const char* search : {"CLINICAL_AREA.sp_Pulmogetpatientbyfirstname",
                               "CLINICAL_AREA.sp_Pulmogetcancelbyfirstname"})
        QCOMPARE(numbersOf(c.call(QLatin1String(search),
                                  {prefix + QLatin1Char(','), QStringLiteral("X")}),
                           QStringLiteral("HospNum")),
                 expected);
}

// The charge-slip list compares the numbers without their blanks; it reads them from the
// numbers' indexes all the same.
void TestNamePrefixRange::slipListFindsKeysStoredWithBlanks() {
    TestDatabase t(false);
    db::Connection& c = t.connection();
    c.execute(
        QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, IDNum, "
                       "RefNum, ItemID, RevenueID, transdate, requeststatus) VALUES (900, "
                       "'K1  ', '7001 ', 'C1PA  ', 'P001', 'PA', '2026-12-01 08:00:00', "
                       "'X')"));
    for (const char* key : {"K1", "7001", "C1PA"}) {
        const db::RecordSet lines =
            c.call(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction_chargeslip"),
                   {QStringLiteral("PA"), QLatin1String(key)});
        QCOMPARE(lines.recordCount(), 1);
        QCOMPARE(lines.at(0, QStringLiteral("requestnum")).toInt(), 900);
    }
}

PULMODESK_TEST_MAIN(TestNamePrefixRange)
#include "tst_name_prefix_range.moc"
