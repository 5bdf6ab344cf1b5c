#pragma once

#include <QDate>
#include <QString>

// Reads a date the way the windows write them: "mm/dd/yyyy", "m/d/yyyy", ISO
// "yyyy-MM-dd", "yyyy/mm/dd", "mm-dd-yyyy" (a time part is ignored). Invalid QDate when
// the text is not a date.
QDate parseDateText(const QString& text);

// Completed years between a birth date and a day (the birthday counted); 0 for an invalid
// date or a birth date after the day.
int completedYears(const QDate& birthDate, const QDate& onDay);
