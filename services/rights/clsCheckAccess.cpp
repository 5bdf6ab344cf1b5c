/*
 * Answers one rights question per call. The procedure is called for the user before
 * tbPulmoDumpUserRights is searched; its own result is not used, and only the later query decides.
 */
#include "services/rights/clsCheckAccess.h"

#include "platform/components/clsCurrentUser.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

bool clsCheckAccess::WithRights(const QString& strUserID, const QString& strFormID) {
    db::Connection& connection = MainConnection();
    connection.call(QStringLiteral("CLINICAL_AREA.spPulmo_GetSavedUserRights"), {strUserID});
    const db::RecordSet granted =
        connection.open(QStringLiteral("SELECT * FROM CLINICAL_AREA.tbPulmoDumpUserRights WHERE "
                                       "RightsID = ? AND EmployeeID = ?"),
                        {strFormID.trimmed(), strUserID});
    return !granted.isEmpty();
}
