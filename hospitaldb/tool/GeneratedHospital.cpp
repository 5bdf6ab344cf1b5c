#include "hospitaldb/tool/GeneratedHospital.h"

#include <QStringList>

#include "app/platform/database/Connection.h"
#include "hospitaldb/HospitalDatabase.h"

namespace hospitaldb {
namespace {

const QStringList kLastNames = {"SANTOS",   "REYES",   "CRUZ",       "BAUTISTA", "OCAMPO",
                                "GARCIA",   "MENDOZA", "TORRES",     "TOMAS",    "ANDRADA",
                                "CASTILLO", "FLORES",  "VILLANUEVA", "RAMOS",    "CASTRO",
                                "RIVERA",   "AQUINO",  "NAVARRO",    "SALAZAR",  "MERCADO"};

QString hospitalNumber(int patient) {
    return QStringLiteral("B%1").arg(patient, 6, 10, QLatin1Char('0'));
}

QVariant textOrNull(bool present, const QString& text) {
    return present ? QVariant(text) : QVariant();
}

void addPatients(db::Connection& c, const HospitalSizes& sizes) {
    for (int i = 0; i < sizes.patients; ++i)
        c.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbMaster (HospNum, LastName, FirstName, "
                           "MiddleName, Sex, BirthDate) VALUES (?, ?, ?, '', ?, '1970-01-01')"),
            {hospitalNumber(i), kLastNames.at(i % kLastNames.size()) + QString::number(i % 997),
             QStringLiteral("PAT%1").arg(i), i % 2 ? QStringLiteral("M") : QStringLiteral("F")});
}

// Admissions go to every third patient; the last ones are still in the hospital.
void addAdmissions(db::Connection& c, const HospitalSizes& sizes) {
    const int patients = qMax(1, sizes.patients);
    for (int i = 0; i < sizes.admissions; ++i) {
        const bool discharged = i < sizes.admissions - sizes.currentAdmissions;
        const QString patient = hospitalNumber(i * 3 % patients);
        c.execute(QStringLiteral("INSERT INTO PATIENT_DATA.tbPatient (IdNum, HospNum, AccountNum, "
                                 "AdmDate, DcrDate, RoomID, BillingDate) "
                                 "VALUES (?, ?, ?, '2026-01-01 08:00:00', ?, '301', ?)"),
                  {QString::number(700000 + i), patient, patient,
                   textOrNull(discharged, QStringLiteral("2026-01-05 10:00:00")),
                   textOrNull(discharged, QStringLiteral("2026-01-05 09:00:00"))});
    }
}

// Out-patient registrations; one in fifty is still open.
void addRegistrations(db::Connection& c, const HospitalSizes& sizes) {
    const int patients = qMax(1, sizes.patients);
    for (int i = 0; i < sizes.registrations; ++i) {
        const bool closed = i % 50 != 0;
        const QString patient = hospitalNumber((i * 7 + 1) % patients);
        c.execute(
            QStringLiteral("INSERT INTO PATIENT_DATA.tbOutPatient (IdNum, HospNum, AccountNum, "
                           "AdmDate, DcrDate, BillingDate, OPDStatus) "
                           "VALUES (?, ?, ?, '2026-01-03 09:00:00', ?, ?, '')"),
            {QStringLiteral("O%1").arg(i, 7, 10, QLatin1Char('0')), patient, patient,
             textOrNull(closed, QStringLiteral("2026-01-03 11:00:00")),
             textOrNull(closed, QStringLiteral("2026-01-03 10:30:00"))});
    }
}

void addWardRequests(db::Connection& c, const HospitalSizes& sizes) {
    const int admissions = qMax(1, sizes.admissions);
    for (int i = 0; i < sizes.wardRequests; ++i)
        c.execute(QStringLiteral("INSERT INTO STATION.tbNurseCommunicationFile (HospNum, IdNum, "
                                 "PatientType, ItemID, RequestDate, DepartmentID, RevenueID, "
                                 "RequestingDeptID, RecordStatus) VALUES ('B000001', ?, 'I', "
                                 "'P001', '2026-01-02 09:00:00', ?, 'PA', 'NS', ?)"),
                  {QString::number(700000 + i % admissions),
                   i % 3 ? QStringLiteral("PA") : QStringLiteral("PH"),
                   i < sizes.pendingWardRequests ? QString() : QStringLiteral("X")});
}

void addDischargeNotices(db::Connection& c, const HospitalSizes& sizes) {
    for (int i = 0; i < sizes.dischargeNotices; ++i)
        c.execute(QStringLiteral("INSERT INTO STATION.tbNurseDischargeNotice (IdNum, NoticeDate, "
                                 "PAClearDate) VALUES (?, '2026-01-04 08:00:00', ?)"),
                  {QString::number(700000 + i),
                   textOrNull(i >= 3, QStringLiteral("2026-01-04 12:00:00"))});
}

void addLoginRecords(db::Connection& c, const HospitalSizes& sizes) {
    for (int i = 0; i < sizes.loginRecords; ++i)
        c.execute(
            QStringLiteral("INSERT INTO CLINICAL_AREA.tbZOR_UserLogin (EmployeeID, LoginDate, "
                           "Remarks, LogOutDate) VALUES (?, '2026-01-01 08:00:00', "
                           "'LogIn:Exit program;', '2026-01-01 17:00:00')"),
            {QStringLiteral("E%1").arg(i % 300)});
}

}  // namespace

void generateHospital(db::Connection& connection, const HospitalSizes& sizes) {
    db::Transaction transaction(connection);
    addPatients(connection, sizes);
    addAdmissions(connection, sizes);
    addRegistrations(connection, sizes);
    addWardRequests(connection, sizes);
    addDischargeNotices(connection, sizes);
    addLoginRecords(connection, sizes);
    transaction.commit();
}

void createGeneratedHospital(const QString& dataDir, const HospitalSizes& sizes) {
    createDatabases(dataDir);
    loadDemoData(dataDir);
    db::Connection connection(dataDir);
    generateHospital(connection, sizes);
}

}  // namespace hospitaldb
