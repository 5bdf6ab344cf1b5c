#include "app/rights/clsCheckAccess.h"

#include "app/ProgramContext.h"
#include "app/platform/components/clsCurrentUser.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

bool clsCheckAccess::WithRights(const QString& strUserID, const QString& strFormID) {
    const auto& user = Program().CurrentUser;
    db::Connection* connection = user ? user->SQLCONNECTION() : nullptr;
    if (!connection) throw db::DbError(QStringLiteral("No user is logged in."));
    connection->call(QStringLiteral("CLINICAL_AREA.spPulmo_GetSavedUserRights"), {strUserID});
    const db::RecordSet granted =
        connection->open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoDumpUserRights WHERE "
                                        "RightsID = ? AND EmployeeID = ?"),
                         {strFormID.trimmed(), strUserID});
    return !granted.isEmpty();
}
