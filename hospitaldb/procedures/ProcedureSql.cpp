/*
 * Builds the SQL text shared by the procedure files and reads their arguments into stored form.
 * The fragments nest: prefixRangeSql wraps comparedNameSql, linesOfLastName and
 * paidLinesOfNumberOrName wrap prefixRangeSql, and linesOfNumberOrLastName unions exact-key
 * subqueries with linesOfLastName. Every prefix builder assumes the caller has already checked
 * hasPrefixRange, since an empty prefix would make SUBSTR and UNICODE work on nothing. storedDate
 * and numberOrNull turn blank arguments into NULL binds, and insertBillLine binds the common bill
 * arguments plus the extras into one insert.
 */
#include "hospitaldb/procedures/ProcedureSql.h"

#include "platform/database/DbError.h"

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

QString comparedNameSql(const QString& column) {
    return QStringLiteral("UPPER(COALESCE(%1,''))").arg(column);
}

bool hasPrefixRange(const QString& prefix) {
    // The last code point cannot be raised by one, so a prefix ending in it has no upper bound for
    // the range.
    return !prefix.isEmpty() && !prefix.endsWith(QStringLiteral("\U0010FFFF"));
}

QString prefixRangeSql(const QString& column, const QString& bind) {
    const QString prefix = QStringLiteral("UPPER(%1)").arg(bind);
    // For a bound "smi", the lower bound is "SMI" and the upper is "SM" followed by the character
    // after "I", which is "SMJ", so "SMITH" falls in [SMI, SMJ).
    return QStringLiteral(
               "%1 >= %2 AND %1 < SUBSTR(%2, 1, LENGTH(%2) - 1) || "
               "CHAR(UNICODE(SUBSTR(%2, -1)) + 1)")
        .arg(comparedNameSql(column), prefix);
}

QString linesOfLastName(const QString& bind) {
    const QString range = prefixRangeSql(QStringLiteral("LastName"), bind);
    // The same range goes into both branches; UNION ALL keeps duplicates, which is harmless
    // because the result is only used inside IN.
    return QStringLiteral(R"(
        SELECT requestnum FROM CLINICAL_AREA.tbPulmoMaster
         WHERE HospNum IN (SELECT HospNum FROM PATIENT_DATA.tbMaster WHERE %1
                           UNION ALL
                           SELECT HospNum FROM PATIENT_DATA.tbCashPatient WHERE %1))")
        .arg(range);
}

namespace {

// The request numbers of the lines whose key column (HospNum, IDNum, RefNum), without its
// blanks, is the bound text: each column's trimmed form has its index.
QString linesOfKey(const QString& column, const QString& bind) {
    return QStringLiteral("SELECT requestnum FROM CLINICAL_AREA.tbPulmoMaster WHERE TRIM(%1) = %2")
        .arg(column, bind);
}

}  // namespace

QString linesOfNumberOrLastName(const QString& numberBind, const QString& lastNameBind) {
    // UNION drops a request number that more than one key or the name matched, so each line comes
    // back once.
    return QStringList{linesOfKey(QStringLiteral("HospNum"), numberBind),
                       linesOfKey(QStringLiteral("IDNum"), numberBind),
                       linesOfKey(QStringLiteral("RefNum"), numberBind),
                       linesOfLastName(lastNameBind)}
        .join(QStringLiteral(" UNION "));
}

QString paidLinesOfNumberOrName(const QString& bind) {
    QStringList parts;
    // Unlike linesOfKey, these compare the column untrimmed, and the same bind then serves as the
    // name prefix.
    for (const char* column : {"HospNum", "IdNum", "Ornumber"})
        parts << QStringLiteral("SELECT AssessLineID FROM BILLING.tbCashAssessment WHERE %1 = %2")
                     .arg(QLatin1String(column), bind);
    parts << QStringLiteral("SELECT AssessLineID FROM BILLING.tbCashAssessment WHERE %1")
                 .arg(prefixRangeSql(QStringLiteral("PatientName"), bind));
    return parts.join(QStringLiteral(" UNION "));
}

QString onTheDaySql(const QString& column, const QString& bind) {
    // The lower bound is the first ten characters of the bound text and the upper is SQLite's next
    // day. Both are text, so the column must hold dates in the same yyyy-MM-dd form for the
    // comparison to order correctly.
    return QStringLiteral("%1 >= substr(%2, 1, 10) AND %1 < date(%2, '+1 day')").arg(column, bind);
}

QVariant storedDate(const db::ProcedureArguments& args, QAnyStringView name, const QString& what) {
    const QString text = args.trimmed(name);
    const QVariant value = args.value(name);
    const bool isDateValue =
        value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime;
    // Returns a NULL typed as a string rather than an untyped NULL.
    if (!isDateValue && text.isEmpty()) return QVariant(QMetaType(QMetaType::QString));
    const QDate date = args.date(name);
    if (!date.isValid()) {
        // An invalid QDate or QDateTime value is stored as NULL, but text that does not parse
        // raises an error.
        if (isDateValue) return QVariant(QMetaType(QMetaType::QString));
        throw db::DbError(QStringLiteral("The %1 \"%2\" is not a date.").arg(what, text));
    }
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QVariant numberOrNull(const db::ProcedureArguments& args, QAnyStringView name) {
    const std::optional<double> number = args.number(name);
    // A missing or blank number becomes an untyped NULL, not zero.
    return number ? QVariant(*number) : QVariant();
}

void insertBillLine(db::Connection& c, const db::ProcedureArguments& a,
                    const BillLineExtras& extras, const QString& sourceDb) {
    QVariant transDate = a.value("TransDate");
    // Only a QDateTime is turned into ISO text; a QDate or text value is bound unchanged.
    if (transDate.typeId() == QMetaType::QDateTime)
        transDate = db::isoDateTime(transDate.toDateTime());
    c.execute(QStringLiteral(R"(
        INSERT INTO BILLING.tbBillTransaction
            (PatientType, IdNum, TransDate, RefNum, ItemID, Amount, RevenueID, UserID, Quantity,
             FeeDeptID, BillClass, RoomID, MarkupPercent, UnitPrice, DoctorID, DoctorName, SourceDB)
        VALUES (:PatientType, :IdNum, :TransDate, :RefNum, :ItemID, :Amount, :RevenueID, :UserID,
                :Quantity, :FeeDeptID, :BillClass, :RoomID, :MarkupPercent, :UnitPrice, :DoctorID,
                :DoctorName, :SourceDB))"),
              {{"PatientType", a.text("PatientType")},
               {"IdNum", a.text("IdNum")},
               {"TransDate", transDate},
               {"RefNum", a.text("RefNum")},
               {"ItemID", a.text("ItemID")},
               {"Amount", a.money("Amount").toDouble()},
               {"RevenueID", a.text("RevenueID")},
               {"UserID", a.text("UserID")},
               {"Quantity", a.number("Quantity").value_or(0)},
               {"FeeDeptID", a.text("FeeDeptID")},
               {"BillClass", a.text("BillClass")},
               {"RoomID", extras.RoomID},
               {"MarkupPercent", extras.MarkupPercent},
               {"UnitPrice", extras.UnitPrice},
               {"DoctorID", extras.DoctorID},
               {"DoctorName", extras.DoctorName},
               {"SourceDB", sourceDb}});
}

}  // namespace hospitaldb
