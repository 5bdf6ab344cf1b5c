#pragma once

#include <QString>

#include "charges/ChargeGridRow.h"
#include "platform/database/Money.h"

namespace db {
class Connection;
class RecordSet;
}  // namespace db

// The hospital's markup percentages, read whole in the order the table keeps: position 1
// the key (not shown), 2 the percentage, 3 its description.
db::RecordSet readMarkupTable(db::Connection& connection);

struct MarkupPickResult {
    Money total;               // the marked-up prices of the department's lines
    double lastUnitPrice = 0;  // the marked-up price of the last of them
    int linesMarked = 0;
};

// A pick: every line of `deptCode` gets its price raised by `percent` as its amount (the
// quantity plays no part); other lines keep their amounts and stay out of the total.
MarkupPickResult applyMarkup(ChargeLines& lines, double percent, const QString& deptCode);
