#include "platform/database/SqlScan.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>

#include "platform/database/DbError.h"

namespace db {

namespace {

bool isIdentifierStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentifierChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

int skipUntil(const QString& sql, int from, const QString& end) {
    const int at = sql.indexOf(end, from);
    return at < 0 ? sql.size() : at + end.size();
}

int readIdentifier(const QString& sql, int from) {
    int i = from;
    while (i < sql.size() && isIdentifierChar(sql.at(i))) ++i;
    return i;
}

}  // namespace

QList<SqlToken> scanSql(const QString& sql) {
    QList<SqlToken> tokens;
    int i = 0;
    const int n = static_cast<int>(sql.size());
    while (i < n) {
        const QChar c = sql.at(i);
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == QLatin1Char('\'')) {
            // A literal; '' inside it is a quote.
            ++i;
            while (i < n) {
                if (sql.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && sql.at(i + 1) == QLatin1Char('\'')) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == QLatin1Char('"')) {
            i = skipUntil(sql, i + 1, QStringLiteral("\""));
        } else if (c == QLatin1Char('[')) {
            i = skipUntil(sql, i + 1, QStringLiteral("]"));
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            i = skipUntil(sql, i + 2, QStringLiteral("\n"));
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            i = skipUntil(sql, i + 2, QStringLiteral("*/"));
        } else if (c == QLatin1Char('?')) {
            tokens << SqlToken{SqlToken::Positional, i, 1, QString(), QString()};
            ++i;
        } else if (c == QLatin1Char(':') && isIdentifierStart(next)) {
            const int end = readIdentifier(sql, i + 1);
            tokens << SqlToken{SqlToken::Parameter, i, end - i, sql.mid(i + 1, end - i - 1),
                               QString()};
            i = end;
        } else if (c.isDigit()) {
            while (i < n && (sql.at(i).isLetterOrNumber() || sql.at(i) == QLatin1Char('.'))) ++i;
        } else if (isIdentifierStart(c)) {
            const int end = readIdentifier(sql, i);
            if (end + 1 < n && sql.at(end) == QLatin1Char('.') &&
                isIdentifierStart(sql.at(end + 1))) {
                const int secondEnd = readIdentifier(sql, end + 1);
                tokens << SqlToken{SqlToken::QualifiedName, i, secondEnd - i, sql.mid(i, end - i),
                                   sql.mid(end + 1, secondEnd - end - 1)};
                i = secondEnd;
            } else {
                i = end;
            }
        } else {
            ++i;
        }
    }
    return tokens;
}

namespace {

// A statement with named values as read once: its positional text and the name each "?"
// takes its value from. Reading the text costs more than running most statements, and the
// program runs the same few hundred texts again and again.
struct NamedValues {
    QString positionalSql;
    QStringList names;  // one per "?", in order
    qsizetype distinctNames = 0;
    // The distinct names in a value map's order, and for each "?" the place of its name there:
    // values given in a map read in one walk, without a search per name.
    QStringList sortedNames;
    QList<qsizetype> sortedPlaceOf;
    // The names of the values last given in place, in their order, and for each "?" the place
    // of its value among them: a call gives its values in the same order every time.
    mutable QStringList givenNames;
    mutable QList<qsizetype> givenPlaceOf;
};

constexpr qsizetype kKeptTexts = 512;

const NamedValues& namedValuesOf(const QString& sql) {
    thread_local QHash<QString, NamedValues> read;
    const auto found = read.constFind(sql);
    if (found != read.constEnd()) return *found;
    NamedValues named;
    QSet<QString> distinct;
    int at = 0;
    for (const SqlToken& t : scanSql(sql)) {
        if (t.kind == SqlToken::Positional)
            throw DbError(
                QStringLiteral("A statement with named values has a \"?\":\n%1").arg(sql));
        if (t.kind != SqlToken::Parameter) continue;
        named.positionalSql += sql.mid(at, t.start - at) + QLatin1Char('?');
        named.names << t.first;
        distinct.insert(t.first);
        at = t.start + t.length;
    }
    named.positionalSql += sql.mid(at);
    named.distinctNames = distinct.size();
    named.sortedNames = QStringList(distinct.cbegin(), distinct.cend());
    std::sort(named.sortedNames.begin(), named.sortedNames.end());
    for (const QString& name : named.names) named.sortedPlaceOf << named.sortedNames.indexOf(name);
    if (read.size() >= kKeptTexts) read.clear();
    return *read.insert(sql, std::move(named));
}

// The map's values when it holds exactly the statement's names, in the order of those names;
// nothing when it holds others.
std::optional<QVariantList> valuesInNameOrder(const NamedValues& named, const QVariantMap& binds) {
    if (binds.size() != named.sortedNames.size()) return std::nullopt;
    QVariantList values;
    values.reserve(binds.size());
    auto bound = binds.constBegin();
    for (const QString& name : named.sortedNames) {
        if (bound.key() != name) return std::nullopt;
        values << bound.value();
        ++bound;
    }
    return values;
}

// The refusals of values that do not fit their statement's names.
DbError noValueFor(const QString& name, const QString& sql) {
    return DbError(
        QStringLiteral("No value is given for :%1 of the statement:\n%2").arg(name, sql));
}

DbError unusedValue(const QString& name, const QString& sql) {
    return DbError(QStringLiteral("The statement does not use :%1:\n%2").arg(name, sql));
}

bool sameName(QLatin1StringView given, const QString& kept) {
    if (given.size() != kept.size()) return false;
    const char* letter = given.data();
    const QChar* other = kept.constData();
    for (qsizetype i = 0; i < given.size(); ++i)
        if (uchar(letter[i]) != other[i].unicode()) return false;
    return true;
}

bool givenInLastOrder(const NamedValues& named, NamedValueList binds) {
    if (qsizetype(binds.size()) != named.givenNames.size()) return false;
    qsizetype i = 0;
    for (const NamedValue& bind : binds)
        if (!sameName(bind.name, named.givenNames.at(i++))) return false;
    return true;
}

// Reads where each "?" finds its value among `binds`, refusing a name without a value, a
// value the statement never names and a name given twice.
void learnGivenOrder(const NamedValues& named, NamedValueList binds, const QString& sql) {
    QStringList given;
    for (const NamedValue& bind : binds) {
        const QString name = bind.name.toString();
        if (given.contains(name))
            throw DbError(QStringLiteral("The value of :%1 is given twice for the statement:\n%2")
                              .arg(name, sql));
        given << name;
    }
    QList<qsizetype> places;
    for (const QString& name : named.names) {
        const qsizetype place = given.indexOf(name);
        if (place < 0) throw noValueFor(name, sql);
        places << place;
    }
    for (const QString& name : given)
        if (!named.names.contains(name)) throw unusedValue(name, sql);
    named.givenNames = given;
    named.givenPlaceOf = places;
}

}  // namespace

PositionalStatement bindByName(const QString& sql, NamedValueList binds) {
    const NamedValues& named = namedValuesOf(sql);
    if (!givenInLastOrder(named, binds)) learnGivenOrder(named, binds, sql);
    PositionalStatement statement{named.positionalSql, {}};
    statement.values.reserve(named.givenPlaceOf.size());
    const NamedValue* given = binds.begin();
    for (const qsizetype place : named.givenPlaceOf) statement.values << given[place].value;
    return statement;
}

PositionalStatement bindByName(const QString& sql, const QVariantMap& binds) {
    const NamedValues& named = namedValuesOf(sql);
    PositionalStatement statement{named.positionalSql, {}};
    statement.values.reserve(named.names.size());
    if (const std::optional<QVariantList> inOrder = valuesInNameOrder(named, binds)) {
        for (const qsizetype place : named.sortedPlaceOf) statement.values << inOrder->at(place);
        return statement;
    }
    for (const QString& name : named.names) {
        const auto value = binds.constFind(name);
        if (value == binds.constEnd()) throw noValueFor(name, sql);
        statement.values << value.value();
    }
    // Every name has its value: a value more than the statement's names is one it never uses.
    if (binds.size() != named.distinctNames)
        for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
            if (!named.names.contains(it.key())) throw unusedValue(it.key(), sql);
    return statement;
}

}  // namespace db
