#include <QProcess>
#include <QTest>

#include "platform/components/PasswordHash.h"
#include "platform/database/Connection.h"
#include "tests/support/TestMain.h"

// "pulmodesk-db generate": the demo hospital grown by the sizes asked for, the same rows
// for the same sizes.
class TestGenerate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesAreTheRowsAdded();
    void unnamedSizesFollowThePatients();
    void chargesBelongToGeneratedStays();
    void requestLinesAreMostlyDone();
    void cashAssessmentsStandBehindTheCashierLines();
    void theDemoUsersCanLogIn();
    void aBadSizeIsRefused();
};

namespace {

int runGenerate(const QStringList& args, QString* err = nullptr, QString* out = nullptr,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess p;
    p.setProcessEnvironment(environment);
    p.setProgram(qEnvironmentVariable("PULMODESK_BUILD") +
                 QStringLiteral("/hospitaldb/pulmodesk-db"));
    p.setArguments(QStringList{QStringLiteral("generate")} + args);
    p.start();
    p.waitForFinished(120000);
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    if (out) *out = QString::fromUtf8(p.readAllStandardOutput());
    return p.exitCode();
}

int count(db::Connection& c, const QString& table) {
    return c.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toInt();
}

const char* const kGeneratedTables[] = {
    "PATIENT_DATA.tbMaster",          "PATIENT_DATA.tbPatient",
    "PATIENT_DATA.tbOutPatient",      "CLINICAL_AREA.tbPulmoMaster",
    "BILLING.tbBillTransaction",      "STATION.tbNurseCommunicationFile",
    "STATION.tbNurseDischargeNotice", "CLINICAL_AREA.tbZOR_UserLogin"};

// Row counts of the generated tables, a digest of the patients' names and of the charges.
QStringList contentOf(const QString& dir) {
    db::Connection c(dir);
    QStringList content;
    for (const char* table : kGeneratedTables)
        content << QString::number(count(c, QString::fromLatin1(table)));
    content << c.open(QStringLiteral("SELECT group_concat(LastName, ',') FROM (SELECT LastName "
                                     "FROM PATIENT_DATA.tbMaster ORDER BY HospNum)"))
                   .text(0);
    content << c.open(QStringLiteral("SELECT group_concat(RefNum || IDNum || ItemID || Amount || "
                                     "transdate || requeststatus, ',') FROM (SELECT * FROM "
                                     "CLINICAL_AREA.tbPulmoMaster ORDER BY requestnum)"))
                   .text(0);
    content << c.open(QStringLiteral("SELECT TOTAL(Amount), COUNT(DISTINCT RefNum) "
                                     "FROM BILLING.tbBillTransaction"))
                   .text(0);
    return content;
}

// The demo hospital alone: every size 0.
QString demoHospital(const QTemporaryDir& dir) {
    if (runGenerate({dir.path(), "--patients", "0"}) != 0) return {};
    return dir.path();
}

}  // namespace

void TestGenerate::sizesAreTheRowsAdded() {
    QTemporaryDir demo;
    QTemporaryDir first;
    QTemporaryDir second;
    const QStringList sizes = {
        "--patients",          "40", "--admissions",    "12", "--registrations", "9",
        "--request-lines",     "25", "--bills",         "31", "--ward-requests", "30",
        "--discharge-notices", "5",  "--login-records", "7"};
    QVERIFY(!demoHospital(demo).isEmpty());
    QCOMPARE(runGenerate(QStringList{first.path()} + sizes), 0);
    QCOMPARE(runGenerate(QStringList{second.path()} + sizes), 0);

    const QStringList base = contentOf(demo.path());
    const QStringList grown = contentOf(first.path());
    const QList<int> added = {40, 12, 9, 25, 31, 30, 5, 7};
    for (int i = 0; i < added.size(); ++i)
        QCOMPARE(grown.at(i).toInt() - base.at(i).toInt(), added.at(i));
    QCOMPARE(contentOf(second.path()), grown);
}

// A hospital of 1,000 patients without further sizes: every table grows in the proportion
// of the default hospital of 100,000; a size named beside the patients wins.
void TestGenerate::unnamedSizesFollowThePatients() {
    QTemporaryDir demo;
    QTemporaryDir dir;
    QVERIFY(!demoHospital(demo).isEmpty());
    QCOMPARE(runGenerate({dir.path(), "--bills", "10", "--patients", "1000"}), 0);
    const QStringList base = contentOf(demo.path());
    const QStringList grown = contentOf(dir.path());
    const QList<int> added = {1000, 300, 500, 2000, 10, 2500, 80, 1000};
    for (int i = 0; i < added.size(); ++i)
        QCOMPARE(grown.at(i).toInt() - base.at(i).toInt(), added.at(i));
}

// Every generated charge, bill and ward request names a patient and a stay that exist, and
// the request lines give the worklist and the reports some of each status.
void TestGenerate::chargesBelongToGeneratedStays() {
    QTemporaryDir dir;
    QCOMPARE(runGenerate({dir.path(), "--patients", "300"}), 0);
    db::Connection c(dir.path());
    // The generated charges carry slips of six digits, the demo's of four.
    const auto orphans = [&c](const QString& sql) { return c.open(sql).value(0).toInt(); };
    QCOMPARE(orphans(QStringLiteral(
                 "SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster L WHERE RefNum GLOB 'C1?????PA' "
                 "AND NOT EXISTS (SELECT 1 "
                 "FROM PATIENT_DATA.tbPatient P WHERE P.IdNum = L.IDNum AND P.HospNum = "
                 "L.HospNum AND L.PatientType = 'I') AND NOT EXISTS (SELECT 1 FROM "
                 "PATIENT_DATA.tbOutPatient O WHERE O.IdNum = L.IDNum AND O.HospNum = L.HospNum "
                 "AND L.PatientType = 'O')")),
             0);
    QCOMPARE(orphans(QStringLiteral(
                 "SELECT COUNT(*) FROM BILLING.tbBillTransaction B WHERE RefNum GLOB 'C1?????PA' "
                 "AND NOT EXISTS (SELECT 1 "
                 "FROM PATIENT_DATA.tbPatient P WHERE P.IdNum = B.IdNum) AND NOT EXISTS (SELECT 1 "
                 "FROM PATIENT_DATA.tbOutPatient O WHERE O.IdNum = B.IdNum)")),
             0);
    QCOMPARE(orphans(QStringLiteral(
                 "SELECT COUNT(*) FROM STATION.tbNurseCommunicationFile W WHERE HospNum GLOB 'B*' "
                 "AND NOT EXISTS "
                 "(SELECT 1 FROM PATIENT_DATA.tbPatient P WHERE P.IdNum = W.IdNum AND P.HospNum "
                 "= W.HospNum)")),
             0);
    QCOMPARE(c.open(QStringLiteral("SELECT group_concat(requeststatus, '') FROM (SELECT DISTINCT "
                                   "requeststatus FROM CLINICAL_AREA.tbPulmoMaster WHERE "
                                   "RefNum GLOB 'C1?????PA' ORDER BY 1)"))
                 .text(0),
             QStringLiteral("RWX"));
}

int number(db::Connection& c, const QString& sql) { return c.open(sql).value(0).toInt(); }

// Of the generated request lines a few per cent wait, and they are the newest exams and the
// supplies and medicines (which get no result); the others are resulted or cancelled.
void TestGenerate::requestLinesAreMostlyDone() {
    QTemporaryDir dir;
    QCOMPARE(runGenerate({dir.path(), "--patients", "2000"}), 0);
    db::Connection c(dir.path());
    const QString generated = QStringLiteral(
        "FROM CLINICAL_AREA.tbPulmoMaster WHERE (RefNum GLOB 'C1?????PA' OR RefNum GLOB 'OR1*') ");
    const int lines = number(c, QStringLiteral("SELECT COUNT(*) ") + generated);
    QCOMPARE(lines, 4000);
    const int waiting =
        number(c, QStringLiteral("SELECT COUNT(*) ") + generated + "AND requeststatus = 'X'");
    QVERIFY2(waiting > 0 && waiting < lines / 10, qPrintable(QString::number(waiting)));
    const int cancelled = number(c, QStringLiteral("SELECT COUNT(*) ") + generated +
                                        "AND requeststatus = 'R' AND reasoncancellation <> '' "
                                        "AND CancelledBy <> '' AND CancelledAt > transdate");
    QVERIFY(cancelled > 0 && cancelled < lines / 50);
    // No exam older than a resulted one still waits.
    QCOMPARE(number(c, QStringLiteral("SELECT COUNT(*) ") + generated +
                           "AND requeststatus = 'X' AND RevenueID = 'PA' AND transdate < "
                           "(SELECT MAX(transdate) " +
                           generated + "AND requeststatus = 'W')"),
             0);
    QCOMPARE(number(c, QStringLiteral("SELECT COUNT(*) ") + generated +
                           "AND requeststatus = 'W' AND RevenueID <> 'PA'"),
             0);
}

// Every exam paid at the cashier has its paid assessment line, linked; a few assessments of
// the last day are still open (unpaid, paid and not linked, revoked), and the next
// assessment number follows them all.
void TestGenerate::cashAssessmentsStandBehindTheCashierLines() {
    QTemporaryDir dir;
    QCOMPARE(runGenerate({dir.path(), "--patients", "2000"}), 0);
    db::Connection c(dir.path());
    const int paidExams =
        number(c, QStringLiteral("SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster "
                                 "WHERE RefNum GLOB 'OR1*' AND RevenueID = 'PA'"));
    QVERIFY(paidExams > 0);
    QCOMPARE(number(c, QStringLiteral(
                           "SELECT COUNT(*) FROM CLINICAL_AREA.tbPulmoMaster M JOIN "
                           "BILLING.tbCashAssessment A ON A.Ornumber = M.RefNum AND A.ItemID = "
                           "M.ItemID AND A.HospNum = M.HospNum AND A.IdNum = M.IDNum AND A.Amount "
                           "= M.Amount WHERE M.RefNum GLOB 'OR1*' AND A.LinkStatus = 'L'")),
             paidExams);
    const QString open = QStringLiteral(
        "SELECT COUNT(*) FROM BILLING.tbCashAssessment WHERE refnum GLOB 'PA1*' AND "
        "COALESCE(LinkStatus, '') = '' AND ");
    QVERIFY(number(c, open + "Ornumber IS NULL AND Status IS NULL") > 0);
    QVERIFY(number(c, open + "Ornumber IS NOT NULL AND Status IS NULL") > 0);
    QVERIFY(number(c, open + "Status = 'REVOKED'") > 0);
    QCOMPARE(number(c, QStringLiteral("SELECT AssessmentNum FROM BILLING.tbAssessmentNum")),
             number(c, QStringLiteral("SELECT MAX(CAST(substr(refnum, 3) AS INTEGER)) + 1 "
                                      "FROM BILLING.tbCashAssessment")));
}

// The generated hospital opens with the demo log-in, its password taken like the demo's.
void TestGenerate::theDemoUsersCanLogIn() {
    for (const QString& password : {QString(), QStringLiteral("Wheeze-42")}) {
        QTemporaryDir dir;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("PULMODESK_DEMO_PASSWORD"));
        if (!password.isEmpty())
            environment.insert(QStringLiteral("PULMODESK_DEMO_PASSWORD"), password);
        QString out;
        QCOMPARE(runGenerate({dir.path(), "--patients", "50"}, nullptr, &out, environment), 0);
        const QString expected = password.isEmpty() ? QStringLiteral("demo") : password;
        QVERIFY2(out.contains(QStringLiteral("Demo log-in: user ADMIN01, password ") + expected),
                 qPrintable(out));
        db::Connection c(dir.path());
        const QString hash =
            c.open(QStringLiteral("SELECT PasswordHash FROM BUILD_FILE.tbcoEmployee "
                                  "WHERE EmployeeID = 'ADMIN01'"))
                .text(0);
        QVERIFY(PasswordHash::verify(hash, expected));
        QVERIFY(!PasswordHash::verify(hash, QStringLiteral("wrong")));
    }
}

void TestGenerate::aBadSizeIsRefused() {
    QTemporaryDir dir;
    QString err;
    QCOMPARE(runGenerate({dir.path(), "--patients", "many"}, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("Not a size: --patients many")), qPrintable(err));
    const QList<QStringList> aboveTheMaximum = {
        {"--patients", "2147483647"}, {"--patients", "1000001"}, {"--bills", "10000001"}};
    for (const QStringList& size : aboveTheMaximum) {
        QCOMPARE(runGenerate(QStringList{dir.path()} + size, &err), 1);
        QVERIFY2(err.contains(QStringLiteral("Not a size: %1 (at most").arg(size.join(' '))),
                 qPrintable(err));
    }
    // A size the tool does not know is an option it does not know: the usage says the sizes.
    QCOMPARE(runGenerate({dir.path(), "--wards", "3"}, &err), 2);
    QVERIFY2(err.startsWith(QStringLiteral("usage:")), qPrintable(err));
}

PULMODESK_TEST_MAIN(TestGenerate)
#include "tst_generate.moc"
