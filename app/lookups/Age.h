#pragma once

#include <QDate>
#include <QString>

// Reads a date the way the windows write them: "mm/dd/yyyy", "m/d/yyyy", ISO
// "yyyy-MM-dd" (a time part is ignored). Invalid QDate when the text is not a date.
QDate parseDateText(const QString& text);

// Age as the department counts it: the current year (workstation clock) minus the year
// of the date, with no adjustment for the birthday; 0 when the text is not a date.
int GetAge(const QString& dateText);
