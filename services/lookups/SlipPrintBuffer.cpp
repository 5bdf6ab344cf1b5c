/*
 * Fills and empties the slip print table for one program run, keyed by the connection's
 * runLoginSequence. A caller clears the run's lines, appends each slip line, then opens the
 * template. A run without a log-in sequence is skipped when clearing and refused when appending.
 */
#include "services/lookups/SlipPrintBuffer.h"

#include "platform/database/Connection.h"
#include "platform/database/DbError.h"
#include "services/ProgramContext.h"

void ClearChargeSlipTable() { clearSlipPrintBuffer(MainConnection()); }

void clearSlipPrintBuffer(db::Connection& connection) {
    // With no log-in sequence there are no lines of this run to remove, so clearing does nothing
    // instead of raising.
    if (connection.runLoginSequence.isNull()) return;
    connection.execute(
        QStringLiteral("DELETE FROM CLINICAL_AREA.tbPulmoChargeSlip WHERE LoginSeq = ?"),
        {connection.runLoginSequence});
}

void appendSlipPrintLine(db::Connection& connection, const SlipPrintLine& line) {
    if (connection.runLoginSequence.isNull())
        throw db::DbError(
            QStringLiteral("This program run has no log-in record: the slip cannot be printed."));
    // Grid text converted to a number; an empty or non-numeric cell is stored as NULL, a
    // figure past the limit is refused.
    const auto stored = [](Money m) {
        // The limit check sits in the lambda so the amount and any parsed quantity or unit price
        // are refused the same way, before the INSERT runs.
        if (m.isBeyondLimit())
            throw db::DbError(QStringLiteral("A slip line's figure is beyond %1, the largest "
                                             "figure the program takes; nothing was stored.")
                                  .arg(Money::limitText()));
        return QVariant(m.toDouble());
    };
    const auto numberOrNull = [&](const QVariant& v) {
        bool ok = false;
        const Money m = Money::fromString(db::textOf(v), &ok);
        // Example: "12" is stored as 12, "" or "abc" is stored as NULL, and a figure past the
        // limit throws from stored.
        return ok ? stored(m) : QVariant();
    };
    connection.execute(
        QStringLiteral(
            "INSERT INTO CLINICAL_AREA.tbPulmoChargeSlip "
            "(LoginSeq, ItemCode, Description, Quantity, UnitPrice, Amount, UserID, Remarks) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {connection.runLoginSequence, line.ItemCode, line.Description, numberOrNull(line.Quantity),
         numberOrNull(line.UnitPrice), stored(line.Amount), line.UserID, line.Remarks});
}
