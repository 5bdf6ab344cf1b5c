#include "platform/database/ProcedureArguments.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <type_traits>

#include "platform/database/DateParsing.h"
#include "platform/database/DbError.h"
#include "platform/database/RecordSet.h"

namespace db {

ProcedureArguments::ProcedureArguments(QString procedure, QStringList names, QVariantList values)
    : m_procedure(std::move(procedure)), m_names(std::move(names)), m_values(std::move(values)) {}

namespace {

// A letter of a name as UTF-16: Latin-1, and UTF-8 within ASCII, give the same number.
char16_t unitOf(QChar letter) { return letter.unicode(); }
char16_t unitOf(char letter) { return char16_t(uchar(letter)); }

// The place of `name` among `declared`, or -1. Each one of another length is passed over and
// the rest compared letter by letter; a UTF-8 name beyond ASCII, whose size counts bytes, is
// compared as text.
qsizetype placeAmong(const QStringList& declared, QAnyStringView name) {
    return name.visit([&declared, name](auto view) -> qsizetype {
        if constexpr (std::is_same_v<decltype(view), QUtf8StringView>) {
            const bool ascii =
                std::all_of(view.begin(), view.end(), [](char byte) { return uchar(byte) < 0x80; });
            if (!ascii) {
                for (qsizetype i = 0; i < declared.size(); ++i)
                    if (QAnyStringView::compare(name, declared.at(i)) == 0) return i;
                return -1;
            }
        }
        for (qsizetype i = 0; i < declared.size(); ++i) {
            const QString& candidate = declared.at(i);
            if (candidate.size() != view.size()) continue;
            if (std::equal(
                    view.begin(), view.end(), candidate.begin(),
                    [](auto letter, QChar other) { return unitOf(letter) == other.unicode(); }))
                return i;
        }
        return -1;
    });
}

}  // namespace

int ProcedureArguments::indexOf(QAnyStringView name) const {
    const qsizetype place = placeAmong(m_names, name);
    if (place >= 0) return int(place);
    throw DbError(QStringLiteral("%1 has no argument %2.").arg(m_procedure, name.toString()));
}

QVariant ProcedureArguments::value(QAnyStringView name) const {
    const int index = indexOf(name);
    return index < m_values.size() ? m_values.at(index) : QVariant();
}

namespace {
// A null QString binds as SQL NULL, and "x LIKE NULL || '%'" matches nothing: the texts a
// procedure reads are never null, only empty.
QString notNull(QString text) { return text.isNull() ? QStringLiteral("") : text; }
}  // namespace

QString ProcedureArguments::text(QAnyStringView name) const { return notNull(textOf(value(name))); }

QString ProcedureArguments::trimmed(QAnyStringView name) const {
    return notNull(text(name).trimmed());
}

QVariant ProcedureArguments::orNull(QAnyStringView name) const {
    const QVariant v = value(name);
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QVariant();
    return v;
}

QDate ProcedureArguments::date(QAnyStringView name) const {
    const QVariant v = value(name);
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    return parseDateText(textOf(v));
}

namespace {

bool isNumberValue(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

bool isBlank(const QVariant& v) {
    return v.isNull() || (!isNumberValue(v) && textOf(v).trimmed().isEmpty());
}

// Text holding a decimal number: an optional sign, digits with or without grouping commas,
// an optional fraction and an optional exponent. "nan", "inf" and hexadecimal are no numbers.
std::optional<double> decimalText(const QString& text) {
    static const QRegularExpression shape(
        QStringLiteral(R"(^[+-]?(\d[\d,]*(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    QString t = text.trimmed();
    if (!shape.match(t).hasMatch()) return std::nullopt;
    t.remove(QLatin1Char(','));
    bool ok = false;
    const double number = t.toDouble(&ok);
    if (!ok || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

void ProcedureArguments::refuseNumber(QAnyStringView name) const {
    throw DbError(QStringLiteral("%1: the %2 \"%3\" is not a number; nothing was stored.")
                      .arg(m_procedure, name.toString(), textOf(value(name))));
}

void ProcedureArguments::refuseBeyondLimit(QAnyStringView name) const {
    throw DbError(QStringLiteral("%1: the %2 \"%3\" is beyond %4, the largest figure the "
                                 "program takes; nothing was stored.")
                      .arg(m_procedure, name.toString(), textOf(value(name)), Money::limitText()));
}

std::optional<double> ProcedureArguments::number(QAnyStringView name) const {
    const QVariant v = value(name);
    if (isBlank(v)) return std::nullopt;
    std::optional<double> number;
    if (isNumberValue(v)) {
        if (std::isfinite(v.toDouble())) number = v.toDouble();
    } else {
        number = decimalText(textOf(v));
    }
    if (!number) refuseNumber(name);
    if (!Money::isWithinLimit(*number)) refuseBeyondLimit(name);
    return number;
}

double ProcedureArguments::requiredNumber(QAnyStringView name) const {
    if (const std::optional<double> n = number(name)) return *n;
    refuseNumber(name);
}

Money ProcedureArguments::money(QAnyStringView name) const {
    const std::optional<double> n = number(name);
    if (!n) return Money();
    // Text in the plain amount form is read to the cent as written, anything else as Money
    // reads a double; a number beyond what an amount holds is refused too.
    const QVariant v = value(name);
    bool ok = false;
    Money amount = isNumberValue(v) ? Money() : Money::fromString(textOf(v), &ok);
    if (!ok) amount = Money::fromString(QString::number(*n, 'f', 6), &ok);
    if (!ok) refuseNumber(name);
    if (amount.isBeyondLimit()) refuseBeyondLimit(name);
    return amount;
}

}  // namespace db
