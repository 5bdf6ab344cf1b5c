// Walk-in (cash) patient records: listing, loading and rewriting a registered record.
#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// Kind '0' last name (a prefix), '1' hospital number (exact). An empty text lists all.
RecordSet listWalkIn(Connection& c, const ProcedureArguments& args) {
    // Any kind but "1", including an empty one, filters by last-name prefix. An empty text matches
    // every row in both forms: LENGTH('') is 0, so SUBSTR yields '' on both sides. For example,
    // kind "0" with "de" lists "Dela Cruz".
    const QString condition =
        args.trimmed("Kind") == QLatin1String("1")
            ? QStringLiteral("(:Text = '' OR HospNum = :Text)")
            : QStringLiteral(
                  "UPPER(SUBSTR(COALESCE(LastName, ''), 1, LENGTH(:Text))) = UPPER(:Text)");
    // Only the fixed condition is spliced in; the search text is always bound. The hospital number
    // sorts last, so patients with equal names keep a steady order.
    return c.open(QStringLiteral(R"(
        SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA.tbCashPatient
         WHERE %1 ORDER BY LastName, FirstName, MiddleName, HospNum)")
                      .arg(condition),
                  QVariantMap{{QStringLiteral("Text"), args.trimmed("Text")}});
}

// The record under the names the update window reads.
RecordSet loadWalkIn(Connection& c, const ProcedureArguments& args) {
    // The number is trimmed; an unknown one yields an empty set, not an error.
    return c.open(QStringLiteral(R"(
        SELECT HospNum, LastName, FirstName, MiddleName, BirthDate, Age, Sex, CivilStatusID,
               Address1, Address2, Address3, ZipCode
          FROM PATIENT_DATA.tbCashPatient WHERE HospNum = :HospNum)"),
                  QVariantMap{{QStringLiteral("HospNum"), args.trimmed("HospNum")}});
}

// Rewrites the record; the town-and-province text follows a known zip code. An empty
// sex keeps the stored one; an empty birth date stores none.
RecordSet updateWalkIn(Connection& c, const ProcedureArguments& args) {
    const QString hospNum = args.trimmed("HospNum");
    // The record's existence is checked first because an UPDATE on a missing number would change
    // nothing and report nothing. The throw tells the caller instead.
    const RecordSet found =
        c.open(QStringLiteral(
                   R"(SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE HospNum = :HospNum)"),
               QVariantMap{{QStringLiteral("HospNum"), hospNum}});
    if (found.isEmpty())
        throw db::DbError(QStringLiteral("There is no walk-in patient %1.").arg(hospNum));
    const QString civilStatus = args.trimmed("CivilStatus");
    static const QStringList civilCodes = {QStringLiteral("0"), QStringLiteral("1"),
                                           QStringLiteral("2"), QStringLiteral("3"),
                                           QStringLiteral("4"), QStringLiteral("5")};
    // Only the exact texts "0" to "5" pass after trimming, so an empty code or "6" throws before
    // anything is written and leaves the record as it was.
    if (!civilCodes.contains(civilStatus))
        throw db::DbError(
            QStringLiteral("The civil status code %1 is not one of 0 to 5.").arg(civilStatus));
    // Every name and address field is overwritten, blanks included. Sex is upper-cased, and NULLIF
    // makes an empty one keep the stored value. Address3 takes "Town, Province" from the zip table
    // only when the zip code is found there. An unknown or empty zip keeps the old Address3, while
    // ZipCode itself still takes the given text.
    c.execute(QStringLiteral(R"(
        UPDATE PATIENT_DATA.tbCashPatient
           SET LastName = :LastName, FirstName = :FirstName, MiddleName = :MiddleName, BirthDate = :BirthDate,
               Age = :Age, Sex = COALESCE(NULLIF(:Sex, ''), Sex), CivilStatusID = :CivilStatus,
               Address1 = :HouseStreet, Address2 = :Barangay, ZipCode = :ZipCode,
               Address3 = COALESCE((SELECT Z.Town || ', ' || Z.Province FROM BUILD_FILE.tbcoZipCode Z
                                     WHERE Z.ZipCode = :ZipCode), Address3)
         WHERE HospNum = :HospNum)"),
              QVariantMap{{QStringLiteral("LastName"), args.trimmed("LastName")},
                          {QStringLiteral("FirstName"), args.trimmed("FirstName")},
                          {QStringLiteral("MiddleName"), args.trimmed("MiddleName")},
                          {QStringLiteral("BirthDate"),
                           storedDate(args, "BirthDate", QStringLiteral("birth date"))},
                          {QStringLiteral("Age"), args.trimmed("Age")},
                          {QStringLiteral("Sex"), args.trimmed("Sex").toUpper()},
                          {QStringLiteral("CivilStatus"), civilStatus},
                          {QStringLiteral("HouseStreet"), args.trimmed("HouseStreet")},
                          {QStringLiteral("Barangay"), args.trimmed("Barangay")},
                          {QStringLiteral("ZipCode"), args.trimmed("ZipCode")},
                          {QStringLiteral("HospNum"), hospNum}});
    // Nothing is returned, so failures reach the caller only as the DbError thrown above.
    return {};
}

// The update's argument list names every field the rewrite binds, with the hospital number as its
// key.
const ProcedureRegistration walkInUpdateProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_ListWalkIn"), {"Kind", "Text"}, listWalkIn);
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_LoadWalkIn"), {"HospNum"}, loadWalkIn);
    catalog.add(QStringLiteral("PATIENT_DATA.spGlobal_UpdateWalkIn"),
                {"HospNum", "LastName", "FirstName", "MiddleName", "BirthDate", "Age", "Sex",
                 "CivilStatus", "HouseStreet", "Barangay", "ZipCode"},
                updateWalkIn);
});

}  // namespace
}  // namespace hospitaldb
