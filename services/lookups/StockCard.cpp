/*
 * Posts medicine and supply lines to the stock card through the drug component held in the program
 * context, and loads the two stock-card revenue codes. LoadStockRevenueIDs writes its results into
 * Program(). PostStockCard builds a fixed-order list of 22 values and hands it to AppendStockCard.
 */
#include "services/lookups/StockCard.h"

#include <QTime>
#include <QVariantList>

#include "platform/Clock.h"
#include "platform/components/clsCurrentUser.h"
#include "platform/components/clsDrug.h"
#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

namespace {

QString stockRevenueID(const QString& stockKind) {
    const db::RecordSet rs = MainConnection().open(
        QStringLiteral(
            "SELECT COALESCE(RevenueID, '') AS RevenueID FROM BUILD_FILE.tbcorevenuecode "
            "WHERE PAActive = 'Y' AND StockCardRevenueID = ? ORDER BY RevenueID"),
        {stockKind});
    // When several active codes point at the same stock kind, ORDER BY makes the lowest RevenueID
    // win; no match gives "".
    return rs.isEmpty() ? QString() : rs.text(QStringLiteral("RevenueID"));
}

}  // namespace

void LoadStockRevenueIDs() {
    ProgramContext& p = Program();
    p.SuppliesRevenueID = stockRevenueID(QStringLiteral("CS"));
    p.MedsRevenueID = stockRevenueID(QStringLiteral("PH"));
}

void PostStockCard(const QString& InventoryCode, const QString& HospNum, const QString& IdNum,
                   const QString& ItemCode, const QString& SlipNumber, double Quantity,
                   Money Amount, const QString& Remarks, const QString& Location,
                   const QString& Room) {
    const ProgramContext& p = Program();
    // This check runs before any value is built, so a missing component raises db::DbError instead
    // of being dereferenced.
    if (!p.DrugComponent) throw db::DbError(QStringLiteral("The drug component is not available."));
    // The line carries the workstation's time to the minute.
    QDateTime stamp = Clock::workstationNow();
    // Seconds and milliseconds are dropped, so 14:37:52.410 becomes 14:37:00.000.
    stamp.setTime(QTime(stamp.time().hour(), stamp.time().minute()));
    // With no user logged in, the employee slot holds an empty string.
    const QString employee = p.CurrentUser ? p.CurrentUser->EmployeeCode() : QString();
    // The entries are passed by position only, as the numbered slots show; adding or removing one
    // moves every later entry to another slot.
    const QVariantList values = {
        HospNum,            // 1
        IdNum,              // 2
        ItemCode,           // 3
        stamp,              // 4
        SlipNumber,         // 5
        Quantity,           // 6
        0,                  // 7
        Amount.toDouble(),  // 8
        employee,           // 9
        QStringLiteral("PRN"),
        Remarks,        // 11
        Location,       // 12
        QString(),      // 13
        Room,           // 14
        0,              // 15
        InventoryCode,  // 16
        InventoryCode,  // 17
        QString(),      // 18
        QVariant(),     // 19 to 21: not given
        QVariant(),
        QVariant(),
        QStringLiteral("O"),  // 22
    };
    p.DrugComponent->Drug.AppendStockCard(values);
}
