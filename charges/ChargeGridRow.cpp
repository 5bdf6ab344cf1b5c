/*
 * Reads a charge-grid line's text cells as money, derives its amount from unit price and quantity,
 * and fills or checks a line after a department or type change; every money reading goes through
 * cellMoney.
 */
#include "charges/ChargeGridRow.h"

#include <cmath>

Money cellMoney(const QString& text) {
    bool ok = false;
    const Money value = Money::fromString(text, &ok);
    return ok ? value : Money();
}

QString shownMoney(const QString& text) {
    bool ok = false;
    const Money value = Money::fromString(text, &ok);
    // Unlike cellMoney, a failed parse keeps the typed text, so the user still sees what was
    // entered.
    return ok ? value.toString() : text;
}

double quantityFactor(const QString& quantityText) {
    bool ok = false;
    const double quantity = quantityText.trimmed().toDouble(&ok);
    // Blank and non-numeric quantities, and any quantity up to 1 (zero and negatives included),
    // all give 1: "0.4" gives 1, "3.7" gives 4.
    if (!ok || quantity <= 1.0) return 1;
    // The default rounding mode sends a half to the even number.
    return std::nearbyint(quantity);
}

Money lineAmount(const ChargeGridRow& line) {
    // The Amount cell is not read: with a price of 150.00 and a quantity of "2.5", the factor is 2
    // and the result is 300.00.
    return cellMoney(line[ChargeColumn::Price]).times(quantityFactor(line[ChargeColumn::Quantity]));
}

bool amountBelowPrice(const ChargeGridRow& line) {
    return cellMoney(line[ChargeColumn::Price]) > cellMoney(line[ChargeColumn::Amount]);
}

void applyDepartmentTypeChange(ChargeGridRow& line) {
    // Any type other than exactly "STAT", blank included, restores the base price; this happens
    // before the amount is recomputed, so the amount uses the restored price.
    if (line[ChargeColumn::Type] != kStat)
        line[ChargeColumn::Price] = cellMoney(line[ChargeColumn::BasePrice]).toString();
    line[ChargeColumn::Amount] = lineAmount(line).toString();
}

bool isDuplicateItem(const ChargeLines& lines, int editedLine, const QString& code,
                     const QString& department) {
    for (int i = 0; i < lines.size(); ++i) {
        // editedLine counts from 1 while i counts from 0, so grid line i + 1 is the one skipped;
        // an editedLine of 0 skips no line.
        if (i + 1 == editedLine) continue;
        if (lines[i][ChargeColumn::Code] == code &&
            lines[i][ChargeColumn::Department] == department)
            return true;
    }
    return false;
}

int columnAfterDepartment(const RevenueCodeRecord& revenue, const QString& suppliesRevenueID,
                          const QString& medsRevenueID) {
    const bool needsCode = revenue.WithItems == QLatin1String("Y") || revenue.SearchInventory ||
                           revenue.RevenueID == medsRevenueID ||
                           revenue.RevenueID == suppliesRevenueID ||
                           revenue.RevenueID == QLatin1String("PA");
    return needsCode ? ChargeColumn::Code : ChargeColumn::Amount;
}

void applyDepartment(ChargeGridRow& line, const RevenueCodeRecord& revenue) {
    line[ChargeColumn::Department] = revenue.RevenueID;
    line[ChargeColumn::InventoryCode] = revenue.InventoryCode;
    line[ChargeColumn::Description] = revenue.Revenue;
    line[ChargeColumn::WithItems] = revenue.WithItems;
    line[ChargeColumn::Location] = revenue.LocationID;
}
