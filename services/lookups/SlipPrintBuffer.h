#pragma once

#include <QString>
#include <QVariant>

#include "platform/database/Money.h"

namespace db {
class Connection;
}

// The slip print buffer CLINICAL_AREA.tbPulmoChargeSlip: filled line by line right before a
// slip template is opened. Each program run (its log-in record, the connection's
// runLoginSequence) has its own lines, so two workstations printing at once never see each
// other's lines; the slip templates read only the run's own lines.

struct SlipPrintLine {
    QString ItemCode;
    QString Description;
    QVariant Quantity;   // NULL when the grid cell was empty
    QVariant UnitPrice;  // NULL unless the slip shows unit prices
    Money Amount;
    QString UserID;
    QString Remarks;
};

// Empties this run's lines of the print buffer (on the main connection).
void ClearChargeSlipTable();

// The same on a given connection: only the lines of that connection's run.
void clearSlipPrintBuffer(db::Connection& connection);

// Appends one line for the connection's run. Raises db::DbError when the run has no
// log-in record (its lines could never be printed).
void appendSlipPrintLine(db::Connection& connection, const SlipPrintLine& line);
