#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

// Fixed-point amount in cents. Arithmetic never goes through binary fractions;
// conversions from decimal values round halves away from zero.
//
// Every figure the program takes, computes or stores stays within the limit, plus or minus
// 999,999,999,999.99: the widest money column (NUMERIC(14,2)) holds it, and with at most 14
// digits every two-decimal figure up to it is exact in a double too. A figure past the limit
// becomes the one value "beyond the limit", which every sum, product and percentage of it
// stays; it prints as "over 999,999,999,999.99" and reads back as itself.
class Money {
public:
    static constexpr int64_t kLimitCents = 99'999'999'999'999;

    constexpr Money() = default;
    // Cents past the limit give the value beyond it.
    static constexpr Money fromCents(int64_t cents) {
        return cents > kLimitCents || cents < -kLimitCents ? beyondLimit() : Money(cents);
    }
    static constexpr Money beyondLimit() { return Money(kBeyond); }
    // Rounded to the cent; NaN, infinities and figures past the limit are beyond it.
    static Money fromDouble(double value);
    // Accepts "1234.5", "1,234.50", "-3", " 12 "; anything else yields ok=false and zero. A
    // number past the limit (or the text the value beyond it prints) reads as that value.
    static Money fromString(const QString& text, bool* ok = nullptr);
    // NULL, empty and non-numeric values read as zero; a figure past the limit as beyond it.
    static Money fromVariant(const QVariant& value);
    // The limit as the program writes it: "999,999,999,999.99".
    static QString limitText();
    // True for a finite figure whose value to the cent is within the limit.
    static bool isWithinLimit(double figure);

    constexpr bool isBeyondLimit() const { return m_cents == kBeyond; }
    // The cents; the value beyond the limit has none to give and reads as INT64_MAX.
    constexpr int64_t cents() const { return m_cents; }
    double toDouble() const { return static_cast<double>(m_cents) / 100.0; }
    QVariant toVariant() const { return QVariant(toDouble()); }
    // "0.00" style: plain two decimals, minus sign in front.
    QString toString() const;
    // "##,###.00" style used for totals.
    QString toGroupedString() const;

    // Checked arithmetic: a result past the limit, or an operand beyond it (a quantity or
    // percentage past the limit or not finite included), gives the value beyond the limit.
    // Price times quantity, rounded to cents (half away from zero). The quantity counts as the
    // decimal it was typed as, every digit of it: 0.1234567 is not taken as 0.123457.
    Money times(double quantity) const;
    // Percentage of this amount, rounded to cents (half away from zero).
    Money percent(double pct) const;
    constexpr Money operator+(Money o) const {
        // Both within the limit: the sum cannot leave the int64 range.
        return isBeyondLimit() || o.isBeyondLimit() ? beyondLimit()
                                                    : fromCents(m_cents + o.m_cents);
    }
    constexpr Money operator-() const { return isBeyondLimit() ? *this : Money(-m_cents); }
    constexpr Money operator-(Money o) const { return *this + -o; }
    Money& operator+=(Money o) { return *this = *this + o; }
    Money& operator-=(Money o) { return *this = *this - o; }
    constexpr auto operator<=>(const Money&) const = default;
    constexpr bool isZero() const { return m_cents == 0; }

private:
    static constexpr int64_t kBeyond = INT64_MAX;
    constexpr explicit Money(int64_t cents) : m_cents(cents) {}
    static Money fromUnits(int64_t units);
    int64_t m_cents = 0;
};

// How a figure typed into a cell or box reads.
enum class FigureReading { Number, Blank, NotANumber, BeyondLimit };
// `value`, when given, receives the number (0 unless Number).
FigureReading readFigure(const QString& text, double* value = nullptr);
// The number of a figure, 0 unless it reads as a Number.
double figureValue(const QString& text);
// A number written out in full, never in exponent form: "0.00001", not "1e-05"; "12000000",
// not "1.2e+07"; a minus sign in front, no grouping, no trailing zeros. By default the
// shortest digits that read back as the same double, so a stored value shown this way reads
// back as what is stored; with `significantDigits`, rounded to that many first (a sum's
// 0.30000000000000004 is "0.3" to 15).
QString plainNumber(double value, int significantDigits = 0);
// The sentence that refuses a line's figure read as `reading` (Number gives an empty text):
// "The quantity of line 2 is not a number.", "The Amount of line 1 is beyond
// 999,999,999,999.99, the largest figure the program takes."
QString figureRefusal(FigureReading reading, const QString& field, int line);
