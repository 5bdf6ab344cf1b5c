#pragma once

#include <QString>
#include <QStringList>

// One pick list of the code-search component: its title, its query (one bound value:
// the search text, matched as the query decides) and the headers of its columns.
struct CodeSearchMode {
    int mode = -1;
    QString title;
    QString sql;
    QStringList headers;
};

// The pick list of a mode; mode -1 when the mode is unknown.
CodeSearchMode codeSearchMode(int mode);
