#include "platform/database/DateParsing.h"

#include <array>
#include <string_view>

namespace {

// Reads a text from the left by hand, a field at a time. A field that is not there fails the
// reading: the fields after it read nothing, and ok() tells.
class TextCursor {
public:
    explicit TextCursor(QStringView text) : m_text(text) {}

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_text.size(); }
    void fail() { m_ok = false; }

    // Steps over `c` when it comes next.
    bool take(char16_t c) {
        if (!m_ok || atEnd() || m_text[m_at] != c) return false;
        ++m_at;
        return true;
    }

    // Steps over a run of blanks; false when none comes next.
    bool takeBlanks() {
        const qsizetype start = m_at;
        while (take(u' ')) {
        }
        return m_at > start;
    }

    // Steps over the next character, one of `choices`, and gives it; fails when another comes.
    char16_t expectOneOf(std::u16string_view choices) {
        if (m_ok && !atEnd() && choices.find(m_text[m_at].unicode()) != choices.npos)
            return m_text[m_at++].unicode();
        fail();
        return 0;
    }

    // The number written by the next `fewest` to `most` digits; fails when fewer digits come.
    int number(int fewest, int most) {
        int value = 0;
        int digits = 0;
        for (; m_ok && digits < most && !atEnd() && isDigit(m_text[m_at]); ++digits)
            value = value * 10 + (m_text[m_at++].unicode() - u'0');
        if (digits < fewest) fail();
        return value;
    }

    // A fraction of a second of one to nine digits, in milliseconds (the digits below dropped).
    int milliseconds() {
        const qsizetype start = m_at;
        int value = number(1, 3);
        for (qsizetype digits = m_at - start; digits < 3; ++digits) value *= 10;
        number(0, 6);
        return value;
    }

private:
    static bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

    QStringView m_text;
    qsizetype m_at = 0;
    bool m_ok = true;
};

// How many digits a field takes, at the least and at the most.
struct FieldWidth {
    int fewest;
    int most;
};

// A day's three numbers in their written order, one separator between them, '-' or '/' and the
// same twice.
std::array<int, 3> readDayFields(TextCursor& t, const std::array<FieldWidth, 3>& widths) {
    const int first = t.number(widths[0].fewest, widths[0].most);
    const char16_t separator = t.expectOneOf(u"-/");
    const int second = t.number(widths[1].fewest, widths[1].most);
    t.expectOneOf({&separator, 1});
    const int third = t.number(widths[2].fewest, widths[2].most);
    return {first, second, third};
}

// A day in a form parseDateText reads: "yyyy-MM-dd" or "yyyy/MM/dd", else "m/d/yyyy" or
// "m-d-yyyy" (the month and the day of one or two digits). Invalid when a field is out of range.
QDate readDay(TextCursor& t) {
    TextCursor yearFirst = t;
    const auto [year, month, day] = readDayFields(yearFirst, {{{4, 4}, {2, 2}, {2, 2}}});
    if (yearFirst.ok()) {
        t = yearFirst;
        return QDate(year, month, day);
    }
    const auto [monthFirst, dayOfMonth, yearLast] = readDayFields(t, {{{1, 2}, {1, 2}, {4, 4}}});
    return t.ok() ? QDate(yearLast, monthFirst, dayOfMonth) : QDate();
}

// The hour of the 24-hour clock that `hour` of the 12-hour clock is, "AM" or "PM" (in any case)
// next; fails when neither comes or the hour is above 12 (12 AM is midnight, 12 PM noon; 0 AM
// is midnight and 0 PM noon too, as Qt's parser, which an earlier version of the program used,
// read them).
int readHalfOfDay(TextCursor& t, int hour) {
    const char16_t half = t.expectOneOf(u"AaPp");
    t.expectOneOf(u"Mm");
    if (hour > 12) t.fail();
    return hour % 12 + (half == u'P' || half == u'p' ? 12 : 0);
}

// "H:mm", "H:mm:ss" or "H:mm:ss.f", 24-hour or followed by "AM" or "PM" (after blanks or none);
// invalid when a field is out of range.
QTime readTimeOfDay(TextCursor& t) {
    int hour = t.number(1, 2);
    t.expectOneOf(u":");
    const int minute = t.number(2, 2);
    int second = 0;
    int millisecond = 0;
    if (t.take(u':')) {
        second = t.number(2, 2);
        if (t.take(u'.')) millisecond = t.milliseconds();
    }
    t.takeBlanks();
    if (!t.atEnd()) hour = readHalfOfDay(t, hour);
    return t.ok() ? QTime(hour, minute, second, millisecond) : QTime();
}

}  // namespace

QDate parseDateText(const QString& text) {
    QStringView t = QStringView(text).trimmed();
    const qsizetype blank = t.indexOf(QLatin1Char(' '));
    if (t.indexOf(QLatin1Char('T')) == 10)
        t = t.left(10);
    else if (blank > 0)
        t = t.left(blank);
    // Read by hand: Qt's format parser looks up the time zone at every call, which lists of
    // thousands of patients feel.
    TextCursor cursor(t);
    const QDate day = readDay(cursor);
    return cursor.ok() && cursor.atEnd() ? day : QDate();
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
    TextCursor t(text);
    const int year = t.number(4, 4);
    t.expectOneOf(u"-");
    const int month = t.number(2, 2);
    t.expectOneOf(u"-");
    const int dayOfMonth = t.number(2, 2);
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (t.take(u' ')) {
        hour = t.number(2, 2);
        t.expectOneOf(u":");
        minute = t.number(2, 2);
        t.expectOneOf(u":");
        second = t.number(2, 2);
    }
    if (!t.ok() || !t.atEnd()) return false;
    *day = QDate(year, month, dayOfMonth);
    *time = QTime(hour, minute, second);
    return true;
}

DateTimeParts readDateTimeParts(QStringView text) {
    TextCursor t(text.trimmed());
    const QDate day = readDay(t);
    if (!t.ok() || !day.isValid()) return {};
    if (t.atEnd()) return {day};
    if (!t.take(u'T') && !t.takeBlanks()) t.fail();
    const QTime time = readTimeOfDay(t);
    if (!t.ok() || !t.atEnd() || !time.isValid()) return {};
    return {day, time, true};
}

QString momentKey(QStringView text) {
    const DateTimeParts read = readDateTimeParts(text);
    if (!read.isValid()) return {};
    // Written by hand, field by field: the SQL function READ_MOMENT gives it for every row a
    // list orders or filters by its request date. "yyyy-MM-dd", then " HH:mm:ss.zzz".
    int year = 0, month = 0, dayOfMonth = 0;
    read.day.getDate(&year, &month, &dayOfMonth);
    const QTime& t = read.time;
    const int fields[] = {year, month, dayOfMonth, t.hour(), t.minute(), t.second(), t.msec()};
    constexpr int widths[] = {4, 2, 2, 2, 2, 2, 3};
    constexpr char16_t separators[] = {u'-', u'-', u' ', u':', u':', u'.'};
    const int count = read.hasTime ? 7 : 3;
    char16_t written[23];
    int at = 0;
    for (int i = 0; i < count; ++i) {
        if (i > 0) written[at++] = separators[i - 1];
        for (int d = widths[i] - 1, n = fields[i]; d >= 0; --d, n /= 10)
            written[at + d] = char16_t(u'0' + n % 10);
        at += widths[i];
    }
    return QString(reinterpret_cast<const QChar*>(written), at);
}

QString namedMoment(QStringView text) {
    const QString moment = momentKey(text);
    return moment.isEmpty() ? QStringLiteral("<unread>") + text.trimmed().toString() : moment;
}

QDateTime readDateTimeText(const QString& text, bool* hasTime) {
    const DateTimeParts read = readDateTimeParts(text);
    if (hasTime) *hasTime = read.hasTime;
    if (!read.isValid()) return {};
    return read.hasTime ? QDateTime(read.day, read.time) : read.day.startOfDay();
}
