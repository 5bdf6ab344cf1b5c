#pragma once

#include <QString>

namespace db {
class Connection;
}

// The department search component: the department's patient listings on the user's
// connection. Start-up initialises it with that connection, the hospital's name and the
// department's revenue code, and it keeps them for the whole run.
class clsDeptSearch {
public:
    void Initialize_Classes();
    bool initialised() const { return m_initialised; }

    db::Connection* InitConnection = nullptr;
    QString Hospital;   // hospital name, for the listings' titles
    QString RevenueID;  // department whose patients are listed

    // The patient picked from a listing.
    struct ListedPatient {
        QString IdNumber;  // admission (registration) number
        QString HospitalNumber;
        QString LastName;
        QString FirstName;
        QString MiddleName;
        QString HouseStreet;
        QString Barangay;
        QString Town;
        QString Province;
        QString AccountNum;
        QString Company;
        QString AdmDate;  // "MM/dd/yyyy"
        QString AdmTime;  // "hh:mmAP"
        QString DcrDate;
        QString DcrTime;
        QString RoomID;         // in-patients
        QString RoomClassID;    // in-patients
        QString AttendingDrID;  // in-patients: attending doctor; out-patients: the registration's
    };
    static constexpr int OutPatients = 204;
    static constexpr int InPatients = 205;

    // Shows the listing of `kind` (InPatients or OutPatients) started from `text`. True when
    // the user picked a patient, who is then in Inpatient or Outpatient. `modal` is kept for
    // the callers that pass it; the listing is always modal.
    bool PatientListing(const QString& text, int kind, bool modal);
    ListedPatient Inpatient;
    ListedPatient Outpatient;

private:
    bool m_initialised = false;
};
