#pragma once

#include <QAnyStringView>
#include <QString>
#include <QVariant>

#include "app/platform/database/LikeMatch.h"
#include "app/platform/database/ProcedureArguments.h"

// SQL pieces and argument readers the procedure files share.
namespace hospitaldb {

// "LAST, FIRST MIDDLE" of the row `alias` (LastName, FirstName, MiddleName columns).
QString fullNameSql(const QString& alias);
// The same, or `fallback` when the row is missing (an outer join found nothing).
QString fullNameOrSql(const QString& alias, const QString& fallback);

// A date argument as stored ("yyyy-MM-dd"); NULL when empty. Text that is not a date
// raises DbError: "The <what> "<text>" is not a date."
QVariant storedDate(const db::ProcedureArguments& args, QAnyStringView name, const QString& what);

using db::containsText;
using db::startsWithText;

}  // namespace hospitaldb
