#include "services/lookups/SlipPrintBuffer.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

void ClearChargeSlipTable() { clearSlipPrintBuffer(MainConnection()); }

void clearSlipPrintBuffer(db::Connection& connection) {
    if (connection.runLoginSequence.isNull()) return;
    connection.execute(
        QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoChargeSlip WHERE LoginSeq = ?"),
        {connection.runLoginSequence});
}

void appendSlipPrintLine(db::Connection& connection, const SlipPrintLine& line) {
    if (connection.runLoginSequence.isNull())
        throw db::DbError(
            QStringLiteral("This program run has no log-in record: the slip cannot be printed."));
    // Grid text converted to a number; an empty or non-numeric cell is stored as NULL.
    const auto numberOrNull = [](const QVariant& v) {
        bool ok = false;
        const Money m = Money::fromString(db::textOf(v), &ok);
        return ok ? QVariant(m.toDouble()) : QVariant();
    };
    connection.execute(
        QStringLiteral(
            "INSERT INTO CLINICAL_AREA.tbPulmoChargeSlip "
            "(LoginSeq, ItemCode, Description, Quantity, UnitPrice, Amount, UserID, Remarks) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {connection.runLoginSequence, line.ItemCode, line.Description, numberOrNull(line.Quantity),
         numberOrNull(line.UnitPrice), line.Amount.toDouble(), line.UserID, line.Remarks});
}
