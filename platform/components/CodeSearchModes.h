#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// One pick list of the code-search component.
//   sql        the list; binds :Text (the search text, matched as the query decides) and the
//              mode's own `binds`.
//   recordSql  one entry by its code, all the fields of the mode's record; binds :Code and
//              the mode's own `binds`. Empty when the picked list row is the record.
//   headers    the headings of the list's columns; the first column is the entry's code.
struct CodeSearchMode {
    int mode = -1;
    QString title;
    QString sql;
    QStringList headers;
    QString recordSql;
    QVariantMap binds;
};

// The pick list of a mode; mode -1 when the mode is unknown. `section` limits the modes
// that search one section's codes (other revenue items, department exams); empty lists
// every section.
CodeSearchMode codeSearchMode(int mode, const QString& section = QString());
