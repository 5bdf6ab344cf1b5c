/*
 * Pure helpers for the late-charge grid: which revenue codes post, look-up prices, a line's amount
 * and an amount's cell text.
 */
#include "receivables/LateChargeLines.h"

#include <QStringList>

namespace {

// A blank or unparsable price counts as zero instead of failing.
Money numberOrZero(const QString& text) {
    bool ok = false;
    const Money value = Money::fromString(text.trimmed(), &ok);
    return ok ? value : Money();
}

}  // namespace

bool isPostedLateChargeCode(const QString& revenueID) {
    return revenueID == QLatin1String("PA") || revenueID == QLatin1String("MD") ||
           isHeartStationCode(revenueID);
}

bool isHeartStationCode(const QString& revenueID) {
    static const QStringList codes = {QStringLiteral("HK"), QStringLiteral("HM"),
                                      QStringLiteral("HP"), QStringLiteral("HN")};
    return codes.contains(revenueID);
}

bool isFreeCodeRevenue(const QString& revenueID) {
    return revenueID == QLatin1String("RN") || revenueID == QLatin1String("RU") ||
           revenueID == QLatin1String("HN");
}

Money lookupPrice(Money rateA, bool portable) {
    // 50000 cents is 500.00, so a rate of 650.00 becomes 1150.00 with the portable machine.
    return portable ? rateA + Money::fromCents(50000) : rateA;
}

Money lateChargeAmount(const QString& quantity, const QString& unitPrice, const QString& type) {
    bool ok = false;
    double count = quantity.trimmed().toDouble(&ok);
    if (!ok) count = 0;
    Money amount = numberOrZero(unitPrice).times(count);
    // Quantity "2", price "650.00" and "STAT/BEDSIDE": 1300.00 becomes 1625.00.
    if (type == QLatin1String("STAT/BEDSIDE")) amount = amount.percent(125);
    return amount;
}

QString lateChargeCellText(Money amount) {
    // Only a lone leading zero is dropped: "0.50" gives ".50", "-0.50" gives "-.50", "10.50" is
    // unchanged.
    QString text = amount.toString();
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}
