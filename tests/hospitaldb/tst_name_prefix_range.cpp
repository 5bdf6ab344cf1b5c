/*
 * Checks that the stored procedures' last-name and key searches return exactly the rows their
 * inputs select, no more and no fewer. Each test slot opens a fresh TestDatabase and inserts its
 * own rows. It then calls procedures through db::Connection and compares the sorted keys read back
 * with an expected list. The first slot works out its expected list from kLastNames with the same
 * A-Z-only case fold the database uses. The other two take theirs from the data rows.
 */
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
    void keyLookupsFindNumbersStoredWithBlanks_data();
    void keyLookupsFindNumbersStoredWithBlanks();
    void requestTransactionsFindWhatTheirTestFinds_data();
    void requestTransactionsFindWhatTheirTestFinds();
};

namespace {

// The names sit where a prefix range could go wrong: a small-letter name, "_" and "%" as plain
// characters, a name equal to a prefix, trailing "[", a leading "~", accented letters outside A-Z,
// the last Unicode code point, and a null. Entry i is stored under "R" plus i in two digits, so
// R00 to R12.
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

// The list is built in index order; with two-digit padding that is also sorted order, so it
// compares equal to numbersOf's sorted output. For example, "SANTO" gives R00, R01, R02, R03 and
// R05, but not SANT%OS. "SANTOS_" gives only R03. The null name R12 folds to a null string, which
// starts with no non-empty prefix.
QStringList expectedNumbers(const QString& prefix) {
    QStringList numbers;
    for (int i = 0; i < kLastNames.size(); ++i)
        if (folded(kLastNames.at(i)).startsWith(folded(prefix)))
            numbers << QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
    return numbers;
}

// Only numbers starting with "R" are kept, so rows the procedure returns from data this test did
// not insert stay out of the comparison. Sorting makes the procedure's row order irrelevant.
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
    // Each prefix ends in a character chosen to test the range's upper end: "_", "%", "Z", "~", an
    // accented letter, and U+10FFFF, which has no next code point.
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
    // Each number goes into both the registered and the cash patient table under the same name, so
    // both kinds of search are held to one expected list.
    for (int i = 0; i < kLastNames.size(); ++i) {
        const QString number = QStringLiteral("R%1").arg(i, 2, 10, QLatin1Char('0'));
        // A null name is bound as a null QVariant, so the column holds SQL NULL rather than an
        // empty string.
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
    // These run after the waiting lines above are inserted: one per patient, with request numbers
    // 500 to 512, item P001 and revenue PA.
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
    // The prefix goes in with a comma appended, as the last-name part. "X" is every inserted row's
    // first name, so the first name never narrows the result.
    for (const char* search : {"CLINICAL_AREA.sp_Pulmogetpatientbyfirstname",
                               "CLINICAL_AREA.sp_Pulmogetcancelbyfirstname"})
        QCOMPARE(numbersOf(c.call(QLatin1String(search),
                                  {prefix + QLatin1Char(','), QStringLiteral("X")}),
                           QStringLiteral("HospNum")),
                 expected);
}

void TestNamePrefixRange::keyLookupsFindNumbersStoredWithBlanks_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QStringList>("expected");
    // Lines 901-904 carry the numbers bare, after blanks, before blanks and between blanks;
    // 905-908 numbers that only look alike.
    const QStringList slipsOf7001 = {QStringLiteral("  C1PA"), QStringLiteral(" C1PA "),
                                     QStringLiteral("C1PA"), QStringLiteral("C1PA  ")};
    const QStringList lines = {QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("903"),
                               QStringLiteral("904")};
    const QString slips = QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslip");
    const QString slipLines = QStringLiteral("CLINICAL_AREA.sp_pulmo_getchargeslipbyrefnum");
    const QString list = QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction_chargeslip");
    QTest::newRow("slips of an admission") << slips << "7001"
                                           << "RefNum" << slipsOf7001;
    QTest::newRow("slips of an admission typed with blanks") << slips << " 7001  "
                                                             << "RefNum" << slipsOf7001;
    // "700" finds nothing: a slip is matched by its whole trimmed number, not by a prefix.
    QTest::newRow("slips of a shorter number") << slips << "700"
                                               << "RefNum" << QStringList{};
    QTest::newRow("lines of a slip") << slipLines << "C1PA"
                                     << "charge slip no." << slipsOf7001;
    QTest::newRow("lines of a slip typed with blanks") << slipLines << "  C1PA "
                                                       << "charge slip no." << slipsOf7001;
    QTest::newRow("lines of a longer slip number") << slipLines << "C1PA2"
                                                   << "charge slip no." << QStringList{"C1PA2"};
    // " 7001 " shows that the list trims the typed key as well as the stored numbers.
    for (const char* key : {"K1", "7001", "C1PA", " 7001 "})
        QTest::newRow(qPrintable(QStringLiteral("request list, \"%1\"").arg(key)))
            << list << key << "requestnum" << lines;
}

// The slip look-ups and the charge-slip list compare the numbers without their blanks (TRIM,
// which takes spaces off both ends): they find the same lines, read from the trimmed
// numbers' indexes.
void TestNamePrefixRange::keyLookupsFindNumbersStoredWithBlanks() {
    QFETCH(QString, procedure);
    QFETCH(QString, key);
    QFETCH(QString, column);
    QFETCH(QStringList, expected);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    // What stands before and after each line's numbers.
    const QList<QPair<QString, QString>> forms = {{QString(), QString()},
                                                  {QStringLiteral("  "), QString()},
                                                  {QString(), QStringLiteral("  ")},
                                                  {QStringLiteral(" "), QStringLiteral(" ")},
                                                  {QString(), QStringLiteral("2")},
                                                  {QStringLiteral("X"), QString()},
                                                  {QString(), QStringLiteral("\t")}};
    for (int i = 0; i < forms.size(); ++i) {
        const auto& [before, after] = forms.at(i);
        c.execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, "
                           "IDNum, RefNum, ItemID, RevenueID, transdate, requeststatus) "
                           "VALUES (?, ?, ?, ?, 'P001', 'PA', '2026-12-01 08:00:00', 'X')"),
            {901 + i, before + QStringLiteral("K1") + after,
             before + QStringLiteral("7001") + after, before + QStringLiteral("C1PA") + after});
    }
    // Only the charge-slip list ends in "_chargeslip"; it takes the revenue code "PA" first,
    // matching the inserted RevenueID. The slip look-ups take just the key.
    const db::RecordSet rs = procedure.endsWith(QLatin1String("_chargeslip"))
                                 ? c.call(procedure, {QStringLiteral("PA"), key})
                                 : c.call(procedure, {key});
    QStringList found;
    // column names the field read from each row: RefNum, "charge slip no." or requestnum.
    for (int row = 0; row < rs.recordCount(); ++row) found << rs.at(row, column).toString();
    found.sort();
    QCOMPARE(found, expected);
}

void TestNamePrefixRange::requestTransactionsFindWhatTheirTestFinds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("last and first name") << "santos, maria" << QStringList{"A1", "R701"};
    QTest::newRow("first name's start")
        << "SANTOS, MAR" << QStringList{"A1", "R701", "R702", "R706"};
    // "SANTOS," matches the last name SANTOS in any case (R701, R702, R706, A1). It does not match
    // SANTOSA (R703) or "SANTOS " with its trailing blank (R707), which only "SANTOS , M" reaches.
    QTest::newRow("last name and comma") << "SANTOS," << QStringList{"A1", "R701", "R702", "R706"};
    QTest::newRow("blank before the comma") << "SANTOS , M" << QStringList{"R707"};
    // "A, B, C" is read as last name "A, B" and first name "C", which is H4's line R704.
    QTest::newRow("last name holding a comma") << "A, B, C" << QStringList{"R704"};
    QTest::newRow("last name's start before a comma") << "A," << QStringList{"R704"};
    // ", X" finds H5, whose last name is empty and whose first name is X.
    QTest::newRow("nothing before the comma") << ", X" << QStringList{"R705"};
    QTest::newRow("no such first name") << "SANTOS, Z" << QStringList{};
    // Without a comma the text is a last-name prefix in any case. It takes in SANTOSA and "SANTOS
    // ", plus paid line A1, whose PatientName starts with SANTOS.
    QTest::newRow("last-name prefix")
        << "santos" << QStringList{"A1", "R701", "R702", "R703", "R706", "R707"};
    QTest::newRow("hospital number") << "H1" << QStringList{"A1", "R701"};
    // The list compares the numbers as stored: a number kept after a blank is not its number.
    QTest::newRow("admission number") << "5001" << QStringList{"A1", "R701"};
    QTest::newRow("admission number stored after a blank") << "5002" << QStringList{};
    QTest::newRow("slip number") << "C7PA" << QStringList{"R703"};
    // "OR9" finds A2 only through the paid line's receipt number; H9 has no request line and no
    // name row.
    QTest::newRow("receipt number") << "OR9" << QStringList{"A2"};
    QTest::newRow("paid patient's name") << "dela cruz, j" << QStringList{"A2"};
}

// The request-transaction list takes its candidates from the name and number indexes, of the
// request lines and of the paid assessment lines; its own test decides, as without them.
void TestNamePrefixRange::requestTransactionsFindWhatTheirTestFinds() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TestDatabase t(false);
    db::Connection& c = t.connection();
    // Each patient feeds two tables: hospNum, idNum and refNum go to a tbPulmoMaster line, the
    // names to a patient table.
    struct Patient {
        const char* hospNum;
        const char* lastName;
        const char* firstName;
        const char* idNum;
        const char* refNum;
    };
    const Patient registered[] = {{"H1", "SANTOS", "MARIA", "5001", "C1PA"},
                                  {"H2", "santos", "mario", " 5002", "C2PA"},
                                  {"H3", "SANTOSA", "MARIA", "5003", "C7PA"},
                                  {"H4", "A, B", "C", "5004", "C4PA"},
                                  {"H5", "", "X", "5005", "C5PA"}};
    const Patient walkIns[] = {{"W6", "SANTOS", "MARK", "W6", "C6PA"},
                               {"W7", "SANTOS ", "MAY", "W7", "C8PA"}};
    int requestNum = 701;
    // requestNum is captured by reference and advanced for each line. Registered patients get 701
    // to 705 and walk-ins 706 and 707, in array order, so the expected keys such as R704 for "A,
    // B" depend on that order.
    auto addLine = [&c, &requestNum](const Patient& p) {
        c.execute(QStringLiteral("INSERT INTO CLINICAL_AREA.tbPulmoMaster (requestnum, HospNum, "
                                 "IDNum, RefNum, ItemID, RevenueID, transdate, requeststatus) "
                                 "VALUES (?, ?, ?, ?, 'P001', 'PA', '2026-12-01 08:00:00', 'X')"),
                  {requestNum++, QLatin1String(p.hospNum), QLatin1String(p.idNum),
                   QLatin1String(p.refNum)});
    };
    for (const Patient& p : registered) {
        c.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, "
                           "FirstName) VALUES (?, ?, ?)"),
            {QLatin1String(p.hospNum), QLatin1String(p.lastName), QLatin1String(p.firstName)});
        addLine(p);
    }
    // Walk-ins go into tbCashPatient and registered patients into tbMaster, so the list must
    // search both name tables.
    for (const Patient& p : walkIns) {
        c.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbCashPatient (HospNum, LastName, "
                           "FirstName) VALUES (?, ?, ?)"),
            {QLatin1String(p.hospNum), QLatin1String(p.lastName), QLatin1String(p.firstName)});
        addLine(p);
    }
    // Two paid lines of the department: Maria Santos' and a patient's of no request line.
    c.execute(QStringLiteral(
        "INSERT INTO BILLING.tbCashAssessment (AssessLineID, PatientName, RevenueID, ItemID, "
        "Amount, HospNum, IdNum, Ornumber, ORDate) VALUES "
        "(1, 'SANTOS, MARIA', 'PA', 'P002', 100, 'H1', '5001', 'OR1', '2026-12-01 09:00:00'), "
        "(2, 'DELA CRUZ, JUAN', 'PA', 'P002', 100, 'H9', '5009', 'OR9', '2026-12-01 09:00:00')"));
    // The expected lists show how LineKey is formed: "R" plus the request number for request
    // lines, and "A" plus the AssessLineID for paid lines (A1 is H1's OR1, A2 is OR9).
    const db::RecordSet rs = c.call(QStringLiteral("CLINICAL_AREA.spPulmo_RequestTransaction"),
                                    {QStringLiteral("PA"), text});
    QStringList found;
    for (int row = 0; row < rs.recordCount(); ++row)
        found << rs.at(row, QStringLiteral("LineKey")).toString();
    // The procedure's row order is not under test; sorting leaves only the set of keys to compare.
    found.sort();
    QCOMPARE(found, expected);
}

PULMODESK_TEST_MAIN(TestNamePrefixRange)
#include "tst_name_prefix_range.moc"
