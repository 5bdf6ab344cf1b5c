/*
 * Fills a PharmacySenderPatient for the request form according to the patient kind. "I" reads the
 * shared admission component. "O" reads the out-patient procedure and then the patient master for
 * the personal fields, and "W" reads the walk-in procedure alone. Each returns a default-built
 * value, with found false and every field empty, when its lookup finds nothing; an unknown kind
 * does the same. Only in-patients carry height, weight and the doctor's name; out-patients carry
 * the doctor code only, and both outside kinds take "OPD" as their room.
 */
#include "ward/PharmacySenderPatient.h"

#include "platform/Clock.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "services/ProgramContext.h"

// Dates show as dates: the admission-date box holds 20 characters, fewer than a date-time.

namespace {

PharmacySenderPatient inPatient(const QString& idNum) {
    PharmacySenderPatient p;
    // The admission component is reached through Program() by reference, not copied.
    clsAdmission& admission = Program().PatientSearch->Admission;
    if (!admission.OpenAdmission(idNum)) return p;
    p.found = true;
    p.LastName = admission.Patient.LastName;
    p.FirstName = admission.Patient.FirstName;
    p.MiddleName = admission.Patient.MiddleName;
    p.Age = admission.Age;
    p.BirthDate = shownStoredDate(admission.Patient.BirthDate);
    p.Sex = admission.Patient.Sex;
    p.HospNum = admission.HospitalNumber;
    p.IdNum = idNum;
    p.AdmissionDate = shownStoredDate(admission.AdmissionDate);
    p.Room = admission.Room.RoomID;
    p.DoctorCode = admission.AttendingDoctor1.code;
    p.DoctorName = admission.AttendingDoctor1.CompleteName;
    p.Weight = admission.History.Weight;
    p.Height = admission.History.Height;
    return p;
}

PharmacySenderPatient outPatient(const QString& idNum) {
    PharmacySenderPatient p;
    const db::RecordSet r =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {idNum});
    if (r.isEmpty()) return p;
    p.found = true;
    p.IdNum = idNum;
    p.HospNum = r.text("HospNum");
    p.AdmissionDate = shownStoredDate(r.value("AdmDate"));
    p.DoctorCode = r.text("doctorid1");
    p.Room = QStringLiteral("OPD");
    clsPatientMaster& master = Program().PatientSearch->PatientMaster;
    // If the master load fails, found stays true while name, age, sex and birth date stay empty.
    if (master.LoadPatient(p.HospNum)) {
        p.LastName = master.LastName;
        p.FirstName = master.FirstName;
        p.MiddleName = master.MiddleName;
        p.Age = master.Age;
        p.Sex = master.Sex;
        p.BirthDate = shownStoredDate(master.BirthDate);
    }
    return p;
}

PharmacySenderPatient walkIn(const QString& idNum) {
    PharmacySenderPatient p;
    const db::RecordSet r =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {idNum});
    if (r.isEmpty()) return p;
    p.found = true;
    p.IdNum = idNum;
    p.HospNum = r.text("HospNum");
    // A walk-in has no admission, so the workstation's date of today fills the admission-date box.
    p.AdmissionDate = shownDate(Clock::workstationToday());
    p.LastName = r.text("LastName");
    p.FirstName = r.text("FirstName");
    p.MiddleName = r.text("MiddleName");
    p.Age = r.text("Age");
    p.Sex = r.text("Sex");
    p.BirthDate = shownStoredDate(r.value("BirthDate"));
    p.Room = QStringLiteral("OPD");
    return p;
}

}  // namespace

PharmacySenderPatient loadPharmacySenderPatient(const QString& patientType, const QString& idNum) {
    if (patientType == QLatin1String("I")) return inPatient(idNum);
    if (patientType == QLatin1String("O")) return outPatient(idNum);
    if (patientType == QLatin1String("W")) return walkIn(idNum);
    // Any other kind, including an empty one, gives found false.
    return {};
}
