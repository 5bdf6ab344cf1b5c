#include "hospitaldb/procedures/ProcedureSql.h"

#include "app/platform/database/DbError.h"

namespace hospitaldb {

QString fullNameSql(const QString& alias) {
    return QStringLiteral(
               R"(COALESCE(%1.LastName,'') || ', ' || TRIM(COALESCE(%1.FirstName,'') || ' ' || COALESCE(%1.MiddleName,'')))")
        .arg(alias);
}

QString fullNameOrSql(const QString& alias, const QString& fallback) {
    return QStringLiteral("CASE WHEN %1.LastName IS NULL THEN %2 ELSE %3 END")
        .arg(alias, fallback, fullNameSql(alias));
}

QVariant storedDate(const db::ProcedureArguments& args, QAnyStringView name, const QString& what) {
    const QString text = args.trimmed(name);
    const QVariant value = args.value(name);
    const bool isDateValue =
        value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    if (!isDateValue && text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const QDate date = args.date(name);
    if (!date.isValid()) {
        if (isDateValue) return QVariant(QMetaType(QMetaType::QString));
        throw db::DbError(QStringLiteral("The %1 \"%2\" is not a date.").arg(what, text));
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace hospitaldb
