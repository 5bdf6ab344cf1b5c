/*
 * Turns the values that callers and the database hand over into what a report uses and prints. The
 * two name readers map a template's trimmed, lower-cased words onto ParameterKind and
 * ColumnFormat. parameterValue fits a caller's argument to its declared kind and raises
 * ReportError on a misfit, and parameterText prints that value back. columnText prints a result
 * cell by its column's format and falls back to db::textOf for anything that format cannot read.
 * The helpers in the unnamed namespace share the "MM/dd/yyyy" output formats and the reading of
 * stored date and time text.
 */
#include "platform/reports/ReportValues.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/database/Money.h"
#include "platform/reports/ReportError.h"

namespace reports {

namespace {

const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
const QString kDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
const QString kTimeFormat = QStringLiteral("hh:mm:ss AP");

// The time of day of a stored "HH:mm[:ss]" text or of a stored date-time; null for a day stored
// without a time (it has none to print) and for any other text.
QTime storedTime(const QString& text) {
    // Text without a colon has no time in it, so a bare "yyyy-MM-dd" day gives a null time here.
    if (!text.contains(QLatin1Char(':'))) return {};
    // "HH:mm:ss" is tried before "HH:mm", so "14:05" fails the first and passes the second. Other
    // text with a colon goes to db::fromIsoDateTime, and an invalid result yields a null time.
    for (const QString& format : {QStringLiteral("HH:mm:ss"), QStringLiteral("HH:mm")}) {
        const QTime time = QTime::fromString(text, format);
        if (time.isValid()) return time;
    }
    return db::fromIsoDateTime(text).time();
}

QDate dateFromText(const QString& text) {
    // The first format that parses wins, and each is tried as a date-time before a plain date. If
    // none fits, the current locale's short date format is the last try, and an invalid QDate
    // tells the caller that the text is no date.
    static const QStringList formats = {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),
                                        QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"),
                                        QStringLiteral("yyyy-MM-dd HH:mm:ss")};
    for (const QString& format : formats) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid()) return dt.date();
        const QDate d = QDate::fromString(text, format);
        if (d.isValid()) return d;
    }
    return QLocale().toDate(text, QLocale::ShortFormat);
}

// An invalid QVariant and a valid one that holds a null both count as NULL.
bool isNullValue(const QVariant& value) { return !value.isValid() || value.isNull(); }

// Fifteen significant digits; a whole number (the usual quantity) is written as one.
QString shortestNumber(double value) {
    // A whole number below 1e15 in magnitude fits a qlonglong exactly, so 42.0 prints "42".
    // Fractions, larger magnitudes, NaN, infinities and -0.0 (its sign bit is set) go to
    // plainNumber with 15 digits instead.
    if (std::abs(value) < 1e15 && value == std::trunc(value) &&
        (value != 0 || !std::signbit(value)))
        return QString::number(static_cast<qlonglong>(value));
    return plainNumber(value, 15);
}

// The day of a stored "yyyy-MM-dd" or "yyyy-MM-dd HH:mm:ss" text, read by hand: reports print
// one per row. Null for any other text, and for a field out of range.
QDate storedDay(const QString& text) {
    QDate day;
    QTime time;
    // The day is kept only when readStoredDateTime succeeds and the time it writes is valid. A
    // null QDate sends columnText on to its general date-time path.
    return readStoredDateTime(text, &day, &time) && time.isValid() ? day : QDate();
}

// "MM/dd/yyyy", written by hand for the same reason.
QString dayText(QDate day) {
    int year = 0, month = 0, dayOfMonth = 0;
    // Each field is written from its last digit backwards into a fixed 10-unit buffer. Month 3 and
    // day 7 give "03/07/", followed by the year padded to four digits.
    day.getDate(&year, &month, &dayOfMonth);  // the calendar worked out once, not per field
    const int numbers[3] = {month, dayOfMonth, year};
    char16_t text[10];
    int at = 0;
    for (int i = 0; i < 3; ++i) {
        const int width = i < 2 ? 2 : 4;
        for (int d = width - 1, n = numbers[i]; d >= 0; --d, n /= 10) text[at + d] = u'0' + n % 10;
        at += width;
        if (i < 2) text[at++] = u'/';
    }
    // char16_t and QChar are both 16 bits wide, and QString copies the ten units out of the local
    // buffer.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}

}  // namespace

QString moneyText(const Money& amount) {
    const QString grouped =
        amount.toGroupedString();  // "##,###.00": no digit before the point below 1
    // ".50" becomes "0.50" and "-.25" becomes "-0.25"; any other text is returned unchanged.
    if (grouped.startsWith(QLatin1Char('.'))) return QLatin1Char('0') + grouped;
    if (grouped.startsWith(QLatin1String("-."))) return QStringLiteral("-0") + grouped.mid(1);
    return grouped;
}

namespace {}  // namespace

bool parameterKindFromName(const QString& name, ParameterKind* kind) {
    // Trimming and lower-casing let " Date " match. On false, *kind is left as it was.
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("text"))
        *kind = ParameterKind::Text;
    else if (n == QLatin1String("date"))
        *kind = ParameterKind::Date;
    else if (n == QLatin1String("number"))
        *kind = ParameterKind::Number;
    else
        return false;
    return true;
}

bool columnFormatFromName(const QString& name, ColumnFormat* format) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("text"))
        *format = ColumnFormat::Text;
    else if (n == QLatin1String("money"))
        *format = ColumnFormat::Money;
    else if (n == QLatin1String("number"))
        *format = ColumnFormat::Number;
    else if (n == QLatin1String("date"))
        *format = ColumnFormat::Date;
    else if (n == QLatin1String("datetime"))
        *format = ColumnFormat::DateTime;
    else if (n == QLatin1String("time"))
        *format = ColumnFormat::Time;
    else
        return false;
    return true;
}

QVariant parameterValue(ParameterKind kind, const QString& parameterName, const QVariant& value) {
    // NULL comes back as NULL before any kind check, so no kind can raise an error for a missing
    // value.
    if (isNullValue(value)) return QVariant();
    switch (kind) {
        case ParameterKind::Text:
            // A date given for a text parameter becomes "MM/dd/yyyy" text, and a date-time becomes
            // "MM/dd/yyyy hh:mm:ss AP" text.
            if (value.typeId() == QMetaType::QDate) return value.toDate().toString(kDateFormat);
            if (value.typeId() == QMetaType::QDateTime)
                return value.toDateTime().toString(kDateTimeFormat);
            return value.toString();
        case ParameterKind::Date: {
            if (value.typeId() == QMetaType::QDate) return value.toDate();
            if (value.typeId() == QMetaType::QDateTime) return value.toDateTime().date();
            const QString text = value.toString().trimmed();
            // Blank text is NULL, not a bad date. Unreadable text raises ReportError naming both
            // the value and the parameter.
            if (text.isEmpty()) return QVariant();
            const QDate date = dateFromText(text);
            if (!date.isValid())
                throw ReportError(QStringLiteral("The value \"%1\" given for %2 is not a date.")
                                      .arg(text, parameterName));
            return date;
        }
        case ParameterKind::Number: {
            if (value.typeId() == QMetaType::QString) {
                const QString text = value.toString().trimmed();
                if (text.isEmpty()) return QVariant();
                bool ok = false;
                const double number = text.toDouble(&ok);
                if (!ok)
                    throw ReportError(
                        QStringLiteral("The value \"%1\" given for %2 is not a number.")
                            .arg(text, parameterName));
                return number;
            }
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (!ok)
                throw ReportError(QStringLiteral("The value \"%1\" given for %2 is not a number.")
                                      .arg(value.toString(), parameterName));
            return number;
        }
    }
    return value;
}

QString parameterText(ParameterKind kind, const QVariant& value) {
    if (isNullValue(value)) return QString();
    switch (kind) {
        case ParameterKind::Date:
            // This expects the QDate that parameterValue produces; 3.0 given as a number prints
            // "3".
            return value.toDate().toString(kDateFormat);
        case ParameterKind::Number:
            return shortestNumber(value.toDouble());
        case ParameterKind::Text:
            break;
    }
    return value.toString();
}

QString columnText(ColumnFormat format, const QVariant& value) {
    if (isNullValue(value)) return QString();
    switch (format) {
        case ColumnFormat::Text:
            break;
        case ColumnFormat::Money: {
            // A number is read as a number: a round double's text is in exponent form
            // ("1e+06" for a million), which no money text parses.
            switch (value.typeId()) {
                case QMetaType::Double:
                case QMetaType::Float:
                case QMetaType::Int:
                case QMetaType::LongLong:
                    return moneyText(Money::fromVariant(value));
                default:
                    break;
            }
            bool ok = false;
            const Money m = Money::fromString(value.toString(), &ok);
            if (ok) return moneyText(m);
            break;
        }
        case ColumnFormat::Number: {
            bool ok = false;
            const double number = value.toDouble(&ok);
            if (ok) return shortestNumber(number);
            break;
        }
        case ColumnFormat::Date:
            if (value.typeId() == QMetaType::QString) {
                // Stored date text takes the fast path through storedDay and dayText. Anything
                // else falls into the date-time case with format still Date, so it prints with
                // kDateFormat.
                const QDate day = storedDay(value.toString().trimmed());
                if (day.isValid()) return dayText(day);
            }
            [[fallthrough]];
        case ColumnFormat::DateTime: {
            QDateTime dt = value.typeId() == QMetaType::QDateTime
                               ? value.toDateTime()
                               : db::fromIsoDateTime(value.toString().trimmed());
            // A QDate overrides the text read made just above and prints as that day at midnight.
            if (value.typeId() == QMetaType::QDate) dt = value.toDate().startOfDay();
            if (dt.isValid())
                return dt.toString(format == ColumnFormat::Date ? kDateFormat : kDateTimeFormat);
            break;
        }
        case ColumnFormat::Time: {
            // A bare QDate has no time of day, so it prints as empty.
            if (value.typeId() == QMetaType::QDate) return QString();
            const QString text = value.toString().trimmed();
            const QTime time = value.typeId() == QMetaType::QTime       ? value.toTime()
                               : value.typeId() == QMetaType::QDateTime ? value.toDateTime().time()
                                                                        : storedTime(text);
            if (time.isValid()) return time.toString(kTimeFormat);
            // A day stored without a time has no time of day to print.
            if (!text.contains(QLatin1Char(':')) && dateFromText(text).isValid()) return QString();
            break;
        }
    }
    // The Text format and every value that its format failed to read are printed by db::textOf.
    return db::textOf(value);
}

}  // namespace reports
