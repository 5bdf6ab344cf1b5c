/*
 * Copies the current row of a look-up result into display texts. Stored date-times in the
 * registration columns become a shown date and a 12-hour time; the person columns are copied as
 * they are. An empty civil status becomes "1".
 */
#include "patients/PatientIdentity.h"

#include <QLocale>

#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/DateDisplay.h"

namespace {

// The text is trimmed before parsing, so padded stored values still read as date-times.
QDateTime stored(const QString& text) { return db::fromIsoDateTime(text.trimmed()); }

// The date of a stored date-time as shown; text that is not one stays as it is.
QString dateText(const QString& value) {
    const QDateTime dt = stored(value);
    // Text that does not parse is returned unchanged, so a bad date still shows what was stored.
    return dt.isValid() ? shownDate(dt.date()) : value;
}

// "hh:mmAM" / "hh:mmPM" of a stored date-time.
QString timeText(const QString& value) {
    const QDateTime dt = stored(value);
    // The C locale keeps the AM/PM text independent of the system locale: a stored 14:05 gives
    // "02:05PM".
    return dt.isValid() ? QLocale::c().toString(dt, QStringLiteral("hh:mmAP")) : QString();
}

}  // namespace

PatientIdentity PatientIdentity::fromRow(const db::RecordSet& rs, bool registration) {
    PatientIdentity p;
    if (registration) {
        p.IdNumber = rs.text("IDNum");
        p.AccountNum = rs.text("AccountNum");
        p.Company = rs.text("Company");
        const QString admitted = rs.text("AdmDate");
        p.AdmDate = dateText(admitted);
        p.AdmTime = timeText(admitted);
        const QString discharged = rs.text("DcrDate");
        p.DcrDate = discharged.isEmpty() ? QString() : dateText(discharged);
        p.DcrTime = discharged.isEmpty() ? QString() : timeText(discharged);
        const QString billed = rs.text("BillingDate");
        p.BillingDate = billed.isEmpty() ? QString() : dateText(billed);
    }
    p.HospitalNumber = rs.text("HospNum");
    p.LastName = rs.text("LastName");
    p.FirstName = rs.text("FirstName");
    p.MiddleName = rs.text("MiddleName");
    p.Sex = rs.text("Sex");
    p.BirthDate = rs.text("BirthDate");
    p.Age = rs.text("Age");
    p.HouseStreet = rs.text("HouseStreet");
    p.Barangay = rs.text("Barangay");
    p.Town = rs.text("Town");
    p.Province = rs.text("Province");
    p.CivilStatus = rs.text("CivilStatus");
    // A status made only of spaces counts as empty here too.
    if (p.CivilStatus.trimmed().isEmpty()) p.CivilStatus = QStringLiteral("1");
    return p;
}
