// Measures the statements the department runs most often against a hospital-sized
// database: the one-second pending poll, the three-second notice count, a remark
// appended to a long log-in record, and the in-patient list's name search.
//
//   pulmodesk-bench [DIR]    (DIR: an empty folder to build the database in; default a temporary
//   one)
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "app/ActivityLog.h"
#include "app/LoginRecord.h"
#include "app/platform/database/Connection.h"
#include "hospitaldb/HospitalDatabase.h"

namespace {

constexpr int kPatients = 100000;
constexpr int kAdmissions = 30000;
constexpr int kCurrentAdmissions = 600;
constexpr int kWardLines = 250000;
constexpr int kPendingWardLines = 60;
constexpr int kNotices = 8000;
constexpr int kLoginRecords = 100000;

const QStringList kLastNames = {"SANTOS",   "REYES",   "CRUZ",       "BAUTISTA", "OCAMPO",
                                "GARCIA",   "MENDOZA", "TORRES",     "TOMAS",    "ANDRADA",
                                "CASTILLO", "FLORES",  "VILLANUEVA", "RAMOS",    "CASTRO",
                                "RIVERA",   "AQUINO",  "NAVARRO",    "SALAZAR",  "MERCADO"};

void generate(db::Connection& c) {
    db::Transaction t(c);
    for (int i = 0; i < kPatients; ++i)
        c.execute(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, MiddleName, Sex, "
                "BirthDate) VALUES (?, ?, ?, '', ?, '1970-01-01')"),
            {QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0')),
             kLastNames.at(i % kLastNames.size()) + QString::number(i % 997),
             QStringLiteral("PAT%1").arg(i), i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
    for (int i = 0; i < kAdmissions; ++i) {
        const bool current = i >= kAdmissions - kCurrentAdmissions;
        c.execute(
            QStringLiteral(
                "INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AccountNum, AdmDate, DcrDate, "
                "RoomID, BillingDate) VALUES (?, ?, ?, '2026-01-01 08:00:00', ?, '301', ?)"),
            {QString::number(700000 + i), QStringLiteral("B%1").arg(i * 3, 6, 10, QLatin1Char('0')),
             QStringLiteral("B%1").arg(i * 3, 6, 10, QLatin1Char('0')),
             current ? QVariant() : QVariant(QStringLiteral("2026-01-05 10:00:00")),
             current ? QVariant() : QVariant(QStringLiteral("2026-01-05 09:00:00"))});
    }
    for (int i = 0; i < kWardLines; ++i)
        c.execute(
            QStringLiteral(
                "INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, PatientType, "
                "ItemID, "
                "RequestDate, DepartmentID, RevenueID, RequestingDeptID, RecordStatus) "
                "VALUES ('B000001', ?, 'I', 'P001', '2026-01-02 09:00:00', ?, 'PA', 'NS', ?)"),
            {QString::number(700000 + i % kAdmissions),
             i % 3 ? QStringLiteral("PA") : QStringLiteral("PH"),
             i < kPendingWardLines ? QString() : QStringLiteral("X")});
    for (int i = 0; i < kNotices; ++i)
        c.execute(QStringLiteral(
                      "INSERT INTO STATION.tbNurseDischargeNotice (IdNum, NoticeDate, PAClearDate) "
                      "VALUES (?, '2026-01-04 08:00:00', ?)"),
                  {QString::number(700000 + i),
                   i < 3 ? QVariant() : QVariant(QStringLiteral("2026-01-04 12:00:00"))});
    for (int i = 0; i < kLoginRecords; ++i)
        c.execute(
            QStringLiteral(
                "INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, LoginDate, Remarks, "
                "LogOutDate) "
                "VALUES (?, '2026-01-01 08:00:00', 'LogIn:Exit program;', '2026-01-01 17:00:00')"),
            {QStringLiteral("E%1").arg(i % 300)});
    t.commit();
}

void measure(QTextStream& out, const QString& what, int times, const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < times; ++i) work();
    const double perCall = static_cast<double>(timer.nsecsElapsed()) / times / 1e6;
    out << QStringLiteral("%1  %2 ms per call (%3 calls)\n")
               .arg(what, -48)
               .arg(perCall, 8, 'f', 3)
               .arg(times);
    out.flush();
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();

    QElapsedTimer build;
    build.start();
    hospitaldb::createDatabases(dir);
    hospitaldb::loadDemoData(dir);
    db::Connection c(dir);
    generate(c);
    out << QStringLiteral(
               "Generated %1 patients, %2 admissions, %3 ward lines, %4 log-in records in %5 s\n")
               .arg(kPatients)
               .arg(kAdmissions)
               .arg(kWardLines)
               .arg(kLoginRecords)
               .arg(build.elapsed() / 1000.0, 0, 'f', 1);
    out.flush();

    measure(out, QStringLiteral("pending-request poll"), 1000,
            [&] { c.call(QStringLiteral("Clinical_area.sp_PulmoCheckPending")); });
    measure(out, QStringLiteral("discharge-notice count"), 1000,
            [&] { c.call(QStringLiteral("Clinical_Area.sp_Pulmo_LoadDischargeNoticeCount")); });

    writeLoginRecord(c, QStringLiteral("PA001"), QDateTime::currentDateTime());
    for (int i = 0; i < 1500; ++i)
        appendLogRemark(c, QStringLiteral("PA001"), QStringLiteral("Open Request Entry Form; "));
    measure(out, QStringLiteral("remark on a record of ~37 KB"), 200,
            [&] { appendLogRemark(c, QStringLiteral("PA001"), QStringLiteral("Click Save; ")); });

    measure(out, QStringLiteral("in-patient list, last-name prefix"), 200, [&] {
        c.call(QStringLiteral("Clinical_Area.sp_pulmoget_patientbylastname"),
               {QStringLiteral("I"), QStringLiteral("SANTOS1")});
    });
    measure(out, QStringLiteral("in-patient list, admission number"), 200, [&] {
        c.call(QStringLiteral("Clinical_Area.sp_pulmoget_patientbyidnum"),
               {QStringLiteral("I"), QStringLiteral("729950")});
    });
    return 0;
}
