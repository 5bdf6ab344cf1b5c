#pragma once

#include <QString>
#include <QVariant>

// How a list shows a field of a procedure's result when the window leaves the field as the
// procedure names it: a heading in a person's words ("Trans. Date" for transdate, "Patient
// Name" for PatientName) and the program's one form of dates ("MM/dd/yyyy"), date-times
// ("MM/dd/yyyy hh:mm:ss AP") and money (two decimals).

// The heading of a field: its name in words. A heading that is already in words stays.
QString fieldHeading(const QString& fieldName);

// The text a list shows for a stored value of the field: stored dates and date-times in the
// program's forms, a money field's number with two decimals, anything else as it is.
QString fieldText(const QString& fieldName, const QVariant& value);
