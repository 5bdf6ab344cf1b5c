#pragma once

#include <QString>
#include <QVariant>

class Money;

// Values of a report: the kinds of parameter a template declares and the formats its
// columns are printed in.
namespace reports {

enum class ParameterKind { Text, Date, Number };
enum class ColumnFormat { Text, Money, Number, Date, DateTime, Time };

// "text", "date", "number" (case-insensitive); false for anything else.
bool parameterKindFromName(const QString& name, ParameterKind* kind);
// "text", "money", "number", "date", "datetime", "time" (case-insensitive); false otherwise.
bool columnFormatFromName(const QString& name, ColumnFormat* format);

// A caller's value made into the declared kind. Dates arrive as QDate, QDateTime or
// text ("mm/dd/yyyy", "yyyy-mm-dd", "yyyy/mm/dd"); NULL and empty text stay NULL.
// Raises ReportError when the value does not fit the kind.
QVariant parameterValue(ParameterKind kind, const QString& parameterName, const QVariant& value);

// How a parameter value reads on the page: dates "mm/dd/yyyy", numbers shortest.
QString parameterText(ParameterKind kind, const QVariant& value);

// How a column value reads on the page: money "1,234.50", numbers shortest, dates
// "mm/dd/yyyy", date-times "mm/dd/yyyy hh:mm:ss AM", times of day "hh:mm:ss AM" (of a stored
// time or date-time; "" for a day stored without a time); NULL reads as "". A stored value
// that is not what its format expects is shown as it is.
QString columnText(ColumnFormat format, const QVariant& value);

// "1,234.50"; "0.50" below one unit.
QString moneyText(const Money& amount);

}  // namespace reports
