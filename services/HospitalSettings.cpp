/*
 * Loads hospital settings into the program context from two tables, PATIENT_DATA first and then
 * CLINICAL_AREA. Small helpers read a table's row and each column, and return false with a
 * user-facing message in error. loadHospitalSettings stops at the first failure and turns a
 * database error into the same kind of message. Fields read before a failure stay written in the
 * context.
 */
#include "services/HospitalSettings.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

namespace {

// Fills the caller's record set; an empty table fails with a message naming the table.
bool readRow(db::Connection& connection, const QString& table, db::RecordSet* rs, QString* error) {
    *rs = connection.open(QStringLiteral("SELECT * FROM %1").arg(table));
    if (rs->isEmpty()) {
        *error = QStringLiteral("The hospital settings are missing: %1 has no row.").arg(table);
        return false;
    }
    return true;
}

bool readText(const db::RecordSet& rs, const QString& table, const QString& column, QString* text,
              QString* error) {
    const QVariant v = rs.value(column);
    // Only a database NULL fails; any other value is kept as its text.
    if (v.isNull()) {
        *error = QStringLiteral("The hospital setting %1 of %2 is empty.").arg(column, table);
        return false;
    }
    *text = v.toString();
    return true;
}

bool readFlag(const db::RecordSet& rs, const QString& table, const QString& column, bool* flag,
              QString* error) {
    const QVariant v = rs.value(column);
    if (v.isNull()) {
        *error = QStringLiteral("The hospital setting %1 of %2 is empty.").arg(column, table);
        return false;
    }
    *flag = v.toInt() != 0;
    return true;
}

}  // namespace

bool loadHospitalSettings(db::Connection& connection, ProgramContext& context, QString* error) {
    try {
        const QString hospital = QStringLiteral("PATIENT_DATA.tbHospitalInfo");
        db::RecordSet rs;
        if (!readRow(connection, hospital, &rs, error)) return false;
        // Title, TinNo and MtsServerName are part of the row but nothing uses them.
        if (!readText(rs, hospital, QStringLiteral("Company"), &context.HospCompany, error) ||
            !readText(rs, hospital, QStringLiteral("Address1"), &context.HospAddress1, error) ||
            !readText(rs, hospital, QStringLiteral("ClientName"), &context.HospClientName, error))
            return false;
        // The client-site code is kept without surrounding spaces.
        context.HospClientName = context.HospClientName.trimmed();
        if (!readFlag(rs, hospital, QStringLiteral("IsAllowWalkInEntry"),
                      &context.HospIsAllowWalkInEntry, error))
            return false;

        const QString department = QStringLiteral("CLINICAL_AREA.tbHospitalInfo");
        // The same record set is refilled from the department table.
        if (!readRow(connection, department, &rs, error)) return false;
        if (!readFlag(rs, department, QStringLiteral("IsMarkup"), &context.HospIsMarkup, error))
            return false;
        if (!readFlag(rs, department, QStringLiteral("IsKestova"), &context.HospIsKestova, error))
            return false;
        return true;
    } catch (const db::DbError& e) {
        *error = e.message();
        return false;
    }
}

void loadByGenericSetting(db::Connection& connection, ProgramContext& context) {
    const db::RecordSet rs =
        connection.open(QStringLiteral("SELECT ByGeneric FROM PATIENT_DATA.tbHospitalInfo"));
    // No row leaves HospByGeneric unchanged, and a NULL ByGeneric reads as 0, so false. Database
    // errors are not caught here.
    if (!rs.isEmpty()) context.HospByGeneric = rs.value(QStringLiteral("ByGeneric")).toInt() != 0;
}
