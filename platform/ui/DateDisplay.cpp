/*
 * Shows dates and date-times in the program's one screen form; storedWhen reads a stored value
 * into a date-time, and the shownStored functions fall back to the stored text when it finds none.
 */
#include "platform/ui/DateDisplay.h"

#include "platform/database/Connection.h"
#include "platform/database/DateParsing.h"
#include "platform/database/RecordSet.h"

namespace {

// The date-time a stored value holds; invalid when it holds none. A date typed without a
// time ("12/9/2026") reads as its midnight; other texts (codes, numbers, a typed date with a
// time) are not guessed at.
QDateTime storedWhen(const QVariant& stored) {
    if (stored.typeId() == QMetaType::QDateTime) return stored.toDateTime();
    if (stored.typeId() == QMetaType::QDate) return stored.toDate().startOfDay();
    const QString text = db::textOf(stored).trimmed();
    if (text.isEmpty()) return {};
    // The ISO reader sees at most "yyyy-MM-dd HH:mm:ss"; a text with a dash at index 4 is tried
    // again without seconds, then in Qt's ISO form.
    QDateTime iso = db::fromIsoDateTime(text.left(19));
    if (!iso.isValid() && text.size() >= 16 && text.at(4) == QLatin1Char('-')) {
        iso = QDateTime::fromString(text.left(16), QStringLiteral("yyyy-MM-dd HH:mm"));
        if (!iso.isValid()) iso = QDateTime::fromString(text.left(19), Qt::ISODate);
    }
    // Only a text of at most ten characters with a slash goes to the typed-date reader:
    // "12/9/2026" gives its midnight, "12/9/2026 10:00" no date.
    if (iso.isValid() || text.size() > 10 || !text.contains(QLatin1Char('/'))) return iso;
    const QDate typed = parseDateText(text);
    return typed.isValid() ? typed.startOfDay() : QDateTime();
}

}  // namespace

QString shownDate(const QDate& day) {
    return day.isValid() ? day.toString(kShownDateFormat) : QString();
}

QString shownDateTime(const QDateTime& when) {
    if (!when.isValid()) return {};
    if (when.time() == QTime(0, 0)) return shownDate(when.date());
    return when.toString(kShownDateTimeFormat);
}

QString shownStoredDate(const QVariant& stored) {
    const QDateTime when = storedWhen(stored);
    return when.isValid() ? shownDate(when.date()) : db::textOf(stored);
}

QString shownStoredDateTime(const QVariant& stored) {
    const QDateTime when = storedWhen(stored);
    return when.isValid() ? shownDateTime(when) : db::textOf(stored);
}

QString shownStoredTime(const QString& stored) {
    // Only the first eight characters are read: "09:55:11.123" shows "09:55:11 AM".
    const QTime time = QTime::fromString(stored.trimmed().left(8), QStringLiteral("HH:mm:ss"));
    return time.isValid() ? time.toString(kShownTimeFormat) : stored;
}
