#include <QTest>

#include "platform/database/Connection.h"
#include "platform/reports/ReportTemplate.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/TestMain.h"

// The ward's request dates are written by several programs in several forms. Every list and
// form that orders the ward's lines by their request date orders them by the moment the date
// names, whatever its form, a date the program cannot read after every other, and shows the
// date as stored.
class TestRequestMoments : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void linesComeInTheOrderOfTheirMoments_data();
    void linesComeInTheOrderOfTheirMoments();

private:
    std::unique_ptr<TestDatabase> m_database;
};

void TestRequestMoments::initTestCase() {
    m_database = std::make_unique<TestDatabase>();
    // Beside the demo's lines (all "yyyy-MM-dd HH:mm:ss"): pending requests to the department,
    // one of two lines whose earliest is not the first as texts sort, and the department's
    // requests to the pharmacy. Each one's stored text sorts elsewhere than its moment.
    // admission, request code, request number, item, serving department, request date
    const QList<QStringList> lines = {{"M1", "01", "M1A", "P004", "PA", "12/13/2026 4:20 PM"},
                                      {"M2", "01", "M2A", "P004", "PA", "12/13/2026  0:30 AM"},
                                      {"M3", "01", "M3A", "P004", "PA", "ASAP"},
                                      {"M4", "00", "M4B", "P004", "PA", "12/12/2026 11:00PM"},
                                      {"M4", "00", "M4A", "P004", "PA", "2026-12-12 22:00"},
                                      {"260001", "", "PH1", "100003", "PH", "12/13/2026 4:21 PM"},
                                      {"260001", "", "PH2", "100003", "PH", "12/11/2026 9:00 AM"},
                                      {"260001", "", "PH3", "100003", "PH", "unknown"}};
    for (const QStringList& l : lines)
        m_database->connection().execute(
            QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, "
                           "RequestCode, RequestNum, ItemID, DepartmentID, RequestDate, "
                           "RequestingDeptID, Quantity, RecordStatus) "
                           "VALUES ('100001', ?, ?, ?, ?, ?, ?, 'PA', 1, '')"),
            {l.at(0), l.at(1), l.at(2), l.at(3), l.at(4), l.at(5)});
}

void TestRequestMoments::cleanupTestCase() { m_database.reset(); }

void TestRequestMoments::linesComeInTheOrderOfTheirMoments_data() {
    QTest::addColumn<QString>("reader");  // a procedure, or a report template and its query
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QStringList>("columns");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("inbox, oldest first")
        << "CLINICAL_AREA.sp_pulmoCommunication" << QVariantList()
        << QStringList{"IdNum", "RequestDate"}
        << QStringList{"M4 2026-12-12 22:00",          "M2 12/13/2026  0:30 AM",
                       "OP260101 2026-12-13 09:10:00", "M1 12/13/2026 4:20 PM",
                       "260003 2026-12-13 19:05:00",   "260004 2026-12-13 20:40:00",
                       "260002 2026-12-13 22:15:00",   "M3 ASAP"};
    QTest::newRow("ward entry's requested check, earliest first")
        << "STATION.Nurse_CheckExamStatus" << QVariantList{"M4", "P004", "PA"}
        << QStringList{"RequestDate"} << QStringList{"2026-12-12 22:00", "12/12/2026 11:00PM"};
    QTest::newRow("pharmacy status list, newest first")
        << "CLINICAL_AREA.spPulmo_PHStatus" << QVariantList{QString()} << QStringList{"Requestnum"}
        << QStringList{"PH1", "50007", "PH2", "50008", "PH3"};
    QTest::newRow("pharmacy requests of a patient")
        << "PharmacyRequestByPatient.RPT Requests" << QVariantList{"260001"}
        << QStringList{"RequestNum"} << QStringList{"PH2", "50007", "PH1", "PH3"};
    QTest::newRow("nurse request form")
        << "PulmoNurseRequestForm.rpt Requests" << QVariantList{"M4"} << QStringList{"RequestNum"}
        << QStringList{"M4A", "M4B"};
    QTest::newRow("recognized nurse request form")
        << "PulmoNurseRequestForm_Recognize.rpt Requests" << QVariantList{"M4"}
        << QStringList{"RequestNum"} << QStringList{"M4A", "M4B"};
}

void TestRequestMoments::linesComeInTheOrderOfTheirMoments() {
    QFETCH(QString, reader);
    QFETCH(QVariantList, arguments);
    QFETCH(QStringList, columns);
    QFETCH(QStringList, expected);
    db::Connection& c = m_database->connection();
    db::RecordSet rows;
    if (const QStringList parts = reader.split(QLatin1Char(' ')); parts.size() == 2) {
        const reports::Template report = reports::Template::load(
            qEnvironmentVariable("PULMODESK_SOURCE") + QStringLiteral("/Reports/") + parts.at(0));
        for (const reports::QueryDecl& query : report.queries)
            if (query.name == parts.at(1))
                rows = c.open(query.sql, QVariantMap{{QStringLiteral("IdNum"), arguments.first()}});
    } else {
        rows = c.call(reader, arguments);
    }
    QStringList read;
    for (; !rows.eof(); rows.moveNext()) {
        QStringList cells;
        for (const QString& column : columns) cells << rows.text(column);
        read << cells.join(QLatin1Char(' '));
    }
    QCOMPARE(read, expected);
}

PULMODESK_TEST_MAIN(TestRequestMoments)
#include "tst_request_moments.moc"
