/*
 * Turns a row from either cash-link listing (walk-in or in-patient) into the CashLinkPatient that
 * request entry uses. It also provides the name-to-search-text and civil-status helpers.
 */
#include "assessment/CashLinkPatient.h"

#include "platform/database/DateParsing.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/DateDisplay.h"

QString cashLinkSearchText(const QString& patientName) {
    qsizetype end = patientName.indexOf(QLatin1Char(','));
    // For example, "ABC, DEF" gives "ABC" and "ABC DEF" gives "ABC". A name starting with a blank
    // gives an empty text.
    if (end < 0) end = patientName.indexOf(QLatin1Char(' '));
    return end < 0 ? patientName : patientName.left(end);
}

int civilStatusOption(const QString& code) {
    bool ok = false;
    const int value = code.toInt(&ok);
    // The one-character check rejects "01" or " 1". For example, "3" gives 3, while "7" or an
    // empty code gives 1.
    return ok && code.size() == 1 && value >= 0 && value <= 5 ? value : 1;
}

CashLinkPatient walkInCashLinkPatient(const QVector<QVariant>& row) {
    auto text = [&](int column) { return db::textOf(row.value(column)); };
    CashLinkPatient p;
    p.HospNum = text(0);
    p.IdNum = text(1);
    p.LastName = text(2);
    p.FirstName = text(3);
    p.MiddleName = text(4);
    p.HouseStreet = text(5);
    p.Barangay = text(6);
    p.Town = text(7);
    const QDate birth = parseDateText(text(8));
    // A birth date that does not parse is kept exactly as listed.
    p.BirthDate = birth.isValid() ? shownDate(birth) : text(8);
    p.Age = text(9);
    p.civilStatus = civilStatusOption(text(10));
    // Anything other than exactly "M", including an empty value, counts as female.
    p.male = text(11) == QLatin1String("M");
    return p;
}

CashLinkPatient inPatientCashLinkPatient(const clsDeptSearch::ListedPatient& patient) {
    // Birth date, age, sex, civil status, address and DoctorName keep their defaults here.
    CashLinkPatient p;
    p.HospNum = patient.HospitalNumber;
    p.IdNum = patient.IdNumber;
    p.LastName = patient.LastName;
    p.FirstName = patient.FirstName;
    p.MiddleName = patient.MiddleName;
    p.RoomID = patient.RoomID;
    p.DoctorID = patient.AttendingDrID;
    return p;
}
