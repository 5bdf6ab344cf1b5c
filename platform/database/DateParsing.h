#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Reads a date the way the windows write them: "mm/dd/yyyy", "m/d/yyyy", ISO
// "yyyy-MM-dd", "yyyy/mm/dd", "mm-dd-yyyy" (a time part is ignored). Invalid QDate when
// the text is not a date.
QDate parseDateText(const QString& text);

// Completed years between a birth date and a day (the birthday counted); 0 for an invalid
// date or a birth date after the day.
int completedYears(const QDate& birthDate, const QDate& onDay);

// Reads the forms the database stores, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", by hand (Qt's
// format parser looks up the time zone at every call, which reports of thousands of rows
// feel). False for any other text; otherwise the day and the time (midnight for a day alone),
// either of them invalid when a field is out of range.
bool readStoredDateTime(const QString& text, QDate* day, QTime* time);

// Reads a date-time as the program reads the dates people and other programs write: the stored
// forms ("yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd"), "m/d/yyyy h:mm[:ss] AM" and "m/d/yyyy H:mm[:ss]",
// or a day alone in a form parseDateText reads (its midnight). `hasTime` tells whether the text
// named a time of day. An invalid QDateTime when the text is none of these.
QDateTime readDateTimeText(const QString& text, bool* hasTime = nullptr);
