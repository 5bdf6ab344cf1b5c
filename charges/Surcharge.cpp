#include "charges/Surcharge.h"

using namespace ChargeColumn;

double surchargePercent(bool statTicked, bool holidayTicked) {
    if (statTicked && holidayTicked) return 50;
    return statTicked || holidayTicked ? 30 : 0;
}

double surchargedUnitPrice(double price, double percent) { return price + price * (percent / 100); }

Money surchargedAmount(const QString& priceText, const QString& quantityText, double percent,
                       Money addition) {
    const double unit = surchargedUnitPrice(cellMoney(priceText).toDouble(), percent);
    return Money::fromDouble(unit * double(quantityFactor(quantityText))) + addition;
}

SurchargePassResult applySurcharge(ChargeLines& lines, double percent, const QString& typeText,
                                   const QList<Money>& additions) {
    SurchargePassResult result;
    for (int i = 0; i < lines.size(); ++i) {
        ChargeGridRow& line = lines[i];
        const Money amount =
            surchargedAmount(line[Price], line[Quantity], percent, additions.value(i));
        result.lastUnitPrice = surchargedUnitPrice(cellMoney(line[Price]).toDouble(), percent);
        line[Amount] = amount.toString();
        result.total = result.total + amount;
        if (!typeText.isEmpty()) line[Type] = typeText;
    }
    return result;
}

bool isAfterHours(const QTime& serverTime) {
    const QTime t(serverTime.hour(), serverTime.minute(), serverTime.second());
    return t >= QTime(17, 1) || t <= QTime(6, 0);
}
