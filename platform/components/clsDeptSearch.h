#pragma once

#include <QString>

namespace db {
class Connection;
}
struct CodeSearchMode;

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

    // The listing kinds.
    static constexpr int OutPatients = 204;
    static constexpr int InPatients = 205;

    // A patient picked from a listing.
    struct ListedPatient {
        QString IdNumber;  // admission number
        QString HospitalNumber;
        QString LastName;
        QString FirstName;
        QString MiddleName;
        QString RoomID;
        QString RoomClassID;
        QString AttendingDrID;  // the admission's attending doctor
    };

    // Lists the patients of `kind` for `text` (an admission number, or the start of a last
    // name): one patient found is taken at once; otherwise, with `showList`, the listing
    // opens for the user to pick one. True when a patient was taken: Inpatient then holds
    // them (Outpatient for the out-patient kind, the registrations not yet discharged).
    // False, and the record unchanged, when nobody was found or picked.
    bool PatientListing(const QString& text, int kind, bool showList);
    ListedPatient Inpatient;
    ListedPatient Outpatient;

    // The listings' pick lists.
    static CodeSearchMode inPatientList();
    static CodeSearchMode outPatientList();

private:
    bool loadInpatient(const QString& idNumber);
    bool loadOutpatient(const QString& idNumber);
    bool m_initialised = false;
};
