#include "platform/database/DateParsing.h"

#include <QStringList>

#include "platform/database/Connection.h"

QDate parseDateText(const QString& text) {
    QString t = text.trimmed();
    if (t.isEmpty()) return QDate();
    const int blank = t.indexOf(QLatin1Char(' '));
    const int tee = t.indexOf(QLatin1Char('T'));
    if (tee == 10)
        t = t.left(10);
    else if (blank > 0)
        t = t.left(blank);
    // The form the database stores, read without a format parser: that one looks up the
    // time zone at every call, which lists of thousands of patients feel.
    const auto digitsAt = [&t](std::initializer_list<int> positions) {
        for (int i : positions)
            if (!t.at(i).isDigit()) return false;
        return true;
    };
    if (t.size() == 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-') &&
        digitsAt({0, 1, 2, 3, 5, 6, 8, 9}))
        return QDate(t.left(4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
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
    if (!birthDate.isValid() || !onDay.isValid() || birthDate > onDay) return 0;
    int years = onDay.year() - birthDate.year();
    if (onDay.month() < birthDate.month() ||
        (onDay.month() == birthDate.month() && onDay.day() < birthDate.day()))
        --years;
    return years;
}

bool readStoredDateTime(const QString& text, QDate* day, QTime* time) {
    bool digits = true;
    const auto number = [&text, &digits](int at, int width) {
        int value = 0;
        for (int i = at; i < at + width; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9') digits = false;
            value = value * 10 + (c - u'0');
        }
        return value;
    };
    if (text.size() != 10 && text.size() != 19) return false;
    if (text.at(4) != QLatin1Char('-') || text.at(7) != QLatin1Char('-')) return false;
    if (text.size() == 19 && (text.at(10) != QLatin1Char(' ') || text.at(13) != QLatin1Char(':') ||
                              text.at(16) != QLatin1Char(':')))
        return false;
    const int year = number(0, 4), month = number(5, 2), dayOfMonth = number(8, 2);
    *time = text.size() == 10 ? QTime(0, 0) : QTime(number(11, 2), number(14, 2), number(17, 2));
    if (!digits) return false;
    *day = QDate(year, month, dayOfMonth);
    return true;
}

QDateTime readDateTimeText(const QString& text, bool* hasTime) {
    const QString t = text.trimmed();
    if (hasTime) *hasTime = false;
    if (t.isEmpty()) return {};
    QDateTime when = db::fromIsoDateTime(t);
    if (when.isValid()) {
        if (hasTime) *hasTime = t.size() > 10;
        return when;
    }
    for (const char* format :
         {"M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP", "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm"}) {
        when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid()) {
            if (hasTime) *hasTime = true;
            return when;
        }
    }
    const QDate day = parseDateText(t);
    return day.isValid() ? day.startOfDay() : QDateTime();
}
