#include "platform/database/Money.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace {

int64_t roundHalfAway(long double value) {
    return static_cast<int64_t>(value < 0 ? -std::floor(-value + 0.5L) : std::floor(value + 0.5L));
}

}  // namespace

namespace {

// The decimal text "[+-]digits[.digits]" (at least one digit) in cents, rounded half away
// from zero on the third decimal; false for anything else or an amount too large.
template <typename Char>
bool centsOf(const Char* at, const Char* end, int64_t* cents) {
    bool negative = false;
    if (at < end && (*at == Char('+') || *at == Char('-'))) negative = *at++ == Char('-');
    int64_t units = 0;
    int wholeDigits = 0, fractionDigits = 0;
    int fraction[3] = {0, 0, 0};  // the first three digits after the point
    bool afterPoint = false;
    for (; at < end; ++at) {
        if (*at == Char('.') && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (*at < Char('0') || *at > Char('9')) return false;
        const int digit = static_cast<int>(*at - Char('0'));
        if (afterPoint) {
            if (fractionDigits < 3) fraction[fractionDigits] = digit;
            ++fractionDigits;
        } else {
            if (units > (INT64_MAX - digit) / 10) return false;
            units = units * 10 + digit;
            ++wholeDigits;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0) return false;
    const int fractionCents = fraction[0] * 10 + fraction[1] + (fraction[2] >= 5 ? 1 : 0);
    if (units > (INT64_MAX - fractionCents) / 100) return false;
    *cents = units * 100 + fractionCents;
    if (negative) *cents = -*cents;
    return true;
}

}  // namespace

Money Money::fromDouble(double value) {
    // Decimal text of the double first, to six places: 1.005 must read as written, not as
    // 1.00499999.
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    int64_t cents = 0;
    if (written.ec != std::errc() || !centsOf(text, written.ptr, &cents)) return Money();
    return Money(cents);
}

// Read by hand: reports read every amount of every line this way.
Money Money::fromString(const QString& text, bool* ok) {
    QString t = text.trimmed();
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char(','));
    int64_t cents = 0;
    const bool read = centsOf(t.utf16(), t.utf16() + t.size(), &cents);
    if (ok) *ok = read;
    return read ? Money(cents) : Money();
}

// Whole units in cents; an amount beyond the cents the type holds reads as zero, as a
// non-numeric value does.
Money Money::fromUnits(int64_t units) {
    if (units > INT64_MAX / 100 || units < -(INT64_MAX / 100)) return Money();
    return Money(units * 100);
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
            return fromUnits(value.toLongLong());
        case QMetaType::ULongLong:
            return value.toULongLong() > INT64_MAX / 100 ? Money() : fromUnits(value.toLongLong());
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
    // Written from the last digit back: cents, the point, then the units in threes.
    const uint64_t a = m_cents < 0 ? 0 - static_cast<uint64_t>(m_cents) : m_cents;
    char16_t text[40];
    int at = 40;
    text[--at] = u'0' + a % 10;
    text[--at] = u'0' + a / 10 % 10;
    text[--at] = u'.';
    int digits = 0;
    for (uint64_t whole = a / 100; whole > 0; whole /= 10) {  // "##,###.00": .50 below one unit
        if (digits > 0 && digits % 3 == 0) text[--at] = u',';
        text[--at] = u'0' + whole % 10;
        ++digits;
    }
    if (m_cents < 0) text[--at] = u'-';
    return QString(reinterpret_cast<const QChar*>(text + at), 40 - at);
}

Money Money::times(double quantity) const {
    const long double q = std::stold(QString::number(quantity, 'f', 6).toStdString());
    return Money(roundHalfAway(static_cast<long double>(m_cents) * q));
}

Money Money::percent(double pct) const {
    const long double p = std::stold(QString::number(pct, 'f', 6).toStdString());
    return Money(roundHalfAway(static_cast<long double>(m_cents) * p / 100.0L));
}
