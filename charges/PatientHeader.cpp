/*
 * Builds the window's PatientHeader from one of three sources picked by kind. "I" uses the
 * program-wide admission object, "O" uses the out-patient search procedure plus the patient
 * master, and "W" uses the cash-patient procedure. Each reader leaves found false and every text
 * empty when its lookup fails. Dates are turned into display text as they are read, and ages come
 * either from a stored value or from ComputeAge.
 */
#include "charges/PatientHeader.h"

#include "platform/Age.h"
#include "platform/Clock.h"
#include "platform/components/clsPatientSearch.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"
#include "services/ProgramContext.h"

namespace {

QString todayText() { return shownDate(Clock::workstationToday()); }

QString ageOf(const QString& storedBirthDate) { return ComputeAge(parseDateText(storedBirthDate)); }

// Opens the number on Program().PatientSearch->Admission and reads every field from that object.
PatientHeader admittedPatient(const QString& number) {
    PatientHeader h;
    clsAdmission& admission = Program().PatientSearch->Admission;
    if (!admission.OpenAdmission(number)) return h;
    h.found = true;
    h.LastName = admission.Patient.LastName;
    h.FirstName = admission.Patient.FirstName;
    h.MiddleName = admission.Patient.MiddleName;
    h.BirthDate = shownStoredDate(admission.Patient.BirthDate);
    h.Age = ageOf(admission.Patient.BirthDate);
    h.Sex = admission.Patient.Sex;
    h.HospNum = admission.HospitalNumber;
    h.IdNum = number;
    h.AdmDate = shownStoredDate(admission.AdmissionDate);
    h.Room = admission.Room.RoomID;
    // DoctorCode and DoctorID both take the first attending doctor's code.
    h.DoctorCode = h.DoctorID = admission.AttendingDoctor1.code;
    h.DoctorName = admission.AttendingDoctor1.CompleteName;
    // Shown as the account number and company joined by " - ", for example "4501 - X".
    h.Company = admission.Account.AccountNumber + QStringLiteral(" - ") + admission.Account.Company;
    h.Weight = admission.History.Weight;
    h.Height = admission.History.Height;
    h.RoomClass = admission.Room.RoomClassID;
    return h;
}

PatientHeader registeredOutPatient(ChargeEntryMode mode, const QString& number) {
    PatientHeader h;
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchoutpatient"), {number});
    if (rs.isEmpty()) return h;
    h.found = true;
    h.IdNum = number;
    h.HospNum = rs.text(QStringLiteral("HospNum"));
    h.AdmDate = shownStoredDate(rs.value(QStringLiteral("AdmDate")));
    h.DoctorCode = rs.text(QStringLiteral("doctorid1"));
    h.Company = rs.text(QStringLiteral("Company"));
    // The mode picks the kept values. Out-patient mode keeps the HMO flag and leaves DoctorID and
    // DoctorName empty; in-patient mode fills the doctor and leaves HmoFlag empty.
    if (mode == ChargeEntryMode::OutPatient) {
        h.HmoFlag = rs.text(QStringLiteral("Ishmo"));
    } else {
        h.DoctorID = h.DoctorCode;
        h.DoctorName = rs.text(QStringLiteral("Doctor"));
    }
    clsPatientMaster& master = Program().PatientSearch->PatientMaster;
    // Names are loaded by the hospital number the procedure returned. If that load fails, the
    // header is still found but its names, age and sex stay empty.
    if (master.LoadPatient(h.HospNum)) {
        h.LastName = master.LastName;
        h.FirstName = master.FirstName;
        h.MiddleName = master.MiddleName;
        h.BirthDate = shownStoredDate(master.BirthDate);
        // Out-patient mode computes the age from the birth date; in-patient mode takes the
        // master's stored Age.
        h.Age = mode == ChargeEntryMode::OutPatient ? ageOf(master.BirthDate) : master.Age;
        h.Sex = master.Sex;
        h.BloodType = master.BloodType;
    }
    // Every found "O" and "W" header shows room "OPD".
    h.Room = QStringLiteral("OPD");
    return h;
}

PatientHeader walkInPatient(const QString& number) {
    PatientHeader h;
    const db::RecordSet rs =
        MainConnection().call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {number});
    if (rs.isEmpty()) return h;
    h.found = true;
    h.IdNum = number;
    h.HospNum = rs.text(QStringLiteral("HospNum"));
    // A walk-in has no stored date, so the workstation's date is shown.
    h.AdmDate = todayText();
    h.LastName = rs.text(QStringLiteral("LastName"));
    h.FirstName = rs.text(QStringLiteral("FirstName"));
    h.MiddleName = rs.text(QStringLiteral("MiddleName"));
    // The age is taken as stored; ComputeAge is not called.
    h.Age = rs.text(QStringLiteral("Age"));
    h.Sex = rs.text(QStringLiteral("Sex"));
    h.BirthDate = shownStoredDate(rs.value(QStringLiteral("BirthDate")));
    h.Room = QStringLiteral("OPD");
    return h;
}

}  // namespace

PatientHeader readPatientHeader(ChargeEntryMode mode, const QString& kind, const QString& number) {
    if (kind == QLatin1String("I")) return admittedPatient(number);
    if (kind == QLatin1String("O")) return registeredOutPatient(mode, number);
    if (kind == QLatin1String("W")) return walkInPatient(number);
    // Any other kind, including lower-case "i", gives an empty header without a query.
    return {};
}
