/*
 * Parses date text in several US and ISO layouts, ignoring any time part, and counts completed
 * years between two dates.
 */
#include "app/platform/database/DateParsing.h"

#include <QStringList>

QDate parseDateText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    const int blank = t.indexOf(QLatin1Char(' '));
    const int tee = t.indexOf(QLatin1Char('T'));
    // An ISO date-time with T at position 10 keeps its first 10 characters. Otherwise anything
    // after the first blank, such as a time, is dropped.
    if (tee == 10)
        t = t.left(10);
    else if (blank > 0)
        t = t.left(blank);
    static const QStringList formats = {QStringLiteral("MM/dd/yyyy"), QStringLiteral("M/d/yyyy"),
                                        QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/MM/dd"),
                                        QStringLiteral("MM-dd-yyyy")};
    for (const QString& f : formats) {
        const QDate d = QDate::fromString(t, f);
        if (d.isValid()) return d;
    }
    return QDate();
}

int completedYears(const QDate& birthDate, const QDate& onDay) {
    // An invalid date or a birth date after the day gives 0.
    if (!birthDate.isValid() || !onDay.isValid() || birthDate > onDay) return 0;
    int years = onDay.year() - birthDate.year();
    // A year is taken off when the birthday hasn't come yet: born on 6/15, then on 6/14 thirty
    // years later the result is 29.
    if (onDay.month() < birthDate.month() ||
        (onDay.month() == birthDate.month() && onDay.day() < birthDate.day()))
        --years;
    return years;
}
