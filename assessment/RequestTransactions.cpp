/*
 * Lists a department's request transactions and marks their request forms printed. The reference
 * decides which table is marked: cashier references update the cash assessment, and any other
 * reference updates the department's request master.
 */
#include "assessment/RequestTransactions.h"

#include "platform/database/Connection.h"

db::RecordSet listRequestTransactions(db::Connection& c, const QString& deptCode,
                                      const QString& text) {
    // Department and search text are passed straight to the stored procedure.
    return c.call(QStringLiteral("Clinical_area.spPulmo_RequestTransaction"), {deptCode, text});
}

// Unlike isOfficialReceipt, the reference is not trimmed here, so " OR1" is not a cash reference.
bool isCashReference(const QString& reference) { return reference.startsWith(QLatin1String("OR")); }

int markRequestFormPrinted(db::Connection& c, const QString& hospNum, const QString& reference) {
    const QVariantMap binds{{"HospNum", hospNum}, {"Reference", reference}};
    // The Printed guard limits the update to lines still blank or null, so repeating the call
    // marks nothing and returns 0.
    if (isCashReference(reference))
        return c.execute(QStringLiteral(R"(
            UPDATE BILLING.tbCashAssessment SET Printed = 'Y'
             WHERE HospNum = :HospNum AND Ornumber = :Reference AND COALESCE(Printed, '') = '')"),
                         binds);
    return c.execute(QStringLiteral(R"(
        UPDATE CLINICAL_AREA.tbPulmoMaster SET Printed = 'Y'
         WHERE HospNum = :HospNum AND RefNum = :Reference AND COALESCE(Printed, '') = '')"),
                     binds);
}
