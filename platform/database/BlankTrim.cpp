#include "platform/database/BlankTrim.h"

#include <QStringList>

namespace db {
namespace {

// QChar::isSpace(): the ASCII tab, line feed, vertical tab, form feed and carriage return, NEL,
// and Unicode's space, line and paragraph separators (the no-break space among them). Every one
// lies in the Basic Multilingual Plane, so a QString's code unit is one of them or none.
constexpr char16_t kBlankCharacters[] = {0x0009, 0x000A, 0x000B, 0x000C, 0x000D, 0x0020, 0x0085,
                                         0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004,
                                         0x2005, 0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x2028,
                                         0x2029, 0x202F, 0x205F, 0x3000};

}  // namespace

QString blankCharactersSql() {
    static const QString sql = [] {
        QStringList codes;
        for (const char16_t character : kBlankCharacters) codes << QString::number(character);
        return QStringLiteral("char(%1)").arg(codes.join(QStringLiteral(", ")));
    }();
    return sql;
}

QString trimmedSql(const QString& expression) {
    return QStringLiteral("TRIM(%1, %2)").arg(expression, blankCharactersSql());
}

QString withBlankCharacters(QString script) {
    return script.replace(QStringLiteral("{BLANKS}"), blankCharactersSql());
}

}  // namespace db
