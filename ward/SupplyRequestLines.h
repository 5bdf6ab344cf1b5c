#pragma once

#include <QList>
#include <QString>
#include <array>
#include <optional>

#include "platform/database/Money.h"

// The two modes of the ward supply request window: medicines from the pharmacy ("PH"),
// supplies from the central supply ("CS").
enum class SupplyRequestMode { Pharmacy, CentralSupply };

// Serving department of a mode: "PH" or "CS".
QString servingDepartment(SupplyRequestMode mode);

// The columns of the request grid. Generic flag, unit price and in-patient price are
// hidden; only the first seven are saved.
namespace SupplyColumn {
enum : int {
    Number = 0,
    Code = 1,
    Description = 2,
    Frequency = 3,
    Quantity = 4,
    Amount = 5,
    Remarks = 6,
    GenericFlag = 7,  // "1" generic item, "0" brand item
    UnitPrice = 8,    // pharmacy: in-patient price; central supply: out-patient price
    InPatientPrice = 9,
    Count = 10
};
}

// One line of the grid, cells by SupplyColumn.
using SupplyLine = std::array<QString, SupplyColumn::Count>;

// The line holds what a request needs: code, quantity and amount, and the frequency too
// for the pharmacy.
bool isCompleteLine(SupplyRequestMode mode, const SupplyLine& line);
// Any cell but the line number holds text.
bool isQualifiedLine(const SupplyLine& line);

// True when a line other than `ownIndex` holds the item code (compared trimmed). Every
// line counts, generic items and the grid's last line included.
bool holdsCodeElsewhere(const QList<SupplyLine>& lines, int ownIndex, const QString& code);

// A quantity typed as a number above zero ("2", "1.5"); nothing for anything else.
std::optional<double> requestedQuantity(const QString& text);

// The amount a line is charged: its patient's unit price times its quantity, or the unit
// price alone while no quantity is entered. A generic item is charged nothing here.
// Central supply charges an in-patient the in-patient price, an out-patient its own.
QString lineAmount(SupplyRequestMode mode, const SupplyLine& line, bool outPatient);

// The number a text begins with (blanks skipped, digits with at most one decimal point),
// 0 when there is none: "2ML" is 2, "SALB" 0.
double leadingNumber(const QString& text);

// "List of Medicines" → "List Of Medicines": every word capitalised.
QString properCase(const QString& text);
