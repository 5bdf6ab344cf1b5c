/*
 * Loads one admission or one patient-master row into public fields, each object through its own
 * connection pointer. clsPatient owns both objects through shared pointers, and OpenConnection
 * points them at the run's connection, so callers holding the pointers see the change. Each load
 * first resets its object, keeping only the connection, so a failed lookup leaves empty fields.
 */
#include "platform/components/clsPatient.h"

#include "platform/Age.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"

namespace {

// A missing connection raises db::DbError instead of dereferencing null.
db::Connection& patientConnection(db::Connection* connection) {
    if (!connection) throw db::DbError(QStringLiteral("The patient component has no connection."));
    return *connection;
}

}  // namespace

// Assigning a fresh object built on the same connection empties every field at once.
void clsAdmission::clear() { *this = clsAdmission(m_connection); }

bool clsAdmission::OpenAdmission(const QString& admissionNumber) {
    // The connection is checked before clear, so a missing connection throws and leaves the old
    // admission in place.
    db::Connection& c = patientConnection(m_connection);
    clear();
    const QString key = admissionNumber.trimmed();
    if (key.isEmpty()) return false;
    const db::RecordSet rs = c.open(
        QStringLiteral(
            "SELECT P.IdNum, P.HospNum, P.AdmDate, P.DcrDate, P.BillingDate, P.RoomID, "
            "P.AttendingDrID, "
            "P.AccountNum, P.Company, P.Weight, P.Height, M.LastName, M.FirstName, M.MiddleName, "
            "M.BirthDate, M.Sex, R.RoomClassID, R.StationID, D.LastName AS DrLastName, "
            "D.FirstName AS DrFirstName, D.MiddleName AS DrMiddleName "
            "FROM PATIENT_DATA.tbPatient P "
            "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
            "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
            "LEFT JOIN BUILD_FILE.tbcodoctor D ON D.DoctorID = P.AttendingDrID "
            "WHERE P.IdNum = ?"),
        {key});
    if (rs.isEmpty()) return false;
    IdNumber = rs.text("IdNum");
    HospitalNumber = rs.text("HospNum");
    AdmissionDate = rs.text("AdmDate");
    DischargeDate = rs.text("DcrDate");
    // A blank or all-space billing date becomes "0"; any other value is kept untrimmed.
    BillingDate =
        rs.text("BillingDate").trimmed().isEmpty() ? QStringLiteral("0") : rs.text("BillingDate");
    Patient = {rs.text("LastName"), rs.text("FirstName"), rs.text("MiddleName"),
               rs.text("BirthDate"), rs.text("Sex")};
    // Age is empty when there is no birth date; otherwise it is GetAge's result as text.
    Age = Patient.BirthDate.isEmpty() ? QString() : QString::number(GetAge(Patient.BirthDate));
    Room = {rs.text("RoomID"), rs.text("RoomClassID"), rs.text("StationID")};
    const QString doctorCode = rs.text("AttendingDrID");
    QString doctorName;
    // The name is built only when the doctor row joined. "DOE", "JOHN" and "" give "DOE, JOHN",
    // with the trailing space trimmed.
    if (!rs.value("DrLastName").isNull())
        doctorName =
            rs.text("DrLastName") + QStringLiteral(", ") +
            (rs.text("DrFirstName") + QLatin1Char(' ') + rs.text("DrMiddleName")).trimmed();
    AttendingDoctor1 = {doctorCode, doctorName};
    Account = {rs.text("AccountNum"), rs.text("Company")};
    History = {rs.text("Weight"), rs.text("Height")};
    return true;
}

void clsPatientMaster::clear() { *this = clsPatientMaster(m_connection); }

bool clsPatientMaster::LoadPatient(const QString& hospitalNumber) {
    db::Connection& c = patientConnection(m_connection);
    clear();
    const QString key = hospitalNumber.trimmed();
    if (key.isEmpty()) return false;
    // SELECT * reads every column; only the ones copied below are used.
    const db::RecordSet rs =
        c.open(QStringLiteral("SELECT * FROM PATIENT_DATA.tbMaster WHERE HospNum = ?"), {key});
    if (rs.isEmpty()) return false;
    HospitalNumber = rs.text("HospNum");
    LastName = rs.text("LastName");
    FirstName = rs.text("FirstName");
    MiddleName = rs.text("MiddleName");
    BirthDate = rs.text("BirthDate");
    Age = BirthDate.isEmpty() ? QString() : QString::number(GetAge(BirthDate));
    Sex = rs.text("Sex");
    CivilStatus = rs.text("CivilStatus");
    BloodType = rs.text("BloodType");
    HouseStreet = rs.text("HouseStreet");
    Barangay = rs.text("Barangay");
    Town = rs.text("Town");
    Province = rs.text("Province");
    ZipCode = rs.text("ZipCode");
    SeniorCitizen = rs.value("SeniorCitizen").toInt() != 0;
    return true;
}

bool clsPatient::OpenConnection(const QString& connectionString, db::Connection* connection) {
    // The string must match the connection's own, or neither object is rebound.
    if (!connection || connection->connectionString() != connectionString) return false;
    m_admission->setConnection(connection);
    m_patientMaster->setConnection(connection);
    return true;
}
