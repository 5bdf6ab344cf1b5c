/*
 * Warns the user when REPORTS.sp_Check_CurrentCharges reports an earlier charge of the same item
 * for the patient. Nothing is shown when the procedure returns no row or when Amount is not
 * greater than a default-constructed Money.
 */
#include "app/lookups/BillingCheck.h"

#include "app/ProgramContext.h"
#include "app/lookups/DateText.h"
#include "app/platform/database/Connection.h"
#include "app/platform/database/Money.h"
#include "app/platform/ui/MsgBox.h"

void CheckCurrentCharges(const QString& IdNum, const QString& RevenueID, const QString& ItemCode,
                         const QString& ItemName) {
    const db::RecordSet rs = MainConnection().call(
        QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {IdNum, RevenueID, ItemCode});
    if (rs.isEmpty()) return;
    if (Money::fromVariant(rs.value(QStringLiteral("Amount"))) <= Money()) return;
    MsgBox(QStringLiteral("Patient was already charged with (") + ItemCode + QStringLiteral(") ") +
               ItemName + QStringLiteral(" at ") +
               storedDateTimeText(rs.value(QStringLiteral("DateCharge"))),
           vbInformation, QStringLiteral("WARNING!"));
}
