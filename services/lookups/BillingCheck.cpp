/*
 * Asks REPORTS.sp_Check_CurrentCharges for an existing charge of the item and shows an information
 * box when one is found.
 */
#include "services/lookups/BillingCheck.h"

#include "platform/database/Connection.h"
#include "platform/database/Money.h"
#include "platform/ui/DateDisplay.h"
#include "platform/ui/MsgBox.h"
#include "services/ProgramContext.h"

void CheckCurrentCharges(const QString& IdNum, const QString& RevenueID, const QString& ItemCode,
                         const QString& ItemName) {
    const db::RecordSet rs = MainConnection().call(
        QStringLiteral("REPORTS.sp_Check_CurrentCharges"), {IdNum, RevenueID, ItemCode});
    // No row, or an amount of zero or less, shows nothing.
    if (rs.isEmpty()) return;
    if (Money::fromVariant(rs.value(QStringLiteral("Amount"))) <= Money()) return;
    // The message reads "Patient was already charged with (code) name at" followed by the charge's
    // date-time, trimmed.
    MsgBox(QStringLiteral("Patient was already charged with (") + ItemCode + QStringLiteral(") ") +
               ItemName + QStringLiteral(" at ") +
               shownStoredDateTime(rs.value(QStringLiteral("DateCharge"))).trimmed(),
           vbInformation, QStringLiteral("WARNING!"));
}
