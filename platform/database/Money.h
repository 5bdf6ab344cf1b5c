#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// Fixed-point amount in cents. Arithmetic never goes through binary fractions;
// conversions from decimal values round halves away from zero.
class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromCents(int64_t cents) { return Money(cents); }
    static Money fromDouble(double value);
    // Accepts "1234.5", "1,234.50", "-3", " 12 "; anything else, or an amount beyond the
    // cents an int64 holds, yields ok=false and zero.
    static Money fromString(const QString& text, bool* ok = nullptr);
    // NULL, empty, non-numeric and too large values read as zero.
    static Money fromVariant(const QVariant& value);

    constexpr int64_t cents() const { return m_cents; }
    double toDouble() const { return static_cast<double>(m_cents) / 100.0; }
    QVariant toVariant() const { return QVariant(toDouble()); }
    // "0.00" style: plain two decimals, minus sign in front.
    QString toString() const;
    // "##,###.00" style used for totals.
    QString toGroupedString() const;

    // Price times quantity, rounded to cents (half away from zero).
    Money times(double quantity) const;
    // Percentage of this amount, rounded to cents (half away from zero).
    Money percent(double pct) const;

    constexpr Money operator+(Money o) const { return Money(m_cents + o.m_cents); }
    constexpr Money operator-(Money o) const { return Money(m_cents - o.m_cents); }
    constexpr Money operator-() const { return Money(-m_cents); }
    Money& operator+=(Money o) {
        m_cents += o.m_cents;
        return *this;
    }
    Money& operator-=(Money o) {
        m_cents -= o.m_cents;
        return *this;
    }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return m_cents == 0; }

private:
    constexpr explicit Money(int64_t cents) : m_cents(cents) {}
    static Money fromUnits(int64_t units);
    int64_t m_cents = 0;
};
