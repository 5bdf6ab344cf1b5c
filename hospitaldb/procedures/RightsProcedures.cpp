// Rights of the department's users and the list of rights items.
#include <QSet>

#include "hospitaldb/procedures/Registration.h"

using db::argText;
using db::argTrimmed;
using db::Connection;
using db::RecordSet;

namespace {

// The text as a LIKE pattern that matches it literally ('\' escapes).
QString literalPattern(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return escaped;
}

// The granted rights are a view over the saved-rights text, so there is nothing to
// refresh before a check reads them.
RecordSet getSavedUserRights(Connection&, const QVariantList&) { return {}; }

// Stores the saved-rights text ("|1|5|16", or "") of one user, adding the user's row
// when there is none.
RecordSet saveUserRights(Connection& c, const QVariantList& args) {
    c.execute(
        QStringLiteral(
            "INSERT INTO CLINICAL_AREA.tbPulmoUserRights (EmployeeID, EmployeeRights, UpdatedBy, "
            "UpdatedAt) VALUES (?, ?, ?, ?) "
            "ON CONFLICT (EmployeeID) DO UPDATE SET EmployeeRights = excluded.EmployeeRights, "
            "UpdatedBy = excluded.UpdatedBy, UpdatedAt = excluded.UpdatedAt"),
        {argTrimmed(args, 0), argText(args, 1), argTrimmed(args, 2), hospitaldb::nowText(c)});
    return {};
}

// Users of a department whose code starts with the text or whose name contains it
// ("" = all): EmployeeID, EmployeeName, Position, by name.
RecordSet searchPulmoUsers(Connection& c, const QVariantList& args) {
    const QString text = literalPattern(argTrimmed(args, 1).toUpper());
    return c.open(
        QStringLiteral("SELECT EmployeeID, EmployeeName, Position FROM ("
                       " SELECT EmployeeID, "
                       "  COALESCE(LastName, '') || ', ' || TRIM(COALESCE(FirstName, '') || ' ' || "
                       "COALESCE(MiddleName, '')) "
                       "  AS EmployeeName, COALESCE(Position, '') AS Position, DepartmentID "
                       " FROM BUILD_FILE.tbcoEmployee) users "
                       "WHERE UPPER(TRIM(DepartmentID)) = UPPER(?) "
                       "AND (UPPER(EmployeeID) LIKE ? || '%' ESCAPE '\\' OR UPPER(EmployeeName) "
                       "LIKE '%' || ? || '%' ESCAPE '\\') "
                       "ORDER BY EmployeeName, EmployeeID"),
        {argTrimmed(args, 0), text, text});
}

// Rights items whose code equals the text or whose description contains it ("" = all):
// ItemID, Description, Status, by the item's number.
RecordSet searchProgramAccess(Connection& c, const QVariantList& args) {
    const QString text = argTrimmed(args, 0);
    return c.open(
        QStringLiteral("SELECT ItemID, Description, Status FROM CLINICAL_AREA.tbPulmoUserSettings "
                       "WHERE ? = '' OR TRIM(ItemID) = ? "
                       "OR UPPER(Description) LIKE '%' || ? || '%' ESCAPE '\\' "
                       "ORDER BY CAST(ItemID AS INTEGER), ItemID"),
        {text, text, literalPattern(text.toUpper())});
}

// Mode "A" adds an item under the smallest unused number from 1; mode "B" updates the
// item with the given code.
RecordSet saveProgramSettings(Connection& c, const QVariantList& args) {
    const QString mode = argTrimmed(args, 0).toUpper();
    const QString description = argTrimmed(args, 2);
    const QString status = argTrimmed(args, 3).toUpper();
    db::Transaction t(c);
    if (mode == QLatin1String("A")) {
        const RecordSet used =
            c.open(QStringLiteral("SELECT TRIM(ItemID) FROM CLINICAL_AREA.tbPulmoUserSettings"));
        QSet<QString> taken;
        for (const auto& row : used.rows()) taken.insert(db::textOf(row.at(0)));
        int code = 1;
        while (taken.contains(QString::number(code))) ++code;
        // The rights lists hold numbers of at most two digits.
        if (code > 99)
            throw db::DbError(
                QStringLiteral("There is no free rights item number left (1 to 99)."));
        c.execute(QStringLiteral(
                      "INSERT INTO CLINICAL_AREA.tbPulmoUserSettings (ItemID, Description, Status) "
                      "VALUES (?, ?, ?)"),
                  {QString::number(code), description, status});
    } else if (mode == QLatin1String("B")) {
        const int changed = c.execute(
            QStringLiteral("UPDATE CLINICAL_AREA.tbPulmoUserSettings SET Description = ?, "
                           "Status = ? WHERE TRIM(ItemID) = ?"),
            {description, status, argTrimmed(args, 1)});
        if (changed == 0)
            throw db::DbError(
                QStringLiteral("The rights item %1 does not exist.").arg(argTrimmed(args, 1)));
    } else {
        throw db::DbError(QStringLiteral("Unknown save mode '%1' of the rights items.").arg(mode));
    }
    t.commit();
    return {};
}

const hospitaldb::ProcedureRegistration registration([](db::ProcedureCatalog& catalog) {
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_GetSavedUserRights"), getSavedUserRights);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SaveUserRights"), saveUserRights);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchPulmoUsers"), searchPulmoUsers);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SearchProgramAccess"), searchProgramAccess);
    catalog.add(QStringLiteral("CLINICAL_AREA.spPulmo_SaveProgramSettings"), saveProgramSettings);
});

}  // namespace
