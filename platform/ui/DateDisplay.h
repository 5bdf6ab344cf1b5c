#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// The program's one form of the dates it shows on screen: a date "MM/dd/yyyy", a date-time
// "MM/dd/yyyy hh:mm:ss AP" (two digits each), and a date-time without a time of day
// (midnight) as its date. Values the program sends or stores keep their own forms, and a
// picker that names its own display format keeps it.

inline const QString kShownDateFormat = QStringLiteral("MM/dd/yyyy");
inline const QString kShownDateTimeFormat = QStringLiteral("MM/dd/yyyy hh:mm:ss AP");
inline const QString kShownTimeFormat = QStringLiteral("hh:mm:ss AP");

// "12/09/2026"; "" for an invalid date.
QString shownDate(const QDate& day);
// "12/09/2026 09:15:22 AM", or "12/09/2026" at midnight; "" for an invalid date-time.
QString shownDateTime(const QDateTime& when);

// A stored value (ISO text "yyyy-MM-dd[ HH:mm:ss]", a QDate or QDateTime, or a date typed
// as "m/d/yyyy") shown as its date; a text that is no date is shown as it stands.
QString shownStoredDate(const QVariant& stored);
// The same value shown as a date-time (a date alone, or midnight, as its date).
QString shownStoredDateTime(const QVariant& stored);
// A stored time of day ("HH:mm:ss", or the first eight characters of a longer text) shown as
// "09:55:11 AM"; a text that is no time is shown as it stands.
QString shownStoredTime(const QString& stored);
