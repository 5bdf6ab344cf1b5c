// Rights of the department's users and the list of rights items.
#include <QSet>

#include "hospitaldb/procedures/ProcedureSql.h"
#include "hospitaldb/procedures/Registration.h"

namespace hospitaldb {
namespace {

// The granted rights are a view over the saved-rights text, so there is nothing to
// refresh before a check reads them.
RecordSet getSavedUserRights(Connection&, const ProcedureArguments&) { return {}; }

// Stores the saved-rights text ("|1|5|16", or "") of one user, adding the user's row
// when there is none.
RecordSet saveUserRights(Connection& c, const ProcedureArguments& args) {
    c.execute(QStringLiteral(R"(
        INSERT INTO CLINICAL_AREA.tbPulmoUserRights (EmployeeID, EmployeeRights, UpdatedBy, UpdatedAt)
        VALUES (:EmployeeID, :Rights, :UpdatedBy, :Now)
        ON CONFLICT (EmployeeID) DO UPDATE SET EmployeeRights = excluded.EmployeeRights,
               UpdatedBy = excluded.UpdatedBy, UpdatedAt = excluded.UpdatedAt)"),
              QVariantMap{{QStringLiteral("EmployeeID"), args.trimmed("EmployeeID")},
                          {QStringLiteral("Rights"), args.text("Rights")},
                          {QStringLiteral("UpdatedBy"), args.trimmed("UpdatedBy")},
                          {QStringLiteral("Now"), nowText(c)}});
    return {};
}

// Users of a department whose code starts with the text or whose name contains it
// ("" = all): EmployeeID, EmployeeName, Position, by name.
RecordSet searchPulmoUsers(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT EmployeeID, EmployeeName, Position FROM (
            SELECT EmployeeID, %1 AS EmployeeName, COALESCE(Position, '') AS Position, DepartmentID
              FROM BUILD_FILE.tbcoEmployee E) users
         WHERE UPPER(TRIM(DepartmentID)) = UPPER(:DepartmentID) AND (%2 OR %3)
         ORDER BY EmployeeName, EmployeeID)")
                      .arg(fullNameSql(QStringLiteral("E")),
                           startsWithText(QStringLiteral("EmployeeID"), ":Text"),
                           containsText(QStringLiteral("EmployeeName"), ":Text")),
                  QVariantMap{{QStringLiteral("DepartmentID"), args.trimmed("DepartmentID")},
                              {QStringLiteral("Text"), args.trimmed("Text")}});
}

// Rights items whose code equals the text or whose description contains it ("" = all):
// ItemID, Description, Status, by the item's number.
RecordSet searchProgramAccess(Connection& c, const ProcedureArguments& args) {
    return c.open(QStringLiteral(R"(
        SELECT ItemID, Description, Status FROM CLINICAL_AREA.tbPulmoUserSettings
         WHERE :Text = '' OR TRIM(ItemID) = :Text OR %1
         ORDER BY CAST(ItemID AS INTEGER), ItemID)")
                      .arg(containsText(QStringLiteral("Description"), ":Text")),
                  QVariantMap{{QStringLiteral("Text"), args.trimmed("Text")}});
}

// The smallest unused rights item number from 1; the rights lists hold numbers of at
// most two digits.
QString freeItemNumber(Connection& c) {
    const RecordSet used =
        c.open(QStringLiteral(R"(SELECT TRIM(ItemID) FROM CLINICAL_AREA.tbPulmoUserSettings)"));
    QSet<QString> taken;
    for (const auto& row : used.rows()) taken.insert(db::textOf(row.at(0)));
    int code = 1;
    while (taken.contains(QString::number(code))) ++code;
    if (code > 99)
        throw db::DbError(QStringLiteral("There is no free rights item number left (1 to 99)."));
    return QString::number(code);
}

// Mode "A" adds an item under the smallest unused number; mode "B" updates the item with
// the given code.
RecordSet saveProgramSettings(Connection& c, const ProcedureArguments& args) {
    const QString mode = args.trimmed("Mode").toUpper();
    QVariantMap binds = {{QStringLiteral("Description"), args.trimmed("Description")},
                         {QStringLiteral("Status"), args.trimmed("Status").toUpper()}};
    db::Transaction t(c);
    if (mode == QLatin1String("A")) {
        binds.insert(QStringLiteral("ItemID"), freeItemNumber(c));
        c.execute(QStringLiteral(R"(
            INSERT INTO CLINICAL_AREA.tbPulmoUserSettings (ItemID, Description, Status)
            VALUES (:ItemID, :Description, :Status))"),
                  binds);
    } else if (mode == QLatin1String("B")) {
        binds.insert(QStringLiteral("ItemID"), args.trimmed("ItemID"));
        const int changed = c.execute(QStringLiteral(R"(
            UPDATE CLINICAL_AREA.tbPulmoUserSettings SET Description = :Description, Status = :Status
             WHERE TRIM(ItemID) = :ItemID)"),
                                      binds);
        if (changed == 0)
            throw db::DbError(
                QStringLiteral("The rights item %1 does not exist.").arg(args.trimmed("ItemID")));
    } else {
        throw db::DbError(QStringLiteral("Unknown save mode '%1' of the rights items.").arg(mode));
    }
    t.commit();
    return {};
}

const ProcedureRegistration rightsProceduresRegistration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_GetSavedUserRights"), {"EmployeeID"},
                getSavedUserRights);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SaveUserRights"),
                {"EmployeeID", "Rights", "UpdatedBy"}, saveUserRights);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchPulmoUsers"), {"DepartmentID", "Text"},
                searchPulmoUsers);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchProgramAccess"), {"Text"},
                searchProgramAccess);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SaveProgramSettings"),
                {"Mode", "ItemID", "Description", "Status"}, saveProgramSettings);
});

}  // namespace
}  // namespace hospitaldb
