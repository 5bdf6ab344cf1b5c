/*
 * Builds the department's two patient listings and turns a search text into one loaded patient.
 * PatientListing runs the chosen listing's query on InitConnection. A single match is loaded at
 * once; otherwise the shared pick-list window shows the same query, and the user's pick is loaded.
 * The loaders copy the matched row into Inpatient or Outpatient, so InitConnection must be set
 * before any listing call.
 */
#include "platform/components/clsDeptSearch.h"

#include "platform/components/CodeSearchModes.h"
#include "platform/components/frmCodeSearchList.h"
#include "platform/database/Connection.h"
#include "platform/database/LikeMatch.h"
#include "platform/ui/FormRegistry.h"

// Only marks the component ready; the caller sets the connection and the other fields.
void clsDeptSearch::Initialize_Classes() { m_initialised = true; }

CodeSearchMode clsDeptSearch::inPatientList() {
    CodeSearchMode list;
    list.mode = InPatients;
    list.title = QStringLiteral("Admitted Patients");
    // An admission appears only while it is undischarged (DcrDate is null) and when :Text equals
    // its admission number or meets the last-name condition. The first column, IdNum, is what a
    // pick returns.
    list.sql = QStringLiteral(
                   "SELECT P.IdNum, M.LastName || ', ' || M.FirstName || ' ' || "
                   "COALESCE(M.MiddleName, '') AS PatientName, P.RoomID, P.HospNum "
                   "FROM PATIENT_DATA.tbPatient P "
                   "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                   "WHERE P.DcrDate IS NULL AND (P.IdNum = TRIM(:Text) OR %1) "
                   "ORDER BY PatientName, P.IdNum")
                   .arg(db::startsWithText(QStringLiteral("M.LastName"), QStringLiteral(":Text")));
    list.headers = {QStringLiteral("Adm. No."), QStringLiteral("Patient"), QStringLiteral("Room"),
                    QStringLiteral("Hosp. No.")};
    return list;
}

CodeSearchMode clsDeptSearch::outPatientList() {
    CodeSearchMode list;
    list.mode = OutPatients;
    list.title = QStringLiteral("Registered Out-Patients");
    // Same shape as the in-patient listing, but it also drops registrations whose OPDStatus is
    // 'R'. A null status is kept through the COALESCE.
    list.sql = QStringLiteral(
                   "SELECT O.IdNum, M.LastName || ', ' || M.FirstName || ' ' || "
                   "COALESCE(M.MiddleName, '') AS PatientName, O.AdmDate, O.HospNum "
                   "FROM PATIENT_DATA.tbOutPatient O "
                   "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum "
                   "WHERE O.DcrDate IS NULL AND COALESCE(O.OPDStatus, '') <> 'R' "
                   "AND (O.IdNum = TRIM(:Text) OR %1) ORDER BY PatientName, O.IdNum")
                   .arg(db::startsWithText(QStringLiteral("M.LastName"), QStringLiteral(":Text")));
    list.headers = {QStringLiteral("Reg. No."), QStringLiteral("Patient"),
                    QStringLiteral("Registered"), QStringLiteral("Hosp. No.")};
    return list;
}

bool clsDeptSearch::PatientListing(const QString& text, int kind, bool showList) {
    // Any kind other than 204 or 205, or a missing connection, is refused before a query runs.
    if ((kind != InPatients && kind != OutPatients) || !InitConnection) return false;
    const bool inPatients = kind == InPatients;
    const CodeSearchMode list = inPatients ? inPatientList() : outPatientList();
    const auto load = [&](const QString& idNumber) {
        return inPatients ? loadInpatient(idNumber) : loadOutpatient(idNumber);
    };
    // Database failures from this query are not caught here and reach the caller.
    const db::RecordSet found =
        InitConnection->open(list.sql, QVariantMap{{QStringLiteral("Text"), text.trimmed()}});
    // Exactly one row is taken without the window. For " 123 ", trimmed to "123", with one match,
    // that row's IdNum goes to the loader. Zero or several rows fall through.
    if (found.recordCount() == 1) return load(found.text(0));
    if (!showList) return false;
    frmCodeSearchList& window = FormRegistry::instance().get<frmCodeSearchList>();
    window.setList(list, InitConnection, text.trimmed());
    window.showModal();
    const QString picked = window.pickedValues().value(0);
    // An empty pick means the window closed without a choice, and the record stays as it was.
    return !picked.isEmpty() && load(picked);
}

bool clsDeptSearch::loadOutpatient(const QString& idNumber) {
    const db::RecordSet r = InitConnection->open(
        QStringLiteral("SELECT O.IdNum, O.HospNum, M.LastName, M.FirstName, M.MiddleName, "
                       "O.DoctorID FROM PATIENT_DATA.tbOutPatient O "
                       "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = O.HospNum "
                       "WHERE O.IdNum = :IdNum"),
        QVariantMap{{QStringLiteral("IdNum"), idNumber}});
    if (r.isEmpty()) return false;
    // Out-patients have no room here, so RoomID and RoomClassID stay empty, and DoctorID fills the
    // AttendingDrID slot.
    Outpatient = {r.text("IdNum"),      r.text("HospNum"), r.text("LastName"), r.text("FirstName"),
                  r.text("MiddleName"), QString(),         QString(),          r.text("DoctorID")};
    return true;
}

bool clsDeptSearch::loadInpatient(const QString& idNumber) {
    const db::RecordSet r = InitConnection->open(
        QStringLiteral("SELECT P.IdNum, P.HospNum, M.LastName, M.FirstName, M.MiddleName, "
                       "P.RoomID, R.RoomClassID, P.AttendingDrID FROM PATIENT_DATA.tbPatient P "
                       "LEFT JOIN PATIENT_DATA.tbMaster M ON M.HospNum = P.HospNum "
                       "LEFT JOIN BUILD_FILE.tbCoRoom R ON R.RoomID = P.RoomID "
                       "WHERE P.IdNum = :IdNum"),
        QVariantMap{{QStringLiteral("IdNum"), idNumber}});
    if (r.isEmpty()) return false;
    Inpatient = {r.text("IdNum"),       r.text("HospNum"),      r.text("LastName"),
                 r.text("FirstName"),   r.text("MiddleName"),   r.text("RoomID"),
                 r.text("RoomClassID"), r.text("AttendingDrID")};
    return true;
}
