#include "platform/database/Money.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

enum class DecimalText { NotANumber, Number, BeyondLimit };

// The decimal text "[+-]digits[.digits]" (at least one digit) in cents, rounded half away
// from zero on the third decimal.
template <typename Char>
DecimalText centsOf(const Char* at, const Char* end, int64_t* cents) {
    bool negative = false;
    if (at < end && (*at == Char('+') || *at == Char('-'))) negative = *at++ == Char('-');
    int64_t units = 0;
    bool beyond = false;
    int wholeDigits = 0, fractionDigits = 0;
    int fraction[3] = {0, 0, 0};  // the first three digits after the point
    bool afterPoint = false;
    for (; at < end; ++at) {
        if (*at == Char('.') && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (*at < Char('0') || *at > Char('9')) return DecimalText::NotANumber;
        const int digit = static_cast<int>(*at - Char('0'));
        if (afterPoint) {
            if (fractionDigits < 3) fraction[fractionDigits] = digit;
            ++fractionDigits;
        } else {
            // Units stay far below the int64 range: past the limit only the digits are read.
            if (!beyond) units = units * 10 + digit;
            beyond = beyond || units > Money::kLimitCents / 100;
            ++wholeDigits;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0) return DecimalText::NotANumber;
    if (beyond) return DecimalText::BeyondLimit;
    const int fractionCents = fraction[0] * 10 + fraction[1] + (fraction[2] >= 5 ? 1 : 0);
    *cents = units * 100 + fractionCents;
    if (*cents > Money::kLimitCents) return DecimalText::BeyondLimit;
    if (negative) *cents = -*cents;
    return DecimalText::Number;
}

const QString& beyondLimitText() {
    static const QString text = QStringLiteral("over ") + Money::limitText();
    return text;
}

// Products of cents and a figure's digits need 128 bits (GCC and Clang have them).
__extension__ typedef __int128 Wide;

// A quantity or percentage as the decimal it was typed as: the shortest digits that read
// back as the same double (at most 17), and the power of ten of the last one. 0.1234567 is
// 1234567 and -7, not 0.123457.
struct Decimal {
    Wide digits = 0;
    int exponent = 0;
};

std::optional<Decimal> decimalOf(double figure) {
    if (!Money::isWithinLimit(figure)) return std::nullopt;
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, figure, std::chars_format::scientific);
    if (written.ec != std::errc()) return std::nullopt;
    Decimal decimal;
    bool negative = false;
    const char* at = text;
    if (*at == '-') {
        negative = true;
        ++at;
    }
    int fractionDigits = 0;
    bool afterPoint = false;
    for (; at < written.ptr && *at != 'e'; ++at) {
        if (*at == '.') {
            afterPoint = true;
            continue;
        }
        decimal.digits = decimal.digits * 10 + (*at - '0');
        if (afterPoint) ++fractionDigits;
    }
    int power = 0;
    if (at < written.ptr) std::from_chars(at + (at[1] == '+' ? 2 : 1), written.ptr, power);
    decimal.exponent = power - fractionDigits;
    if (negative) decimal.digits = -decimal.digits;
    return decimal;
}

}  // namespace

QString Money::limitText() { return fromCents(kLimitCents).toGroupedString(); }

bool Money::isWithinLimit(double figure) {
    // Far inside the limit nothing can round past it: no need to read the figure to the cent.
    if (std::fabs(figure) < 9e11) return true;
    return !fromDouble(figure).isBeyondLimit();
}

Money Money::fromDouble(double value) {
    if (!std::isfinite(value)) return beyondLimit();
    // Decimal text of the double first, to six places: 1.005 must read as written, not as
    // 1.00499999.
    char text[400];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    int64_t cents = 0;
    if (written.ec != std::errc()) return beyondLimit();
    switch (centsOf(text, written.ptr, &cents)) {
        case DecimalText::Number:
            return Money(cents);
        case DecimalText::BeyondLimit:
            return beyondLimit();
        case DecimalText::NotANumber:
            break;
    }
    return Money();
}

// Read by hand: reports read every amount of every line this way.
Money Money::fromString(const QString& text, bool* ok) {
    QString t = text.trimmed();
    if (t == beyondLimitText()) {
        if (ok) *ok = true;
        return beyondLimit();
    }
    if (t.contains(QLatin1Char(','))) t.remove(QLatin1Char(','));
    int64_t cents = 0;
    const DecimalText read = centsOf(t.utf16(), t.utf16() + t.size(), &cents);
    if (ok) *ok = read != DecimalText::NotANumber;
    if (read == DecimalText::BeyondLimit) return beyondLimit();
    return read == DecimalText::Number ? Money(cents) : Money();
}

// Whole units in cents.
Money Money::fromUnits(int64_t units) {
    if (units > kLimitCents / 100 || units < -(kLimitCents / 100)) return beyondLimit();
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
            return value.toULongLong() > static_cast<uint64_t>(kLimitCents)
                       ? beyondLimit()
                       : fromUnits(value.toLongLong());
        default:
            return fromString(value.toString());
    }
}

QString Money::toString() const {
    if (isBeyondLimit()) return beyondLimitText();
    const int64_t a = m_cents < 0 ? -m_cents : m_cents;
    return QStringLiteral("%1%2.%3")
        .arg(m_cents < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString Money::toGroupedString() const {
    if (isBeyondLimit()) return beyondLimitText();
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

namespace {

// An amount in cents times a decimal over 10^`divisorPower`, rounded to cents half away from
// zero, in whole numbers all the way; beyond the limit when the product is.
Money scaled(Money amount, std::optional<Decimal> factor, int divisorPower) {
    if (amount.isBeyondLimit() || !factor) return Money::beyondLimit();
    Wide product = static_cast<Wide>(amount.cents()) * factor->digits;
    const Wide limit = Money::kLimitCents;
    int power = factor->exponent - divisorPower;
    // |cents| <= 1e14 and |digits| < 1e17: the product is far inside 128 bits. A factor with
    // a positive power is a whole number within the limit, so multiplying stays inside too.
    for (; power > 0; --power) {
        product *= 10;
        if (product > limit || product < -limit) return Money::beyondLimit();
    }
    // Below 1e31 in size, a division by 10^32 or more rounds to zero.
    if (power < -32) return Money();
    Wide divisor = 1;
    for (; power < 0; ++power) divisor *= 10;
    const bool negative = product < 0;
    const Wide size = negative ? -product : product;
    Wide cents = size / divisor;
    if (2 * (size % divisor) >= divisor) ++cents;
    if (cents > limit) return Money::beyondLimit();
    return Money::fromCents(static_cast<int64_t>(negative ? -cents : cents));
}

}  // namespace

Money Money::times(double quantity) const { return scaled(*this, decimalOf(quantity), 0); }

Money Money::percent(double pct) const { return scaled(*this, decimalOf(pct), 2); }

FigureReading readFigure(const QString& text, double* value) {
    if (value) *value = 0;
    const QString t = text.trimmed();
    if (t.isEmpty()) return FigureReading::Blank;
    bool ok = false;
    const Money money = Money::fromString(t, &ok);
    if (!ok) return FigureReading::NotANumber;
    if (money.isBeyondLimit()) return FigureReading::BeyondLimit;
    if (value) *value = QString(t).remove(QLatin1Char(',')).toDouble();
    return FigureReading::Number;
}

QString plainNumber(double value, int significantDigits) {
    // Seventeen digits tell every double apart: more would change nothing.
    if (significantDigits > 0 && significantDigits < 17 && std::isfinite(value)) {
        char rounded[32];
        const auto written = std::to_chars(rounded, rounded + sizeof rounded, value,
                                           std::chars_format::scientific, significantDigits - 1);
        std::from_chars(rounded, written.ptr, value);
    }
    // No double takes more than 327 characters in full: the ones nearest to 0 have 323 zeros
    // after the point.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return QString::fromLatin1(text, written.ptr - text);
}

double figureValue(const QString& text) {
    double value = 0;
    readFigure(text, &value);
    return value;
}

QString figureRefusal(FigureReading reading, const QString& field, int line) {
    const QString subject = QStringLiteral("The %1 of line %2 ").arg(field).arg(line);
    switch (reading) {
        case FigureReading::Blank:
            return subject + QStringLiteral("is empty.");
        case FigureReading::NotANumber:
            return subject + QStringLiteral("is not a number.");
        case FigureReading::BeyondLimit:
            return subject + QStringLiteral("is beyond %1, the largest figure the program takes.")
                                 .arg(Money::limitText());
        case FigureReading::Number:
            break;
    }
    return {};
}
