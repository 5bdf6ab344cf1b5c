/*
 * Looks up billed patients through a stored-procedure search. billedPatientFromRow maps each
 * result row, by column position, into a BilledPatient. Further helpers answer per-patient
 * questions against the patient tables. Whether an IdNum is numeric decides which table holds its
 * late-charge flag. Age falls back to a laboratory procedure, fed the birth date, when the listed
 * age is not a non-zero number.
 */
#include "receivables/BilledPatients.h"

#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"
#include "platform/ui/RecordSetModel.h"
#include "receivables/LateChargeLines.h"

db::RecordSet searchBilledPatients(db::Connection& connection, const QString& text) {
    return connection.call(QStringLiteral("RADIOLOGY.spGlobal_BilledPatients"), {text});
}

BilledPatient billedPatientFromRow(const QVector<QVariant>& row) {
    using namespace BilledPatientColumn;
    // QVector::value gives a default QVariant past the row's end, so a short row yields empty
    // fields instead of failing.
    const auto at = [&row](int column) { return db::textOf(row.value(column)).trimmed(); };
    BilledPatient p;
    p.HospNum = at(HospNum);
    p.IdNum = at(IdNum);
    p.LastName = at(LastName);
    p.FirstName = at(FirstName);
    p.MiddleName = at(MiddleName);
    p.Room = at(Room);
    // Dates hold the displayed date form, or the stored text when it is not a date. BirthDate is
    // later passed to Lab_GetAge in this form.
    p.AdmDate = formattedCell(row.value(AdmDate), ColumnFormat::Date).trimmed();
    p.BirthDate = formattedCell(row.value(BirthDate), ColumnFormat::Date).trimmed();
    p.Age = at(Age);
    // Any value other than exactly "M" (blank, lowercase or other) becomes "F".
    p.Sex = at(Sex) == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F");
    return p;
}

bool isAdmissionNumber(const QString& idNum) {
    bool numeric = false;
    // Any text that parses as a number counts: "12345" is looked up in tbPatient; empty or
    // non-numeric text goes to tbOutPatient.
    idNum.trimmed().toDouble(&numeric);
    return numeric;
}

LateChargeAccount lateChargeAccount(db::Connection& connection, const QString& idNum) {
    const QString number = idNum.trimmed();
    const db::RecordSet rs =
        isAdmissionNumber(number)
            ? connection.open(
                  R"(SELECT LateCharges FROM PATIENT_DATA.tbPatient WHERE IdNum = :IdNum)",
                  QVariantMap{{"IdNum", number}})
            : connection.open(
                  R"(SELECT LateCharges FROM PATIENT_DATA.tbOutPatient WHERE IdNum = :IdNum)",
                  QVariantMap{{"IdNum", number}});
    if (rs.isEmpty()) return LateChargeAccount::NotFound;
    const QVariant flag = rs.value(QStringLiteral("LateCharges"));
    // Only a non-null 0 is Closed; a null flag or any other value is Open.
    return !flag.isNull() && flag.toInt() == 0 ? LateChargeAccount::Closed
                                               : LateChargeAccount::Open;
}

QString billedPatientAge(db::Connection& connection, const BilledPatient& patient) {
    bool numeric = false;
    const double listed = patient.Age.toDouble(&numeric);
    // A non-zero numeric age is returned as its listed text; "0", blank or non-numeric text asks
    // the procedure, and no row gives "0".
    if (numeric && listed != 0) return patient.Age;
    const db::RecordSet rs =
        connection.call(QStringLiteral("LABORATORY.Lab_GetAge"), {patient.BirthDate});
    return rs.isEmpty() ? QStringLiteral("0") : rs.text(QStringLiteral("Age")).trimmed();
}

bool Is_SeniorCitizen(db::Connection& connection, const QString& hospNum) {
    const db::RecordSet rs = connection.open(
        R"(SELECT SeniorCitizen FROM PATIENT_DATA.tbMaster WHERE HospNum = :HospNum)",
        QVariantMap{{"HospNum", hospNum}});
    // A missing master row, or any flag other than 1, counts as not a senior citizen.
    return !rs.isEmpty() && rs.value(QStringLiteral("SeniorCitizen")).toInt() == 1;
}

QStringList lateChargeDepartments(db::Connection& connection) {
    QStringList codes;
    // Ordering by rowid keeps the codes in table order; HS is left out of the list.
    for (db::RecordSet rs = connection.open(QStringLiteral(R"(
             SELECT RevenueID FROM BUILD_FILE.tbcorevenuecode
              WHERE PAActive = 'Y' AND RevenueID <> 'HS' ORDER BY rowid)"));
         !rs.eof(); rs.moveNext()) {
        const QString code = rs.text(0);
        if (isPostedLateChargeCode(code)) codes << code;
    }
    return codes;
}
