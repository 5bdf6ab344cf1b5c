// The department search component's patient listings.
#include <QDateTime>

#include "app/ProgramContext.h"
#include "app/platform/components/clsDeptSearch.h"
#include "app/platform/database/Connection.h"
#include "app/platform/ui/FormRegistry.h"
#include "patients/frmDeptPatientList.h"

namespace {

// Keeps the first 19 characters, the yyyy-MM-ddThh:mm:ss part, so fractional seconds don't stop
// the ISO parse. A NULL or unparsable value gives an empty string.
QString datePart(const QVariant& stored) {
    const QDateTime at = QDateTime::fromString(stored.toString().left(19), Qt::ISODate);
    return at.isValid() ? at.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// Parses the same way as datePart. The time is written in 12-hour form with AM or PM, so 14:05
// becomes "02:05PM".
QString timePart(const QVariant& stored) {
    const QDateTime at = QDateTime::fromString(stored.toString().left(19), Qt::ISODate);
    return at.isValid() ? at.toString(QStringLiteral("hh:mmAP")) : QString();
}

}  // namespace

// Shows the shared listing form for the kind, then reads the picked row again through the
// department listing procedure and copies its columns into Inpatient or Outpatient. The other
// record is left as it was.
bool clsDeptSearch::PatientListing(const QString& text, int kind, bool) {
    if (kind != InPatients && kind != OutPatients) return false;
    frmDeptPatientList& listing = FormRegistry::instance().get<frmDeptPatientList>();
    listing.setKind(kind);
    // The listing starts from the caller's text without surrounding blanks.
    listing.setPatientRecord(text.trimmed());
    listing.showModal();
    // Valid() is false when the form closed without a pick; no procedure is called then.
    if (!listing.Valid()) return false;

    // Falls back to the program's main connection when start-up gave none.
    db::Connection& connection = InitConnection ? *InitConnection : MainConnection();
    // The procedure receives the kind, "1", and the picked row's code as its three positional
    // arguments.
    const db::RecordSet rs =
        connection.call(QStringLiteral("PATIENT_DATA.spDept_PatientListing"),
                        {QString::number(kind), QStringLiteral("1"), listing.ResultCode()});
    if (rs.isEmpty()) return false;  // gone since it was listed
    // Filled in a local and assigned only at the end, so an early return leaves the previous
    // record unchanged.
    ListedPatient p;
    p.IdNumber = rs.text("IdNum");
    p.HospitalNumber = rs.text("HospNum");
    p.LastName = rs.text("LastName");
    p.FirstName = rs.text("FirstName");
    p.MiddleName = rs.text("MiddleName");
    p.HouseStreet = rs.text("HouseStreet");
    p.Barangay = rs.text("Barangay");
    p.Town = rs.text("Town");
    p.Province = rs.text("Province");
    p.AccountNum = rs.text("AccountNum");
    p.Company = rs.text("Company");
    // Admission and discharge each come from a single date-time column, which is split into the
    // date and time strings that the record's fields use.
    p.AdmDate = datePart(rs.value("AdmDate"));
    p.AdmTime = timePart(rs.value("AdmDate"));
    p.DcrDate = datePart(rs.value("DcrDate"));
    p.DcrTime = timePart(rs.value("DcrDate"));
    p.RoomID = rs.text("RoomID");
    p.RoomClassID = rs.text("RoomClassID");
    p.AttendingDrID = rs.text("AttendingDrID");
    (kind == InPatients ? Inpatient : Outpatient) = p;
    return true;
}
