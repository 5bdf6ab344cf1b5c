#pragma once

#include <QString>

// LIKE conditions that take the searched text literally: "%", "_" and "\" typed by a user
// match themselves. `bind` is the bound value's mark (":Text" or "?"); the escaping is done
// by the statement, so the caller binds the text as typed. Letter case is ignored.
namespace db {

// The bound text as a LIKE pattern matching exactly it (escape character "\").
QString likeLiteral(const QString& bind);
// `expr` starts with the bound text.
QString startsWithText(const QString& expr, const QString& bind);
// `expr` contains the bound text.
QString containsText(const QString& expr, const QString& bind);

}  // namespace db
