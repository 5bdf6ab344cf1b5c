/*
 * Stores walk-in patients. A counter row hands out numbers, a count query tells whether a number
 * is taken, and the save sends a flag, the number and the trimmed names to a procedure. Each
 * registration opens a db::Transaction around the draw and the save and commits it only as the
 * last step. The update pairs its procedure call with an audit line in the same way.
 * birthDateRefusal and ageFromBirthDate use no database.
 */
#include "patients/WalkInRegistration.h"

#include "platform/Age.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/AuditLine.h"

namespace {

// The bound itself is accepted; only earlier dates are refused.
const QDate kEarliestBirthDate(1900, 1, 1);

WalkInPatient withTrimmedNames(WalkInPatient p) {
    p.LastName = p.LastName.trimmed();
    p.FirstName = p.FirstName.trimmed();
    p.MiddleName = p.MiddleName.trimmed();
    return p;
}

bool walkInNumberTaken(db::Connection& connection, const QString& number) {
    const db::RecordSet taken = connection.open(
        QStringLiteral(
            "SELECT COUNT(*) AS RecCount FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
        {number});
    return taken.value("RecCount").toInt() != 0;
}

// Writes the walk-in record under `number` through `procedure`, flagged "1" when a
// walk-in patient already has the number.
void saveWalkInRecord(db::Connection& connection, const QString& procedure, const QString& number,
                      const WalkInPatient& entered) {
    const WalkInPatient p = withTrimmedNames(entered);
    const db::RecordSet existing = connection.open(
        QStringLiteral("SELECT * FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"), {number});
    // Flag "1" when any walk-in row already has the number, "0" otherwise.
    const QString flag = existing.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    connection.call(procedure, {flag, number, p.LastName, p.FirstName, p.MiddleName, p.HouseStreet,
                                p.Barangay, p.ZipCode, p.Sex, p.BirthDate, p.CivilStatus, p.Age});
}

}  // namespace

QString DrawWalkInNumber(db::Connection& connection) {
    // One statement reads and advances the counter: the prefix is the first character
    // of the last number, the number its leading digits after the prefix, plus one.
    const db::RecordSet drawn = connection.open(
        QStringLiteral("UPDATE PATIENT_DATA.tbLastWalkInNum "
                       "SET lastopd = TRIM(SUBSTR(lastopd, 1, 1)) || CAST(CAST(SUBSTR(lastopd, 2) "
                       "AS INTEGER) + 1 AS TEXT), "
                       "transnum = CAST(CAST(SUBSTR(lastopd, 2) AS INTEGER) + 1 AS TEXT) "
                       "WHERE COALESCE(lastopd, '') <> '' RETURNING lastopd"));
    // A counter with no usable row, or with several rows, returns other than one record and
    // raises.
    if (drawn.recordCount() != 1)
        throw db::DbError(QStringLiteral("The walk-in number counter has no last number."));
    // RETURNING gives the updated value. Both SET expressions read the old lastopd, as SQL's
    // UPDATE does: "W00123" becomes "W124", and transnum becomes "124".
    return drawn.text("lastopd");
}

QString NextWalkInNumber(db::Connection& connection) {
    // Each draw advances the counter, so every taken number is skipped for good; the loop has no
    // upper bound.
    for (;;) {
        const QString number = DrawWalkInNumber(connection);
        if (!walkInNumberTaken(connection, number)) return number;
    }
}

QString registerWalkInPatient(db::Connection& connection, const WalkInPatient& p) {
    db::Transaction transaction(connection);
    // Drawn inside the transaction, so a rolled-back registration gives the numbers back.
    const QString number = NextWalkInNumber(connection);
    saveWalkInRecord(connection, QStringLiteral("CLINICAL_AREA.sp_Pulmoaddcashpatient"), number, p);
    transaction.commit();
    return number;
}

QString registerWalkInPatientWithOneDraw(db::Connection& connection, const WalkInPatient& p) {
    db::Transaction transaction(connection);
    const QString number = DrawWalkInNumber(connection);
    saveWalkInRecord(connection, QStringLiteral("RADIOLOGY.sp_nucaddcashpatient"), number, p);
    transaction.commit();
    return number;
}

void updateWalkInPatient(db::Connection& connection, const QString& deptCode,
                         const WalkInCorrection& c) {
    db::Transaction transaction(connection);
    connection.call(QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"),
                    {c.HospNum, c.LastName.trimmed(), c.FirstName.trimmed(), c.MiddleName.trimmed(),
                     c.BirthDate.isValid() ? QVariant(c.BirthDate) : QVariant(), c.Age, c.Sex,
                     c.CivilStatus, c.Address1, c.Address2, c.ZipCode});
    // The audit line takes the trimmed number, while the procedure gets the number as given.
    writeAuditLine(connection, deptCode, QStringLiteral("UPDATE WALK-IN FILE "),
                   c.HospNum.trimmed());
    transaction.commit();
}

QString birthDateRefusal(const QDate& birthDate, const QDate& today) {
    // Both comparisons are strict, so today itself is accepted as a birth date.
    if (birthDate > today) return QStringLiteral("The birth date cannot be later than today.");
    if (birthDate < kEarliestBirthDate)
        return QStringLiteral("The birth date cannot be earlier than 01/01/1900.");
    return QString();
}

QString ageFromBirthDate(const QDate& birthDate) {
    // The date goes to GetAge as month/day/year text.
    return QString::number(GetAge(birthDate.toString(QStringLiteral("MM/dd/yyyy"))));
}
