#pragma once

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include "platform/database/NamedValue.h"

// Reading a statement's text: the ":Name" references that become bound values, positional
// "?" marks and the DATABASE.object names. Quoted text, quoted names and comments are
// skipped, so a ":x" or "?" inside a literal stays a literal.
namespace db {

struct SqlToken {
    enum Kind { Parameter, Positional, QualifiedName };
    Kind kind = Parameter;
    int start = 0;
    int length = 0;
    QString first;   // the parameter's name, or the part before the dot
    QString second;  // the part after the dot (qualified names only)
};

QList<SqlToken> scanSql(const QString& sql);

// A statement with named values rewritten for positional binding: every ":Name" becomes
// "?" and its value takes its place in `values` (a name used twice binds twice).
struct PositionalStatement {
    QString sql;
    QVariantList values;
};

// Raises DbError for a name without a value, a value the statement never names (a typo
// must not pass unnoticed) and a positional "?" mixed into the statement.
PositionalStatement bindByName(const QString& sql, const QVariantMap& binds);
// The same with the values given in place; a name given twice is refused as well.
PositionalStatement bindByName(const QString& sql, NamedValueList binds);

}  // namespace db
