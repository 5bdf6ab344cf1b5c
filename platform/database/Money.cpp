#include "platform/database/Money.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

int64_t roundHalfAway(long double value) {
    return static_cast<int64_t>(value < 0 ? -std::floor(-value + 0.5L) : std::floor(value + 0.5L));
}

}  // namespace

Money Money::fromDouble(double value) {
    // Decimal text of the double first: 1.005 must read as written, not as 1.00499999.
    return fromString(QString::number(value, 'f', 6));
}

Money Money::fromString(const QString& text, bool* ok) {
    static const QRegularExpression shape(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    const auto m = shape.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        if (ok) *ok = false;
        return Money();
    }
    const bool negative = m.captured(1) == QLatin1String("-");
    const QString whole = m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2);
    QString frac = m.captured(3);
    bool wholeOk = false;
    const int64_t units = whole.toLongLong(&wholeOk);
    if (!wholeOk) {
        if (ok) *ok = false;
        return Money();
    }
    int64_t cents = units * 100;
    frac = frac.leftJustified(3, QLatin1Char('0'));
    cents += frac.mid(0, 2).toLongLong();
    const bool roundUp = frac.at(2) >= QLatin1Char('5');
    if (roundUp) cents += 1;
    if (ok) *ok = true;
    return Money(negative ? -cents : cents);
}

Money Money::fromVariant(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return Money();
    switch (value.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return fromDouble(value.toDouble());
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return Money(value.toLongLong() * 100);
        default:
            return fromString(value.toString());
    }
}

QString Money::toString() const {
    const int64_t a = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toGroupedString() const {
    const int64_t a = m_cents < 0 ? -m_cents : m_cents;
    QString whole = QString::number(a / 100);
    for (int i = whole.size() - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
    if (a / 100 == 0) whole.clear();  // "##,###.00" prints .50 for half a unit
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(whole)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

Money Money::times(double quantity) const {
    const long double q = std::stold(QString::number(quantity, 'f', 6).toStdString());
    return Money(roundHalfAway(static_cast<long double>(m_cents) * q));
}

Money Money::percent(double pct) const {
    const long double p = std::stold(QString::number(pct, 'f', 6).toStdString());
    return Money(roundHalfAway(static_cast<long double>(m_cents) * p / 100.0L));
}
