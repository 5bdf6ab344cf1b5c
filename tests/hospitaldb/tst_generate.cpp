#include <QProcess>
#include <QtTest>

#include "app/platform/database/Connection.h"

// "pulmodesk-db generate": the demo hospital grown by the sizes asked for, the same rows
// for the same sizes.
class TestGenerate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sizesAreTheRowsAdded();
    void aBadSizeIsRefused();
};

namespace {

int runGenerate(const QStringList& args, QString* err = nullptr) {
    QProcess p;
    p.setProgram(qEnvironmentVariable("PULMODESK_BUILD") +
                 QStringLiteral("/hospitaldb/pulmodesk-db"));
    p.setArguments(QStringList{QStringLiteral("generate")} + args);
    p.start();
    p.waitForFinished(120000);
    if (err) *err = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode();
}

int count(db::Connection& c, const QString& table) {
    return c.open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(0).toInt();
}

// Row counts of the generated tables, and a digest of the patients' names.
QStringList contentOf(const QString& dir) {
    db::Connection c(dir);
    QStringList content;
    for (const char* table : {"PATIENT_DATA.tbMaster", "PATIENT_DATA.tbPatient",
                              "PATIENT_DATA.tbOutPatient", "STATION.tbNurseCommunicationFile",
                              "STATION.tbNurseDischargeNotice", "CLINICAL_AREA.tbZOR_UserLogin"})
        content << QString::number(count(c, QString::fromLatin1(table)));
    content << c.open(QStringLiteral("SELECT group_concat(LastName, ',') FROM (SELECT LastName "
                                     "FROM PATIENT_DATA.tbMaster ORDER BY HospNum)"))
                   .text(0);
    return content;
}

}  // namespace

void TestGenerate::sizesAreTheRowsAdded() {
    QTemporaryDir demo;
    QTemporaryDir first;
    QTemporaryDir second;
    const QStringList sizes = {"--patients",          "40", "--admissions",    "12",
                               "--registrations",     "9",  "--ward-requests", "30",
                               "--discharge-notices", "5",  "--login-records", "7"};
    QCOMPARE(
        runGenerate({demo.path(), "--patients", "0", "--admissions", "0", "--registrations", "0",
                     "--ward-requests", "0", "--discharge-notices", "0", "--login-records", "0"}),
        0);
    QCOMPARE(runGenerate(QStringList{first.path()} + sizes), 0);
    QCOMPARE(runGenerate(QStringList{second.path()} + sizes), 0);

    const QStringList base = contentOf(demo.path());
    const QStringList grown = contentOf(first.path());
    const QList<int> added = {40, 12, 9, 30, 5, 7};
    for (int i = 0; i < added.size(); ++i)
        QCOMPARE(grown.at(i).toInt() - base.at(i).toInt(), added.at(i));
    QCOMPARE(contentOf(second.path()), grown);
}

void TestGenerate::aBadSizeIsRefused() {
    QTemporaryDir dir;
    QString err;
    QCOMPARE(runGenerate({dir.path(), "--patients", "many"}, &err), 1);
    QVERIFY2(err.contains(QStringLiteral("Not a size: --patients many")), qPrintable(err));
    QCOMPARE(runGenerate({dir.path(), "--wards", "3"}, &err), 1);
}

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
