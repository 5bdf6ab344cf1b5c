/*
 * Converts between a user's list of right numbers and the bar-separated text the rights table
 * keeps, reads the active rights items and a user's saved numbers, and saves a user's rights
 * together with an audit line inside one transaction.
 */
#include "services/rights/SavedRights.h"

#include "platform/database/Connection.h"
#include "services/AuditLine.h"

namespace SavedRights {

QString toText(const QStringList& itemNumbers) {
    QString text;
    // Example: "1", "5", "16" give "|1|5|16"; an empty list gives an empty text.
    for (const QString& number : itemNumbers) text += QLatin1Char('|') + number;
    return text;
}

QStringList numbers(const QString& text) {
    if (text.size() < 2) return {};
    // Example: "|1|5|16" splits into "", "1", "5" and "16", and the last three are returned.
    QStringList parts = text.split(QLatin1Char('|'));
    parts.removeFirst();  // the empty text before the leading bar
    return parts;
}

QList<RightsItem> activeItems(db::Connection& connection) {
    const db::RecordSet rows = connection.open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoUserSettings WHERE Status = 'A'"));
    QList<RightsItem> items;
    for (int row = 0; row < rows.recordCount(); ++row)
        items.append({db::textOf(rows.at(row, QStringLiteral("ItemID"))).trimmed(),
                      db::textOf(rows.at(row, QStringLiteral("Description")))});
    return items;
}

QStringList savedNumbers(db::Connection& connection, const QString& employeeCode) {
    const db::RecordSet saved = connection.open(
        QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoUserRights WHERE EmployeeID = ?"),
        {employeeCode.trimmed()});
    // With no row for the employee the empty text yields an empty list; the employee code was
    // trimmed for the query.
    return numbers(saved.isEmpty() ? QString() : saved.text(QStringLiteral("EmployeeRights")));
}

void save(db::Connection& connection, const QString& employeeCode, const QStringList& itemNumbers,
          const QString& savedBy) {
    // An exception from the procedure or the audit write skips commit, so the two are kept
    // together.
    db::Transaction transaction(connection);
    connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_SaveUserRights"),
                    {employeeCode, toText(itemNumbers), savedBy});
    writeAuditLine(connection, QStringLiteral("User Rights"),
                   QStringLiteral("SAVE/EDIT USER RIGHTS; EmployeeCode:"), employeeCode);
    transaction.commit();
}

}  // namespace SavedRights
