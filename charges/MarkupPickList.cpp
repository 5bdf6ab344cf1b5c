/*
 * Reads the markup table and applies a picked percentage to the department's lines, writing each
 * amount into its line and summing them.
 */
#include "charges/MarkupPickList.h"

#include "charges/Surcharge.h"
#include "platform/database/Connection.h"

using namespace ChargeColumn;

db::RecordSet readMarkupTable(db::Connection& connection) {
    return connection.open(QStringLiteral("SELECT * FROM BUILD_FILE.tbcoMarkup"));
}

MarkupPickResult applyMarkup(ChargeLines& lines, double percent, const QString& deptCode) {
    MarkupPickResult result;
    for (ChargeGridRow& line : lines) {
        if (line[Department] != deptCode) continue;
        // Lines of other departments are skipped before this point, so their amounts are
        // untouched.
        const double unit = surchargedUnitPrice(cellMoney(line[Price]).toDouble(), percent);
        const Money amount = Money::fromDouble(unit);
        // lastUnitPrice keeps the double before conversion to Money; total adds the converted
        // amounts.
        result.lastUnitPrice = unit;
        line[Amount] = amount.toString();
        result.total += amount;
        ++result.linesMarked;
    }
    return result;
}
