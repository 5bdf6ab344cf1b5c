/*
 * Answers whether a user holds a right. It calls a stored procedure with the user id, then looks
 * in the dump table for a row with that right and user.
 */
#include "app/rights/clsCheckAccess.h"

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

bool clsCheckAccess::WithRights(const QString& strUserID, const QString& strFormID) {
    db::Connection& connection = MainConnection();
    // Runs before the query, so the query reads the table only after the procedure has run for
    // this user.
    connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_GetSavedUserRights"), {strUserID});
    const db::RecordSet granted =
        connection.open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoDumpUserRights WHERE "
                                       "RightsID = ? AND EmployeeID = ?"),
                        {strFormID.trimmed(), strUserID});
    // True when at least one row matches. The form id is trimmed and the user id is passed as
    // given.
    return !granted.isEmpty();
}
