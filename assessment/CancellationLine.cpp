/*
 * Builds the cancellation window's CancellationLine in two passes: first the patient, then the
 * request line. A hospital number found in the patient master file takes its names from there. Its
 * admission date and room come from an open admission, or else from the out-patient registration.
 * Any other hospital number is looked up as a walk-in through a stored procedure. The request line
 * is then read from tbPulmoMaster, and its billing revenue code, billing class and description are
 * derived. A lookup that finds nothing leaves its fields empty and does not fail.
 */
#include "assessment/CancellationLine.h"

#include "platform/Clock.h"
#include "platform/components/clsPatient.h"
#include "platform/database/Connection.h"
#include "platform/ui/DateDisplay.h"

namespace {

const QString kOutPatientRoom = QStringLiteral("OPD");

// The admission date shows as a date: its box holds 15 characters, fewer than a date-time.
void loadRegisteredPatient(db::Connection& c, const clsPatientMaster& master,
                           CancellationLine& line) {
    line.LastName = master.LastName;
    line.FirstName = master.FirstName;
    line.MiddleName = master.MiddleName;
    clsAdmission admission(&c);
    // An open admission takes precedence, and tbOutPatient is read only when there is none. This
    // step reads line.IdNum, so the caller must set it first.
    if (admission.OpenAdmission(line.IdNum)) {
        line.AdmDate = shownStoredDate(admission.AdmissionDate);
        line.Room = admission.Room.RoomID;
        return;
    }
    const db::RecordSet registration = c.open(
        QStringLiteral(R"(SELECT AdmDate FROM PATIENT_DATA.tbOutPatient WHERE IdNum = :IdNum)"),
        QVariantMap{{"IdNum", line.IdNum}});
    // If there is neither an admission nor a registration, the names stay filled while AdmDate and
    // Room stay empty.
    if (registration.isEmpty()) return;
    line.AdmDate = shownStoredDate(registration.value(QStringLiteral("AdmDate")));
    line.Room = kOutPatientRoom;
}

void loadWalkInPatient(db::Connection& c, CancellationLine& line, const QString& hospNum,
                       const QString& idNum) {
    const db::RecordSet walkIn =
        c.call(QStringLiteral("CLINICAL_AREA.sp_pulmosearchcashpatient"), {hospNum});
    // If the walk-in search finds nothing, even HospNum and IdNum stay empty, unlike the
    // registered branch, which sets them before any lookup.
    if (walkIn.isEmpty()) return;
    line.HospNum = hospNum;
    line.IdNum = idNum;
    line.LastName = walkIn.text(QStringLiteral("LastName"));
    line.FirstName = walkIn.text(QStringLiteral("FirstName"));
    line.MiddleName = walkIn.text(QStringLiteral("MiddleName"));
    line.Room = kOutPatientRoom;
    // A walk-in has no stored admission, so the date shown is the workstation's current date.
    line.AdmDate = shownDate(Clock::workstationToday());
}

// The exam's name, the inventory item's name, or a doctor's name in its place.
QString lineDescription(db::Connection& c, const CancellationLine& line) {
    const QString code = line.ItemCode.trimmed();
    // An exam ("PA") is described only by the exam table. Item, stock and doctor lookups are
    // skipped.
    if (line.RevenueID == QLatin1String("PA"))
        return c
            .open(QStringLiteral(
                      R"(SELECT ZorExam FROM BUILD_FILE.tbcoZorExam WHERE ZorExamID = :Code)"),
                  QVariantMap{{"Code", code}})
            .text(QStringLiteral("ZorExam"));
    QString description;
    const db::RecordSet item =
        c.open(QStringLiteral(R"(SELECT ItemName FROM INVENTORY.tbInvMaster WHERE ItemID = :Code)"),
               QVariantMap{{"Code", code}});
    if (!item.isEmpty()) description = item.text(QStringLiteral("ItemName"));
    // The doctor table is consulted only for lines billed as "MD". Every other line keeps the item
    // name.
    if (line.BillRevenueID != QLatin1String("MD")) return description;
    const db::RecordSet doctor = c.open(
        QStringLiteral(
            R"(SELECT LastName, FirstName FROM BUILD_FILE.tbcodoctor WHERE DoctorID = :Code)"),
        QVariantMap{{"Code", code}});
    // If no doctor matches, the result falls back to the item name, which may itself be empty. A
    // match gives "LastName, FirstName".
    if (doctor.isEmpty()) return description;
    return doctor.text(QStringLiteral("LastName")) + QStringLiteral(", ") +
           doctor.text(QStringLiteral("FirstName"));
}

void loadRequestLine(db::Connection& c, CancellationLine& line, const QString& requestNum) {
    // The LEFT JOIN keeps a line whose revenue code has no row in tbcorevenuecode. Its
    // StockCardRevenueID then reads empty, which sends it down the "MD" branch below.
    const db::RecordSet rs = c.open(QStringLiteral(R"(
        SELECT A.*, R.StockCardRevenueID, R.LocationID
          FROM CLINICAL_AREA.tbPulmoMaster A
          LEFT JOIN BUILD_FILE.tbcorevenuecode R ON A.RevenueID = R.RevenueID
         WHERE A.requestnum = :RequestNum)"),
                                    QVariantMap{{"RequestNum", requestNum.trimmed()}});
    // If the request is not found, found stays false, but the patient fields loaded earlier
    // remain.
    if (rs.isEmpty()) return;
    line.found = true;
    line.RequestNum = requestNum;
    line.TransDate = shownStoredDateTime(rs.value(QStringLiteral("transdate")));
    line.SlipNumber = rs.text(QStringLiteral("RefNum"));
    line.ItemCode = rs.text(QStringLiteral("ItemID"));
    line.RevenueID = rs.text(QStringLiteral("RevenueID"));
    line.Location = rs.text(QStringLiteral("LocationID"));
    line.StockRevenueID = rs.text(QStringLiteral("StockCardRevenueID"));
    line.NurseRequestNum = rs.text(QStringLiteral("NurseRequestNum"));
    // For example, RevenueID "XR" with a stock-card revenue code is billed as "XR", and without
    // one it is billed as "MD". Only "PA" gets the billing class "D".
    if (line.RevenueID == QLatin1String("PA")) {
        line.BillRevenueID = QStringLiteral("PA");
        line.BillClass = QStringLiteral("D");
    } else {
        line.BillRevenueID = line.StockRevenueID.isEmpty() ? QStringLiteral("MD") : line.RevenueID;
    }
    // This must follow the BillRevenueID assignment, because lineDescription branches on it.
    line.Description = lineDescription(c, line);
    line.Amount = Money::fromVariant(rs.value(QStringLiteral("Amount")));
    const QVariant quantity = rs.value(QStringLiteral("Quantity"));
    line.StoredQuantity = quantity.toDouble();
    // A null quantity gives StoredQuantity 0 and an empty box, so the window can tell a missing
    // quantity from a shown 0.
    line.QuantityText = quantity.isNull() ? QString() : plainNumber(line.StoredQuantity);
}

}  // namespace

CancellationLine loadCancellationLine(db::Connection& connection, const QString& hospNum,
                                      const QString& idNum, const QString& requestNum) {
    CancellationLine line;
    clsPatientMaster master(&connection);
    // The master-file lookup alone decides between a registered patient and a walk-in.
    if (master.LoadPatient(hospNum)) {
        line.HospNum = hospNum;
        line.IdNum = idNum;
        loadRegisteredPatient(connection, master, line);
    } else {
        loadWalkInPatient(connection, line, hospNum, idNum);
    }
    // The request line is read whatever the patient lookups found.
    loadRequestLine(connection, line, requestNum);
    return line;
}
