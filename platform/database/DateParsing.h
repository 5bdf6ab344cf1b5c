#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>

// Reads a date the way the windows write them, by hand: "m/d/yyyy" or "m-d-yyyy" (month and
// day of one or two digits), ISO "yyyy-MM-dd", "yyyy/MM/dd" (a time part after a blank or a "T"
// is ignored). Invalid QDate when the text is not a date.
QDate parseDateText(const QString& text);

// Completed years between a birth date and a day (the birthday counted); 0 for an invalid
// date or a birth date after the day.
int completedYears(const QDate& birthDate, const QDate& onDay);

// Reads the forms the database stores, "yyyy-MM-dd" and "yyyy-MM-dd HH:mm:ss", by hand (Qt's
// format parser looks up the time zone at every call, which reports of thousands of rows
// feel). False for any other text; otherwise the day and the time (midnight for a day alone),
// either of them invalid when a field is out of range.
bool readStoredDateTime(const QString& text, QDate* day, QTime* time);

// A date-time as a text names it: the day, the time of day and whether the text named one.
struct DateTimeParts {
    QDate day;                 // invalid when the text is no date-time the program reads
    QTime time = QTime(0, 0);  // midnight for a day alone
    bool hasTime = false;
    bool isValid() const { return day.isValid(); }
};

// Reads a date-time as people and other programs write it, by hand and without building a
// QDateTime (which looks up the time zone), for lists of thousands of dates: a day in a form
// parseDateText reads, alone or followed by blanks (one or more) or a "T" and a time of day
// "H:mm", "H:mm:ss" or "H:mm:ss.f" (fractions read to the millisecond), 24-hour or followed by
// "AM" or "PM" in any case, after blanks or none (the hour 0 to 12: 0 and 12 AM are midnight,
// 0 and 12 PM noon); "yyyy-MM-dd HH:mm:ss.fff", "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm",
// "m/d/yyyy h:mm:ss AM", "m/d/yyyy  h:mmPM" among them. A text whose time cannot be read, or
// with a field out of range, is invalid, never a day alone.
DateTimeParts readDateTimeParts(QStringView text);

// The moment a date-time text names, written one way so that two writings of one moment give the
// same text: "yyyy-MM-dd HH:mm:ss.zzz" for a day with its time, "yyyy-MM-dd" for a day alone
// (which sorts before the times of its day); empty for a text readDateTimeParts cannot read.
QString momentKey(QStringView text);

// What two readings of one stored date-time compare by: the moment it names (momentKey), or, for
// a text no form reads, that text without the blanks around it, kept apart from every moment. Two
// writings of one moment compare equal; a row moved to another moment, even by a second, does not.
QString namedMoment(QStringView text);

// readDateTimeParts as a local date-time (a day alone: its start). An invalid QDateTime when the
// text is no date-time it reads.
QDateTime readDateTimeText(const QString& text, bool* hasTime = nullptr);
