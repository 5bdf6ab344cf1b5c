#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include "platform/database/Connection.h"
#include "platform/database/LikeMatch.h"
#include "platform/database/ProcedureArguments.h"

// SQL pieces and argument readers the procedure files share.
namespace hospitaldb {

// "LAST, FIRST MIDDLE" of the row `alias` (LastName, FirstName, MiddleName columns).
QString fullNameSql(const QString& alias);
// The same, or `fallback` when the row is missing (an outer join found nothing).
QString fullNameOrSql(const QString& alias, const QString& fallback);

// The form a name column is compared in by the name searches: upper case, NULL as ''. The
// patient tables index it for the last name.
QString comparedNameSql(const QString& column);
// Whether `prefix` has a range on the compared form: not empty, and not ending in the last
// code point (which cannot be raised by one).
bool hasPrefixRange(const QString& prefix);
// The stretch of the compared form of `column` that holds every value starting with the bound
// prefix (`bind`, ":Name"), whatever their letter case: from the upper-cased prefix up to the
// prefix with its last character raised by one. An index on the compared form reads it; it
// only narrows the search, a LIKE (startsWithText) decides. Only for a prefix that
// hasPrefixRange.
QString prefixRangeSql(const QString& column, const QString& bind);
// The request numbers of the lines of the patients, registered or walk-in, whose last name may
// start with the bound prefix (`bind`): the stretch of each name index that holds it.
QString linesOfLastName(const QString& bind = QStringLiteral(":Last"));
// The request numbers of the lines whose hospital, admission or slip number, without its
// blanks, is the bound text (`numberBind`), or whose patient's last name may start with the
// bound prefix (`lastNameBind`). Only for a prefix that hasPrefixRange.
QString linesOfNumberOrLastName(const QString& numberBind, const QString& lastNameBind);
// The assessment lines (AssessLineID) whose hospital number, admission number or receipt
// number is the bound text, or whose patient name may start with it. Only for a text that
// hasPrefixRange.
QString paidLinesOfNumberOrName(const QString& bind);
// The stored date-times of `column` that fall on the day of the bound date-time (`bind`): a
// range of the stored text, which the column's index reads.
QString onTheDaySql(const QString& column, const QString& bind);

// A date argument as stored ("yyyy-MM-dd"); NULL when empty. Text that is not a date
// raises DbError: "The <what> "<text>" is not a date."
QVariant storedDate(const db::ProcedureArguments& args, QAnyStringView name, const QString& what);

// A number argument as stored: the number, or NULL when the value is NULL or blank. Text that
// is not a number raises DbError (ProcedureArguments::number).
QVariant numberOrNull(const db::ProcedureArguments& args, QAnyStringView name);

// The columns of a bill line that differ between the procedures writing them; NULL unless set.
struct BillLineExtras {
    QVariant RoomID;
    QVariant MarkupPercent;
    QVariant UnitPrice;
    QVariant DoctorID;
    QVariant DoctorName;
};

// Writes one line of BILLING.tbBillTransaction from the arguments every bill procedure takes
// (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity,
// FeeDeptID, BillClass), the extras, and the database that wrote it (SourceDB). A TransDate
// given as a date-time is stored as its text; a text is kept as the caller wrote it.
void insertBillLine(db::Connection& c, const db::ProcedureArguments& a,
                    const BillLineExtras& extras, const QString& sourceDb);

using db::containsText;
using db::startsWithText;

}  // namespace hospitaldb
