/*
 * Converts the STAT and holiday boxes into a percentage and applies it to the charge grid. Each
 * line's amount is rounded to the cent on its own. The pass total is built from the same unrounded
 * values through unroundedAmount, so the cells and the total use one formula.
 */
#include "charges/Surcharge.h"

using namespace ChargeColumn;

double surchargePercent(bool statTicked, bool holidayTicked) {
    if (statTicked && holidayTicked) return 50;
    return statTicked || holidayTicked ? 30 : 0;
}

// Example: a price of 200 at 30 percent gives 200 + 200 × 0.3 = 260; at 0 percent the price comes
// back unchanged.
double surchargedUnitPrice(double price, double percent) { return price + price * (percent / 100); }

namespace {

// A line's surcharged price times its quantity factor, before it is rounded to the cent.
double unroundedAmount(const QString& priceText, const QString& quantityText, double percent) {
    const double unit = surchargedUnitPrice(cellMoney(priceText).toDouble(), percent);
    return unit * quantityFactor(quantityText);
}

}  // namespace

Money surchargedAmount(const QString& priceText, const QString& quantityText, double percent,
                       Money addition) {
    // The addition is added after rounding, so the percentage and the quantity factor never scale
    // it.
    return Money::fromDouble(unroundedAmount(priceText, quantityText, percent)) + addition;
}

SurchargePassResult applySurcharge(ChargeLines& lines, double percent, const QString& typeText,
                                   const QList<Money>& additions) {
    SurchargePassResult result;
    double total = 0;
    for (int i = 0; i < lines.size(); ++i) {
        ChargeGridRow& line = lines[i];
        // QList::value returns a default Money past the list's end, so a shorter or empty
        // additions list gives those lines no addition.
        const Money addition = additions.value(i);
        line[Amount] = surchargedAmount(line[Price], line[Quantity], percent, addition).toString();
        total += unroundedAmount(line[Price], line[Quantity], percent) + addition.toDouble();
        // This is overwritten on each line, so it ends with the last line's value; an empty grid
        // leaves it at 0.
        result.lastUnitPrice = surchargedUnitPrice(cellMoney(line[Price]).toDouble(), percent);
        if (!typeText.isEmpty()) line[Type] = typeText;
    }
    result.total = Money::fromDouble(total);
    return result;
}

bool isAfterHours(const QTime& serverTime) {
    // Milliseconds are dropped so that a clock time such as 06:00:00.500 still counts as 06:00:00
    // and passes the second test.
    const QTime t(serverTime.hour(), serverTime.minute(), serverTime.second());
    // The range wraps midnight, so it is two tests joined by "or" rather than one interval.
    return t >= QTime(17, 1) || t <= QTime(6, 0);
}
