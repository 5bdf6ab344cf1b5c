#pragma once

#include <QString>

// One reading of a number the ward's programs write (an admission, a request number, an item, a
// charge slip): without the white space around it, as QString::trimmed() reads it. Those
// programs leave a tab, a line break or a no-break space around a number as often as a blank,
// so the statements that compare such a number read it by the same characters the program trims,
// never by SQLite's TRIM of blanks alone.
namespace db {

// The characters QString::trimmed() takes off as SQLite names them:
// "char(9, 10, 11, 12, 13, 32, ...)", for TRIM(X, Y).
QString blankCharactersSql();

// `expression` read without those characters around it: "TRIM(expression, char(...))".
QString trimmedSql(const QString& expression);

// The schema's scripts write the set as "{BLANKS}": `script` with it written out.
QString withBlankCharacters(QString script);

}  // namespace db
