/*
 * Formats stored date-time values as text, one form for messages and one for lists.
 */
#include "services/lookups/DateText.h"

#include "platform/database/Connection.h"
#include "platform/database/RecordSet.h"
#include "services/LoginRecord.h"

QString storedDateTimeText(const QVariant& value) {
    const QString text = db::textOf(value).trimmed();
    // A value already typed as a date-time is used as it is; anything else is parsed from its
    // trimmed text.
    const QDateTime dt =
        value.typeId() == QMetaType::QDateTime ? value.toDateTime() : db::fromIsoDateTime(text);
    if (!dt.isValid()) return text;
    // A time of exactly midnight means a date alone, so 00:00:00 shows no time.
    if (dt.time() == QTime(0, 0)) return dt.date().toString(QStringLiteral("M/d/yyyy"));
    return generalDateText(dt);
}

QString displayDateTime(const QVariant& value) {
    const QString text = db::textOf(value);
    const QDateTime stored = db::fromIsoDateTime(text);
    return stored.isValid() ? displayDateTime(stored) : text;
}

QString displayDateTime(const QDateTime& value) {
    return value.isValid() ? value.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}
