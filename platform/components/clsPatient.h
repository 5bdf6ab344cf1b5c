#pragma once

#include <QString>
#include <memory>

namespace db {
class Connection;
}

// The admission object of the patient components: one in-patient admission, loaded by
// its admission number. Dates are the stored texts ("yyyy-MM-dd HH:mm:ss").
class clsAdmission {
public:
    explicit clsAdmission(db::Connection* connection = nullptr) : m_connection(connection) {}
    void setConnection(db::Connection* connection) { m_connection = connection; }

    // True when the admission exists; the members below then describe it and keep it
    // until the next call. False leaves them empty.
    bool OpenAdmission(const QString& admissionNumber);

    struct PatientName {
        QString LastName, FirstName, MiddleName, BirthDate, Sex;
    };
    struct RoomRecord {
        QString RoomID;       // the room as shown
        QString RoomClassID;  // its rate class
        QString StationID;
    };
    struct Doctor {
        QString code, CompleteName;  // "LAST, FIRST MIDDLE"
    };
    struct AccountRecord {
        QString AccountNumber, Company;
    };
    struct HistoryRecord {
        QString Weight, Height;
    };

    QString IdNumber;
    QString HospitalNumber;
    QString AdmissionDate;
    QString DischargeDate;  // "" while admitted
    QString Age;            // of the birth date, as the department counts it
    // "0" while the account is open, the billing date once it is closed.
    QString BillingDate;
    PatientName Patient;
    RoomRecord Room;
    Doctor AttendingDoctor1;
    AccountRecord Account;
    HistoryRecord History;

private:
    void clear();
    db::Connection* m_connection = nullptr;
};

// The patient-master object: one person of the hospital, loaded by hospital number.
class clsPatientMaster {
public:
    explicit clsPatientMaster(db::Connection* connection = nullptr) : m_connection(connection) {}
    void setConnection(db::Connection* connection) { m_connection = connection; }

    // True when the hospital number is in the patient master; the members below then
    // describe the patient until the next call. False leaves them empty.
    bool LoadPatient(const QString& hospitalNumber);

    QString HospitalNumber;
    QString LastName, FirstName, MiddleName;
    QString BirthDate;  // stored date text "yyyy-MM-dd"
    QString Age;
    QString Sex;
    QString CivilStatus;
    QString BloodType;
    QString HouseStreet, Barangay, Town, Province, ZipCode;
    bool SeniorCitizen = false;

private:
    void clear();
    db::Connection* m_connection = nullptr;
};

// The patient component: opened on the connection string at start-up, it hands out its
// admission and patient-master objects.
class clsPatient {
public:
    // `connection` is the run's connection; false when the string does not name it.
    bool OpenConnection(const QString& connectionString, db::Connection* connection);

    std::shared_ptr<::clsAdmission> clsAdmission() const { return m_admission; }
    std::shared_ptr<::clsPatientMaster> clsPatientMaster() const { return m_patientMaster; }

private:
    std::shared_ptr<::clsAdmission> m_admission = std::make_shared<::clsAdmission>();
    std::shared_ptr<::clsPatientMaster> m_patientMaster = std::make_shared<::clsPatientMaster>();
};
