// Walk-in (cash) patient records: listing, loading and rewriting a registered record.
#include <QDate>

#include "hospitaldb/procedures/Registration.h"

using db::arg;
using db::argTrimmed;
using db::Connection;
using db::DbError;
using db::RecordSet;

namespace {

// Args: kind ('0' last name, '1' hospital number), search text. An empty text lists all.
RecordSet listWalkIn(Connection& c, const QVariantList& args) {
    const QString text = argTrimmed(args, 1);
    const QString select = QStringLiteral(
        "SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbCashPatient ");
    const QString order = QStringLiteral(" ORDER BY LastName, FirstName, MiddleName, HospNum");
    if (argTrimmed(args, 0) == QLatin1String("1"))
        return c.open(select + QStringLiteral("WHERE COALESCE(?, '') = '' OR HospNum = ?") + order,
                      {text, text});
    return c.open(select +
                      QStringLiteral("WHERE UPPER(SUBSTR(COALESCE(LastName, ''), 1, "
                                     "LENGTH(COALESCE(?, '')))) = UPPER(COALESCE(?, ''))") +
                      order,
                  {text, text});
}

// Args: walk-in number. The record under the names the update window reads.
RecordSet loadWalkIn(Connection& c, const QVariantList& args) {
    return c.open(
        QStringLiteral(
            "SELECT HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatusID, "
            "Address1, Address2, Address3, ZipCode FROM PATIENT_DATA.tbCashPatient "
            "WHERE HospNum = ?"),
        {argTrimmed(args, 0)});
}

// A birth date given as a date or as date text; NULL when empty.
QVariant birthDateValue(const QVariant& value) {
    if (value.isNull()) return QVariant();
    QDate date;
    if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
        date = value.toDate();
    } else {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return QVariant();
        date = QDate::fromString(text, Qt::ISODate);
        if (!date.isValid()) date = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    }
    if (!date.isValid())
        throw DbError(QStringLiteral("The birth date %1 is not a date.").arg(value.toString()));
    return date.toString(Qt::ISODate);
}

// Args (11): walk-in number, last, first, middle name, birth date (empty for none), age,
// sex, civil status '0'..'5', house/street, barangay, zip code. Rewrites the record; the
// town-and-province text follows a known zip code. An empty sex keeps the stored one.
RecordSet updateWalkIn(Connection& c, const QVariantList& args) {
    const QString hospNum = argTrimmed(args, 0);
    const RecordSet found =
        c.open(QStringLiteral("SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE HospNum = ?"),
               {hospNum});
    if (found.isEmpty())
        throw DbError(QStringLiteral("There is no walk-in patient %1.").arg(hospNum));
    const QString civilStatus = argTrimmed(args, 7);
    static const QStringList civilCodes = {QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4"), QStringLiteral("5")};
    if (!civilCodes.contains(civilStatus))
        throw DbError(
            QStringLiteral("The civil status code %1 is not one of 0 to 5.").arg(civilStatus));
    const QString zipCode = argTrimmed(args, 10);
    c.execute(QStringLiteral("UPDATE PATIENT_DATA.tbCashPatient SET LastName = ?, FirstName = ?, "
                             "MiddleName = ?, BirthDate = ?, "
                             "Age = ?, Sex = COALESCE(NULLIF(?, ''), Sex), CivilStatusID = ?, "
                             "Address1 = ?, Address2 = ?, "
                             "ZipCode = ?, Address3 = COALESCE((SELECT Z.Town || ', ' || "
                             "Z.Province FROM BUILD_FILE.tbcoZipCode Z "
                             "WHERE Z.ZipCode = ?), Address3) WHERE HospNum = ?"),
              {argTrimmed(args, 1), argTrimmed(args, 2), argTrimmed(args, 3),
               birthDateValue(arg(args, 4)), argTrimmed(args, 5), argTrimmed(args, 6).toUpper(),
               civilStatus, argTrimmed(args, 8), argTrimmed(args, 9), zipCode, zipCode, hospNum});
    return {};
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"), listWalkIn);
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), loadWalkIn);
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"), updateWalkIn);
});

}  // namespace
