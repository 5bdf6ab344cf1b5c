#include "app/ActivityLog.h"

#include <QDebug>

#include "app/ProgramContext.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/DbError.h"

void appendLogRemark(db::Connection& connection, const QString& employeeCode, const QString& remark) {
    try {
        db::Transaction transaction(connection);
        const bool ownRun = connection.runLoginSequence.isValid() && !connection.runLoginSequence.isNull() &&
                            connection.runEmployeeCode == employeeCode;
        const db::RecordSet rs =
            ownRun ? connection.open(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin "
                                                    "WHERE logsequence = ? AND LogOutDate IS NULL"),
                                     {connection.runLoginSequence})
                   : connection.open(QStringLiteral("SELECT Remarks FROM CLINICAL_AREA.tbZOR_UserLogin "
                                                    "WHERE EmployeeID = ? AND LogOutDate IS NULL "
                                                    "ORDER BY logsequence DESC"),
                                     {employeeCode});
        if (rs.isEmpty()) {
            transaction.commit();
            return;
        }
        const QString text = rs.text("Remarks") + remark;
        connection.call(QStringLiteral("Clinical_Area.sp_ZOR_UpdateLogRemarks"),
                        {employeeCode, text, ownRun ? connection.runLoginSequence : QVariant()});
        transaction.commit();
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Activity log: remark not kept:" << remark << "-" << e.message();
    }
}

void logRemark(const QString& remark) {
    try {
        appendLogRemark(MainConnection(), Program().CurrentEmployeeCode, remark);
    } catch (const db::DbError& e) {
        qWarning().noquote() << "Activity log: remark not kept:" << remark << "-" << e.message();
    }
}
